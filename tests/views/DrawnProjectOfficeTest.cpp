// A new project drawn with the plan's tools - a rectangular room on level 1 and a window on one
// of its walls - saved by the real program into a copy of the sample workbook on LibreOffice:
// the room's walls and the window reach their blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/ProgramRunner.h"
#include "document/EditingTestSupport.h"
#include "document/ElementEditor.h"
#include "framework/ScriptedUiServices.h"
#include "framework/Viewport.h"
#include "geometry/3DLine.h"
#include "geometry/3DPolyline.h"
#include "support/spreadsheet/CellBlock.h"
#include "support/spreadsheet/OfficeTestSupport.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"
#include "views/CommandIds.h"
#include "views/PlanTool.h"
#include "workbook/ExportRows.h"

namespace {

class CDrawingHost : public CPlanToolHost {
public:
    explicit CDrawingHost(CTamselCadDoc& doc) : m_doc(doc) {
        m_viewport.SetDrawing(CRealRect(-10.0, -10.0, 30.0, 30.0), CSize(800, 800));
    }
    CTamselCadDoc* GetProject() const override { return &m_doc; }
    int GetCurrentLevel() const override { return 1; }
    const CViewport& GetViewport() const override { return m_viewport; }
    std::uint32_t GetSnapFlags() const override { return 0; }
    std::uint32_t GetDisplayFlags() const override { return 0; }
    int GetToolStep() const override { return m_step; }
    void SetToolStep(int step) override { m_step = step; }
    C3DLine& RubberBand() override { return m_band; }
    C3DPolyline& PointList() override { return m_points; }
    void SetToolTipText(std::string) override {}
    void RepaintFeedback() override {}
    void RenderAgain() override {}
    void ShowToolContextMenu(CPoint, bool) override {}
    void SetPickCross(const CRealPoint&) override {}
    void EndGridPointPicking() override {}
    bool IsPolygonEditEnabled() const override { return false; }

private:
    CTamselCadDoc& m_doc;
    CViewport m_viewport;
    int m_step = 0;
    C3DLine m_band;
    C3DPolyline m_points;
};

void Click(CPlanTool& tool, double x, double y) {
    CToolEvent event;
    event.kind = ToolEventKind::leftUp;
    event.world = CRealPoint(x, y);
    tool.HandleEvent(event);
}

int RowsUsed(const CCellBlock& block) {
    int rows = 0;
    for (int r = 0; r < block.Rows(); ++r)
        if (VariantToInt(block.At(r, 0)) != 0)  // the first column holds the element's ID
            rows = r + 1;
    return rows;
}

TEST(DrawnProject, ARoomAndAWindowDrawnWithTheToolsReachTheWorkbook) {
    CScratchFolder folder;
    const std::string project = folder / "drawn.tam";
    const std::string workbook = folder / "book.xls";
    std::filesystem::copy_file(std::string(TAMSEL_EXAMPLES) + "/HullPerformanceBook.xls", workbook);
    {
        CTamselCadDoc doc;
        AddLevel(doc, 0.5, "床下");
        AddLevel(doc, 2.8, "1階");
        AddLevel(doc, 2.5, "2階");
        CScriptedUiServices ui;
        CScopedUiServices uiScope(ui);
        CScriptedElementEditor dialogs;
        CScopedElementEditor dialogScope(dialogs);
        CDrawingHost host(doc);

        // The room: its properties confirmed (a main living room, indoor).
        dialogs.Answer(true, [](CBuildingElement& space) {
            space.m_strName = "居間";
            space.m_nSubKind = 16;
        });
        auto room = MakePlanTool(host, ID_TOOL_SPACE_RECT);
        Click(*room, 0.0, 0.0);
        Click(*room, 5.0, 4.0);
        ASSERT_EQ(CountKind(*doc.GetLevel(1), ELEMENT_KIND_WALL), 4)
            << ::testing::PrintToString(BoxTexts(ui));

        // The window on the south wall, 1.6 m wide: its parameters give it 0.9 m to 2.0 m.
        dialogs.Answer(true, [](CBuildingElement& window) {
            const C3DPoint a = *window.m_polygon.GetPoint(0);
            const C3DPoint b = *window.m_polygon.GetPoint(1);
            window.m_polygon.Reset();
            window.m_polygon.AddPoint(a.x, a.y, 0.9);
            window.m_polygon.AddPoint(b.x, b.y, 0.9);
            window.m_polygon.AddPoint(b.x, b.y, 2.0);
            window.m_polygon.AddPoint(a.x, a.y, 2.0);
        });
        auto window = MakePlanTool(host, ID_TOOL_WINDOW_WALL);
        Click(*window, 1.0, 0.0);
        Click(*window, 2.6, 0.0);
        ASSERT_EQ(CountKind(*doc.GetLevel(1), ELEMENT_KIND_WINDOW), 1)
            << ::testing::PrintToString(BoxTexts(ui));
        EXPECT_TRUE(dialogs.Mismatches().empty());
        ASSERT_TRUE(doc.WriteProjectFile(project));
    }

    const ProgramRun run = RunProgramCapturing(
        TAMSEL_PROGRAM, {"--save", project, "--workbook", workbook}, folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;

    CUnoWorkbookAutomation office;
    ASSERT_TRUE(office.Attach()) << office.LastErrorDetail();
    ASSERT_TRUE(office.OpenWorkbook(workbook));
    const auto& layouts = ExportBlockLayouts();
    const auto read = [&](int index) {
        const CExportBlockLayout& layout = layouts[index];
        CCellBlock block(layout.rows, layout.columns);
        EXPECT_TRUE(office.SelectSheet(layout.sheet) && office.ReadRange(block, layout.topLeft));
        return block;
    };
    const CCellBlock walls = read(kWallBlock);
    const CCellBlock windows = read(kWindowBlock);
    office.CloseWorkbook();
    office.Detach();
    // Four walls of the room (the south one may come cut where the window sits, never fewer).
    EXPECT_GE(RowsUsed(walls), 4);
    ASSERT_EQ(RowsUsed(windows), 1);
    // The window row: level, host category and its size as drawn (1.1 m high, 1.6 m wide).
    EXPECT_EQ(VariantToString(windows.At(0, 1)), "1階");
    EXPECT_EQ(VariantToString(windows.At(0, 3)), "外壁");
    EXPECT_NEAR(VariantToDouble(windows.At(0, 6)), 1100.0, 1e-6);
    EXPECT_NEAR(VariantToDouble(windows.At(0, 7)), 1600.0, 1e-6);
    // The south wall (5 m of it, 2.8 m high) faces 南.
    bool south = false;
    for (int r = 0; r < RowsUsed(walls); ++r)
        south |= VariantToString(walls.At(r, 1)) == "南" &&
                 std::fabs(VariantToDouble(walls.At(r, 6)) - 5000.0) < 1e-6 &&
                 std::fabs(VariantToDouble(walls.At(r, 5)) - 2800.0) < 1e-6;
    EXPECT_TRUE(south);
}

}  // namespace
