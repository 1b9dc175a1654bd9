// The exchange as the document reaches it: a workbook given in advance is taken without the
// chooser, otherwise the user chooses; import and export go to the workbook; the scope installs
// the exchange and puts the previous link back.
#include <gtest/gtest.h>

#include <numbers>

#include "ExportProjectSupport.h"
#include "WorkbookTestSupport.h"
#include "framework/ScriptedUiServices.h"
#include "support/spreadsheet/MemoryWorkbookAutomation.h"
#include "workbook/WorkbookExchange.h"
#include "workbook/WorkbookImport.h"

namespace {

// Every automation the exchange creates is an in-memory one over m_store, so imports and exports
// read and change m_store. m_store is declared before m_factory, and m_ui before m_uiScope, so
// each is built before the member that uses it and outlives it.
class WorkbookExchangeTest : public testing::Test {
protected:
    // The lambda captures this and runs each time an automation is needed, not only once at
    // construction.
    WorkbookExchangeTest()
        : m_factory([this] { return std::make_unique<CMemoryWorkbookAutomation>(m_store); }) {}

    CMemoryWorkbookStore m_store;
    ScopedWorkbookAutomationFactory m_factory;
    CScriptedUiServices m_ui;
    CScopedUiServices m_uiScope{m_ui};
    CMemoryWorkbookHost m_host;
};

TEST_F(WorkbookExchangeTest, AGivenWorkbookIsTakenWithoutTheChooserAndUsedBothWays) {
    const std::string book = "/batch/Book.xls";
    // All twelve sheets are present, so nothing needs to be added when the export later writes
    // into this workbook.
    CMemoryWorkbook& stored =
        m_store.AddWorkbook(book, {"窓Uη", "U一覧", "熱橋リスト", "屋根面積", "天井面積",
                                   "外壁面積", "開口部（窓）面積", "開口部（ドア）面積", "床面積",
                                   "基礎等", "熱橋長", "建物概要と計算結果"});
    // A5:C5 of 窓Uη carries the number 3, U 2.33 and η 0.51. The import below reads this row as the
    // only thermal spec, with number 3.
    ASSERT_TRUE(stored.SetCell("窓Uη", "A5", std::int32_t{3}));
    ASSERT_TRUE(stored.SetCell("窓Uη", "B5", 2.33));
    ASSERT_TRUE(stored.SetCell("窓Uη", "C5", 0.51));

    // The link is null outside the scope and null again after the block, so the scope restores
    // whatever link was installed before it.
    ASSERT_EQ(GetProjectWorkbookLink(), nullptr);
    {
        CWorkbookExchangeScope scope(book);
        CProjectWorkbookLink* link = GetProjectWorkbookLink();
        ASSERT_EQ(link, &scope.Exchange());

        std::string chosen = "untouched";
        // Passing a project path does not open the chooser: the given workbook comes back and no
        // file dialog is recorded.
        ASSERT_TRUE(link->Choose("/projects/house.tam", m_host, chosen));
        EXPECT_EQ(chosen, book);
        EXPECT_TRUE(m_ui.FileDialogs().empty());

        CWorkbookSpecLists lists;
        ASSERT_TRUE(link->Import(book, lists.m_thermalSpecs, lists.m_heatBridgeMasters, m_host));
        ASSERT_EQ(lists.m_thermalSpecs.size(), 1u);
        EXPECT_EQ(lists.m_thermalSpecs[0]->m_nSpecNo, 3);

        CScopedModuleProfile profile;
        CExportProject project;
        project.AddLevel("1階");
        project.Space(0, 1, SPACE_TYPE_MAIN_ROOM, 0, 0, 4, 4);
        project.Wall(0, 7, WALL_TYPE_WALL, 0, 0, 4, 0, 2.5, std::numbers::pi, 1, 0);
        project.Doc().m_strWorkbookPath = book;
        // Wall 7 of the project must reach A7 of 外壁面積, and the workbook must be saved exactly
        // once.
        ASSERT_TRUE(link->Export(project.Doc()));
        EXPECT_EQ(m_store.FindWorkbook(book)->Cell("外壁面積", "A7"), CellValue(std::int32_t{7}));
        EXPECT_EQ(m_store.FindWorkbook(book)->m_nSaves, 1);
    }
    EXPECT_EQ(GetProjectWorkbookLink(), nullptr);
}

TEST_F(WorkbookExchangeTest, WithoutAGivenWorkbookTheUserChooses) {
    CWorkbookExchange exchange;
    // Scripted answers are used in order: the first dialog gets a path, the second is cancelled.
    m_ui.AnswerFileDialog("/books/Chosen.xls");
    m_ui.CancelFileDialog();

    std::string chosen;
    ASSERT_TRUE(exchange.Choose({}, m_host, chosen));
    EXPECT_EQ(chosen, "/books/Chosen.xls");
    // A cancelled dialog returns false and leaves chosen at its previous value.
    EXPECT_FALSE(exchange.Choose({}, m_host, chosen));
    EXPECT_EQ(chosen, "/books/Chosen.xls");
    ASSERT_EQ(m_ui.FileDialogs().size(), 2u);
    EXPECT_EQ(m_ui.FileDialogs()[0].request.title, "TamselCAD : 外皮性能計算シートの選択");

    // Once a fixed path is set, Choose returns it without a dialog, so the dialog count stays at
    // 2.
    exchange.SetFixedWorkbookPath("/books/Fixed.xls");
    ASSERT_TRUE(exchange.Choose({}, m_host, chosen));
    EXPECT_EQ(chosen, "/books/Fixed.xls");
    EXPECT_EQ(m_ui.FileDialogs().size(), 2u);
}

}  // namespace
