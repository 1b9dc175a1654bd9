// The plan's snapping and drawing tools, driven by event sequences through a plain host (what
// the plan view gives them) against a real project, with scripted questions and dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/EditingTestSupport.h"
#include "document/ElementEditor.h"
#include "framework/ScriptedUiServices.h"
#include "framework/Viewport.h"
#include "geometry/3DLine.h"
#include "geometry/3DPolyline.h"
#include "views/CommandIds.h"
#include "views/PlanGridPointPicker.h"
#include "views/PlanTool.h"
#include "views/PlanToolTestHost.h"
#include "views/Snapping.h"

namespace {

// Each test gets a project with two levels, scripted message boxes and element dialogs, and a host
// on level 1, so the tools run their full event paths without a window.
class PlanTools : public ::testing::Test {
protected:
    PlanTools() {
        // Level 0 is 0.5 m high and level 1 is 2.8 m. The host starts on level 1, and the wall
        // test reads these heights back as the top of each new wall.
        AddLevel(doc, 0.5, "床下");
        AddLevel(doc, 2.8, "1階");
    }

    // Builds the tool for a command id on this host; if the factory returns no tool, the test
    // fails with the id printed.
    std::unique_ptr<CPlanTool> Tool(unsigned id) {
        std::unique_ptr<CPlanTool> tool = MakePlanTool(host, id);
        EXPECT_NE(tool, nullptr) << id;
        return tool;
    }
    // The event carries only a world point, so the tools are tested without converting pixels
    // through the viewport.
    static CToolEvent At(ToolEventKind kind, double x, double y) {
        CToolEvent e;
        e.kind = kind;
        e.world = CRealPoint(x, y);
        return e;
    }
    // The move comes first so the tool snaps and updates its rubber band at the point before the
    // release commits it.
    static void Click(CPlanTool& tool, double x, double y) {
        tool.HandleEvent(At(ToolEventKind::mouseMove, x, y));
        tool.HandleEvent(At(ToolEventKind::leftUp, x, y));
    }
    // Key 27 arrives as a character event, and every tool under test must report it handled, even
    // in step 0 with nothing to abandon.
    static void Escape(CPlanTool& tool) {
        CToolEvent e;
        e.kind = ToolEventKind::character;
        e.key = 27;
        EXPECT_TRUE(tool.HandleEvent(e));
    }
    // The pointers stay owned by the document's level and hold only while that level's element
    // list is unchanged.
    std::vector<CBuildingElement*> Elements(int level, std::int32_t kind) {
        std::vector<CBuildingElement*> found;
        for (auto& e : doc.GetLevel(level)->m_elements)
            if (e->m_nKind == kind)
                found.push_back(e.get());
        return found;
    }

    CTamselCadDoc doc;
    CScriptedUiServices ui;
    // Members are built in declaration order, so each scope installs its scripted service after
    // that service exists and removes it before it is destroyed.
    CScopedUiServices uiScope{ui};
    CScriptedElementEditor dialogs;
    CScopedElementEditor dialogScope{dialogs};
    // The host keeps a reference to doc, which is declared earlier and so outlives it.
    CTestToolHost host{doc};
};

TEST_F(PlanTools, SnappingPrefersEndsAndCrossingsInTheWindowThenFeetThenTheGrid) {
    // At 0.1 m a pixel the snap window reaches 1 m from the cursor, and each cursor below is
    // placed against that reach.
    AddWall(doc, 1, 0.0, 0.0, 10.0, 0.0);
    // The upright wall stands 0.6 m past the first wall's end, so a cursor between them has a near
    // foot on it and the end within reach.
    AddWall(doc, 1, 10.6, -5.0, 10.6, 5.0);
    // Two long walls that cross the window at (1, 5.3) but meet 16 m away, at x = 17.1.
    AddWall(doc, 1, -20.0, 4.7, 40.0, 5.6);
    AddWall(doc, 1, -20.0, 6.0, 40.0, 4.8);
    // Two walls that cross at (4, 12); a wall of the level below ends at (20, 20).
    AddWall(doc, 1, 2.0, 10.0, 6.0, 14.0);
    AddWall(doc, 1, 2.0, 14.0, 6.0, 10.0);
    AddWall(doc, 0, 15.0, 20.0, 20.0, 20.0);
    // Grid points fall at every whole metre: origin at zero, pitch 1 m, one division.
    doc.m_grid.m_origin = CRealPoint(0.0, 0.0);
    doc.m_grid.m_pitch = CRealSize(1.0, 1.0);
    doc.m_grid.m_nDivX = doc.m_grid.m_nDivY = 1;

    struct Case {
        const char* name;
        CRealPoint cursor;
        std::uint32_t snap;
        CRealPoint expected;
        double tolerance;
    } cases[] = {
        // The wall's end (0.5 away) beats the nearer foot on the upright wall (0.1 away).
        {"end beats a nearer foot", {10.5, 0.05}, kSnapWalls, {10.0, 0.0}, 1e-12},
        {"all snaps off", {10.5, 0.05}, 0, {10.5, 0.05}, 0.0},
        {"crossing in the window", {4.3, 12.2}, kSnapWalls, {4.0, 12.0}, 1e-9},
        {"the level below", {19.6, 20.3}, kSnapWalls, {20.0, 20.0}, 1e-12},
        {"grid point without lines", {3.3, 7.6}, kSnapGrid, {3.0, 8.0}, 1e-12},
        {"foot when nothing ranks first", {4.0, 0.4}, kSnapWalls, {4.0, 0.0}, 1e-12},
    };
    // Ends and grid points must match to 1e-12, and the computed crossing to 1e-9. With snaps off
    // the cursor comes back untouched. The grid case rounds (3.3, 7.6) to the nearest whole-metre
    // point, (3, 8).
    for (const Case& c : cases) {
        const CRealPoint got =
            SnapPoint(doc, 1, c.cursor, host.GetViewport(), c.snap, host.GetDisplayFlags());
        EXPECT_NEAR(got.x, c.expected.x, c.tolerance) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, c.tolerance) << c.name;
    }
    // The far crossing does not pull the cursor: it lands on a foot within the window.
    const CRealPoint p(1.0, 5.3);
    // Display flags are 0 here, where the table passes the host's flags. Only a result within 1 m
    // of the cursor passes.
    const CRealPoint got = SnapPoint(doc, 1, p, host.GetViewport(), kSnapWalls, 0);
    EXPECT_LT(std::hypot(got.x - p.x, got.y - p.y), 1.0) << got.x << ", " << got.y;
}

TEST_F(PlanTools, AWallIsAFoundationOnLevelZeroAndADoubleClickMakesNothing) {
    // The same sequence runs on level 0 and on level 1; the sub-kind and the top of the wall
    // depend on the level.
    for (int level : {0, 1}) {
        host.level = level;
        // A fresh tool is made each pass, and host.step is back at 0 after the previous pass's
        // finished wall.
        auto tool = Tool(ID_TOOL_WALL);
        Click(*tool, 0.0, 0.0);
        EXPECT_EQ(host.step, 1);
        tool->HandleEvent(At(ToolEventKind::mouseMove, 3.0, 4.0));
        // The tip shows the length and both deltas from the start point: 3 and 4 give 5.
        EXPECT_EQ(host.tip, "⊿L: 5.000000 (⊿X: 3.000000, ⊿Y: 4.000000)");
        Click(*tool, 0.0, 0.0);  // on the start point: ignored
        EXPECT_EQ(host.step, 1);
        EXPECT_TRUE(Elements(level, ELEMENT_KIND_WALL).empty());
        Click(*tool, 6.0, 0.0);
        // The message box texts are printed on failure, since a refusal from the document would
        // leave the step at 1.
        EXPECT_EQ(host.step, 0) << ::testing::PrintToString(BoxTexts(ui));
        const auto walls = Elements(level, ELEMENT_KIND_WALL);
        ASSERT_EQ(walls.size(), 1u);
        EXPECT_EQ(walls[0]->m_nSubKind, level == 0 ? 1 : 0);
        EXPECT_EQ(walls[0]->m_nSelected, 1);
        // Every new wall runs from 0 to its level's height: 0.5 on level 0 and 2.8 on level 1.
        const auto [low, high] = walls[0]->GetHeightRange();
        EXPECT_EQ(low, 0.0);
        EXPECT_EQ(high, doc.GetLevel(level)->m_dHeight);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(PlanTools, ARefusedWallKeepsTheShapeAndEscapeAbandonsIt) {
    AddWall(doc, 1, 0.0, 0.0, 6.0, 0.0);
    auto tool = Tool(ID_TOOL_WALL);
    Click(*tool, 0.0, 0.0);
    Click(*tool, 6.0, 0.0);  // on the wall that stands there: the document refuses it
    // After the refusal the tool stays in step 1 with its start point kept.
    EXPECT_EQ(host.step, 1);
    EXPECT_EQ(Elements(1, ELEMENT_KIND_WALL).size(), 1u);
    EXPECT_FALSE(ui.MessageBoxes().empty());
    Escape(*tool);
    EXPECT_EQ(host.step, 0);
    // Escape in step 1 drops the whole point list, not only the last point.
    EXPECT_EQ(host.points.GetCount(), 0);
    Escape(*tool);  // in step 0 only consumed
    EXPECT_EQ(host.step, 0);
}

TEST_F(PlanTools, PolygonsCloseOnTheirFirstPointAndTakeNoPointTwice) {
    host.level = 0;
    auto tool = Tool(ID_TOOL_FLOOR);
    Click(*tool, 0.0, 0.0);
    Click(*tool, 4.0, 0.0);
    Click(*tool, 4.0, 0.0);                // the same point again: not added
    EXPECT_EQ(host.points.GetCount(), 3);  // two fixed and the moving point
    Click(*tool, 0.0, 0.0);                // two points only: nothing to close yet
    EXPECT_EQ(host.step, 1);
    Click(*tool, 4.0, 3.0);
    Click(*tool, 0.0, 3.0);
    // Closing needs three fixed points before the click on the first one. Here there are four.
    Click(*tool, 0.0, 0.0);  // closes
    EXPECT_EQ(host.step, 0) << ::testing::PrintToString(BoxTexts(ui));
    const auto floors = Elements(0, ELEMENT_KIND_FLOOR);
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0]->m_nSubKind, 2);  // "土床" on level 0
    EXPECT_EQ(floors[0]->m_bFloorArea, 1);
    // The moving point and the repeated first point are not stored, which leaves four corners.
    EXPECT_EQ(floors[0]->m_polygon.GetCount(), 4);
}

TEST_F(PlanTools, EscapeTrimsASpacePolygonAndAbandonsAShortOne) {
    auto tool = Tool(ID_TOOL_SPACE_POLYGON);
    Click(*tool, 0.0, 0.0);
    Click(*tool, 4.0, 0.0);
    Click(*tool, 4.0, 3.0);
    Click(*tool, 2.0, 5.0);
    // Four fixed points plus the moving one.
    ASSERT_EQ(host.points.GetCount(), 5);
    Escape(*tool);
    // Each escape takes off the last fixed point and keeps the moving one: 5 becomes 4.
    EXPECT_EQ(host.points.GetCount(), 4);
    EXPECT_EQ(host.points.GetPoint(2)->x, 4.0);  // (2, 5) went
    EXPECT_EQ(host.step, 1);
    Escape(*tool);
    Escape(*tool);
    // What remains is the first point and the moving one.
    EXPECT_EQ(host.points.GetCount(), 2);
    Escape(*tool);  // two points: abandoned
    EXPECT_EQ(host.step, 0);
    EXPECT_EQ(host.points.GetCount(), 0);
}

TEST_F(PlanTools, ADrawnSpaceAsksForItsPropertiesAndBringsItsWallsAndFloor) {
    auto tool = Tool(ID_TOOL_SPACE_RECT);
    dialogs.Answer(false);  // cancelled: the space is discarded
    Click(*tool, 0.0, 0.0);
    tool->HandleEvent(At(ToolEventKind::mouseMove, 5.0, 4.0));
    // Dragging from (0, 0) to (5, 4) fills the list with the four corners, going through (5, 0).
    EXPECT_EQ(host.points.GetCount(), 4);
    EXPECT_EQ(host.points.GetPoint(1)->x, 5.0);
    EXPECT_EQ(host.points.GetPoint(1)->y, 0.0);
    // The open line of the corners shows three sides; the rubber band is the fourth.
    EXPECT_EQ(std::vector<double>(
                  {host.band.m_start.x, host.band.m_start.y, host.band.m_end.x, host.band.m_end.y}),
              std::vector<double>({0.0, 4.0, 0.0, 0.0}));
    Click(*tool, 5.0, 4.0);
    // The cancelled dialog leaves level 1 empty: no space and none of its walls or floor.
    EXPECT_TRUE(doc.GetLevel(1)->m_elements.empty());
    EXPECT_EQ(host.step, 0);

    // The dialog opens on the space's area, 5 m by 4 m.
    double areaInDialog = 0.0;
    // The callback runs while the dialog is open. It reads the area the tool computed and renames
    // the space, and the true answer accepts it.
    dialogs.Answer(true, [&areaInDialog](CBuildingElement& space) {
        areaInDialog = space.m_dArea;
        space.m_strName = "居間";
    });
    Click(*tool, 0.0, 0.0);
    Click(*tool, 5.0, 4.0);
    // Both drawings opened the dialog, the cancelled one included.
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    EXPECT_EQ(dialogs.Dialogs()[1].request.dialog, ElementDialog::space);
    const auto spaces = Elements(1, ELEMENT_KIND_SPACE);
    ASSERT_EQ(spaces.size(), 1u) << ::testing::PrintToString(BoxTexts(ui));
    EXPECT_EQ(spaces[0]->m_strName, "居間");
    // 5 m × 4 m gives 20 m².
    EXPECT_NEAR(areaInDialog, 20.0, 1e-9);
    EXPECT_EQ(spaces[0]->m_nSelected, 1);
    // The accepted space adds one wall for each side of the rectangle and one floor.
    EXPECT_EQ(Elements(1, ELEMENT_KIND_WALL).size(), 4u);
    EXPECT_EQ(Elements(1, ELEMENT_KIND_FLOOR).size(), 1u);
}

TEST_F(PlanTools, RightClickSelectsTheToolsKindAndGuideLinesAreDrawnAndPicked) {
    AddWall(doc, 1, 0.0, 0.0, 6.0, 0.0);
    auto walls = Tool(ID_TOOL_WALL);
    // At (3, 0) the cursor lies on the wall; at (3, 2) it is 2 m away, which is 20 pixels. The
    // recorded bool tells whether element items are offered.
    walls->HandleEvent(At(ToolEventKind::rightUp, 3.0, 0.0));
    walls->HandleEvent(At(ToolEventKind::rightUp, 3.0, 2.0));
    EXPECT_EQ(host.menus, (std::vector<bool>{true, false}));
    auto roofs = Tool(ID_TOOL_ROOF);  // walls are not the roof tool's kind
    roofs->HandleEvent(At(ToolEventKind::rightUp, 3.0, 0.0));
    EXPECT_EQ(host.menus.back(), false);

    auto guides = Tool(ID_TOOL_GUIDE_LINE);
    Click(*guides, 0.0, 5.0);
    Click(*guides, 0.0, 5.0);  // no line of no length
    Click(*guides, 8.0, 5.0);
    ASSERT_EQ(doc.GetLevel(1)->m_guideLines.size(), 1u);
    const C3DLineEx& line = *doc.GetLevel(1)->m_guideLines[0];
    EXPECT_EQ(line.m_end.x, 8.0);
    EXPECT_EQ(line.m_pen.m_logPen.lopnColor, PALETTERGB(160, 255, 160));
    EXPECT_EQ(line.m_nSelected, 1);
    // 0.4 m off the line is 4 pixels at 0.1 m a pixel.
    guides->HandleEvent(At(ToolEventKind::rightUp, 4.0, 5.4));  // 4 pixels away
    EXPECT_EQ(host.menus.back(), true);
    // x = 9 is 1 m past the end at x = 8, so the line is not hit even though the cursor lies on
    // its extension.
    guides->HandleEvent(At(ToolEventKind::rightUp, 9.0, 5.0));  // beyond its end
    EXPECT_EQ(host.menus.back(), false);
}

TEST_F(PlanTools, TheGridPointPickerMovesTheCrossAndTakesTheSnappedClick) {
    AddWall(doc, 1, 0.0, 0.0, 6.0, 0.0);
    CPlanGridPointPicker picker(host);
    host.snapFlags = kSnapWalls;
    // The cursor (5.7, 0.3) is about 0.42 m from the wall's end (6, 0), inside the snap window, so
    // the cross jumps there.
    EXPECT_TRUE(picker.HandleEvent(At(ToolEventKind::mouseMove, 5.7, 0.3)));
    EXPECT_EQ(host.cross, CRealPoint(6.0, 0.0));  // the wall's end
    // The release takes the snapped point, not the raw cursor, as the grid origin. It also ends
    // picking and marks the project changed.
    EXPECT_TRUE(picker.HandleEvent(At(ToolEventKind::leftUp, 5.7, 0.3)));
    EXPECT_EQ(doc.m_grid.m_origin, CRealPoint(6.0, 0.0));
    EXPECT_FALSE(host.picking);
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
