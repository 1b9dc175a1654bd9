// Writing a project into in-memory workbooks: the row of every sheet, the thermal bridges, the
// room areas, the blocks emptied on every save, the sheets added, the limits of the blocks and
// every failure.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ExportProjectSupport.h"
#include "WorkbookTestSupport.h"
#include "framework/ScriptedUiServices.h"
#include "support/spreadsheet/MemoryWorkbookAutomation.h"
#include "workbook/ExportRows.h"
#include "workbook/WorkbookExport.h"

namespace {

// Wall angles are in radians, and DirectionName maps kPi to 南.
constexpr double kPi = std::numbers::pi;
// A default CellValue, which these tests compare against cells that were never written or were
// emptied.
const CellValue kEmpty;

// CellValue is compared as a variant, so the alternative counts as well as the value. Text and Int
// yield exactly the string and int32 alternatives the export writes.
CellValue Text(const char* text) {
    return std::string(text);
}
// Int(5) and 5.0 are different alternatives and compare unequal.
CellValue Int(int value) {
    return std::int32_t{value};
}

// Twelve sheets; a workbook made from this list never needs a sheet added during export.
const std::vector<std::string> kAllSheets = {
    "窓Uη",     "U一覧",    "熱橋リスト",       "屋根面積",
    "天井面積", "外壁面積", "開口部（窓）面積", "開口部（ドア）面積",
    "床面積",   "基礎等",   "熱橋長",           "建物概要と計算結果"};

// Two levels, 1階 and 2階, so that elements on level indexes 0 and 1 have the names that appear in
// the rows.
class WorkbookExportTest : public testing::Test {
protected:
    WorkbookExportTest()
        : m_factory([this] { return std::make_unique<CMemoryWorkbookAutomation>(m_store); }),
          m_uiScope(m_ui) {
        m_project.AddLevel("1階");
        m_project.AddLevel("2階");
    }

    // Creates the workbook at whatever path the document already holds; tests call this before
    // Export so that the open succeeds.
    CMemoryWorkbook& Book(const std::vector<std::string>& sheets = kAllSheets) {
        return m_store.AddWorkbook(m_project.Doc().m_strWorkbookPath, sheets);
    }
    // Dereferences FindWorkbook without a check, so it needs Book (or AddWorkbook) to have run for
    // this path first.
    CMemoryWorkbook& Stored() { return *m_store.FindWorkbook(m_project.Doc().m_strWorkbookPath); }

    bool Export() { return ExportWorkbook(m_project.Doc()); }

    // Row `row` (1-based within the block) of a sheet's block, `columns` cells from column A.
    std::vector<CellValue> Row(const std::string& sheet, int row, int columns) {
        // Block rows start at spreadsheet row 7. Block row 1 gives zero-based row 6, which is "A7"
        // for column 0, matching the direct Cell(..., "A7") checks elsewhere.
        std::vector<CellValue> cells;
        for (int c = 0; c < columns; ++c)
            cells.push_back(Stored().Cell(sheet, CellReference(c, 6 + row - 1)));
        return cells;
    }

    // Only stop-icon boxes are collected, and each must have no owner and an empty caption.
    std::vector<std::string> StopMessages() const {
        std::vector<std::string> texts;
        for (const auto& box : m_ui.MessageBoxes()) {
            if (box.request.icon != MessageBoxIcon::stop)
                continue;
            EXPECT_EQ(box.request.owner, MessageBoxOwner::none) << box.request.text;
            EXPECT_EQ(box.request.caption, "") << box.request.text;
            texts.push_back(box.request.text);
        }
        return texts;
    }

    // A room on level 0 with its walls to the south and east, its floor over a crawl space
    // and a ceiling under a loft; a roof over a room on level 1.
    void BuildHouse() {
        // The 8 × 5 main room on level 0 is what gives the 40 m² expected at B34 and B37.
        CExportProject& p = m_project;
        p.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 8, 5);
        p.Space(0, 2, SPACE_TYPE_UNDERFLOOR, 0, 0, 8, 5);
        p.Space(0, 3, SPACE_TYPE_DWELLING, 8, 0, 12, 5);
        p.Space(1, 4, SPACE_TYPE_ATTIC, 0, 0, 8, 5);
        p.Space(1, 5, SPACE_TYPE_OTHER_ROOM, 0, 0, 8, 5);
        // The south wall is 8 m long and 2.7 m high, so its row reads 2700.0 and 8000.0, in
        // millimetres.
        CBuildingElement& south = p.Wall(0, 3, WALL_TYPE_WALL, 0, 0, 8, 0, 2.7, kPi, 1, 0);
        CExportProject::SetSpec(south, 2);
        // Angle kPi / 2 gives 東. The last argument names space 3, a dwelling, so the facing column
        // reads 住戸等 instead of 外部, and the wall has no spec.
        p.Wall(0, 4, WALL_TYPE_WALL, 8, 0, 8, 5, 2.7, kPi / 2, 1, 3);
        CBuildingElement& foundation =
            p.Wall(0, 5, WALL_TYPE_FOUNDATION, 0, 0, 8, 0, 0.4, kPi, 1, 0);
        CExportProject::SetSpec(foundation, 1);
        // The floor's second space is 2, the crawl space, so its row faces 床下等.
        CBuildingElement& floor = p.Floor(0, 6, FLOOR_TYPE_FLOOR, 0, 0, 8, 5, 0.5, 1, 2);
        CExportProject::SetSpec(floor, 1);
        // The ceiling's second space is 4, the loft, so its row faces 小屋裏等.
        p.Floor(0, 8, FLOOR_TYPE_CEILING, 0, 0, 8, 5, 2.7, 1, 4);
        CBuildingElement& roof = p.Roof(1, 1, 0, 0, 8, 5, 5.4, 0.4, 5, 0);
        CExportProject::SetSpec(roof, 1);
        // A window on the south wall: its row shows 1200.0 high and 1650.0 wide, with host part 外壁
        // and host ID 3.
        CBuildingElement& window =
            p.Opening(0, ELEMENT_KIND_WINDOW, 1, south, 0, 1, 2.65, 0.9, 2.1);
        // The canopy values 0.45 and 0.3 come out as 450.0 and 300.0, each written twice in the
        // row.
        window.m_dCanopyY1 = 0.45;
        window.m_dCanopyZ = 0.3;
        CExportProject::SetSpec(window, 6);
        // A door on the foundation, so its row names 基礎 and host ID 5.
        p.Opening(0, ELEMENT_KIND_DOOR, 2, foundation, 0, 4, 4.9, 0.0, 0.3);
    }

    // Declared first, so the recent-file lists outlive everything the fixture builds.
    CScopedModuleProfile m_profile;  // the recent-file lists
    CExportProject m_project;
    CMemoryWorkbookStore m_store;
    // Built after m_store, which its lambda reads through this.
    ScopedWorkbookAutomationFactory m_factory;
    CScriptedUiServices m_ui;
    CScopedUiServices m_uiScope;
};

// Cells equal, numbers to a millionth (lengths computed from outlines in metres).
void ExpectRow(const std::vector<CellValue>& actual, const std::vector<CellValue>& expected) {
    // The tolerance applies only when both cells are doubles. An int on one side and a double on
    // the other falls to EXPECT_EQ and fails.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t c = 0; c < actual.size(); ++c) {
        if (std::holds_alternative<double>(expected[c]) &&
            std::holds_alternative<double>(actual[c])) {
            EXPECT_NEAR(std::get<double>(actual[c]), std::get<double>(expected[c]), 1e-6)
                << "column " << c + 1;
        } else {
            EXPECT_EQ(actual[c], expected[c]) << "column " << c + 1;
        }
    }
}

// Gives a roof, ceiling or floor measures of its own, so that each lands in a column of its own.
void SetMeasures(CBuildingElement& e, double ratio, double height, double width) {
    e.m_dAreaRatio = ratio;
    e.m_heightLine = C3DLine(C3DPoint(0, 0, 0), C3DPoint(0, height, 0));
    e.m_widthLine = C3DLine(C3DPoint(0, 0, 0), C3DPoint(width, 0, 0));
}

TEST_F(WorkbookExportTest, EveryElementSheetGetsItsRowLayout) {
    BuildHouse();
    CTamselCadDoc& doc = m_project.Doc();
    // Three different ratios and sizes, so a value landing in the wrong row or column shows up as
    // a mismatch.
    SetMeasures(*doc.FindElementById(ELEMENT_KIND_ROOF, 1), 0.75, 5.0, 8.0);
    SetMeasures(*doc.FindElementById(ELEMENT_KIND_FLOOR, 8), 0.5, 4.0, 6.0);
    SetMeasures(*doc.FindElementById(ELEMENT_KIND_FLOOR, 6), 0.25, 3.0, 7.0);
    Book();
    // One save and the workbook path on the recent list follow only a successful export.
    ASSERT_TRUE(Export()) << testing::PrintToString(StopMessages());
    EXPECT_TRUE(m_ui.MessageBoxes().empty());
    EXPECT_EQ(Stored().m_nSaves, 1);
    EXPECT_EQ(doc.GetRecentFile(kWorkbookRecentList), doc.m_strWorkbookPath);

    // A slope of 4 in 10.
    ExpectRow(Row("屋根面積", 1, 10), {Int(1), Text("2階"), Text("屋根#0001"), Int(1), 0.75, 4.0,
                                       5000.0, 8000.0, Text("外部"), kEmpty});
    // A ceiling has no spec and no slope, so those columns read empty and 0.0.
    ExpectRow(Row("天井面積", 1, 10), {Int(8), Text("1階"), Text("床・天井#0008"), kEmpty, 0.5, 0.0,
                                       4000.0, 6000.0, Text("小屋裏等"), kEmpty});
    // Column 5 is the wall's spec, 2 here; the east wall had none, so its column 5 is empty.
    ExpectRow(Row("外壁面積", 1, 9), {Int(3), Text("南"), Text("1階"), Text("壁・基礎#0003"),
                                      Int(2), 2700.0, 8000.0, Text("外部"), kEmpty});
    ExpectRow(Row("外壁面積", 2, 9), {Int(4), Text("東"), Text("1階"), Text("壁・基礎#0004"),
                                      kEmpty, 2700.0, 5000.0, Text("住戸等"), kEmpty});
    // Foundation wall 5: 0.4 m high gives 400.0, and spec 1 stands in column 5.
    ExpectRow(Row("基礎等", 1, 9), {Int(5), Text("南"), Text("1階"), Text("壁・基礎#0005"), Int(1),
                                    400.0, 8000.0, Text("外部"), kEmpty});
    // A floor row adds the kind 床 before the spec, then ratio 0.25, 3000.0 and 7000.0.
    ExpectRow(Row("床面積", 1, 10), {Int(6), Text("1階"), Text("床・天井#0006"), Text("床"), Int(1),
                                     0.25, 3000.0, 7000.0, Text("床下等"), kEmpty});

    // The window on the south wall: the wall's part and ID, the canopy twice.
    std::vector<CellValue> window = Row("開口部（窓）面積", 1, 14);
    // Column 5 holds the host wall's ID (3), column 6 the window spec (6), and the canopy pair
    // repeats in columns 10–13.
    ExpectRow(window, {Int(1), Text("1階"), Text("窓#0001"), Text("外壁"), Int(3), Int(6), 1200.0,
                       1650.0, Text("外部"), 450.0, 300.0, 450.0, 300.0, kEmpty});
    // Exact equality, alternative included, between the two copies of the canopy values.
    EXPECT_EQ(window[9], window[11]);
    EXPECT_EQ(window[10], window[12]);
    ExpectRow(Row("開口部（ドア）面積", 1, 10),
              {Int(2), Text("1階"), Text("扉#0002"), Text("基礎"), Int(5), kEmpty, 300.0, 900.0,
               Text("外部"), kEmpty});

    // One row each, nothing below.
    for (const char* sheet :
         {"屋根面積", "天井面積", "床面積", "基礎等", "開口部（窓）面積", "開口部（ドア）面積"})
        EXPECT_EQ(Row(sheet, 2, 1)[0], kEmpty) << sheet;
    // 外壁面積 holds two walls, so the first empty row is row 3.
    EXPECT_EQ(Row("外壁面積", 3, 1)[0], kEmpty);
    // The room's floor counts as a main room.
    EXPECT_EQ(Stored().Cell("建物概要と計算結果", "B34"), CellValue(40.0));
    // B34 and B37 both read 40 because the only floor belongs to the main room. B35 stays empty
    // rather than 0.
    EXPECT_EQ(Stored().Cell("建物概要と計算結果", "B37"), CellValue(40.0));
    EXPECT_EQ(Stored().Cell("建物概要と計算結果", "B35"), kEmpty);
}

TEST_F(WorkbookExportTest, ElementsOutsideTheEnvelopeAndWithdrawnOnesWriteNothing) {
    CExportProject& p = m_project;
    p.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 4, 4);
    p.Space(0, 2, SPACE_TYPE_OTHER_ROOM, 4, 0, 8, 4);
    // Between two rooms; withdrawn; an outside wall of no room at all.
    p.Wall(0, 1, WALL_TYPE_WALL, 4, 0, 4, 4, 2.7, kPi / 2, 1, 2);
    // A withdrawn element is skipped even though it stands between a room and the outside.
    CBuildingElement& withdrawn = p.Wall(0, 2, WALL_TYPE_WALL, 0, 0, 4, 0, 2.7, kPi, 1, 0);
    withdrawn.m_nEditState = ELEMENT_EDIT_WITHDRAWN;
    // Both space arguments are 0, so this wall touches no room on either side.
    p.Wall(0, 3, WALL_TYPE_WALL, 20, 0, 24, 0, 2.7, kPi, 0, 0);
    // Every bridge is complete, so only the envelope and withdrawn rules can keep them out of 熱橋長.
    for (auto& e : p.Doc().m_levels[0]->m_elements)
        for (std::size_t i = 0; i < e->m_heatBridges.size(); ++i)
            CExportProject::SetBridge(*e, i, HEAT_BRIDGE_STRUCTURE_RC, 1);
    Book();
    ASSERT_TRUE(Export());
    EXPECT_EQ(Row("外壁面積", 1, 1)[0], kEmpty);
    EXPECT_EQ(Row("熱橋長", 1, 1)[0], kEmpty);
}

TEST_F(WorkbookExportTest, AnEmptyProjectEmptiesAllNineBlocksAndNothingElse) {
    // One space and no elements, so every block is written with nothing in it.
    m_project.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 4, 4);
    CMemoryWorkbook& book = Book();
    const auto& layouts = ExportBlockLayouts();
    // Each block gets its first and last cells set, plus three cells just outside it: above, right
    // and below.
    for (const CExportBlockLayout& layout : layouts) {
        CellPosition first = ParseCellReference(layout.topLeft);
        ASSERT_TRUE(book.SetCell(layout.sheet, layout.topLeft, 1.5));
        // Bottom-right cell: the first column + columns − 1 and the first row + rows − 1.
        ASSERT_TRUE(book.SetCell(
            layout.sheet,
            CellReference(first.column + layout.columns - 1, first.row + layout.rows - 1),
            Text("old")));
        // Just outside the block: the workbook's own cells.
        ASSERT_TRUE(
            book.SetCell(layout.sheet, CellReference(first.column, first.row - 1), Text("head")));
        ASSERT_TRUE(book.SetCell(layout.sheet,
                                 CellReference(first.column + layout.columns, first.row), 7.0));
        ASSERT_TRUE(
            book.SetCell(layout.sheet, CellReference(first.column, first.row + layout.rows), 8.0));
    }
    ASSERT_TRUE(Export());

    for (const CExportBlockLayout& layout : layouts) {
        SCOPED_TRACE(layout.sheet);
        const CMemorySheet& sheet = *Stored().FindSheet(layout.sheet);
        // Only the three outside cells remain, so both inner cells were cleared and emptied cells
        // are not kept in the sheet.
        ASSERT_EQ(sheet.m_cells.size(), 3u);
        CellPosition first = ParseCellReference(layout.topLeft);
        EXPECT_EQ(Stored().Cell(layout.sheet, CellReference(first.column, first.row - 1)),
                  Text("head"));
        EXPECT_EQ(
            Stored().Cell(layout.sheet, CellReference(first.column + layout.columns, first.row)),
            CellValue(7.0));
        EXPECT_EQ(Stored().Cell(layout.sheet, CellReference(first.column, first.row + layout.rows)),
                  CellValue(8.0));
    }

    // Each block read once and written once, in the order of the sheets, then one save.
    std::vector<std::string> expected = {"Attach",
                                         "OpenWorkbook " + m_project.Doc().m_strWorkbookPath};
    // All nine blocks are read before any block is written, so a failed read stops the export
    // before anything changes.
    for (const CExportBlockLayout& layout : layouts) {
        std::string block = std::string(layout.sheet) + "!" +
                            BlockReference(layout.topLeft, layout.rows, layout.columns);
        expected.push_back("SelectSheet " + std::string(layout.sheet));
        expected.push_back("ReadRange " + block);
    }
    for (const CExportBlockLayout& layout : layouts) {
        std::string block = std::string(layout.sheet) + "!" +
                            BlockReference(layout.topLeft, layout.rows, layout.columns);
        expected.push_back("SelectSheet " + std::string(layout.sheet));
        expected.push_back("WriteRange " + block);
    }
    expected.push_back("SaveWorkbook");
    // Only the leading calls are compared, so calls after the save are not checked.
    ASSERT_GE(m_store.m_calls.size(), expected.size());
    EXPECT_EQ(
        std::vector<std::string>(m_store.m_calls.begin(),
                                 m_store.m_calls.begin() + static_cast<long>(expected.size())),
        expected);

    // The progress window: the heading, the workbook's file name; closed at the end.
    ASSERT_FALSE(m_ui.ProgressLines().empty());
    EXPECT_EQ(m_ui.ProgressLines()[0].line, 0);
    EXPECT_EQ(m_ui.ProgressLines()[0].text, "外皮性能計算シートのセーブ");
    EXPECT_EQ(m_ui.ProgressLines()[1].text, "HullPerformanceBook.xls");
    // The progress window is closed and the wait cursor fully released once the export ends.
    EXPECT_EQ(m_ui.OpenProgressWindows(), 0);
    EXPECT_EQ(m_ui.WaitCursorDepth(), 0);
}

// Five of the twelve sheets are missing, but only 基礎等 and 熱橋長 are added, giving 10 sheets. Both
// are placed ahead of the workbook's own first sheet, 表紙.
TEST_F(WorkbookExportTest, MissingSheetsAreAddedInFront) {
    Book({"表紙", "屋根面積", "天井面積", "外壁面積", "開口部（窓）面積", "開口部（ドア）面積",
          "床面積", "建物概要と計算結果"});
    CExportProject& p = m_project;
    p.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 8, 5);
    CBuildingElement& foundation = p.Wall(0, 5, WALL_TYPE_FOUNDATION, 0, 0, 8, 0, 0.4, kPi, 1, 0);
    // Structure S on the foundation's first edge comes out as "S" in E7 of 熱橋長.
    CExportProject::SetBridge(foundation, 0, HEAT_BRIDGE_STRUCTURE_S, 2);
    ASSERT_TRUE(Export()) << testing::PrintToString(StopMessages());
    std::vector<std::string> names = Stored().SheetNames();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "熱橋長");
    EXPECT_EQ(names[1], "基礎等");
    EXPECT_EQ(names[2], "表紙");
    EXPECT_EQ(Stored().Cell("基礎等", "A7"), Int(5));
    EXPECT_EQ(Stored().Cell("熱橋長", "E7"), Text("S"));
}

// Eight 45° sectors, with 北 covering [−π/8, π/8) and angles growing clockwise, so π/2 is 東. Angles
// are taken modulo 2π: 2π gives 北, 9π/4 gives 北東 and −7π gives 南.
TEST(DirectionName, EightSectorsAroundTheCircle) {
    // Subtracting eps from a sector boundary lands just inside the previous sector, which shows
    // which side owns each boundary.
    const double eps = 1e-12;
    struct Case {
        double angle;
        const char* name;
    };
    const Case cases[] = {
        {0.0, "北"},
        {kPi / 8 - eps, "北"},
        {kPi / 8, "北東"},
        {kPi / 2, "東"},
        {3 * kPi / 4, "南東"},
        {kPi, "南"},
        {-kPi, "南"},
        {-3 * kPi / 4, "南西"},
        {-kPi / 2, "西"},
        {-kPi / 4, "北西"},
        {-kPi / 8, "北"},
        {-kPi / 8 - eps, "北西"},
        {15 * kPi / 8 - eps, "北西"},
        {2 * kPi, "北"},
        {9 * kPi / 4, "北東"},
        {-7 * kPi, "南"},
        {-1e-300, "北"},
    };
    // Output is streamed with each case so a failing angle can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(DirectionName(c.angle), c.name) << c.angle;
}

// With the north angle at 0.3, a wall at 0.3 reads 北 and one at 0.3 + π/2 reads 東, so directions
// count from the drawing's north.
TEST_F(WorkbookExportTest, WallDirectionsCountFromNorthOfTheDrawing) {
    m_project.Doc().m_dNorthAngle = 0.3;
    m_project.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 8, 5);
    m_project.Wall(0, 1, WALL_TYPE_WALL, 0, 5, 8, 5, 2.7, 0.3, 1, 0);
    m_project.Wall(0, 2, WALL_TYPE_WALL, 8, 0, 8, 5, 2.7, 0.3 + kPi / 2, 1, 0);
    Book();
    ASSERT_TRUE(Export());
    EXPECT_EQ(Row("外壁面積", 1, 2)[1], Text("北"));
    EXPECT_EQ(Row("外壁面積", 2, 2)[1], Text("東"));
}

// A bridge is written only when it has a structure, a master number above 0 and a nonzero length.
// The bridges that qualify are numbered 1, 2, 3 across wall, floor and ceiling.
TEST_F(WorkbookExportTest, CompleteBridgesOnlyNumberedAcrossElements) {
    CExportProject& p = m_project;
    p.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 8, 5);
    p.Space(0, 2, SPACE_TYPE_UNDERFLOOR, 0, 0, 8, 5);
    p.Space(0, 4, SPACE_TYPE_ATTIC, 0, 0, 8, 5);
    CBuildingElement& wall = p.Wall(0, 3, WALL_TYPE_WALL, 0, 0, 8, 0, 2.7, kPi, 1, 0);
    // The fifth argument, 0.5, appears in column 7 of the row; the other bridges show 1.0 there.
    CExportProject::SetBridge(wall, 0, HEAT_BRIDGE_STRUCTURE_RC, 1, 0.5);  // the 8 m base
    CExportProject::SetBridge(wall, 1, HEAT_BRIDGE_STRUCTURE_RC, 0);       // no master
    CExportProject::SetBridge(wall, 2, HEAT_BRIDGE_STRUCTURE_NONE, 3);     // no structure
    // This bridge is complete except for its zero length, which is enough to drop it.
    CExportProject::SetBridge(wall, 3, HEAT_BRIDGE_STRUCTURE_S, 2);        // measured 0 below
    wall.m_heatBridges[3]->m_dLength = 0.0;
    CBuildingElement& floor = p.Floor(0, 6, FLOOR_TYPE_FLOOR, 0, 0, 8, 5, 0.5, 1, 2);
    CExportProject::SetBridge(floor, 2, HEAT_BRIDGE_STRUCTURE_S, 3);
    CBuildingElement& ceiling = p.Floor(0, 8, FLOOR_TYPE_CEILING, 0, 0, 8, 5, 2.7, 1, 4);
    CExportProject::SetBridge(ceiling, 1, HEAT_BRIDGE_STRUCTURE_RC, 2);
    Book();
    ASSERT_TRUE(Export());

    EXPECT_EQ(Row("熱橋長", 1, 10),
              (std::vector<CellValue>{Int(1), Text("南"), Text("1階"), Text("壁・基礎#0003"),
                                      Text("RC"), Int(1), 0.5, 8000.0, Text("外部"), kEmpty}));
    // The rectangles run (0,0) (0,5) (8,5) (8,0): the floor's edge 2 is the 5 m east side, the
    // ceiling's edge 1 the 8 m north side.
    ExpectRow(Row("熱橋長", 2, 10), {Int(2), Text("下面"), Text("1階"), Text("床・天井#0006"),
                                     Text("S"), Int(3), 1.0, 5000.0, Text("床下等"), kEmpty});
    // The ceiling faces the loft, so the row reads 上面 and 小屋裏等.
    ExpectRow(Row("熱橋長", 3, 10), {Int(3), Text("上面"), Text("1階"), Text("床・天井#0008"),
                                     Text("RC"), Int(2), 1.0, 8000.0, Text("小屋裏等"), kEmpty});
    // Only three of the six bridges qualify, so row 4 is empty.
    EXPECT_EQ(Row("熱橋長", 4, 1)[0], kEmpty);
}

TEST_F(WorkbookExportTest, RoomAreasByTheTypeOfTheFloorsRoom) {
    CExportProject& p = m_project;
    p.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 4, 5);
    p.Space(0, 2, SPACE_TYPE_OTHER_ROOM, 4, 0, 7, 5);
    p.Space(0, 3, SPACE_TYPE_NON_LIVING, 7, 0, 9, 5);
    p.Space(1, 4, SPACE_TYPE_ATTIC, 0, 0, 9, 5);
    p.Space(1, 5, SPACE_TYPE_MAIN_ROOM, 0, 0, 9, 5);
    p.Floor(0, 1, FLOOR_TYPE_FLOOR, 0, 0, 4, 5, 0.5, 1, 0);    // 20 m², main room
    p.Floor(0, 2, FLOOR_TYPE_EARTH, 4, 0, 7, 5, 0.5, 2, 0);    // 15 m², other room
    p.Floor(0, 3, FLOOR_TYPE_FLOOR, 7, 0, 9, 5, 0.5, 3, 0);    // 10 m², non-living room
    p.Floor(1, 4, FLOOR_TYPE_FLOOR, 0, 0, 9, 5, 3.0, 4, 1);    // over the loft: nothing
    p.Floor(1, 5, FLOOR_TYPE_CEILING, 0, 0, 4, 5, 3.0, 5, 1);  // a ceiling: nothing
    p.Floor(1, 6, FLOOR_TYPE_FLOOR, 0, 0, 1, 2, 3.0, 5, 1);    // between rooms: 2 m², main
    Book();
    ASSERT_TRUE(Export());
    const std::string sheet = "建物概要と計算結果";
    // The main room's 20 m² plus the 2 m² floor between rooms gives 22. The earth floor counts as
    // 15 for other rooms and the non-living room gives 10.
    EXPECT_EQ(VariantToDouble(Stored().Cell(sheet, "B34")), 22.0);
    EXPECT_EQ(VariantToDouble(Stored().Cell(sheet, "B35")), 15.0);
    EXPECT_EQ(VariantToDouble(Stored().Cell(sheet, "B36")), 10.0);
    // The total is 22 + 15 + 10 = 47.
    EXPECT_EQ(VariantToDouble(Stored().Cell(sheet, "B37")), 47.0);
}

// All four area cells stay empty rather than 0 when the only floor lies over the loft.
TEST_F(WorkbookExportTest, AFloorOverALoftAddsNoRoomArea) {
    m_project.Space(1, 4, SPACE_TYPE_ATTIC, 0, 0, 9, 5);
    m_project.Floor(1, 4, FLOOR_TYPE_FLOOR, 0, 0, 9, 5, 3.0, 4, 0);
    Book();
    ASSERT_TRUE(Export());
    for (const char* cell : {"B34", "B35", "B36", "B37"})
        EXPECT_EQ(Stored().Cell("建物概要と計算結果", cell), kEmpty) << cell;
}

TEST_F(WorkbookExportTest, ASplitElementsBridgesGoOutWithItsPiecesSideAndFacing) {
    CExportProject& p = m_project;
    p.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 8, 5);
    p.Space(0, 2, SPACE_TYPE_UNDERFLOOR, 0, 0, 8, 5);
    // The parent keeps its whole outline and its bridges but no space references; its pieces
    // have the spaces and no bridges.
    CBuildingElement& parent = p.Floor(0, 6, FLOOR_TYPE_FLOOR, 0, 0, 8, 5, 0.5, 0, 0);
    // The parent has no spaces (0, 0), but its bridge still goes out with its pieces' side and
    // facing.
    parent.m_nSplitState = ELEMENT_SPLIT_PARENT;
    CExportProject::Checked(parent);
    CExportProject::SetBridge(parent, 0, HEAT_BRIDGE_STRUCTURE_RC, 1);
    for (int id : {7, 9}) {
        CBuildingElement& piece =
            p.Floor(0, id, FLOOR_TYPE_FLOOR, id == 7 ? 0 : 4, 0, id == 7 ? 4 : 8, 5, 0.5, 1, 2);
        piece.m_nSplitState = ELEMENT_SPLIT_CHILD;
        piece.m_nSplitParentId = 6;
        CExportProject::Checked(piece);
        // The pieces carry no bridges of their own, so the only bridge rows come from the parents.
        EXPECT_TRUE(piece.m_heatBridges.empty());
    }
    // A second split floor whose pieces lie between two rooms: no envelope, no bridges.
    CBuildingElement& inner = p.Floor(1, 10, FLOOR_TYPE_FLOOR, 0, 0, 8, 5, 3.0, 0, 0);
    inner.m_nSplitState = ELEMENT_SPLIT_PARENT;
    CExportProject::Checked(inner);
    CExportProject::SetBridge(inner, 0, HEAT_BRIDGE_STRUCTURE_RC, 1);
    CBuildingElement& innerPiece = p.Floor(1, 11, FLOOR_TYPE_FLOOR, 0, 0, 8, 5, 3.0, 1, 1);
    innerPiece.m_nSplitState = ELEMENT_SPLIT_CHILD;
    innerPiece.m_nSplitParentId = 10;
    CExportProject::Checked(innerPiece);
    // A split wall whose parent has neither spaces nor a facing of its own.
    CBuildingElement& wall = p.Wall(0, 20, WALL_TYPE_WALL, 0, 0, 8, 0, 2.7, 0.0, 0, 0);
    wall.m_nSplitState = ELEMENT_SPLIT_PARENT;
    CExportProject::Checked(wall);
    CExportProject::SetBridge(wall, 0, HEAT_BRIDGE_STRUCTURE_S, 2);
    CBuildingElement& wallPiece = p.Wall(0, 21, WALL_TYPE_WALL, 0, 0, 4, 0, 2.7, kPi, 1, 0);
    wallPiece.m_nSplitState = ELEMENT_SPLIT_CHILD;
    wallPiece.m_nSplitParentId = 20;
    CExportProject::Checked(wallPiece);
    Book();
    ASSERT_TRUE(Export());

    // The floor's bridge is row 1 and the wall's is row 2; row 3 stays empty because the inner
    // floor adds none.
    ExpectRow(Row("熱橋長", 2, 10), {Int(2), Text("南"), Text("1階"), Text("壁・基礎#0020"),
                                     Text("S"), Int(2), 1.0, 8000.0, Text("外部"), kEmpty});
    // Area rows list the pieces (21, 7, 9), never the parents.
    EXPECT_EQ(Row("外壁面積", 1, 1)[0], Int(21));
    EXPECT_EQ(Row("床面積", 1, 1)[0], Int(7));
    EXPECT_EQ(Row("床面積", 2, 1)[0], Int(9));
    EXPECT_EQ(Row("床面積", 3, 1)[0], kEmpty);
    std::vector<CellValue> bridge = Row("熱橋長", 1, 10);
    EXPECT_EQ(bridge[1], Text("下面"));
    EXPECT_EQ(bridge[3], Text("床・天井#0006"));
    EXPECT_EQ(bridge[8], Text("床下等"));
    EXPECT_EQ(Row("熱橋長", 3, 1)[0], kEmpty);
    // The pieces count in the room area (20 + 20 + 40 m²), the parents do not.
    EXPECT_EQ(VariantToDouble(Stored().Cell("建物概要と計算結果", "B34")), 80.0);
}

// Walls, floors and roofs with every bridge complete: `walls` + `floors` + `roofs` area rows
// and four bridges each.
void BuildBusyProject(CExportProject& p, int walls, int floors, int roofs) {
    // Both rooms are 8 × 5; walls face outside, and floors and roofs lie over the crawl space.
    p.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 8, 5);
    p.Space(0, 2, SPACE_TYPE_UNDERFLOOR, 0, 0, 8, 5);
    // IDs start at 10, so the n-th element built has ID 9 + n.
    int id = 10;
    // Sets every bridge the element was given, so each one is complete.
    auto complete = [](CBuildingElement& e) {
        for (std::size_t i = 0; i < e.m_heatBridges.size(); ++i)
            CExportProject::SetBridge(e, i, HEAT_BRIDGE_STRUCTURE_RC, 1);
    };
    for (int i = 0; i < walls; ++i)
        complete(p.Wall(0, id++, WALL_TYPE_WALL, 0, 0, 8, 0, 2.7, kPi, 1, 0));
    for (int i = 0; i < floors; ++i)
        complete(p.Floor(0, id++, FLOOR_TYPE_FLOOR, 0, 0, 8, 5, 0.5, 1, 2));
    for (int i = 0; i < roofs; ++i)
        complete(p.Roof(0, id++, 0, 0, 8, 5, 2.7, 0.4, 1, 0));
}

// With 100 walls the 100-row 外壁面積 block is exactly full. 250 elements × 4 bridges fill all 1000
// rows of 熱橋長.
TEST_F(WorkbookExportTest, FullBlocksAreWrittenToTheirLastRow) {
    BuildBusyProject(m_project, 100, 100, 50);
    Book();
    ASSERT_TRUE(Export()) << testing::PrintToString(StopMessages());
    // Wall 100 has ID 10 + 99 = 109.
    EXPECT_EQ(Row("外壁面積", 100, 1)[0], Int(109));
    EXPECT_EQ(Row("熱橋長", 1000, 1)[0], Int(1000));
    EXPECT_EQ(Row("熱橋長", 1001, 1)[0], kEmpty);
}

TEST_F(WorkbookExportTest, MoreRowsThanABlockHoldsFailWithTheSheetAndWriteNothing) {
    struct Case {
        int walls, floors, roofs;
        const char* message;
    };
    // 101 walls are one more than 外壁面積 holds. 100 + 100 + 51 = 251 elements give 251 × 4 = 1004
    // bridges against 1000 rows.
    const Case cases[] = {
        {101, 0, 0,
         "ワークシート \"外壁面積\" に書き込みできませんでした。\r\n"
         "書き込める行は 100 行までですが、101 行必要です。"},
        {100, 100, 51,
         "ワークシート \"熱橋長\" に書き込みできませんでした。\r\n"
         "書き込める行は 1000 行までですが、1004 行必要です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CExportProject project;
        project.AddLevel("1階");
        BuildBusyProject(project, c.walls, c.floors, c.roofs);
        CScriptedUiServices ui;
        CScopedUiServices uiScope(ui);
        // The fixture's store is reused, and its recorded calls are cleared so that only this
        // export's calls are checked.
        m_store.AddWorkbook(project.Doc().m_strWorkbookPath, kAllSheets);
        m_store.m_calls.clear();
        EXPECT_FALSE(ExportWorkbook(project.Doc()));
        ASSERT_EQ(ui.MessageBoxes().size(), 1u);
        EXPECT_EQ(ui.MessageBoxes()[0].request.text, c.message);
        EXPECT_EQ(ui.MessageBoxes()[0].request.icon, MessageBoxIcon::stop);
        // rfind with position 0 checks for a prefix, so no call may start with WriteRange: the row
        // limit is checked before any block is written.
        for (const std::string& call : m_store.m_calls)
            EXPECT_NE(call.rfind("WriteRange", 0), 0u) << call;
        EXPECT_EQ(m_store.FindWorkbook(project.Doc().m_strWorkbookPath)->m_nSaves, 0);
        // The wall block stays untouched after the failure.
        EXPECT_TRUE(m_store.FindWorkbook(project.Doc().m_strWorkbookPath)
                        ->FindSheet("外壁面積")
                        ->m_cells.empty());
    }
}

TEST_F(WorkbookExportTest, EveryFailureIsShownAndLeavesTheWorkbookUnsaved) {
    const std::string path = m_project.Doc().m_strWorkbookPath;
    struct Case {
        const char* what;
        std::function<void(CMemoryWorkbookStore&)> arrange;
        std::vector<std::string> sheets;
        std::string message;
    };
    // Each case arranges one fault, and the sheets list is the set the workbook starts with. Where
    // sheets are missing, the message names the first one the export fails to add.
    const std::vector<Case> cases = {
        {"no office",
         [](CMemoryWorkbookStore& s) {
             s.m_faults.attach = CMemoryWorkbookFaults::AttachFault::NotInstalled;
         },
         kAllSheets, "Excel を起動できませんでした。"},
        {"office does not start",
         [](CMemoryWorkbookStore& s) {
             s.m_faults.attach = CMemoryWorkbookFaults::AttachFault::NotStarted;
         },
         kAllSheets, "Excel を起動できませんでした。"},
        {"workbook cannot be opened", [](CMemoryWorkbookStore& s) { s.m_faults.openFails = true; },
         kAllSheets, "ワークブック \"" + path + "\" を開けませんでした。"},
        {"missing sheet cannot be added",
         [](CMemoryWorkbookStore& s) { s.m_faults.insertFails = true; },
         {"屋根面積", "天井面積", "外壁面積"},
         "ワークシート \"開口部（窓）面積\" を作成できませんでした。"},
        {"added sheet cannot be renamed",
         [](CMemoryWorkbookStore& s) { s.m_faults.renameFails = true; },
         {"屋根面積"},
         "ワークシート \"天井面積\" を作成できませんでした。"},
        {"block cannot be read",
         [](CMemoryWorkbookStore& s) { s.m_faults.readFailsOn = {"基礎等"}; }, kAllSheets,
         "ワークシート \"基礎等\" から読み出しできませんでした。"},
        {"block cannot be written",
         [](CMemoryWorkbookStore& s) { s.m_faults.writeFailsOn = {"床面積"}; }, kAllSheets,
         "ワークシート \"床面積\" に書き込みできませんでした。"},
        {"workbook cannot be saved", [](CMemoryWorkbookStore& s) { s.m_faults.saveFails = true; },
         kAllSheets, "ワークブック \"" + path + "\" を保存できませんでした。"},
    };
    // Built once; every case exports the same project into a fresh store.
    BuildHouse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A store per case, so faults and workbooks do not carry over to the next case.
        CMemoryWorkbookStore store;
        ScopedWorkbookAutomationFactory factory(
            [&store] { return std::make_unique<CMemoryWorkbookAutomation>(store); });
        CScriptedUiServices ui;
        CScopedUiServices uiScope(ui);
        CMemoryWorkbook& book = store.AddWorkbook(path, c.sheets);
        // A marker in A7 of the first sheet that must still read "before" once the export has
        // failed.
        ASSERT_TRUE(book.SetCell(c.sheets[0], "A7", Text("before")));
        c.arrange(store);

        EXPECT_FALSE(ExportWorkbook(m_project.Doc()));
        std::vector<std::string> stops;
        for (const auto& box : ui.MessageBoxes()) {
            if (box.request.icon == MessageBoxIcon::stop) {
                stops.push_back(box.request.text);
                EXPECT_EQ(box.request.owner, MessageBoxOwner::none);
                EXPECT_EQ(box.request.caption, "");
            }
        }
        // Exactly one stop message per failure, and it must be this case's message.
        EXPECT_EQ(stops, std::vector<std::string>{c.message});
        const CMemoryWorkbook& stored = *store.FindWorkbook(path);
        EXPECT_EQ(stored.m_nSaves, 0);
        // The sheet names must match the starting list, so a sheet added before the failure does
        // not remain.
        EXPECT_EQ(stored.SheetNames(), c.sheets);
        EXPECT_EQ(stored.Cell(c.sheets[0], "A7"), Text("before"));
        // The recent list is updated only on success, so it stays "".
        EXPECT_EQ(m_project.Doc().GetRecentFile(kWorkbookRecentList), "");
        EXPECT_EQ(ui.OpenProgressWindows(), 0);
        EXPECT_EQ(ui.WaitCursorDepth(), 0);
    }
}

}  // namespace
