// The summary of what the workbook received, read back from an in-memory workbook.
#include <gtest/gtest.h>

#include "app/EnvelopeSummary.h"
#include "support/spreadsheet/MemoryWorkbookAutomation.h"

namespace {

const std::vector<std::string> kSheets = {
    "屋根面積", "天井面積", "外壁面積", "開口部（窓）面積",  "開口部（ドア）面積",
    "床面積",   "基礎等",   "熱橋長",   "建物概要と計算結果"};

class EnvelopeSummary : public testing::Test {
protected:
    CMemoryWorkbookStore m_store;
    CMemoryWorkbook& m_book = m_store.AddWorkbook("/b.xls", kSheets);
    CMemoryWorkbookAutomation m_automation{m_store};

    void SetUp() override {
        ASSERT_TRUE(m_automation.Attach());
        ASSERT_TRUE(m_automation.OpenWorkbook("/b.xls"));
    }
    void Set(const char* sheet, const char* cell, CellValue value) {
        ASSERT_TRUE(m_book.SetCell(sheet, cell, std::move(value)));
    }
    CEnvelopeSummary Read() {
        // The automation works on a copy taken at opening: open again after the cells changed.
        m_automation.CloseWorkbook();
        EXPECT_TRUE(m_automation.OpenWorkbook("/b.xls"));
        CEnvelopeSummary summary;
        std::string failed;
        EXPECT_TRUE(ReadEnvelopeSummary(m_automation, summary, failed)) << failed;
        return summary;
    }
};

TEST_F(EnvelopeSummary, RowsAndAreasFromTheBlocks) {
    // Two wall rows: 2,700 x 4,000 mm and 2,700 x 1,000 mm.
    Set("外壁面積", "A7", 1);
    Set("外壁面積", "F7", 2700.0);
    Set("外壁面積", "G7", 4000.0);
    Set("外壁面積", "A8", 2);
    Set("外壁面積", "F8", 2700.0);
    Set("外壁面積", "G8", 1000.0);
    // A pitched roof: 5,000 x 8,000 mm in plan with the area ratio 0.9, rising 7.5 in 10:
    // 36 m² in plan, 45 m² along the slope.
    Set("屋根面積", "A7", 1);
    Set("屋根面積", "E7", 0.9);
    Set("屋根面積", "F7", 7.5);
    Set("屋根面積", "G7", 5000.0);
    Set("屋根面積", "H7", 8000.0);
    // A row after the first empty one is not the export's.
    Set("床面積", "A9", 5);
    Set("熱橋長", "A7", 1);
    Set("熱橋長", "H7", 4000.0);
    Set("熱橋長", "A8", 2);
    Set("熱橋長", "H8", 2500.0);
    Set("建物概要と計算結果", "B34", 20.5);
    Set("建物概要と計算結果", "B37", 20.5);
    CEnvelopeSummary summary = Read();
    ASSERT_EQ(summary.sheets.size(), 8u);
    EXPECT_EQ(summary.sheets[2].sheet, "外壁面積");
    EXPECT_EQ(summary.sheets[2].rows, 2);
    EXPECT_NEAR(summary.sheets[2].total, 13.5, 1e-9);
    EXPECT_EQ(summary.sheets[0].rows, 1);
    EXPECT_NEAR(summary.sheets[0].total, 45.0, 1e-9);
    EXPECT_EQ(summary.sheets[5].rows, 0);
    EXPECT_EQ(summary.sheets[7].rows, 2);
    EXPECT_NEAR(summary.sheets[7].total, 6.5, 1e-9);
    EXPECT_EQ(summary.floorAreas[0], 20.5);
    EXPECT_EQ(summary.floorAreas[3], 20.5);
    // Without the sample's result rows there are no results to show.
    EXPECT_FALSE(summary.envelopeArea.has_value());
    const std::string text = FormatEnvelopeSummary(summary);
    EXPECT_NE(text.find("外壁面積: 2 rows, area 13.500 m2"), std::string::npos) << text;
    EXPECT_NE(text.find("熱橋長: 2 rows, length 6.500 m"), std::string::npos) << text;
    EXPECT_EQ(text.find("UA"), std::string::npos);
}

TEST_F(EnvelopeSummary, TheSampleWorkbooksResultsWhenItHasThem) {
    Set("建物概要と計算結果", "A20", "外皮面積の合計 ΣA（m²）");
    Set("建物概要と計算結果", "B20", 310.25);
    Set("建物概要と計算結果", "A22", "外皮平均熱貫流率 UA（W/(m²K)）");
    Set("建物概要と計算結果", "B22", 0.61);
    CEnvelopeSummary summary = Read();
    EXPECT_EQ(summary.envelopeArea, 310.25);
    EXPECT_EQ(summary.meanTransmittance, 0.61);
    EXPECT_NE(FormatEnvelopeSummary(summary).find("UA: 0.6100"), std::string::npos);
}

TEST_F(EnvelopeSummary, AMissingSheetIsNamed) {
    m_store.m_faults.readFailsOn.insert("熱橋長");
    m_automation.CloseWorkbook();
    ASSERT_TRUE(m_automation.OpenWorkbook("/b.xls"));
    CEnvelopeSummary summary;
    std::string failed;
    EXPECT_FALSE(ReadEnvelopeSummary(m_automation, summary, failed));
    EXPECT_EQ(failed, "熱橋長");
}

}  // namespace
