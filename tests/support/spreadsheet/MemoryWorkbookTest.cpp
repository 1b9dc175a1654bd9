// The in-memory workbooks behave like the spreadsheet application for every operation the
// workbook exchange uses, and fail on request the way the exchange must handle.
#include <gtest/gtest.h>

#include "support/spreadsheet/MemoryWorkbookAutomation.h"

namespace {

// Only ASCII letters fold. A U among Japanese or Greek characters matches u, but Greek capitals
// and full-width Latin letters stay distinct. A trailing space makes two names different, and two
// empty names are equal.
TEST(SheetNames, CompareIgnoringAsciiCaseOnly) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Sheet1", "SHEET1", true},
        {"U一覧", "u一覧", true},
        {"窓Uη", "窓uη", true},
        {"η", "Η", false},                        // Greek letters are not folded
        {"\xEF\xBD\x81", "\xEF\xBC\xA1", false},  // full-width a / A
        {"床面積", "床面積 ", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(SheetNamesEqual(c.a, c.b), c.equal);
    }
}

// A name is valid at 1 to 31 characters. It is invalid when it is empty, when it is longer, when
// it contains any of : / [ ] ?, when it starts or ends with an apostrophe, or when it is not valid
// UTF-8. An apostrophe inside the name is allowed.
TEST(SheetNames, ValidNamesAndGeneratedNames) {
    struct Case {
        std::string name;
        bool valid;
    };
    const Case cases[] = {
        {"建物概要と計算結果", true},
        {"開口部（ドア）面積", true},
        {"it's", true},
        {std::string(31, 'x'), true},
        {std::string(10, 'x') + std::string(21, 'x'), true},
        {std::string(32, 'x'), false},
        {"", false},
        {"a:b", false},
        {"a/b", false},
        {"[x]", false},
        {"what?", false},
        {"'quoted", false},
        {"quoted'", false},
        {"bad \xFF utf-8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidSheetName(c.name), c.valid);
    }
    // 31 characters of Japanese are 31 characters, not 93 bytes.
    std::string japanese;
    for (int i = 0; i < 31; ++i)
        japanese += "面";
    EXPECT_TRUE(IsValidSheetName(japanese));
    EXPECT_FALSE(IsValidSheetName(japanese + "面"));

    // Each generated name differs from every existing name, compared ignoring ASCII case. An
    // existing Sheet2 leads to Sheet3, and SHEET3 leads to Sheet4.
    EXPECT_EQ(NewSheetName({}), "Sheet1");
    EXPECT_EQ(NewSheetName({"Sheet2"}), "Sheet3");
    EXPECT_EQ(NewSheetName({"a", "b", "SHEET3"}), "Sheet4");
}

// Each test starts with a store holding one workbook of sheets A, B and C, with "kept" in B!A1. A
// wrapper over that store exists but is not attached yet.
class MemoryWorkbookTest : public testing::Test {
protected:
    const std::string m_strPath = "/work/book.xls";

    void SetUp() override {
        // SetCell writes into the stored workbook itself, so the value is already there before any
        // wrapper opens the file.
        CMemoryWorkbook& book = m_store.AddWorkbook(m_strPath, {"A", "B", "C"});
        book.SetCell("B", "A1", std::string("kept"));
    }

    // Attached, with the workbook open.
    void Open() {
        // An ASSERT in a void helper returns only from the helper. The calling test goes on after
        // a failure, although gtest records it.
        ASSERT_TRUE(m_wrapper.Attach());
        ASSERT_TRUE(m_wrapper.OpenWorkbook(m_strPath));
    }

    CMemoryWorkbookStore m_store;
    // m_wrapper is declared after m_store, so it is built after the store it refers to and
    // destroyed before it.
    CMemoryWorkbookAutomation m_wrapper{m_store};
};

// Each call made out of order fails: open before attach, a second attach, sheet and save calls
// with no workbook, a second open while one is open, and rename or cell calls before a sheet is
// selected.
TEST_F(MemoryWorkbookTest, OperationsNeedTheirState) {
    CCellBlock block(1, 1);
    std::vector<std::string> names;
    EXPECT_FALSE(m_wrapper.OpenWorkbook(m_strPath));  // not attached
    ASSERT_TRUE(m_wrapper.Attach());
    EXPECT_FALSE(m_wrapper.Attach());  // already attached
    EXPECT_FALSE(m_wrapper.SelectSheet("A"));
    EXPECT_FALSE(m_wrapper.InsertSheet(1));
    EXPECT_FALSE(m_wrapper.SaveWorkbook());
    EXPECT_FALSE(m_wrapper.GetSheetNames(names));
    EXPECT_FALSE(m_wrapper.OpenWorkbook("/work/missing.xls"));
    ASSERT_TRUE(m_wrapper.OpenWorkbook(m_strPath));
    EXPECT_FALSE(m_wrapper.OpenWorkbook(m_strPath));  // one workbook at a time
    EXPECT_FALSE(m_wrapper.RenameSheet("X"));         // no current sheet yet
    EXPECT_FALSE(m_wrapper.ReadRange(block, "A1"));
    EXPECT_FALSE(m_wrapper.WriteRange(block, "A1"));
    // Wrong-state failures carry no message for the user.
    EXPECT_TRUE(m_wrapper.LastError().empty());
    EXPECT_FALSE(m_wrapper.LastErrorDetail().empty());
}

TEST_F(MemoryWorkbookTest, SelectsSheetsIgnoringAsciiCase) {
    Open();
    CCellBlock block(1, 1);
    ASSERT_TRUE(m_wrapper.SelectSheet("b"));
    ASSERT_TRUE(m_wrapper.ReadRange(block, "A1"));
    EXPECT_EQ(VariantToString(block.At(0, 0)), "kept");
    // A failed selection leaves no current sheet behind.
    EXPECT_FALSE(m_wrapper.SelectSheet("D"));
    EXPECT_FALSE(m_wrapper.ReadRange(block, "A1"));
}

// Positions are one-based and clamped. A position of 1 or less puts the new sheet first, and N+1
// or more puts it last. With three sheets, position 2 puts it between A and B. Nothing is saved,
// so each pass reopens the file with only A, B and C.
TEST_F(MemoryWorkbookTest, InsertsAtClampedPositionsAndMakesTheSheetCurrent) {
    struct Case {
        int position;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {-5, {"Sheet4", "A", "B", "C"}}, {0, {"Sheet4", "A", "B", "C"}},
        {1, {"Sheet4", "A", "B", "C"}},  {2, {"A", "Sheet4", "B", "C"}},
        {3, {"A", "B", "Sheet4", "C"}},  {4, {"A", "B", "C", "Sheet4"}},
        {99, {"A", "B", "C", "Sheet4"}},
    };
    ASSERT_TRUE(m_wrapper.Attach());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ASSERT_TRUE(m_wrapper.OpenWorkbook(m_strPath));
        ASSERT_TRUE(m_wrapper.InsertSheet(c.position));
        CCellBlock one(1, 1);
        one.At(0, 0) = 1.0;
        // No sheet is selected before this write, so its success shows that the inserted sheet has
        // become current.
        ASSERT_TRUE(m_wrapper.WriteRange(one, "C3"));
        std::vector<std::string> names;
        ASSERT_TRUE(m_wrapper.GetSheetNames(names));
        EXPECT_EQ(names, c.order);
        // Closing without a save drops the inserted sheet, which is why the next open sees three
        // sheets again.
        m_wrapper.CloseWorkbook();
    }
    EXPECT_EQ(m_store.FindWorkbook(m_strPath)->SheetNames(),
              (std::vector<std::string>{"A", "B", "C"}))
        << "closing without a save keeps the file as it was";
}

// A new name is checked against the other sheets only, ignoring ASCII case, so a sheet may take
// its own name in another case. The final order shows that a rename keeps the sheet's position.
TEST_F(MemoryWorkbookTest, RenamesToFreeValidNamesOnly) {
    Open();
    ASSERT_TRUE(m_wrapper.SelectSheet("A"));
    EXPECT_FALSE(m_wrapper.RenameSheet("b"));    // another sheet's name
    EXPECT_FALSE(m_wrapper.RenameSheet("x:y"));  // not a sheet name
    EXPECT_TRUE(m_wrapper.RenameSheet("a"));     // its own name in another case
    EXPECT_TRUE(m_wrapper.RenameSheet("屋根面積"));
    std::vector<std::string> names;
    ASSERT_TRUE(m_wrapper.GetSheetNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"屋根面積", "B", "C"}));
}

TEST_F(MemoryWorkbookTest, BlocksLandWhereTheySayAndSaveCommits) {
    Open();
    ASSERT_TRUE(m_wrapper.SelectSheet("B"));
    CCellBlock block(3, 4);  // rows x columns
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            block.At(r, c) = std::int32_t(10 * r + c);
    block.At(1, 1) = std::string();  // an empty text is an empty cell
    ASSERT_TRUE(m_wrapper.WriteRange(block, "B2"));

    CCellBlock around(5, 6);  // A1:F5
    ASSERT_TRUE(m_wrapper.ReadRange(around, "A1"));
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c) {
            // The 3x4 block sits at offset (1,1) in the 5x6 read, so around(r,c) holds
            // block(r-1,c-1). The empty text at block(1,1) shows up at around(2,2), C3, as an
            // empty cell.
            bool inside = r >= 1 && r <= 3 && c >= 1 && c <= 4 && !(r == 2 && c == 2);
            SCOPED_TRACE(CellReference(c, r));
            if (inside)
                EXPECT_EQ(VariantToInt(around.At(r, c)), 10 * (r - 1) + (c - 1));
            else if (r == 0 && c == 0)
                EXPECT_EQ(VariantToString(around.At(r, c)), "kept");
            else
                EXPECT_TRUE(std::holds_alternative<std::monostate>(around.At(r, c)));
        }
    }
    // A 3x4 block at IU65535 would end at column IU+3 and row 65535+2 = 65537, past both edges, so
    // nothing is written.
    EXPECT_FALSE(m_wrapper.WriteRange(block, "IU65535"));  // would reach past IV65536
    EXPECT_FALSE(m_wrapper.ReadRange(block, "B"));

    // Writes stay out of the store until SaveWorkbook. After the save, E4 is block(2,3) = 10*2+3 =
    // 23, found through the sheet name "b" compared ignoring case, and one save is counted.
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(m_store.FindWorkbook(m_strPath)->Cell("B", "B2")));
    ASSERT_TRUE(m_wrapper.SaveWorkbook());
    const CMemoryWorkbook* saved = m_store.FindWorkbook(m_strPath);
    EXPECT_EQ(VariantToInt(saved->Cell("b", "E4")), 23);
    EXPECT_EQ(saved->m_nSaves, 1);
}

// Each case builds its own store, so no fault carries into the next case. The same operation must
// first succeed on a wrapper without the fault and then fail once the fault is set, with no user
// message. The read and write faults name only sheet C, so each chain shows that B still works and
// only C fails.
TEST_F(MemoryWorkbookTest, InjectedFaultsFailTheirOperation) {
    using Fault = CMemoryWorkbookFaults;
    struct Case {
        const char* what;
        std::function<void(Fault&)> inject;
        std::function<bool(CMemoryWorkbookAutomation&)> operation;
    };
    // block is captured by reference, so every case's read and write lambdas share this one 2x2
    // block.
    CCellBlock block(2, 2);
    const Case cases[] = {
        {"open", [](Fault& f) { f.openFails = true; },
         [&](auto& w) { return w.Attach() && w.OpenWorkbook(m_strPath); }},
        {"insert", [](Fault& f) { f.insertFails = true; },
         [&](auto& w) { return w.Attach() && w.OpenWorkbook(m_strPath) && w.InsertSheet(1); }},
        {"rename", [](Fault& f) { f.renameFails = true; },
         [&](auto& w) {
             return w.Attach() && w.OpenWorkbook(m_strPath) && w.SelectSheet("A") &&
                    w.RenameSheet("Z");
         }},
        {"read", [](Fault& f) { f.readFailsOn = {"C"}; },
         [&](auto& w) {
             return w.Attach() && w.OpenWorkbook(m_strPath) && w.SelectSheet("B") &&
                    w.ReadRange(block, "A1") && w.SelectSheet("C") && w.ReadRange(block, "A1");
         }},
        {"write", [](Fault& f) { f.writeFailsOn = {"C"}; },
         [&](auto& w) {
             return w.Attach() && w.OpenWorkbook(m_strPath) && w.SelectSheet("B") &&
                    w.WriteRange(block, "A1") && w.SelectSheet("C") && w.WriteRange(block, "A1");
         }},
        {"save", [](Fault& f) { f.saveFails = true; },
         [&](auto& w) { return w.Attach() && w.OpenWorkbook(m_strPath) && w.SaveWorkbook(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMemoryWorkbookStore store;
        store.AddWorkbook(m_strPath, {"A", "B", "C"});
        CMemoryWorkbookAutomation clean(store);
        EXPECT_TRUE(c.operation(clean)) << "works without the fault";
        c.inject(store.m_faults);
        CMemoryWorkbookAutomation faulty(store);
        EXPECT_FALSE(c.operation(faulty));
        EXPECT_TRUE(faulty.LastError().empty());
        // Only the save case's fault-free pass saved once. The faulty save must not add a second
        // save, and no other case saves at all.
        EXPECT_EQ(store.FindWorkbook(m_strPath)->m_nSaves, c.what == std::string("save") ? 1 : 0);
    }
}

// Unlike the other faults, a failed Attach puts the application's own text in LastError. A detail
// is still recorded, and the wrapper is left not attached.
TEST_F(MemoryWorkbookTest, AttachFaultsKeepTheApplicationsMessageForTheCaller) {
    struct Case {
        CMemoryWorkbookFaults::AttachFault fault;
        const char* message;
    };
    const Case cases[] = {
        {CMemoryWorkbookFaults::AttachFault::NotInstalled,
         "Excel not installed or version not compatible."},
        {CMemoryWorkbookFaults::AttachFault::NotStarted,
         "can't AttachDispatch Excel Application!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The fault is set on the fixture's store before a new wrapper is built over it. m_wrapper
        // is not used in this test.
        m_store.m_faults.attach = c.fault;
        CMemoryWorkbookAutomation wrapper(m_store);
        EXPECT_FALSE(wrapper.Attach());
        EXPECT_FALSE(wrapper.IsAttached());
        EXPECT_EQ(wrapper.LastError(), c.message);
        EXPECT_FALSE(wrapper.LastErrorDetail().empty());
    }
}

// The inner scope ends the wrapper. The log shows its destruction recording Detach and then
// CloseWorkbook. The failed SelectSheet is logged too. Range calls are logged with the current
// sheet and the full range: A7 with 1000 rows and 10 columns gives A7:J1006. The save makes the
// inserted sheet at position 1 stay in the store.
TEST_F(MemoryWorkbookTest, LogsCallsInOrderAndDetachesOnDestruction) {
    {
        CMemoryWorkbookAutomation wrapper(m_store);
        ASSERT_TRUE(wrapper.Attach());
        ASSERT_TRUE(wrapper.OpenWorkbook(m_strPath));
        EXPECT_FALSE(wrapper.SelectSheet("熱橋長"));
        ASSERT_TRUE(wrapper.InsertSheet(1));
        ASSERT_TRUE(wrapper.RenameSheet("熱橋長"));
        CCellBlock block(1000, 10);
        ASSERT_TRUE(wrapper.ReadRange(block, "A7"));
        ASSERT_TRUE(wrapper.WriteRange(block, "A7"));
        ASSERT_TRUE(wrapper.SaveWorkbook());
    }
    const std::vector<std::string> expected = {
        "Attach",
        "OpenWorkbook /work/book.xls",
        "SelectSheet 熱橋長",
        "InsertSheet 1",
        "RenameSheet 熱橋長",
        "ReadRange 熱橋長!A7:J1006",
        "WriteRange 熱橋長!A7:J1006",
        "SaveWorkbook",
        "Detach",
        "CloseWorkbook",
    };
    EXPECT_EQ(m_store.m_calls, expected);
    EXPECT_EQ(m_store.FindWorkbook(m_strPath)->SheetNames(),
              (std::vector<std::string>{"熱橋長", "A", "B", "C"}));
}

}  // namespace
