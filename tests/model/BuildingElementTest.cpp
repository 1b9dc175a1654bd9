// The building element: kinds and their defaults, names, copies, and what the outline says about
// the element's placing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ElementTestSupport.h"
#include "model/BuildingElement.h"

namespace {

// Each known kind code gets its name and its flags. Windows and doors get depend kind 100 (the
// wall kind), floors and earth floors get the floor-area flag, and the earth floor gets sub kind
// 2. FillEveryField first sets every field, so the later checks prove that InitKind clears them.
TEST(BuildingElementKinds, InitKindSetsTheDefaultsOfEachKind) {
    struct Row {
        std::int32_t kind;
        const char* name;
        std::int32_t simFlags;
        std::int32_t dependKind;
        std::int32_t floorArea;
        std::int32_t subKind;
    };
    const Row rows[] = {
        {0, "なし", 0, 0, 0, 0},       {100, "壁・基礎", 3, 0, 0, 0},
        {201, "床・天井", 3, 0, 1, 0}, {202, "屋根", 3, 0, 0, 0},
        {300, "土間床", 3, 0, 1, 2},   {400, "窓", 3, 100, 0, 0},
        {500, "扉", 3, 100, 0, 0},     {601, "パラペット", 2, 0, 0, 0},
        {602, "軒・庇", 2, 0, 0, 0},   {900, "その他要素", 2, 0, 0, 0},
        {1000, "空間", 1, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        CBuildingElement element;
        FillEveryField(element);  // everything InitKind must clear
        EXPECT_EQ(element.InitKind(row.kind), 1);
        EXPECT_EQ(element.m_nKind, row.kind);
        // After InitKind the level is 0, whereas Reset leaves -1.
        EXPECT_EQ(element.m_nLevel, 0);
        EXPECT_EQ(element.m_strName, row.name);
        EXPECT_EQ(CBuildingElement::KindName(row.kind), row.name);
        EXPECT_EQ(element.m_nSimFlags, row.simFlags);
        EXPECT_EQ(element.m_nDependKind, row.dependKind);
        EXPECT_EQ(element.m_bFloorArea, row.floorArea);
        EXPECT_EQ(element.m_nSubKind, row.subKind);
        EXPECT_TRUE(CBuildingElement::IsKnownKind(row.kind));
        // The rest is reset.
        EXPECT_EQ(element.m_nId, 0);
        EXPECT_EQ(element.m_nDependId, 0);
        EXPECT_EQ(element.m_nSplitState, 0);
        EXPECT_EQ(element.m_polygon.GetCount(), 0);
        EXPECT_TRUE(element.m_heatBridges.empty());
        EXPECT_EQ(element.m_thermal.m_nSpecNo, 0);
        EXPECT_EQ(element.m_bHasThermalSpec, 0);
        EXPECT_TRUE(element.m_strReserved.empty());
        EXPECT_EQ(element.m_reserved5, (std::array<std::uint8_t, 64>{}));
    }
}

// This includes codes beside known ones (99, 200, 203, 600, 1001) and the int32 minimum. InitKind
// returns 0 for them but still stores the code, and gives the unknown-element name and sim flags
// 0.
TEST(BuildingElementKinds, UnknownKindsKeepTheirCodeUnderTheUnknownName) {
    for (std::int32_t kind :
         {1, 99, 200, 203, 600, 1001, -100, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(kind);
        CBuildingElement element;
        EXPECT_EQ(element.InitKind(kind), 0);
        EXPECT_EQ(element.m_nKind, kind);
        EXPECT_EQ(element.m_strName, "不明な要素");
        EXPECT_EQ(CBuildingElement::KindName(kind), "不明な要素");
        EXPECT_FALSE(CBuildingElement::IsKnownKind(kind));
        EXPECT_EQ(element.m_nSimFlags, 0);
        EXPECT_EQ(element.m_nLevel, 0);
    }
}

// A new element is kind 0 at level 0, named for kind 0. Reset instead gives level -1 and an empty
// name. Reset also clears the working fields outside the archive record: error text, area, draw
// outlines and selection.
TEST(BuildingElementKinds, NewElementAndResetState) {
    CBuildingElement element;
    EXPECT_EQ(element.m_nKind, 0);
    EXPECT_EQ(element.m_strName, "なし");
    EXPECT_EQ(element.m_nLevel, 0);

    FillEveryField(element);
    element.m_strError = "old";
    element.m_dArea = 4.0;
    element.m_drawOutline.AddPoint(0, 0, 0);
    element.m_horizontalBars.AddPoint(0, 0, 0);
    element.m_nSelected = 1;
    element.Reset();
    EXPECT_EQ(element.m_nLevel, -1);
    EXPECT_EQ(element.m_nKind, 0);
    EXPECT_TRUE(element.m_strName.empty());
    EXPECT_EQ(element.m_textPoint.m_nTag, 0);
    EXPECT_EQ(element.m_reserved2, (std::array<std::uint8_t, 8>{}));
    EXPECT_EQ(element.m_polygon.GetCount(), 0);
    EXPECT_TRUE(element.m_heatBridges.empty());
    EXPECT_TRUE(element.m_thermal.m_strPart.empty());
    EXPECT_TRUE(element.m_strError.empty());
    EXPECT_EQ(element.m_dArea, 0.0);
    EXPECT_EQ(element.m_drawOutline.GetCount(), 0);
    EXPECT_EQ(element.m_horizontalBars.GetCount(), 0);
    EXPECT_EQ(element.m_nSelected, 0);
}

// One type code indexes all three name tables. A code missing from a table gives an empty string,
// as 4 and -1 do everywhere.
TEST(BuildingElementKinds, TypeNamesAndIndoorSpaces) {
    struct Row {
        std::int32_t type;
        const char* wall;
        const char* floor;
        const char* space;
        bool indoor;
    };
    const Row rows[] = {
        {0, "壁", "床", "室内等", true},
        {1, "基礎", "", "小屋裏等", false},
        {2, "", "土床", "床下等", false},
        {3, "", "", "住戸等", false},
        {9, "", "天井", "", false},
        {16, "", "", "主たる居室", true},
        {17, "", "", "その他の居室", true},
        {18, "", "", "非居室", true},
        {4, "", "", "", false},
        {-1, "", "", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(CBuildingElement::WallTypeName(row.type), row.wall);
        EXPECT_EQ(CBuildingElement::FloorTypeName(row.type), row.floor);
        EXPECT_EQ(CBuildingElement::SpaceTypeName(row.type), row.space);
        CBuildingElement space;
        space.InitKind(ELEMENT_KIND_SPACE);
        space.m_nSubKind = row.type;
        // For a space, only types 0, 16, 17 and 18 are indoor.
        EXPECT_EQ(space.IsIndoorSpace(), row.indoor);
        // Only spaces are indoor spaces, whatever their type field says.
        CBuildingElement floor;
        floor.InitKind(ELEMENT_KIND_FLOOR);
        floor.m_nSubKind = row.type;
        EXPECT_FALSE(floor.IsIndoorSpace());
    }
}

// The text comes from KindName of the kind code, not from m_strName, which is set to "ignored"
// here. An unknown kind such as 77 uses the unknown name, and a level of -1 keeps its sign.
TEST(BuildingElement, DescribeNamesKindIdAndLevel) {
    struct Row {
        std::int32_t kind;
        std::int32_t id;
        std::int32_t level;
        const char* text;
    };
    const Row rows[] = {
        {202, 12, 2, "屋根(ID:12,LEVEL:2)"},
        {100, 3, 1, "壁・基礎(ID:3,LEVEL:1)"},
        {1000, 9999, 0, "空間(ID:9999,LEVEL:0)"},
        {77, 0, -1, "不明な要素(ID:0,LEVEL:-1)"},
    };
    for (const Row& row : rows) {
        CBuildingElement element;
        element.InitKind(row.kind);
        element.m_nId = row.id;
        element.m_nLevel = row.level;
        element.m_strName = "ignored";
        EXPECT_EQ(element.Describe(), row.text);
    }
}

// CopyFrom copies the stored fields and also the drawing geometry: outline, hatch lines, second
// outline and both bar sets. The target keeps its own error text, area and tilt, and the copy is
// never selected.
TEST(BuildingElement, CopyIsDeepAndLeavesTheOtherDerivedData) {
    CBuildingElement source;
    FillEveryField(source);
    SetOutline(source, {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}});
    source.m_drawOutline.AddPoint(0, 0, 0);
    source.m_drawOutline.AddPoint(2, 0, 0);
    source.m_drawOutline.AddPoint(2, 1, 0);
    source.m_drawOutline.m_hatchStep = C3DVector(0.5, 0, 0);
    ASSERT_TRUE(source.m_drawOutline.BuildHatch());
    ASSERT_FALSE(source.m_drawOutline.m_hatchLines.empty());
    source.m_drawOutline2.AddPoint(5, 5, 5);
    source.m_horizontalBars.AddPoint(0, 0, 0.5);
    source.m_horizontalBars.AddPoint(2, 0, 0.5);
    source.m_verticalBars.AddPoint(1, 0, 0);
    source.m_verticalBars.AddPoint(1, 0, 1);
    source.m_strError = "source error";
    source.m_dArea = 7.0;
    source.m_nSelected = 1;

    CBuildingElement copy;
    copy.m_strError = "own error";
    copy.m_dArea = 1.5;
    copy.m_dTilt = 0.25;
    // A successful copy returns 1.
    ASSERT_EQ(copy.CopyFrom(&source), 1);
    ExpectSameStoredFields(copy, source);
    EXPECT_EQ(copy.m_drawOutline.GetCount(), 3);
    EXPECT_EQ(copy.m_drawOutline.m_hatchLines.size(), source.m_drawOutline.m_hatchLines.size());
    EXPECT_EQ(copy.m_drawOutline2.GetCount(), 1);
    EXPECT_EQ(copy.m_horizontalBars.GetCount(), 2);
    EXPECT_EQ(copy.m_verticalBars.GetCount(), 2);
    EXPECT_EQ(copy.m_strError, "own error");
    EXPECT_EQ(copy.m_dArea, 1.5);
    EXPECT_EQ(copy.m_dTilt, 0.25);
    EXPECT_EQ(copy.m_nSelected, 0);

    // Nothing is shared: changing the source leaves the copy.
    source.m_polygon.GetPoint(0)->x = 9.0;
    // Bridge 1 is changed and the list is then cleared. The copy still holds its two bridges with
    // 3 bars, so each copy owns its own bridge objects.
    source.m_heatBridges[1]->m_nBars = 8;
    source.m_heatBridges.clear();
    source.m_thermal.m_strText1 = "changed";
    source.m_textPoint.m_strLabel = "changed";
    EXPECT_EQ(copy.m_polygon.GetPoint(0)->x, 0.0);
    ASSERT_EQ(copy.m_heatBridges.size(), 2u);
    EXPECT_EQ(copy.m_heatBridges[1]->m_nBars, 3);
    EXPECT_EQ(copy.m_thermal.m_strText1, "Low-E");
    EXPECT_EQ(copy.m_textPoint.m_strLabel, "ラベル");

    // A null source and a copy onto itself both return 0. The self-copy leaves the bridge list
    // intact.
    EXPECT_EQ(copy.CopyFrom(nullptr), 0);
    EXPECT_EQ(copy.CopyFrom(&copy), 0);
    EXPECT_EQ(copy.m_heatBridges.size(), 2u);
}

// Wall-like kinds, and openings hosted by a wall, get a base line along the first edge stretched
// to cover every vertex projected onto it. In the diagonal case the first edge runs (1,1) to
// (2,2), and the vertices project from (0,0) to (3,3) at z 0. Floors, spaces, windows in roofs and
// one-vertex outlines return 0.
TEST(BuildingElement, BaseLineCoversEveryVertex) {
    struct Case {
        const char* what;
        std::int32_t kind;
        std::int32_t dependKind;
        std::vector<ElementPoint> outline;
        bool found;
        ElementPoint start;
        ElementPoint end;
    };
    const std::vector<Case> cases = {
        {"rectangular wall",
         100,
         0,
         {{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {0, 0, 2}},
         true,
         {0, 0, 0},
         {3, 0, 0}},
        {"third vertex beyond the second along the first edge",
         100,
         0,
         {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 2}, {0, 0, 2}},
         true,
         {0, 0, 0},
         {3, 0, 0}},
        {"vertices on both sides beyond the first edge",
         100,
         0,
         {{1, 1, 0}, {2, 2, 0}, {3, 3, 2}, {0, 0, 2}},
         true,
         {0, 0, 0},
         {3, 3, 0}},
        {"parapet",
         601,
         0,
         {{0, 0, 5}, {0, 4, 5}, {0, 4, 6}, {0, 0, 6}},
         true,
         {0, 0, 5},
         {0, 4, 5}},
        {"window on a wall",
         400,
         100,
         {{1, 0, 1}, {2, 0, 1}, {2, 0, 2}, {1, 0, 2}},
         true,
         {1, 0, 1},
         {2, 0, 1}},
        {"door on a wall", 500, 100, {{1, 0, 0}, {2, 0, 0}}, true, {1, 0, 0}, {2, 0, 0}},
        {"window in a roof", 400, 202, {{1, 0, 1}, {2, 0, 1}, {2, 1, 2}}, false, {}, {}},
        {"floor", 201, 0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false, {}, {}},
        {"space", 1000, 0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, false, {}, {}},
        {"wall of one vertex", 100, 0, {{0, 0, 0}}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBuildingElement element;
        element.InitKind(c.kind);
        element.m_nDependKind = c.dependKind;
        for (const ElementPoint& p : c.outline)
            element.m_polygon.AddPoint(p.x, p.y, p.z, 42, "vertex");
        C3DLine line;
        // The line is preset to points no case can produce, so the test can see whether a failed
        // call wrote to it.
        line.Set(7, 7, 7, 8, 8, 8);
        ASSERT_EQ(element.GetBaseLine(line), c.found ? 1 : 0);
        if (!c.found) {
            EXPECT_EQ(line.m_start.x, 7.0);  // untouched
            continue;
        }
        EXPECT_NEAR(line.m_start.x, c.start.x, 1e-12);
        EXPECT_NEAR(line.m_start.y, c.start.y, 1e-12);
        EXPECT_NEAR(line.m_start.z, c.start.z, 1e-12);
        EXPECT_NEAR(line.m_end.x, c.end.x, 1e-12);
        EXPECT_NEAR(line.m_end.y, c.end.y, 1e-12);
        EXPECT_NEAR(line.m_end.z, c.end.z, 1e-12);
        EXPECT_EQ(line.m_start.m_nTag, 0);
        EXPECT_EQ(line.m_end.m_nTag, 0);
        EXPECT_TRUE(line.m_start.m_strLabel.empty() && line.m_end.m_strLabel.empty());
    }
}

TEST(BuildingElement, LabelBesideTheBaseLineOrAtTheCentroid) {
    CBuildingElement wall;
    MakeWall(wall, 4.0, 2.4);
    wall.m_textPoint.m_nTag = 6;
    // The 4 m wall's base line has its midpoint at x 2, and the label goes 0.3 to its left, at y
    // 0.3. The label's tag is kept.
    ASSERT_EQ(wall.PlaceLabel(), 1);
    // Seen along the base line (east), a whole wall's label is on the left (north).
    EXPECT_NEAR(wall.m_textPoint.x, 2.0, 1e-12);
    EXPECT_NEAR(wall.m_textPoint.y, 0.3, 1e-12);
    EXPECT_NEAR(wall.m_textPoint.z, 0.0, 1e-12);
    EXPECT_EQ(wall.m_textPoint.m_nTag, 6);

    wall.m_nSplitState = ELEMENT_SPLIT_CHILD;
    ASSERT_EQ(wall.PlaceLabel(), 1);
    // A split child's label goes 0.3 to the right instead.
    EXPECT_NEAR(wall.m_textPoint.y, -0.3, 1e-12);

    CBuildingElement floor;
    floor.InitKind(ELEMENT_KIND_FLOOR);
    SetOutline(floor, {{0, 0, 3}, {2, 0, 3}, {2, 1, 3}, {1, 1, 3}, {1, 2, 3}, {0, 2, 3}});
    // The L is a 2 x 1 rectangle (centroid (1,0.5)) plus a 1 x 1 square (centroid (0.5,1.5)). The
    // area-weighted centroid is (2.5/3, 2.5/3), that is 5/6 on each axis, at the outline's height
    // of 3.
    ASSERT_EQ(floor.PlaceLabel(), 1);
    EXPECT_NEAR(floor.m_textPoint.x, 5.0 / 6.0, 1e-9);
    EXPECT_NEAR(floor.m_textPoint.y, 5.0 / 6.0, 1e-9);
    EXPECT_NEAR(floor.m_textPoint.z, 3.0, 1e-9);

    // A window on a roof has no base line: centroid.
    CBuildingElement window;
    window.InitKind(ELEMENT_KIND_WINDOW);
    window.m_nDependKind = ELEMENT_KIND_ROOF;
    SetOutline(window, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    ASSERT_EQ(window.PlaceLabel(), 1);
    EXPECT_NEAR(window.m_textPoint.x, 1.0, 1e-9);
    EXPECT_NEAR(window.m_textPoint.y, 1.0, 1e-9);

    // No centroid: nothing moves.
    CBuildingElement line;
    MakeWall(line, 1.0, 1.0);
    SetOutline(line, {{0, 0, 0}, {1, 0, 0}});
    line.m_textPoint = C3DPoint(5, 6, 7);
    // A two-vertex wall outline has a base line but no centroid. PlaceLabel still returns 0 and
    // leaves the label point untouched.
    EXPECT_EQ(line.PlaceLabel(), 0);
    EXPECT_EQ(line.m_textPoint.x, 5.0);
    EXPECT_EQ(line.m_textPoint.y, 6.0);
}

TEST(BuildingElement, HeightRangeOfTheOutline) {
    CBuildingElement element;
    // An empty outline gives (0,0).
    EXPECT_EQ(element.GetHeightRange(), std::make_pair(0.0, 0.0));
    MakeWall(element, 3.0, 2.4);
    element.m_polygon.GetPoint(1)->z = -0.5;
    EXPECT_EQ(element.GetHeightRange(), std::make_pair(-0.5, 2.4));
    // Differences within the tolerance do not move the range.
    SetOutline(element, {{0, 0, 1.0}, {1, 0, 1.0 + 5e-10}, {1, 1, 1.0 - 5e-10}});
    // Heights within tolerance of the current extreme do not replace it, so the range stays
    // exactly (1.0,1.0).
    EXPECT_EQ(element.GetHeightRange(), std::make_pair(1.0, 1.0));
    // A vertex without a height is passed over.
    SetOutline(element, {{0, 0, std::nan("")}, {1, 0, 2.0}, {1, 1, 3.0}});
    EXPECT_EQ(element.GetHeightRange(), std::make_pair(2.0, 3.0));
}

// The hit test is made in plan against m_drawOutline, not m_polygon. A point on an edge counts as
// a hit, and a null point, kind 0 or an unknown kind gives false. The inside point (1.5,0.4) lies
// below the edge y = 2 − x, which is at 0.5 there.
TEST(BuildingElement, HitTestUsesTheDrawingOutline) {
    CBuildingElement element;
    element.InitKind(ELEMENT_KIND_FLOOR);
    SetOutline(element, {{10, 10, 0}, {11, 10, 0}, {11, 11, 0}});  // not what is hit
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {2.0, 0.0}})
        element.m_drawOutline.AddPoint(x, y, 0.0);
    const C3DPoint inside(1.5, 0.4, 0.0);
    const C3DPoint onEdge(1.0, 0.0, 0.0);
    const C3DPoint outside(1.0, 1.5, 0.0);
    const C3DPoint inOutlineOnly(10.8, 10.2, 0.0);
    EXPECT_TRUE(element.HitTest(&inside));
    EXPECT_TRUE(element.HitTest(&onEdge));
    EXPECT_FALSE(element.HitTest(&outside));
    EXPECT_FALSE(element.HitTest(&inOutlineOnly));
    EXPECT_FALSE(element.HitTest(nullptr));
    element.m_nKind = ELEMENT_KIND_NONE;
    EXPECT_FALSE(element.HitTest(&inside));
    element.m_nKind = 777;
    EXPECT_FALSE(element.HitTest(&inside));
}

}  // namespace
