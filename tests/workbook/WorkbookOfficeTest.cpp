// The workbook exchange and the sample workbook on real LibreOffice: the sample's lists import,
// and its formulas calculate the envelope from rows written into its blocks. Each test works on a
// copy of the sample in a scratch folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "WorkbookTestSupport.h"
#include "framework/ScriptedUiServices.h"
#include "support/spreadsheet/OfficeTestSupport.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"
#include "workbook/WorkbookImport.h"

namespace {

using Row = std::vector<CellValue>;

// Builds the cell from a std::string so the row literals below hold text cells; numbers go in
// directly as std::int32_t or double.
CellValue Text(const char* text) {
    return std::string(text);
}

class WorkbookOfficeTest : public testing::Test {
protected:
    // Every test starts from its own copy of the sample, so renaming sheets or writing blocks
    // never touches the sample file itself; a failed copy stops the test with the path and the
    // error text.
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        std::error_code error;
        std::filesystem::copy_file(TAMSEL_SAMPLE_WORKBOOK, m_book, error);
        ASSERT_FALSE(error) << TAMSEL_SAMPLE_WORKBOOK << ": " << error.message();
    }

    CScratchFolder m_folder;
    // Declared after m_folder, so the folder is already built when this path is formed from it.
    const std::string m_book = m_folder / "HullPerformanceBook.xls";
    CScriptedUiServices m_ui;
    // Declared after m_ui, so it is constructed after m_ui and destroyed before it; the tests read
    // message boxes, progress windows and the wait cursor from m_ui.
    CScopedUiServices m_uiScope{m_ui};
};

TEST_F(WorkbookOfficeTest, TheSampleWorkbooksListsImport) {
    CMemoryWorkbookHost host;
    CWorkbookSpecLists lists;
    ASSERT_TRUE(ImportWorkbook(m_book, lists, host));
    EXPECT_TRUE(m_ui.MessageBoxes().empty());
    EXPECT_EQ(host.GetRecentFile(kWorkbookRecentList), m_book);

    // Ten windows, then fifteen parts of the six other kinds.
    ASSERT_EQ(lists.m_thermalSpecs.size(), 25u);
    // The per-part counts must add up to the total: 4 + 2 + 2 + 2 + 2 + 10 + 3 = 25.
    std::map<int, int> perPart;
    for (const auto& spec : lists.m_thermalSpecs)
        ++perPart[spec->m_nPart];
    EXPECT_EQ(perPart, (std::map<int, int>{
                           {101, 4}, {102, 2}, {201, 2}, {202, 2}, {203, 2}, {400, 10}, {500, 3}}));
    // The list keeps the sheet's order, so index 5 is the sixth window, spec number 6, and index
    // 11 is the second entry after the ten windows, spec 2 of the exterior wall.
    const CThermalTrans& window = *lists.m_thermalSpecs[5];
    EXPECT_EQ(window.m_nPart, THERMAL_PART_WINDOW);
    EXPECT_EQ(window.m_strPart, "窓");
    EXPECT_EQ(window.m_nSpecNo, 6);
    EXPECT_DOUBLE_EQ(window.m_dU, 1.90);
    EXPECT_DOUBLE_EQ(window.m_dEta, 0.62);
    EXPECT_EQ(window.m_strText1, "樹脂サッシ Low-E 複層ガラス アルゴン（日射取得型）");
    const CThermalTrans& wall = *lists.m_thermalSpecs[11];
    EXPECT_EQ(wall.m_nPart, THERMAL_PART_EXTERIOR_WALL);
    EXPECT_EQ(wall.m_strPart, "外壁");
    EXPECT_EQ(wall.m_nSpecNo, 2);
    EXPECT_DOUBLE_EQ(wall.m_dU, 0.31);
    EXPECT_DOUBLE_EQ(wall.m_dEta, 0.0);
    EXPECT_EQ(wall.m_strText1, "木造 充填断熱＋付加断熱");
    EXPECT_EQ(wall.m_strText2, "高性能グラスウール 16K 105mm＋フェノールフォーム 25mm");

    // The bridge masters keep their order too: index 0 is RC number 1 and index 7, the last, is S
    // number 3.
    ASSERT_EQ(lists.m_heatBridgeMasters.size(), 8u);
    const CHeatBridgeMaster& rc = *lists.m_heatBridgeMasters[0];
    EXPECT_EQ(rc.m_nStructure, HEAT_BRIDGE_STRUCTURE_RC);
    EXPECT_EQ(rc.m_nNumber, 1);
    EXPECT_DOUBLE_EQ(rc.m_dBridgeValue, 0.60);
    EXPECT_EQ(rc.m_strText1, "外壁と床スラブの取合い");
    const CHeatBridgeMaster& s = *lists.m_heatBridgeMasters[7];
    EXPECT_EQ(s.m_nStructure, HEAT_BRIDGE_STRUCTURE_S);
    EXPECT_EQ(s.m_strStructure, "S");
    EXPECT_EQ(s.m_nNumber, 3);
    EXPECT_DOUBLE_EQ(s.m_dBridgeValue, 0.55);
    EXPECT_EQ(s.m_strText2, "充填断熱");

    // The workbook was only read.
    EXPECT_EQ(ReadFileBytes(m_book, 1 << 20), ReadFileBytes(TAMSEL_SAMPLE_WORKBOOK, 1 << 20));
}

TEST_F(WorkbookOfficeTest, AMissingSampleSheetFailsTheImportWithItsName) {
    {
        // Kept in its own block so the automation object is gone before ImportWorkbook opens the
        // saved copy.
        CUnoWorkbookAutomation workbook;
        ASSERT_TRUE(workbook.Attach());
        ASSERT_TRUE(workbook.OpenWorkbook(m_book));
        ASSERT_TRUE(workbook.SelectSheet("熱橋リスト"));
        ASSERT_TRUE(workbook.RenameSheet("熱橋リスト（旧）"));
        ASSERT_TRUE(workbook.SaveWorkbook()) << workbook.LastErrorDetail();
    }
    CMemoryWorkbookHost host;
    CWorkbookSpecLists lists;
    EXPECT_FALSE(ImportWorkbook(m_book, lists, host));
    ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.text,
              "ワークシート \"熱橋リスト\" を開けませんでした。");
    // The thermal list is read before the bridge list: its 25 entries stay after the failure,
    // while the bridge list stays empty and no recent file is added to the host.
    EXPECT_EQ(lists.m_thermalSpecs.size(), 25u);
    EXPECT_TRUE(lists.m_heatBridgeMasters.empty());
    EXPECT_TRUE(host.m_lists.empty());
    // A failed import leaves no progress window open and the wait cursor back at depth zero.
    EXPECT_EQ(m_ui.OpenProgressWindows(), 0);
    EXPECT_EQ(m_ui.WaitCursorDepth(), 0);
}

// Writes `rows` into the block of `sheet` at `topLeft`, `rows` x `columns`, the way the export
// writes a block: whole, with empty cells below the rows.
void WriteBlock(CUnoWorkbookAutomation& workbook, const std::string& sheet,
                const std::string& topLeft, int blockRows, int columns,
                const std::vector<Row>& rows) {
    // Precondition: rows.size() is at most blockRows and no row is longer than columns, since the
    // loop indexes the block by the rows' own sizes.
    CCellBlock block(blockRows, columns);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            block.At(static_cast<int>(r), static_cast<int>(c)) = rows[r][c];
    // As a fatal assertion in a void helper, a failure here ends only this call; the calling test
    // goes on with its next block and is reported as failed.
    ASSERT_TRUE(workbook.SelectSheet(sheet)) << sheet;
    ASSERT_TRUE(workbook.WriteRange(block, topLeft)) << sheet << workbook.LastErrorDetail();
}

TEST_F(WorkbookOfficeTest, TheSampleWorkbookCalculatesTheEnvelopeFromTheBlocks) {
    using N = std::int32_t;
    // A default CellValue, written where a row leaves a cell empty, such as the east wall's
    // missing spec number.
    const CellValue none;
    {
        CUnoWorkbookAutomation workbook;
        ASSERT_TRUE(workbook.Attach());
        ASSERT_TRUE(workbook.OpenWorkbook(m_book)) << workbook.LastErrorDetail();
        // A roof of 4 寸 slope, a ceiling under a loft, a wall with a window and a door, a wall
        // to the neighbour without a spec, a foundation, a floor over a crawl space.
        WriteBlock(workbook, "屋根面積", "A7", 100, 10,
                   {{N(1), Text("2階"), Text("屋根#0001"), N(1), 1.0, 4.0, 5000.0, 8000.0,
                     Text("外部"), none}});
        WriteBlock(workbook, "天井面積", "A7", 100, 10,
                   {{N(2), Text("2階"), Text("床・天井#0002"), N(2), 0.9, 0.0, 4000.0, 6000.0,
                     Text("小屋裏等"), none}});
        WriteBlock(workbook, "外壁面積", "A7", 100, 9,
                   {{N(3), Text("北"), Text("1階"), Text("壁・基礎#0003"), N(2), 2700.0, 9100.0,
                     Text("外部"), none},
                    {N(4), Text("東"), Text("1階"), Text("壁・基礎#0004"), none, 2700.0, 5000.0,
                     Text("住戸等"), none}});
        // The window's host is wall 3 and its spec is window 6 (U 1.90); 1200 x 1650 mm gives 1.98
        // m², which is taken off the north wall.
        WriteBlock(workbook, "開口部（窓）面積", "A7", 100, 14,
                   {{N(1), Text("1階"), Text("窓#0001"), Text("外壁"), N(3), N(6), 1200.0, 1650.0,
                     Text("外部"), 450.0, 300.0, 450.0, 300.0, none}});
        WriteBlock(workbook, "開口部（ドア）面積", "A7", 100, 10,
                   {{N(1), Text("1階"), Text("扉#0001"), Text("外壁"), N(3), N(2), 2000.0, 900.0,
                     Text("外部"), none}});
        WriteBlock(workbook, "床面積", "A7", 100, 10,
                   {{N(6), Text("1階"), Text("床・天井#0006"), Text("床"), N(1), 1.0, 5000.0,
                     7000.0, Text("床下等"), none}});
        WriteBlock(workbook, "基礎等", "A7", 100, 9,
                   {{N(5), Text("南"), Text("1階"), Text("壁・基礎#0005"), N(1), 400.0, 9100.0,
                     Text("外部"), none}});
        // Bridge rows: RC 1 over 9.1 m at factor 1.0 to the outside (H 1), S 2 over 2.7 m at 0.5
        // to the neighbour (H 0.15), and S 3 over 5.0 m at 1.0 on a side the table does not know
        // (H 1).
        WriteBlock(workbook, "熱橋長", "A7", 1000, 10,
                   {{N(1), Text("北"), Text("1階"), Text("壁・基礎#0003"), Text("RC"), N(1), 1.0,
                     9100.0, Text("外部"), none},
                    {N(2), Text("上面"), Text("2階"), Text("屋根#0001"), Text("S"), N(2), 0.5,
                     2700.0, Text("住戸等"), none},
                    {N(3), Text("下面"), Text("1階"), Text("床・天井#0006"), Text("S"), N(3), 1.0,
                     5000.0, Text("その他"), none}});
        // The blocks must be saved before this scope closes, since the results are read from a
        // fresh open of the file.
        ASSERT_TRUE(workbook.SaveWorkbook()) << workbook.LastErrorDetail();
    }

    // The same by hand: areas in m², U from the lists, H by the outer side (1 outside and for a
    // side the table does not know, 0.7 loft and crawl space, 0.15 neighbour).
    const double roof = 5.0 * 8.0 * std::sqrt(1.0 + 0.4 * 0.4);
    const double ceiling = 4.0 * 6.0 * 0.9;
    const double window = 1.2 * 1.65;
    const double door = 2.0 * 0.9;
    // 2.7 x 9.1 = 24.57 m², less the window's 1.98 and the door's 1.8, leaves 20.79 m².
    const double wallNorth = 2.7 * 9.1 - window - door;
    const double wallEast = 2.7 * 5.0;
    const double foundation = 0.4 * 9.1;
    const double floor = 5.0 * 7.0;
    // Roof 40 x sqrt(1.16) ≈ 43.08, ceiling 21.6, walls 20.79 and 13.5, window 1.98, door 1.8,
    // foundation 3.64, floor 35: ΣA ≈ 141.39 m².
    const double area = roof + ceiling + wallNorth + wallEast + window + door + foundation + floor;
    // Worked through: 5.46 + 0.050625 + 2.75 = 8.260625.
    const double bridges = 0.60 * 9.1 * 1.0 * 1.0 + 0.25 * 2.7 * 0.5 * 0.15 + 0.55 * 5.0 * 1.0;
    // The east wall adds nothing, having no spec; the terms sum to about 49.26, so UA comes to
    // about 0.348.
    const double loss = roof * 0.24 + ceiling * 0.17 * 0.7 + wallNorth * 0.31 +
                        wallEast * 0.0 * 0.15 + window * 1.90 + door * 2.33 + foundation * 0.53 +
                        floor * 0.48 * 0.7 + bridges;

    CUnoWorkbookAutomation workbook;
    ASSERT_TRUE(workbook.Attach());
    ASSERT_TRUE(workbook.OpenWorkbook(m_book)) << workbook.LastErrorDetail();
    ASSERT_TRUE(workbook.SelectSheet("建物概要と計算結果"));
    CCellBlock parts(8, 2);  // B11:C18, area and loss per part
    ASSERT_TRUE(workbook.ReadRange(parts, "B11"));
    // The rows follow the sheet's rows 11 to 18. The wall row's area holds both walls but its loss
    // only the north one, and the bridge row has no area.
    const double expectedParts[8][2] = {
        {roof, roof * 0.24},
        {ceiling, ceiling * 0.17 * 0.7},
        {wallNorth + wallEast, wallNorth * 0.31},
        {foundation, foundation * 0.53},
        {floor, floor * 0.48 * 0.7},
        {window, window * 1.90},
        {door, door * 2.33},
        {0.0, bridges},
    };
    for (int r = 0; r < 8; ++r) {
        // Names the sheet row of a failing check.
        SCOPED_TRACE(r + 11);
        EXPECT_NEAR(VariantToDouble(parts.At(r, 0)), expectedParts[r][0], 1e-9);
        EXPECT_NEAR(VariantToDouble(parts.At(r, 1)), expectedParts[r][1], 1e-9);
    }
    CCellBlock results(3, 1);  // B20:B22: ΣA, q, UA
    ASSERT_TRUE(workbook.ReadRange(results, "B20"));
    EXPECT_NEAR(VariantToDouble(results.At(0, 0)), area, 1e-9);
    EXPECT_NEAR(VariantToDouble(results.At(1, 0)), loss, 1e-9);
    // UA, about 0.348, is far smaller than ΣA and q, so it is held to a tighter tolerance.
    EXPECT_NEAR(VariantToDouble(results.At(2, 0)), loss / area, 1e-12);
}

}  // namespace
