// Reading the thermal-spec lists from in-memory workbooks: the records, the end of each list,
// the rows passed over, the progress shown, and every failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "WorkbookTestSupport.h"
#include "framework/ScriptedUiServices.h"
#include "support/spreadsheet/MemoryWorkbookAutomation.h"
#include "workbook/WorkbookImport.h"

namespace {

// Tests for importing the window, part and heat-bridge lists from an in-memory workbook. Each test
// fills cells through a fixture built on a memory workbook store, a scripted UI and a memory host,
// then calls ImportWorkbook. Afterwards it checks the records built, the automation calls recorded
// by the store, the message boxes, progress lines and cursor shown, and the recent-file list. The
// failure cases check that no progress window or wait cursor is left open, nothing is saved and
// the office is detached exactly once once it was attached.
const std::string kBook = "/books/HullPerformanceBook.xls";

using Row = std::vector<CellValue>;

// Wraps a literal as a text cell, since the test expects text cells and numeric cells to be read
// differently.
CellValue Text(const char* text) {
    return std::string(text);
}

class WorkbookImportTest : public testing::Test {
protected:
    // m_store and m_ui are declared before the members that use them, so they are built first. The
    // factory lambda builds each automation over m_store, so cells set through Book() are what
    // ImportWorkbook reads.
    WorkbookImportTest()
        : m_factory([this] { return std::make_unique<CMemoryWorkbookAutomation>(m_store); }),
          m_uiScope(m_ui) {}

    // Adds the workbook at kBook with the three list sheets by default. A test passes fewer sheets
    // to make a sheet go missing.
    CMemoryWorkbook& Book(const std::vector<std::string>& sheets = {"窓Uη", "U一覧",
                                                                    "熱橋リスト"}) {
        return m_store.AddWorkbook(kBook, sheets);
    }

    // Writes `rows` into `sheet` from row `firstRow` (1-based), column A on.
    static void Put(CMemoryWorkbook& book, const std::string& sheet, int firstRow,
                    const std::vector<Row>& rows) {
        // The column letter is 'A' plus the cell index and the row is firstRow plus the row index.
        // For firstRow 5, row index 1 and cell index 2 the cell is "C6". This only covers columns
        // A to Z.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                std::string reference = std::string(1, static_cast<char>('A' + c)) +
                                        std::to_string(firstRow + static_cast<int>(r));
                ASSERT_TRUE(book.SetCell(sheet, reference, rows[r][c]));
            }
        }
    }

    // Runs the import on the fixture's lists and host, so anything already in m_lists is there
    // when the import starts.
    bool Import() { return ImportWorkbook(kBook, m_lists, m_host); }

    // The texts of the boxes shown, with their icon, owner and caption checked.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : m_ui.MessageBoxes()) {
            // Only stop-icon boxes get the owner, caption and button checks. The office messages
            // returned by the automation use the exclamation icon instead.
            if (box.request.icon == MessageBoxIcon::stop) {
                EXPECT_EQ(box.request.owner, MessageBoxOwner::none) << box.request.text;
                EXPECT_EQ(box.request.caption, "") << box.request.text;
                EXPECT_EQ(box.request.buttons, MessageBoxButtons::ok) << box.request.text;
            }
            texts.push_back(box.request.text);
        }
        return texts;
    }

    // Takes the 1-based line number the test uses, while the recorded lines are 0-based.
    // ProgressLines(4) therefore collects the records made for line index 3.
    std::vector<std::string> ProgressLines(int line) const {
        std::vector<std::string> texts;
        for (const auto& record : m_ui.ProgressLines())
            if (record.line == line - 1)
                texts.push_back(record.text);
        return texts;
    }

    CMemoryWorkbookStore m_store;
    ScopedWorkbookAutomationFactory m_factory;
    CScriptedUiServices m_ui;
    CScopedUiServices m_uiScope;
    CMemoryWorkbookHost m_host;
    CWorkbookSpecLists m_lists;
};

// The window list starts at row 5 with the number, U, η and first text in columns A to D, so a
// fifth cell is ignored. The part and bridge lists start at row 6 and read a second text from
// column E. A window number given as a 32-bit integer and one given as the double 2.0 are both
// accepted.
TEST_F(WorkbookImportTest, ReadsTheThreeListsIntoRecords) {
    CMemoryWorkbook& book = Book();
    Put(book, "窓Uη", 5,
        {{std::int32_t(1), 4.65, 0.79, Text("アルミ 単板")},
         {2.0, 2.33, 0.51, Text("Low-E 複層"), Text("not read")}});
    Put(book, "U一覧", 6,
        {{Text("外壁"), 1.0, 0.53, Text("充填断熱"), Text("GW16K 100mm")},
         {Text("ドア"), 3.0, 4.65},
         {Text("扉"), 7.0, 2.0, Text("no part of that name")}});
    Put(book, "熱橋リスト", 6,
        {{Text("RC"), 1.0, 0.6, Text("床スラブ"), Text("内断熱")},
         {Text("S"), 4.0, 0.25, Text("柱")}});
    // The older entry is there to show that the imported workbook is put in front of it rather
    // than replacing it.
    m_host.AddRecentFile(kWorkbookRecentList, "/books/older.xls");

    ASSERT_TRUE(Import());
    EXPECT_TRUE(Messages().empty());

    struct SpecRow {
        int part;
        const char* partName;
        int specNo;
        double u;
        double eta;
        const char* text1;
        const char* text2;
    };
    // Window records take their number from column A and have no second text. Part records take
    // the number from column B and have η 0. A part name with no known part code still gives a
    // record, with part 0.
    const SpecRow expected[] = {
        {400, "窓", 1, 4.65, 0.79, "アルミ 単板", ""},
        {400, "窓", 2, 2.33, 0.51, "Low-E 複層", ""},
        {101, "外壁", 1, 0.53, 0.0, "充填断熱", "GW16K 100mm"},
        {500, "ドア", 3, 4.65, 0.0, "", ""},
        {0, "扉", 7, 2.0, 0.0, "no part of that name", ""},
    };
    ASSERT_EQ(m_lists.m_thermalSpecs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const CThermalTrans& spec = *m_lists.m_thermalSpecs[i];
        EXPECT_EQ(spec.m_nPart, expected[i].part);
        EXPECT_EQ(spec.m_strPart, expected[i].partName);
        EXPECT_EQ(spec.m_nSpecNo, expected[i].specNo);
        EXPECT_DOUBLE_EQ(spec.m_dU, expected[i].u);
        EXPECT_DOUBLE_EQ(spec.m_dEta, expected[i].eta);
        EXPECT_EQ(spec.m_strText1, expected[i].text1);
        EXPECT_EQ(spec.m_strText2, expected[i].text2);
    }

    ASSERT_EQ(m_lists.m_heatBridgeMasters.size(), 2u);
    const CHeatBridgeMaster& rc = *m_lists.m_heatBridgeMasters[0];
    EXPECT_EQ(rc.m_nStructure, HEAT_BRIDGE_STRUCTURE_RC);
    EXPECT_EQ(rc.m_strStructure, "RC");
    EXPECT_EQ(rc.m_nNumber, 1);
    EXPECT_DOUBLE_EQ(rc.m_dBridgeValue, 0.6);
    EXPECT_EQ(rc.m_strText1, "床スラブ");
    EXPECT_EQ(rc.m_strText2, "内断熱");
    const CHeatBridgeMaster& s = *m_lists.m_heatBridgeMasters[1];
    EXPECT_EQ(s.m_nStructure, HEAT_BRIDGE_STRUCTURE_S);
    EXPECT_EQ(s.m_strStructure, "S");
    EXPECT_EQ(s.m_nNumber, 4);
    EXPECT_EQ(s.m_strText2, "");

    // One block read a sheet, in this order; closed unsaved at the end.
    EXPECT_EQ(m_store.m_calls,
              (std::vector<std::string>{
                  "Attach", "OpenWorkbook " + kBook, "SelectSheet 窓Uη", "ReadRange 窓Uη!A5:D104",
                  "SelectSheet U一覧", "ReadRange U一覧!A6:E105", "SelectSheet 熱橋リスト",
                  "ReadRange 熱橋リスト!A6:E105", "Detach", "CloseWorkbook"}));
    EXPECT_EQ(m_ui.OpenProgressWindows(), 0);
    EXPECT_EQ(m_ui.WaitCursorDepth(), 0);
    EXPECT_EQ(m_host.m_lists[kWorkbookRecentList],
              (std::vector<std::string>{kBook, "/books/older.xls"}));
}

TEST_F(WorkbookImportTest, ShowsItsProgressInFourLinesAndPausesAfterEach) {
    CMemoryWorkbook& book = Book();
    Put(book, "窓Uη", 5, {{1.0, 4.65, 0.79}, {2.0, 2.33, 0.51}});
    Put(book, "熱橋リスト", 6, {{Text("RC"), 1.0, 0.6}});
    ASSERT_TRUE(Import());

    const auto& transcript = m_ui.Transcript();
    ASSERT_GE(transcript.size(), 3u);
    // The wait cursor goes on before progress window 1 opens and is restored only after that
    // window closes.
    EXPECT_EQ(transcript[0], "cursor wait");
    EXPECT_EQ(transcript[1], "progress 1 open 400x4");
    EXPECT_EQ(transcript.back(), "cursor normal");
    EXPECT_EQ(transcript[transcript.size() - 2], "progress 1 close");

    EXPECT_EQ(ProgressLines(1), (std::vector<std::string>{"外皮性能計算シートのロード"}));
    EXPECT_EQ(ProgressLines(2), (std::vector<std::string>{"HullPerformanceBook.xls"}));
    EXPECT_EQ(ProgressLines(3), (std::vector<std::string>{"窓Uη", "U一覧", "熱橋リスト"}));
    // Each row looked at, up to the one that ends its list.
    EXPECT_EQ(ProgressLines(4), (std::vector<std::string>{"0", "1", "2", "0", "0", "1"}));
    // Each progress line update is followed by a 10 ms pause. The total is checked against the
    // number of recorded updates.
    EXPECT_EQ(m_ui.PausedMilliseconds(), 10 * static_cast<int>(m_ui.ProgressLines().size()));
}

// The third row fails one of the list's checks, so only the first two rows become records, and the
// fourth row, though valid, is never reached. A window number ends the list when it is missing,
// written as text, or below 1 (0.9 or 0). A zero η or bridge value counts as missing, just as an
// empty cell does.
TEST_F(WorkbookImportTest, EachListEndsAtItsFirstRowWithoutANumberOrAValue) {
    struct Case {
        const char* what;
        const char* sheet;
        std::vector<Row> rows;  // the third row ends the list; the fourth is never read
        std::size_t specs;
        std::size_t masters;
    };
    const Row window = {1.0, 2.33, 0.51, Text("w")};
    const Row part = {Text("床"), 2.0, 0.48, Text("p")};
    const Row bridge = {Text("S"), 3.0, 0.3, Text("b")};
    const Case cases[] = {
        {"window without a number",
         "窓Uη",
         {window, window, {CellValue{}, 2.33, 0.51}, window},
         2,
         0},
        {"window number 0", "窓Uη", {window, window, {0.0, 2.33, 0.51}, window}, 2, 0},
        {"window number as text", "窓Uη", {window, window, {Text("3"), 2.33, 0.51}, window}, 2, 0},
        {"window number below 1", "窓Uη", {window, window, {0.9, 2.33, 0.51}, window}, 2, 0},
        {"window without U", "窓Uη", {window, window, {3.0, CellValue{}, 0.51}, window}, 2, 0},
        {"window without η", "窓Uη", {window, window, {3.0, 2.33, 0.0}, window}, 2, 0},
        {"part without a name", "U一覧", {part, part, {CellValue{}, 2.0, 0.48}, part}, 2, 0},
        {"part name a number", "U一覧", {part, part, {5.0, 2.0, 0.48}, part}, 2, 0},
        {"part without a number", "U一覧", {part, part, {Text("床"), 0.0, 0.48}, part}, 2, 0},
        {"part without U", "U一覧", {part, part, {Text("床"), 2.0, CellValue{}}, part}, 2, 0},
        {"bridge without a number",
         "熱橋リスト",
         {bridge, bridge, {Text("S"), CellValue{}, 0.3}, bridge},
         0,
         2},
        {"bridge without a value",
         "熱橋リスト",
         {bridge, bridge, {Text("RC"), 1.0, 0.0}, bridge},
         0,
         2},
        {"bridge without a type or value",
         "熱橋リスト",
         {bridge, bridge, {CellValue{}, 1.0, 0.0}, bridge},
         0,
         2},
    };
    // Book() is called again for the same path on each pass. The counts only hold if each pass
    // sees just that case's rows, and because the import empties the lists first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMemoryWorkbook& book = Book();
        Put(book, c.sheet, std::string(c.sheet) == "窓Uη" ? 5 : 6, c.rows);
        ASSERT_TRUE(Import());
        EXPECT_EQ(m_lists.m_thermalSpecs.size(), c.specs);
        EXPECT_EQ(m_lists.m_heatBridgeMasters.size(), c.masters);
    }
}

// Rows with another structure type, an empty type or the lowercase "rc" are skipped without ending
// the list. Only "RC" and "S" match, and the match is case-sensitive. Compare the empty-type row
// with a zero value, which does end the list in the test above.
TEST_F(WorkbookImportTest, BridgeRowsOfAnotherStructureTypeArePassedOver) {
    CMemoryWorkbook& book = Book();
    Put(book, "熱橋リスト", 6,
        {{Text("RC"), 1.0, 0.6},
         {Text("SRC"), 2.0, 0.5},
         {CellValue{}, 3.0, 0.4},
         {Text("rc"), 4.0, 0.3},
         {Text("S"), 5.0, 0.2}});
    ASSERT_TRUE(Import());
    ASSERT_EQ(m_lists.m_heatBridgeMasters.size(), 2u);
    EXPECT_EQ(m_lists.m_heatBridgeMasters[0]->m_nNumber, 1);
    EXPECT_EQ(m_lists.m_heatBridgeMasters[1]->m_nNumber, 5);
    EXPECT_EQ(m_lists.m_heatBridgeMasters[1]->m_strStructure, "S");
}

// Each sheet gets 101 valid rows, but only the 100-row block is read. That makes 100 window
// records followed by 100 part records, and index 100 is the first part record.
TEST_F(WorkbookImportTest, EachListHoldsAtMostAHundredRowsAndNothingBelowIsRead) {
    CMemoryWorkbook& book = Book();
    std::vector<Row> windows, parts, bridges;
    for (int i = 1; i <= 101; ++i) {
        windows.push_back({double(i), 2.33, 0.51});
        parts.push_back({Text("外壁"), double(i), 0.53});
        bridges.push_back({Text("RC"), double(i), 0.6});
    }
    Put(book, "窓Uη", 5, windows);  // the 101st row is row 105
    Put(book, "U一覧", 6, parts);   // ... row 106
    Put(book, "熱橋リスト", 6, bridges);
    ASSERT_TRUE(Import());
    ASSERT_EQ(m_lists.m_thermalSpecs.size(), 200u);
    EXPECT_EQ(m_lists.m_thermalSpecs[99]->m_nSpecNo, 100);
    EXPECT_EQ(m_lists.m_thermalSpecs[100]->m_nPart, THERMAL_PART_EXTERIOR_WALL);
    EXPECT_EQ(m_lists.m_thermalSpecs[199]->m_nSpecNo, 100);
    ASSERT_EQ(m_lists.m_heatBridgeMasters.size(), 100u);
    EXPECT_EQ(m_lists.m_heatBridgeMasters[99]->m_nNumber, 100);
}

// The entries put in beforehand are gone after the import, and a list with no rows in the workbook
// comes back empty.
TEST_F(WorkbookImportTest, TheListsAreEmptiedFirstAndRefilled) {
    m_lists.m_thermalSpecs.push_back(std::make_unique<CThermalTrans>());
    m_lists.m_heatBridgeMasters.push_back(std::make_unique<CHeatBridgeMaster>());
    CMemoryWorkbook& book = Book();
    Put(book, "U一覧", 6, {{Text("屋根"), 1.0, 0.24}});
    ASSERT_TRUE(Import());
    ASSERT_EQ(m_lists.m_thermalSpecs.size(), 1u);
    EXPECT_EQ(m_lists.m_thermalSpecs[0]->m_nPart, THERMAL_PART_ROOF);
    EXPECT_TRUE(m_lists.m_heatBridgeMasters.empty());

    // A second import of the same workbook gives the same lists, not twice as many.
    ASSERT_TRUE(Import());
    EXPECT_EQ(m_lists.m_thermalSpecs.size(), 1u);
}

// Each case starts the lists with one leftover record. The expected counts show that the lists are
// emptied even when attaching fails, and that records read before a failure are kept: one window
// record when the part sheet is missing, two when the bridge sheet is missing. An unreadable block
// is skipped without a message, and the import still succeeds.
TEST_F(WorkbookImportTest, EveryFailureIsShownAndReleasesEverything) {
    using AttachFault = CMemoryWorkbookFaults::AttachFault;
    struct Case {
        const char* what;
        std::function<void(CMemoryWorkbookStore&)> arrange;
        std::vector<std::string> sheets;
        bool succeeds;
        std::vector<std::string> messages;
        std::size_t specs;  // records the lists keep
        std::size_t masters;
    };
    const std::vector<std::string> all = {"窓Uη", "U一覧", "熱橋リスト"};
    const Case cases[] = {
        {"office not installed",
         [](CMemoryWorkbookStore& s) { s.m_faults.attach = AttachFault::NotInstalled; },
         all,
         false,
         {kOfficeNotInstalledMessage, "Excel を起動できませんでした。"},
         0,
         0},
        {"office not started",
         [](CMemoryWorkbookStore& s) { s.m_faults.attach = AttachFault::NotStarted; },
         all,
         false,
         {kOfficeNotStartedMessage, "Excel を起動できませんでした。"},
         0,
         0},
        {"workbook cannot be opened",
         [](CMemoryWorkbookStore& s) { s.m_faults.openFails = true; },
         all,
         false,
         {"ワークブック \"" + kBook + "\" を開けませんでした。"},
         0,
         0},
        {"no workbook there",
         [](CMemoryWorkbookStore& s) { s.RemoveWorkbook(kBook); },
         all,
         false,
         {"ワークブック \"" + kBook + "\" を開けませんでした。"},
         0,
         0},
        {"no window sheet",
         {},
         {"U一覧", "熱橋リスト"},
         false,
         {"ワークシート \"窓Uη\" を開けませんでした。"},
         0,
         0},
        {"no part sheet",
         {},
         {"窓Uη", "熱橋リスト"},
         false,
         {"ワークシート \"U一覧\" を開けませんでした。"},
         1,
         0},
        {"no bridge sheet",
         {},
         {"窓Uη", "U一覧"},
         false,
         {"ワークシート \"熱橋リスト\" を開けませんでした。"},
         2,
         0},
        {"window block unreadable",
         [](CMemoryWorkbookStore& s) { s.m_faults.readFailsOn = {"窓Uη"}; },
         all,
         true,
         {},
         1,
         1},
        {"part block unreadable",
         [](CMemoryWorkbookStore& s) { s.m_faults.readFailsOn = {"U一覧"}; },
         all,
         true,
         {},
         1,
         1},
        {"bridge block unreadable",
         [](CMemoryWorkbookStore& s) { s.m_faults.readFailsOn = {"熱橋リスト"}; },
         all,
         true,
         {},
         2,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses its own store, factory, UI and host instead of the fixture's, so calls,
        // boxes and recent files from one case do not carry into the next.
        CMemoryWorkbookStore store;
        ScopedWorkbookAutomationFactory factory(
            [&store] { return std::make_unique<CMemoryWorkbookAutomation>(store); });
        CScriptedUiServices ui;
        CScopedUiServices uiScope(ui);
        CMemoryWorkbookHost host;
        CWorkbookSpecLists lists;
        lists.m_thermalSpecs.push_back(std::make_unique<CThermalTrans>());

        // The same three rows are written for every case. With all sheets present and readable,
        // they would give one window, one part and one bridge record.
        CMemoryWorkbook& book = store.AddWorkbook(kBook, c.sheets);
        book.SetCell("窓Uη", "A5", 1.0);
        book.SetCell("窓Uη", "B5", 4.65);
        book.SetCell("窓Uη", "C5", 0.79);
        book.SetCell("U一覧", "A6", Text("天井"));
        book.SetCell("U一覧", "B6", 1.0);
        book.SetCell("U一覧", "C6", 0.24);
        book.SetCell("熱橋リスト", "A6", Text("RC"));
        book.SetCell("熱橋リスト", "B6", 1.0);
        book.SetCell("熱橋リスト", "C6", 0.6);
        if (c.arrange)
            c.arrange(store);

        EXPECT_EQ(ImportWorkbook(kBook, lists, host), c.succeeds);
        std::vector<std::string> messages;
        for (const auto& box : ui.MessageBoxes()) {
            messages.push_back(box.request.text);
            // When attaching fails, the automation's office message comes first, followed by the
            // import's own stop-icon message that Excel could not be started.
            if (box.request.text == kOfficeNotInstalledMessage ||
                box.request.text == kOfficeNotStartedMessage) {
                // The application's message, which the automation returned for the session
                // to show.
                EXPECT_EQ(box.request.icon, MessageBoxIcon::exclamation);
                continue;
            }
            EXPECT_EQ(box.request.icon, MessageBoxIcon::stop);
            EXPECT_EQ(box.request.owner, MessageBoxOwner::none);
            EXPECT_EQ(box.request.caption, "");
        }
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(lists.m_thermalSpecs.size(), c.specs);
        EXPECT_EQ(lists.m_heatBridgeMasters.size(), c.masters);
        EXPECT_EQ(ui.OpenProgressWindows(), 0);
        EXPECT_EQ(ui.WaitCursorDepth(), 0);
        EXPECT_EQ(std::count(store.m_calls.begin(), store.m_calls.end(), "SaveWorkbook"), 0);
        if (c.succeeds) {
            EXPECT_EQ(host.GetRecentFile(kWorkbookRecentList), kBook);
        } else {
            // The recent list is updated only on success, so after a failure the host holds no
            // list at all.
            EXPECT_TRUE(host.m_lists.empty()) << "a failed import enters no recent workbook";
        }
        // The automation lets go of the office (and the workbook) whatever happened after the
        // attachment.
        if (store.m_faults.attach == AttachFault::None) {
            EXPECT_EQ(std::count(store.m_calls.begin(), store.m_calls.end(), "Detach"), 1);
        }
    }
}

TEST_F(WorkbookImportTest, AFactoryWithoutAutomationIsAnOfficeThatCannotStart) {
    // The test expects this inner factory, not the fixture's, to be used while Import runs. A null
    // automation is treated like an office that cannot start: only the generic stop message is
    // shown, with no office-specific one.
    ScopedWorkbookAutomationFactory none([] { return std::unique_ptr<CWorkbookAutomation>(); });
    Book();
    EXPECT_FALSE(Import());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Excel を起動できませんでした。"}));
    EXPECT_EQ(m_ui.OpenProgressWindows(), 0);
    EXPECT_EQ(m_ui.WaitCursorDepth(), 0);
}

}  // namespace
