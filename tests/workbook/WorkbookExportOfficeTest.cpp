// The export on real LibreOffice, into copies of the sample workbook: the blocks as written read
// back, the sample's formulas outside the blocks recalculate from them, a missing sheet is added
// in front, a read-only workbook fails the export, and one office serves every export.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>

#include "ExportProjectSupport.h"
#include "document/WorkbookHost.h"
#include "framework/ScriptedUiServices.h"
#include "support/spreadsheet/CellReference.h"
#include "support/spreadsheet/OfficeTestSupport.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"
#include "workbook/ExportRows.h"
#include "workbook/WorkbookExport.h"

namespace {

constexpr double kPi = std::numbers::pi;

class WorkbookExportOfficeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        ASSERT_TRUE(CopySample(m_book));
        m_project.Doc().m_strWorkbookPath = m_book;
        m_project.AddLevel("1階");
    }

    bool CopySample(const std::string& to) {
        std::error_code error;
        std::filesystem::copy_file(TAMSEL_SAMPLE_WORKBOOK, to, error);
        EXPECT_FALSE(error) << TAMSEL_SAMPLE_WORKBOOK << ": " << error.message();
        return !error;
    }

    // A room with its south wall, 8 m long and 2.7 m high, holding a window of 1.65 × 1.2 m;
    // the wall's base is a thermal bridge. A floor between the room and another room counts in
    // the room area only.
    void BuildRoom() {
        CExportProject& p = m_project;
        p.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 8, 5);
        CBuildingElement& wall = p.Wall(0, 3, WALL_TYPE_WALL, 0, 0, 8, 0, 2.7, kPi, 1, 0);
        CExportProject::SetSpec(wall, 2);
        CExportProject::SetBridge(wall, 0, HEAT_BRIDGE_STRUCTURE_RC, 1);
        CBuildingElement& window = p.Opening(0, ELEMENT_KIND_WINDOW, 1, wall, 0, 1, 2.65, 0.9, 2.1);
        CExportProject::SetSpec(window, 6);
        window.m_dCanopyY1 = 0.45;
        p.Floor(0, 7, FLOOR_TYPE_FLOOR, 0, 0, 8, 5, 3.0, 1, 1);
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : m_ui.MessageBoxes())
            texts.push_back(box.request.text);
        return texts;
    }

    CScratchFolder m_folder;
    const std::string m_book = m_folder / "HullPerformanceBook.xls";
    CScriptedUiServices m_ui;
    CScopedUiServices m_uiScope{m_ui};
    CScopedModuleProfile m_profile;
    CExportProject m_project;
};

// Numbers come back from the spreadsheet as numbers, whether written as integers or not.
void ExpectSameCells(const CCellBlock& actual, const CCellBlock& expected, const char* sheet) {
    ASSERT_EQ(actual.Rows(), expected.Rows()) << sheet;
    ASSERT_EQ(actual.Columns(), expected.Columns()) << sheet;
    for (int r = 0; r < actual.Rows(); ++r) {
        for (int c = 0; c < actual.Columns(); ++c) {
            const CellValue& want = expected.At(r, c);
            const CellValue& got = actual.At(r, c);
            if (std::holds_alternative<std::string>(want) ||
                std::holds_alternative<std::monostate>(want)) {
                EXPECT_EQ(got, want) << sheet << " " << CellReference(c, r);
            } else {
                EXPECT_TRUE(std::holds_alternative<double>(got) ||
                            std::holds_alternative<std::int32_t>(got))
                    << sheet << " " << CellReference(c, r);
                EXPECT_DOUBLE_EQ(VariantToDouble(got), VariantToDouble(want))
                    << sheet << " " << CellReference(c, r);
            }
        }
    }
}

TEST_F(WorkbookExportOfficeTest, TheBlocksReadBackAndTheSampleRecalculates) {
    BuildRoom();
    ASSERT_TRUE(ExportWorkbook(m_project.Doc())) << testing::PrintToString(Messages());
    EXPECT_TRUE(m_ui.MessageBoxes().empty());
    EXPECT_EQ(m_project.Doc().GetRecentFile(kWorkbookRecentList), m_book);

    CExportRows expected;
    CollectExportRows(m_project.Doc(), expected);
    CUnoWorkbookAutomation workbook;
    ASSERT_TRUE(workbook.Attach());
    ASSERT_TRUE(workbook.OpenWorkbook(m_book)) << workbook.LastErrorDetail();
    for (int i = 0; i < kExportBlockCount; ++i) {
        const CExportBlockLayout& layout = ExportBlockLayouts()[i];
        ASSERT_TRUE(workbook.SelectSheet(layout.sheet)) << layout.sheet;
        CCellBlock block(layout.rows, layout.columns);
        ASSERT_TRUE(workbook.ReadRange(block, layout.topLeft)) << layout.sheet;
        ExpectSameCells(block, expected.Block(i), layout.sheet);
    }
    // What the checks above compare against holds the rows the project has.
    EXPECT_EQ(expected.Block(kWallBlock).At(0, 1), CellValue(std::string("南")));
    EXPECT_EQ(expected.Block(kBridgeBlock).At(0, 7), CellValue(8000.0));
    EXPECT_EQ(expected.Block(kSummaryBlock).At(kMainRoomArea, 0), CellValue(40.0));

    // The summary's formulas are still there and take the new rows: the wall net of its window,
    // the window, the wall's base as a bridge.
    ASSERT_TRUE(workbook.SelectSheet("建物概要と計算結果"));
    CCellBlock formulas(3, 1);
    ASSERT_TRUE(workbook.ReadFormulas(formulas, "B20"));
    EXPECT_EQ(VariantToString(formulas.At(0, 0)), "=SUM(B11:B17)");
    CCellBlock results(3, 1);
    ASSERT_TRUE(workbook.ReadRange(results, "B20"));
    const double window = 1.65 * 1.2;
    const double wall = 8.0 * 2.7 - window;
    const double loss = wall * 0.31 + window * 1.90 + 0.60 * 8.0;
    EXPECT_NEAR(VariantToDouble(results.At(0, 0)), wall + window, 1e-9);
    EXPECT_NEAR(VariantToDouble(results.At(1, 0)), loss, 1e-9);
}

TEST_F(WorkbookExportOfficeTest, AMissingSheetIsAddedAsTheFirstSheet) {
    {
        CUnoWorkbookAutomation workbook;
        ASSERT_TRUE(workbook.Attach());
        ASSERT_TRUE(workbook.OpenWorkbook(m_book));
        ASSERT_TRUE(workbook.SelectSheet("基礎等"));
        ASSERT_TRUE(workbook.RenameSheet("基礎等（旧）"));
        ASSERT_TRUE(workbook.SaveWorkbook()) << workbook.LastErrorDetail();
    }
    m_project.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 8, 5);
    m_project.Wall(0, 5, WALL_TYPE_FOUNDATION, 0, 0, 8, 0, 0.4, kPi, 1, 0);
    ASSERT_TRUE(ExportWorkbook(m_project.Doc())) << testing::PrintToString(Messages());

    CUnoWorkbookAutomation workbook;
    ASSERT_TRUE(workbook.Attach());
    ASSERT_TRUE(workbook.OpenWorkbook(m_book));
    std::vector<std::string> names;
    ASSERT_TRUE(workbook.GetSheetNames(names));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "基礎等");
    EXPECT_NE(std::find(names.begin(), names.end(), "基礎等（旧）"), names.end());
    ASSERT_TRUE(workbook.SelectSheet("基礎等"));
    CCellBlock row(1, 9);
    ASSERT_TRUE(workbook.ReadRange(row, "A7"));
    EXPECT_EQ(VariantToInt(row.At(0, 0)), 5);
    EXPECT_EQ(VariantToString(row.At(0, 7)), "外部");
}

TEST_F(WorkbookExportOfficeTest, AReadOnlyWorkbookFailsAndTheOfficeServesTheNextExport) {
    BuildRoom();
    struct Case {
        const char* what;
        // Makes the workbook at the path read-only; false when this process may write anyway.
        std::function<bool(const std::string&)> protect;
    };
    const Case cases[] = {
        {"write-protected",
         [](const std::string& path) {
             chmod(path.c_str(), 0444);
             chmod(std::filesystem::path(path).parent_path().c_str(), 0555);
             return access(path.c_str(), W_OK) != 0;  // the superuser writes anyway
         }},
        {"in use by another user's office",
         [](const std::string& path) {
             std::filesystem::path file(path);
             std::ofstream(file.parent_path() / (".~lock." + file.filename().string() + "#"))
                 << "Someone Else,someone,otherhost,01.06.2026 09:00,file:///home/someone/"
                    ".config/libreoffice/4;";
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchFolder folder;
        const std::string path = folder / "HullPerformanceBook.xls";
        ASSERT_TRUE(CopySample(path));
        if (!c.protect(path)) {
            std::cout << "[ skipped  ] " << c.what << ": this process may write anyway\n";
            continue;
        }
        const std::string before = ReadFileBytes(path, 1 << 22);
        CScriptedUiServices ui;
        CScopedUiServices uiScope(ui);
        m_project.Doc().m_strWorkbookPath = path;
        EXPECT_FALSE(ExportWorkbook(m_project.Doc()));
        ASSERT_EQ(ui.MessageBoxes().size(), 1u);
        // A read-only workbook may refuse the first block already, else the save.
        const std::string& message = ui.MessageBoxes()[0].request.text;
        EXPECT_TRUE(message == "ワークシート \"屋根面積\" に書き込みできませんでした。" ||
                    message == "ワークブック \"" + path + "\" を保存できませんでした。")
            << message;
        EXPECT_EQ(ReadFileBytes(path, 1 << 22), before);
        EXPECT_EQ(m_project.Doc().GetRecentFile(kWorkbookRecentList), "");
        EXPECT_EQ(ui.OpenProgressWindows(), 0);
        EXPECT_EQ(ui.WaitCursorDepth(), 0);
    }

    // The office the failed exports used is the one the next export works with.
    const pid_t office = COfficeProcess::Shared().Pid();
    ASSERT_NE(office, 0);
    m_project.Doc().m_strWorkbookPath = m_book;
    EXPECT_TRUE(ExportWorkbook(m_project.Doc())) << testing::PrintToString(Messages());
    EXPECT_EQ(COfficeProcess::Shared().Pid(), office);
    EXPECT_FALSE(ProcessGone(office));
}

}  // namespace
