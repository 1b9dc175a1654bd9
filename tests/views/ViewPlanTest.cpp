// The plan view on Qt's off-screen platform: the drawing made from the document's drawing area
// at the aspect it has, the stored zoom and centre taken back and written after scrolls, the
// zoom commands with their steps and menu texts, the guide-line switches, a level the project
// does not have, the log of the drawing's creation and its failure, and the pixels a wall of
// the sample house and the tool's overlays leave on screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentTestSupport.h"
#include "document/ElementEditor.h"
#include "document/TamselCadDoc.h"
#include "framework/MainWindow.h"
#include "framework/ModuleInfo.h"
#include "framework/QtTestApplication.h"
#include "framework/ScriptedUiServices.h"
#include "model/Grid.h"
#include "support/Profile.h"
#include "support/TempDirectory.h"
#include "views/CommandIds.h"
#include "views/ViewMessages.h"
#include "views/ViewPlan.h"

namespace {

// A plan view that asks for a drawing of a fixed size at 100 % (instead of the screen's) and
// writes down the close requests it receives.
class CTestPlan : public CViewPlan {
public:
    CSize m_request{1000, 700};
    int m_nCloseRequests = 0;

    void OnPostedMessage(CPostedMessage& message) override {
        if (message.message == WM_CLOSE)
            ++m_nCloseRequests;
        else
            CViewPlan::OnPostedMessage(message);
    }

protected:
    CSize InitialDrawingRequest() const override { return m_request; }
};

class ViewPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_info.layoutProfile = m_dir / "TamselCADLayout.ini";
        m_info.logFile = m_dir / "TamselCAD.log";
        m_previousInfo = SetModuleInfo(&m_info);
        for (int i = 0; i < 3; ++i) {
            auto level = std::make_unique<CLevelCollection>();
            level->m_nNumber = i;
            m_project.m_levels.push_back(std::move(level));
        }
        // Twice as high as wide.
        SetArea(0.0, 0.0, 10.0, 20.0);
        m_view.resize(400, 300);
        m_view.SetDocument(&m_project);
    }
    void TearDown() override {
        GetMessageQueue().Clear();
        SetModuleInfo(m_previousInfo);
    }

    void SetArea(double x1, double y1, double x2, double y2) {
        m_project.m_printLayout[CTamselCadDoc::printExtent].Set(x1, y1, 0.0, x2, y2, 0.0);
    }

    // The view shown and started on the project.
    void Start() {
        m_view.show();
        m_view.OnInitialUpdate();
        GetMessageQueue().DispatchAll();
    }

    std::string Log() const { return ReadBytes(m_info.logFile); }

    static std::string ItemText(CCommandTarget& target, unsigned id, bool* enabled = nullptr) {
        CCmdUI ui(id);
        target.UpdateCommand(ui);
        if (enabled != nullptr)
            *enabled = ui.IsEnabled();
        return ui.GetText().value_or("");
    }

    CTempDirectory m_dir;
    tmcFileInfo m_info;
    const tmcFileInfo* m_previousInfo = nullptr;
    CScriptedUiServices m_ui;
    CScopedUiServices m_scope{m_ui};
    CTamselCadDoc m_project;
    CTestPlan m_view;
};

TEST_F(ViewPlanTest, TheDrawingTakesTheAreasAspectAndTheStoredZoomAndCentre) {
    m_project.m_planOrigin = CRealPoint(3.0, 15.0);
    m_project.m_planScale = 300.0;
    Start();

    // 1000 x 700 asked for an area twice as high as wide: 1000 x 2000 at 100 %.
    EXPECT_EQ(m_view.GetBaseSize(), CSize(1000, 2000));
    EXPECT_EQ(m_view.GetZoom(), 300.0);
    const CViewport& viewport = m_view.GetViewport();
    EXPECT_EQ(viewport.GetDrawingSize(), CSize(3000, 6000));
    EXPECT_EQ(viewport.GetWorld(), CRealRect(0.0, 0.0, 10.0, 20.0));
    EXPECT_DOUBLE_EQ(m_view.GetMetresPerPixel().cx, 10.0 / 3000);
    // y = y0 lies on the bottom row, y grows upward.
    EXPECT_EQ(viewport.WorldToPixel(CRealPoint(0.0, 0.0)), CPoint(0, 5999));
    EXPECT_EQ(viewport.WorldToPixel(CRealPoint(0.0, 20.0 - 1e-9)).y, 0);
    // The stored centre is in the middle, within a pixel.
    const CRealPoint centre = viewport.GetVisibleCentre();
    EXPECT_NEAR(centre.x, 3.0, 2 * 10.0 / 3000);
    EXPECT_NEAR(centre.y, 15.0, 2 * 20.0 / 6000);
    // Starting over stores nothing: the document keeps exactly what it had.
    EXPECT_EQ(m_project.m_planOrigin, CRealPoint(3.0, 15.0));
    EXPECT_EQ(m_project.m_planScale, 300.0);
    // The whole drawing's size is logged at each creation.
    const std::string log = Log();
    EXPECT_NE(log.find("Try to create a off-screen bitmap. (level 0, 1000x2000, 8bpp)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Try to create a off-screen bitmap. (level 0, 3000x6000, 8bpp)"),
              std::string::npos)
        << log;
    // The rendered image stays the window's size and margin, whatever the zoom.
    EXPECT_LE(m_view.GetOffscreen().width(), 400 + 2 * CView::kRenderMargin);
    EXPECT_EQ(m_view.GetColorTable().size(), 256u);
}

TEST_F(ViewPlanTest, ScrollStepsFollowTheDrawingWithinTheirBounds) {
    struct Case {
        CSize request;
        int page;
        int line;
    };
    // Area 10 x 10: the drawing is square. 60 px: page 10 (not 6), line 2 (not 0); 3000 px:
    // page 300, line 15; 8000 px: line 20 (not 40).
    SetArea(0.0, 0.0, 10.0, 10.0);
    m_view.show();
    for (const Case c : {Case{CSize(60, 60), 10, 2}, Case{CSize(3000, 3000), 300, 15},
                         Case{CSize(8000, 8000), 800, 20}}) {
        m_view.m_request = c.request;
        m_view.OnUpdate(nullptr, kHintProjectLoaded, nullptr);
        EXPECT_EQ(m_view.horizontalScrollBar()->pageStep(), c.page) << c.request.cx;
        EXPECT_EQ(m_view.verticalScrollBar()->pageStep(), c.page) << c.request.cx;
        EXPECT_EQ(m_view.horizontalScrollBar()->singleStep(), c.line) << c.request.cx;
    }
}

TEST_F(ViewPlanTest, ZoomCommandsStepAboutTheCentreWithLiveMenuTexts) {
    m_project.m_planOrigin = CRealPoint(5.0, 10.0);
    Start();
    EXPECT_EQ(m_view.GetZoom(), 100.0);
    bool enabled = true;
    EXPECT_EQ(ItemText(m_view, ID_ZOOM_IN, &enabled), "拡大 100% → 150%");
    EXPECT_TRUE(enabled);
    EXPECT_EQ(ItemText(m_view, ID_ZOOM_OUT, &enabled), "縮小 100% → 100%");
    EXPECT_FALSE(enabled);
    EXPECT_EQ(ItemText(m_view, ID_ZOOM_100, &enabled), "標準 100% → 100%");
    EXPECT_FALSE(enabled);

    struct Step {
        double from;
        unsigned command;
        double to;
    };
    for (const Step s :
         {Step{250, ID_ZOOM_IN, 300}, Step{300, ID_ZOOM_IN, 400}, Step{750, ID_ZOOM_IN, 800},
          Step{300, ID_ZOOM_OUT, 250}, Step{350, ID_ZOOM_OUT, 250}, Step{100, ID_ZOOM_OUT, 100},
          Step{450, ID_ZOOM_100, 100}}) {
        m_view.ApplyZoom(s.from);
        const CRealPoint before = m_view.GetViewport().GetVisibleCentre();
        m_view.ExecuteCommand(s.command);
        EXPECT_EQ(m_view.GetZoom(), s.to) << s.from << " by " << s.command;
        EXPECT_EQ(m_view.GetViewport().GetDrawingSize(),
                  CSize(static_cast<int>(1000 * s.to / 100), static_cast<int>(2000 * s.to / 100)));
        const CRealPoint after = m_view.GetViewport().GetVisibleCentre();
        EXPECT_NEAR(after.x, before.x, 0.02) << s.from;
        EXPECT_NEAR(after.y, before.y, 0.02) << s.from;
    }
    m_view.ApplyZoom(800);
    EXPECT_EQ(ItemText(m_view, ID_ZOOM_IN, &enabled), "拡大 800% → 800%");
    EXPECT_FALSE(enabled);
    EXPECT_EQ(ItemText(m_view, ID_ZOOM_OUT, &enabled), "縮小 800% → 700%");
    EXPECT_TRUE(enabled);
    EXPECT_EQ(ItemText(m_view, ID_ZOOM_100, &enabled), "標準 800% → 100%");
    EXPECT_TRUE(enabled);
    // A zoom beyond the range is clamped.
    m_view.ApplyZoom(5000);
    EXPECT_EQ(m_view.GetZoom(), 800.0);
    EXPECT_EQ(m_project.m_planScale, 800.0);
}

TEST_F(ViewPlanTest, ScrollsStoreTheCentreAndSwitchingLevelKeepsZoomAndCentre) {
    m_project.m_planScale = 200.0;
    Start();
    m_view.horizontalScrollBar()->setValue(500);
    m_view.verticalScrollBar()->setValue(1700);
    const CRealPoint centre = m_view.GetViewport().GetVisibleCentre();
    EXPECT_EQ(m_project.m_planOrigin, centre);
    EXPECT_EQ(m_project.m_planScale, 200.0);

    m_view.PostUserMessage(ViewMessage::showLevel, 2);
    GetMessageQueue().DispatchAll();
    EXPECT_EQ(m_view.GetCurrentLevel(), 2);
    EXPECT_EQ(m_view.GetZoom(), 200.0);
    EXPECT_EQ(m_view.GetViewport().GetVisibleCentre(), centre);
    EXPECT_EQ(m_project.m_planOrigin, centre);

    // A resize stores the centre of what is now visible.
    m_view.resize(300, 200);
    EXPECT_EQ(m_project.m_planOrigin, m_view.GetViewport().GetVisibleCentre());
}

TEST_F(ViewPlanTest, ALevelTheProjectDoesNotHaveIsNeverShown) {
    Start();
    m_view.PostUserMessage(ViewMessage::showLevel, 7);
    GetMessageQueue().DispatchAll();
    EXPECT_EQ(m_view.GetCurrentLevel(), 2);
    m_view.PostUserMessage(ViewMessage::showLevel, -4);
    GetMessageQueue().DispatchAll();
    EXPECT_EQ(m_view.GetCurrentLevel(), 0);

    // The last level deleted: starting over leaves no level; paints, messages and commands
    // go on without one.
    m_view.PostUserMessage(ViewMessage::showLevel, 2);
    GetMessageQueue().DispatchAll();
    m_project.m_levels.clear();
    m_view.OnUpdate(nullptr, kHintProjectLoaded, nullptr);
    EXPECT_EQ(m_view.GetCurrentLevel(), -1);
    EXPECT_TRUE(m_view.HasDrawing());
    m_view.viewport()->grab();
    m_view.PostUserMessage(ViewMessage::showLevel, 1);
    GetMessageQueue().DispatchAll();
    EXPECT_EQ(m_view.GetCurrentLevel(), -1);
    for (unsigned id :
         {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_100, ID_GUIDE_SHOW_LEVEL, ID_GUIDE_SHOW_BELOW})
        m_view.ExecuteCommand(id);
    m_view.SetCurrentTool(ID_TOOL_WALL);
    m_view.viewport()->grab();
    EXPECT_NE(Log().find("(level -1, "), std::string::npos);
    EXPECT_EQ(m_view.m_nCloseRequests, 0);

    // Levels come back: the view shows the first again.
    m_project.m_levels.push_back(std::make_unique<CLevelCollection>());
    m_view.OnUpdate(nullptr, kHintProjectLoaded, nullptr);
    EXPECT_EQ(m_view.GetCurrentLevel(), 0);
}

TEST_F(ViewPlanTest, GuideLineSwitchesToolCursorAndTheHandedOverGrid) {
    Start();
    EXPECT_EQ(m_view.GetDisplayFlags(), 0x1810000u);
    CCmdUI here(ID_GUIDE_SHOW_LEVEL);
    m_view.UpdateCommand(here);
    EXPECT_EQ(here.GetCheck(), 1);
    m_view.ExecuteCommand(ID_GUIDE_SHOW_LEVEL);
    EXPECT_EQ(m_view.GetDisplayFlags(), 0x0810000u);
    m_view.UpdateCommand(here);
    EXPECT_EQ(here.GetCheck(), 0);
    m_view.ExecuteCommand(ID_GUIDE_SHOW_BELOW);
    EXPECT_EQ(m_view.GetDisplayFlags(), 0x0010000u);
    CCmdUI below(ID_GUIDE_SHOW_BELOW);
    m_view.UpdateCommand(below);
    EXPECT_EQ(below.GetCheck(), 0);
    m_view.ExecuteCommand(ID_GUIDE_SHOW_BELOW);
    m_view.ExecuteCommand(ID_GUIDE_SHOW_LEVEL);
    EXPECT_EQ(m_view.GetDisplayFlags(), 0x1810000u);

    EXPECT_EQ(m_view.viewport()->cursor().shape(), Qt::ArrowCursor);
    m_view.SetCurrentTool(ID_TOOL_ROOF);
    EXPECT_EQ(m_view.viewport()->cursor().shape(), Qt::CrossCursor);
    m_view.SetCurrentTool(ID_TOOL_NONE);
    EXPECT_EQ(m_view.viewport()->cursor().shape(), Qt::ArrowCursor);

    auto grid = std::make_unique<CGrid>();
    grid->m_pitch = CRealSize(0.91, 1.82);
    m_project.m_grid.SetDefaults();
    const CRealSize before = m_project.m_grid.m_pitch;
    m_project.ResetEditHistory();
    m_project.SetModifiedFlag(false);
    const int renders = m_view.GetRenderCount();
    GetMessageQueue().PostUserMessage(m_view, ViewMessage::storeGrid, std::move(grid));
    GetMessageQueue().DispatchAll();
    EXPECT_EQ(m_project.m_grid.m_pitch, CRealSize(0.91, 1.82));
    EXPECT_TRUE(m_project.IsModified());
    EXPECT_EQ(m_view.GetRenderCount(), renders + 1);
    // The grid handed over is one step back.
    EXPECT_EQ(m_project.GetEditHistory().UndoName(), "グリッドの変更");
    ASSERT_TRUE(m_project.UndoEdit());
    EXPECT_EQ(m_project.m_grid.m_pitch, before);
    EXPECT_EQ(m_view.GetRenderCount(), renders + 2);
}

TEST_F(ViewPlanTest, ADrawingAreaThatCannotBeDrawnIsLoggedAndTheViewAsksToClose) {
    SetArea(0.0, 0.0, 0.0, 0.0);
    Start();
    EXPECT_FALSE(m_view.HasDrawing());
    EXPECT_EQ(m_view.m_nCloseRequests, 1);
    const std::string log = Log();
    const std::size_t failure = log.find("Failed to create the CDib. ");
    ASSERT_NE(failure, std::string::npos) << log;
    // The entry names where it was raised.
    EXPECT_NE(log.rfind("ViewPlan.cpp(", failure), std::string::npos) << log;
    // Without a drawing the commands do nothing.
    m_view.ExecuteCommand(ID_ZOOM_IN);
    EXPECT_EQ(m_view.GetZoom(), 100.0);
}

TEST_F(ViewPlanTest, BackgroundFromTheLayoutProfileAndTheToolsOverlays) {
    ASSERT_TRUE(ProfilePutString(m_info.layoutProfile, "ViewPlan", "BackgroundColorNumber", "3"));
    m_project.m_planOrigin = CRealPoint(5.0, 10.0);
    // No grid, so that the background shows plain.
    Start();
    m_view.SetDisplayFlags(0);
    EXPECT_EQ(m_view.GetBackgroundColorNumber(), 3);
    const COLORREF background = m_view.GetColorTable().at(3);
    const QRgb expected = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));

    const CViewport& viewport = m_view.GetViewport();
    const CPoint scroll = viewport.GetScrollPosition();
    m_view.RubberBand().Set(4.0, 9.0, 0.0, 6.0, 9.0, 0.0);
    m_view.SetToolStep(1);
    m_view.SetPickCross(CRealPoint(5.5, 11.0));
    m_view.SetSpecialMode(CViewPlan::kModePickGridReference);
    const QImage shown = m_view.viewport()->grab().toImage();
    auto at = [&](double x, double y) {
        const CPoint p = viewport.WorldToPixel(CRealPoint(x, y));
        return shown.pixel(p.x - scroll.x, p.y - scroll.y);
    };
    EXPECT_EQ(at(4.5, 10.5), expected);
    EXPECT_EQ(at(5.0, 9.0), qRgb(0, 0, 0));   // on the rubber band
    EXPECT_EQ(at(3.5, 11.0), qRgb(0, 0, 0));  // on the cross's line across
    EXPECT_EQ(at(5.5, 9.5), qRgb(0, 0, 0));   // on the cross's line down
    EXPECT_EQ(shown.pixel(0, viewport.WorldToPixel(CRealPoint(0, 11.0)).y - scroll.y),
              qRgb(0, 0, 0));  // the cross spans the window

    // Neither without the tool's step and the picker's mode.
    m_view.SetToolStep(0);
    m_view.SetSpecialMode(0);
    const QImage plain = m_view.viewport()->grab().toImage();
    const CPoint band = viewport.WorldToPixel(CRealPoint(5.0, 9.0));
    EXPECT_EQ(plain.pixel(band.x - scroll.x, band.y - scroll.y), expected);
}

TEST_F(ViewPlanTest, AWallOfTheSampleHouseShowsInItsColourWhereTheMappingPutsIt) {
    CRecordedReports reports;
    ASSERT_TRUE(m_project.ReadProjectFile(TAMSEL_EXAMPLES "/sample.tam"));
    m_project.RecalcPrintLayout();
    m_project.m_planOrigin = CRealPoint(4.0, 3.0);
    m_view.resize(640, 480);
    Start();
    m_view.PostUserMessage(ViewMessage::showLevel, 1);
    GetMessageQueue().DispatchAll();
    ASSERT_EQ(m_view.GetCurrentLevel(), 1);
    // Without the grid, whose lines and axes cross the walls here and there.
    m_view.SetDisplayFlags(0);
    const QImage shown = m_view.viewport()->grab().toImage();
    const CViewport& viewport = m_view.GetViewport();
    const CPoint scroll = viewport.GetScrollPosition();
    const std::vector<COLORREF>& table = m_view.GetColorTable();
    auto colour = [&](COLORREF c) {
        const COLORREF rgb = ResolveColorRef(c, table);
        return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    };
    auto at = [&](double x, double y) {
        const CPoint p = viewport.WorldToPixel(CRealPoint(x, y));
        return shown.pixel(p.x - scroll.x, p.y - scroll.y);
    };
    // Level 1's east wall runs along x = 8 from y = 0 to 6, a window from y = 2 to 3.6: the
    // band of the wall is black inside and on its outline.
    EXPECT_EQ(at(8.0, 1.0), colour(PALETTERGB(0, 0, 0)));
    EXPECT_EQ(at(8.0, 4.8), colour(PALETTERGB(0, 0, 0)));
    // Level 0's wall along y = 2 (from x = 0 to 2) shows pale blue where level 1 has none.
    EXPECT_EQ(at(1.0, 2.0), colour(PALETTERGB(192, 192, 255)));
    // The door in the south wall (x 0.5 to 1.5): black filling.
    EXPECT_EQ(at(1.0, 0.0), colour(PALETTERGB(0, 0, 0)));
    // Inside the rooms: the background, palette entry 255, where no grid line runs.
    EXPECT_EQ(at(5.6, 4.6), colour(PALETTEINDEX(255)));
}

}  // namespace

namespace {

// The drawing tools in the real view: chosen by command, fed through the view's event seam,
// putting their element through the document; the same command again puts the tool down.
TEST_F(ViewPlanTest, ToolsChosenByCommandDrawThroughTheViewAndPutDownWhenChosenAgain) {
    for (int i = 0; i < 3; ++i)
        m_project.GetLevel(i)->m_dHeight = 2.8;
    CScriptedUiServices ui;
    CScopedUiServices scope(ui);
    m_project.ResetEditHistory();
    Start();
    EXPECT_EQ(m_view.GetInteractionHandler(), nullptr);
    m_view.ExecuteCommand(ID_TOOL_WALL);
    ASSERT_NE(m_view.GetInteractionHandler(), nullptr);
    EXPECT_EQ(m_view.GetCurrentTool(), ID_TOOL_WALL);
    m_view.ExecuteCommand(ID_SNAP_GRID);  // grid snap off: the clicks are taken as they fall
    m_view.ExecuteCommand(ID_SNAP_GUIDE);
    m_view.ExecuteCommand(ID_SNAP_WALL);
    EXPECT_EQ(m_view.GetSnapFlags(), 0u);

    const auto click = [&](double x, double y) {
        const CPoint pixel = m_view.GetViewport().WorldToPixel(CRealPoint(x, y));
        const CPoint scroll = m_view.GetScrollPosition();
        const CPoint at(pixel.x - scroll.x, pixel.y - scroll.y);
        m_view.DispatchToolEvent(m_view.MakeToolEvent(ToolEventKind::mouseMove, at));
        return m_view.DispatchToolEvent(m_view.MakeToolEvent(ToolEventKind::leftUp, at));
    };
    const CRealRect visible = m_view.GetViewport().GetVisibleWorld();
    const double x = visible.x1 + 1.0, y = visible.y1 + 1.0;
    EXPECT_TRUE(click(x, y));
    EXPECT_EQ(m_view.GetToolStep(), 1);
    EXPECT_TRUE(click(x + 3.0, y));
    EXPECT_EQ(m_view.GetToolStep(), 0) << ::testing::PrintToString(ui.MessageBoxes().size());
    const CLevelCollection& level = *m_project.GetLevel(m_view.GetCurrentLevel());
    ASSERT_EQ(level.m_elements.size(), 1u);
    EXPECT_EQ(level.m_elements[0]->m_nKind, ELEMENT_KIND_WALL);

    // The tool item counts the wall; the context menu offers its items.
    CCmdUI item(ID_TOOL_WALL);
    ASSERT_TRUE(m_view.UpdateCommand(item));
    EXPECT_EQ(item.GetCheck(), 1);
    EXPECT_EQ(item.GetText().value_or(""), "壁・基礎  [1]");
    std::vector<std::vector<unsigned>> menus;
    m_view.SetContextMenuHook(
        [&](const CMenu& menu, CPoint) { menus.push_back(menu.CommandIds()); });
    const CPoint onWall = m_view.GetViewport().WorldToPixel(CRealPoint(x + 1.5, y));
    const CPoint scroll = m_view.GetScrollPosition();
    m_view.DispatchToolEvent(m_view.MakeToolEvent(
        ToolEventKind::rightUp, CPoint(onWall.x - scroll.x, onWall.y - scroll.y)));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].front(), ID_EDIT_PROPERTIES);

    // Its properties through the element editor: the dialog's values reach the wall.
    {
        CScriptedElementEditor dialogs;
        CScopedElementEditor dialogScope(dialogs);
        dialogs.Answer(true, [](CBuildingElement& wall) { wall.m_strName = "北壁"; });
        m_view.ExecuteCommand(ID_EDIT_PROPERTIES);
        ASSERT_EQ(dialogs.Dialogs().size(), 1u);
        EXPECT_EQ(dialogs.Dialogs()[0].request.dialog, ElementDialog::properties);
        EXPECT_EQ(level.m_elements[0]->m_strName, "北壁");
        EXPECT_TRUE(m_project.IsModified());
    }

    // Delete all on this level, answered yes.
    ui.AnswerMessageBox(MessageBoxResult::yes);
    m_view.ExecuteCommand(ID_EDIT_DELETE_LEVEL_ALL);
    EXPECT_TRUE(level.m_elements.empty());

    // Taken back through the document's undo command, the view shows the level again with the
    // renamed wall, and its tool item counts it.
    CCmdUI undo(ID_EDIT_UNDO);
    ASSERT_TRUE(m_project.UpdateCommand(undo));
    EXPECT_EQ(undo.GetText().value_or(""), "元に戻す: この層の要素を全て削除(&U)\tCtrl+Z");
    const int renders = m_view.GetRenderCount();
    ASSERT_TRUE(m_project.ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_GT(m_view.GetRenderCount(), renders);
    const CLevelCollection& restored = *m_project.GetLevel(m_view.GetCurrentLevel());
    ASSERT_EQ(restored.m_elements.size(), 1u);
    EXPECT_EQ(restored.m_elements[0]->m_strName, "北壁");
    CCmdUI counted(ID_TOOL_WALL);
    ASSERT_TRUE(m_view.UpdateCommand(counted));
    EXPECT_EQ(counted.GetText().value_or(""), "壁・基礎  [1]");
    CCmdUI redo(ID_EDIT_REDO);
    ASSERT_TRUE(m_project.UpdateCommand(redo));
    EXPECT_TRUE(redo.IsEnabled());

    m_view.ExecuteCommand(ID_TOOL_WALL);  // chosen again: the neutral tool
    EXPECT_EQ(m_view.GetCurrentTool(), ID_TOOL_NONE);
    EXPECT_EQ(m_view.GetInteractionHandler(), nullptr);
}

}  // namespace
