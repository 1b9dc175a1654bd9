// The workbook automation on real LibreOffice with real .xls files, made by the tests in a
// scratch folder. One office serves every test of this process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "OfficeTestSupport.h"
#include "support/spreadsheet/CellReference.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"

namespace {

using Names = std::vector<std::string>;

// Each test gets a fresh scratch folder and a wrapper attached to the shared office. m_wrapper is
// declared after m_folder, so the wrapper is destroyed before the folder and its files are
// removed.
class UnoWorkbookTest : public testing::Test {
protected:
    void SetUp() override {
        // An empty path means mkdtemp failed, and every file path below would be wrong.
        ASSERT_FALSE(m_folder.Path().empty());
        ASSERT_TRUE(m_wrapper.Attach()) << m_wrapper.LastErrorDetail();
    }

    // A saved .xls workbook with these sheets, left open in m_wrapper.
    void Create(const std::string& path, const Names& sheets) {
        ASSERT_TRUE(m_wrapper.CreateWorkbook(path, sheets)) << m_wrapper.LastErrorDetail();
    }

    void Reopen(const std::string& path) {
        m_wrapper.CloseWorkbook();
        ASSERT_TRUE(m_wrapper.OpenWorkbook(path)) << m_wrapper.LastErrorDetail();
    }

    Names SheetNames() {
        Names names;
        EXPECT_TRUE(m_wrapper.GetSheetNames(names)) << m_wrapper.LastErrorDetail();
        return names;
    }

    // Read uses EXPECT, so a failed read still returns the block, all monostate, and the test goes
    // on to compare it.
    CCellBlock Read(const std::string& topLeft, int rows, int columns) {
        CCellBlock block(rows, columns);
        EXPECT_TRUE(m_wrapper.ReadRange(block, topLeft)) << m_wrapper.LastErrorDetail();
        return block;
    }

    CScratchFolder m_folder;
    CUnoWorkbookAutomation m_wrapper;
};

TEST_F(UnoWorkbookTest, WorkbooksAreSavedAndReopenedAsXls) {
    const std::string path = m_folder / "外皮 book #1.xls";  // characters URLs must escape
    const Names sheets = {"窓Uη", "U一覧", "熱橋リスト"};
    Create(path, sheets);
    EXPECT_EQ(SheetNames(), sheets);
    // The first 8 bytes must be the compound-file signature, which shows the file was saved as
    // .xls and not in the office's own format.
    EXPECT_EQ(ReadFileBytes(path, 8), kCompoundFileSignature);
    const auto created = std::filesystem::last_write_time(path);

    // A save in place keeps the format.
    Reopen(path);
    EXPECT_EQ(SheetNames(), sheets);
    ASSERT_TRUE(m_wrapper.SelectSheet("U一覧"));
    CCellBlock row(1, 2);
    row.At(0, 0) = std::string("外壁");
    row.At(0, 1) = 0.53;
    ASSERT_TRUE(m_wrapper.WriteRange(row, "A6"));
    ASSERT_TRUE(m_wrapper.SaveWorkbook()) << m_wrapper.LastErrorDetail();
    EXPECT_EQ(ReadFileBytes(path, 8), kCompoundFileSignature);
    // GE rather than GT, because file times may be too coarse to differ between the create and the
    // save.
    EXPECT_GE(std::filesystem::last_write_time(path), created);
    Reopen(path);
    ASSERT_TRUE(m_wrapper.SelectSheet("U一覧"));
    // The whole 1x2 block compares equal, so both the Japanese text and the double 0.53 survive
    // the save and the reopen.
    EXPECT_EQ(Read("A6", 1, 2), row);
}

TEST_F(UnoWorkbookTest, SheetsAreFoundIgnoringAsciiCase) {
    Create(m_folder / "case.xls", {"Data", "U一覧", "窓Uη"});
    CCellBlock mark(1, 1);
    // Every variant selects the same sheet as its exact name. "Data" receives "DATA" and then
    // "data", and the later write wins.
    for (const char* variant : {"DATA", "data", "u一覧", "窓uη"}) {
        SCOPED_TRACE(variant);
        ASSERT_TRUE(m_wrapper.SelectSheet(variant));
        mark.At(0, 0) = std::string(variant);
        EXPECT_TRUE(m_wrapper.WriteRange(mark, "A1"));
    }
    ASSERT_TRUE(m_wrapper.SelectSheet("Data"));
    EXPECT_EQ(VariantToString(Read("A1", 1, 1).At(0, 0)), "data");
    EXPECT_FALSE(m_wrapper.SelectSheet("Dat"));
    EXPECT_FALSE(m_wrapper.WriteRange(mark, "A1")) << "no current sheet after a failed selection";
}

// Each case reopens the file, which is never saved inside the loop, so each insert starts from A,
// B and C. Positions clamp as in the memory workbook: 0 acts like 1, and 9 acts like 4.
TEST_F(UnoWorkbookTest, SheetsAreInsertedAtClampedPositionsAndRenamed) {
    const std::string path = m_folder / "insert.xls";
    Create(path, {"A", "B", "C"});
    struct Case {
        int position;
        Names order;
    };
    const Case cases[] = {
        {0, {"New", "A", "B", "C"}}, {1, {"New", "A", "B", "C"}}, {2, {"A", "New", "B", "C"}},
        {3, {"A", "B", "New", "C"}}, {4, {"A", "B", "C", "New"}}, {9, {"A", "B", "C", "New"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Reopen(path);
        ASSERT_TRUE(m_wrapper.InsertSheet(c.position)) << m_wrapper.LastErrorDetail();
        ASSERT_TRUE(m_wrapper.RenameSheet("New")) << m_wrapper.LastErrorDetail();
        EXPECT_EQ(SheetNames(), c.order);
    }

    // A missing sheet made the way the export makes it: first, renamed, written, saved.
    Reopen(path);
    ASSERT_FALSE(m_wrapper.SelectSheet("基礎等"));
    ASSERT_TRUE(m_wrapper.InsertSheet(1));
    EXPECT_FALSE(m_wrapper.RenameSheet("b")) << "another sheet's name";
    EXPECT_FALSE(m_wrapper.RenameSheet("a/b")) << "not a sheet name";
    ASSERT_TRUE(m_wrapper.RenameSheet("基礎等"));
    CCellBlock one(1, 1);
    one.At(0, 0) = std::int32_t(42);
    ASSERT_TRUE(m_wrapper.WriteRange(one, "A7"));
    ASSERT_TRUE(m_wrapper.SaveWorkbook()) << m_wrapper.LastErrorDetail();
    Reopen(path);
    EXPECT_EQ(SheetNames(), (Names{"基礎等", "A", "B", "C"}));
    ASSERT_TRUE(m_wrapper.SelectSheet("基礎等"));
    EXPECT_EQ(VariantToInt(Read("A7", 1, 1).At(0, 0)), 42);
}

// Cells just outside B2:E4 (A1, F2, B5) and two formulas in G1:H1 are written first through
// WriteFormulas. The block write must leave them untouched, and the formulas must follow its
// values.
TEST_F(UnoWorkbookTest, BlocksRoundTripAndFormulasAroundThemRecalculate) {
    const std::string path = m_folder / "blocks.xls";
    Create(path, {"Data"});
    ASSERT_TRUE(m_wrapper.SelectSheet("Data"));
    // Cells around B2:E4 that the block must not touch, and formulas that read it.
    CCellBlock frame(5, 8);  // A1:H5
    frame.At(0, 0) = std::string("left");
    frame.At(1, 5) = std::string("right");
    frame.At(4, 1) = std::string("below");
    frame.At(0, 6) = std::string("=SUM(B2:E4)");
    frame.At(0, 7) = std::string("=COUNTBLANK(B2:E4)");
    ASSERT_TRUE(m_wrapper.WriteFormulas(frame, "A1")) << m_wrapper.LastErrorDetail();

    CCellBlock block(3, 4);  // 3 rows x 4 columns at B2: B2:E4
    double sum = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            block.At(r, c) =
                (c % 2 == 0) ? CellValue(std::int32_t(100 * r + c)) : CellValue(0.25 + r + c);
            sum += VariantToDouble(block.At(r, c));
        }
    }
    // block(1,3) is an odd column, 0.25+1+3 = 4.25, and becomes text. block(2,2) is an even
    // column, 202, and becomes empty.
    sum -= VariantToDouble(block.At(1, 3));
    block.At(1, 3) = std::string("屋根・天井");
    sum -= VariantToDouble(block.At(2, 2));
    block.At(2, 2) = CellValue{};
    ASSERT_TRUE(m_wrapper.WriteRange(block, "B2")) << m_wrapper.LastErrorDetail();

    auto expectSheet = [&](double expectedSum, int blanks, const CCellBlock& expectedBlock) {
        CCellBlock formulas(1, 2);
        ASSERT_TRUE(m_wrapper.ReadFormulas(formulas, "G1"));
        EXPECT_EQ(VariantToString(formulas.At(0, 0)), "=SUM(B2:E4)");
        CCellBlock results = Read("G1", 1, 2);
        EXPECT_DOUBLE_EQ(VariantToDouble(results.At(0, 0)), expectedSum);
        EXPECT_EQ(VariantToInt(results.At(0, 1)), blanks);
        EXPECT_EQ(Read("B2", 3, 4), expectedBlock);
        CCellBlock around = Read("A1", 5, 6);
        EXPECT_EQ(VariantToString(around.At(0, 0)), "left");
        EXPECT_EQ(VariantToString(around.At(1, 5)), "right");
        EXPECT_EQ(VariantToString(around.At(4, 1)), "below");
        // around(4,5) is F5, outside both the block and the frame, so it must still be empty.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(around.At(4, 5)));
    };
    // Integers come back as the numbers they are stored as.
    CCellBlock expected = block;
    // Values read back are doubles, so the expected copy turns each int32 into its double.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (auto* integer = std::get_if<std::int32_t>(&expected.At(r, c)))
                expected.At(r, c) = double(*integer);
    {
        SCOPED_TRACE("written");
        expectSheet(sum, 1, expected);
    }
    ASSERT_TRUE(m_wrapper.SaveWorkbook()) << m_wrapper.LastErrorDetail();
    Reopen(path);
    ASSERT_TRUE(m_wrapper.SelectSheet("Data"));
    {
        SCOPED_TRACE("saved and reopened");
        expectSheet(sum, 1, expected);
    }
    // An empty block clears what the rows held.
    ASSERT_TRUE(m_wrapper.WriteRange(CCellBlock(3, 4), "B2"));
    {
        SCOPED_TRACE("cleared");
        expectSheet(0.0, 12, CCellBlock(3, 4));
    }
}

TEST_F(UnoWorkbookTest, LargeBlocksAndTheWorksheetsEdge) {
    Create(m_folder / "large.xls", {"熱橋長"});
    ASSERT_TRUE(m_wrapper.SelectSheet("熱橋長"));
    CCellBlock bridges(1000, 10);
    for (int r = 0; r < 1000; ++r) {
        bridges.At(r, 0) = std::int32_t(r + 1);
        bridges.At(r, 1) = std::string("上面");
        bridges.At(r, 7) = 1234.5 + r;
    }
    // The 1000x10 block at A7 covers A7:J1006. Its last row holds 1000 in column A and 1234.5+999
    // = 2233.5 in column H. Column J was never set, and A1007 just below the block stays empty.
    ASSERT_TRUE(m_wrapper.WriteRange(bridges, "A7"));
    CCellBlock back = Read("A7", 1000, 10);
    EXPECT_EQ(VariantToInt(back.At(999, 0)), 1000);
    EXPECT_EQ(VariantToString(back.At(500, 1)), "上面");
    EXPECT_DOUBLE_EQ(VariantToDouble(back.At(999, 7)), 2233.5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(back.At(999, 9)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Read("A1007", 1, 1).At(0, 0)));

    CCellBlock corner(1, 1);
    corner.At(0, 0) = 7.0;
    // A 1x1 block fits in the last cell. A 1x2 block there would reach one column past IV, and a
    // 2x1 block at A65536 would reach row 65537. A default block has no cells to write.
    EXPECT_TRUE(m_wrapper.WriteRange(corner, "IV65536"));
    EXPECT_FALSE(m_wrapper.WriteRange(CCellBlock(1, 2), "IV65536"));
    EXPECT_FALSE(m_wrapper.WriteRange(CCellBlock(2, 1), "A65536"));
    EXPECT_FALSE(m_wrapper.ReadRange(corner, "12B"));
    EXPECT_FALSE(m_wrapper.WriteRange(CCellBlock(), "A1"));
}

TEST_F(UnoWorkbookTest, OpeningNeedsAnExistingWorkbookFile) {
    const std::string notWorkbook = m_folder / "notes.txt";
    std::ofstream(notWorkbook) << "plain text\n";
    std::filesystem::create_directory(m_folder / "folder.xls");
    // A missing path and a folder with the .xls name both fail to open, and neither leaves a
    // workbook behind.
    for (const std::string& path : {m_folder / "missing.xls", m_folder / "folder.xls"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(m_wrapper.OpenWorkbook(path));
        EXPECT_FALSE(m_wrapper.HasWorkbook());
    }
    // The fixture has already attached, so a second Attach fails. While one workbook is open,
    // opening another fails.
    EXPECT_FALSE(m_wrapper.Attach()) << "already attached";
    Create(m_folder / "open.xls", {"S"});
    EXPECT_FALSE(m_wrapper.OpenWorkbook(m_folder / "open.xls")) << "one workbook at a time";
}

// Each case makes its own folder and saved workbook, closes it and keeps its bytes. It then blocks
// writing in one way, reopens the file and writes a cell. The save must fail with a detail and
// must leave the file's bytes as they were, if the file still exists.
TEST_F(UnoWorkbookTest, SavingAWorkbookThatCannotBeWrittenFails) {
    struct Case {
        const char* what;
        std::function<bool(const std::string& path)> before;  // false: not possible here
        std::function<void(const std::string& path)> afterOpen;
    };
    const Case cases[] = {
        {"in use by another user's office",
         [](const std::string& path) {
             std::filesystem::path file(path);
             // A lock file in the office's lock format, naming someone else, marks the workbook as
             // in use.
             std::ofstream(file.parent_path() / (".~lock." + file.filename().string() + "#"))
                 << "Someone Else,someone,otherhost,01.06.2026 09:00,file:///home/someone/.config/"
                    "libreoffice/4;";
             return true;
         },
         {}},
        {"write-protected",
         [](const std::string& path) {
             chmod(path.c_str(), 0444);
             // The folder is made read-only as well, so the file cannot be replaced through its
             // folder. CScratchFolder restores owner rights before it removes the folder.
             chmod(std::filesystem::path(path).parent_path().c_str(), 0555);
             return access(path.c_str(), W_OK) != 0;  // the superuser writes anyway
         },
         {}},
        {"its folder removed after opening",
         {},
         [](const std::string& path) {
             std::filesystem::remove_all(std::filesystem::path(path).parent_path());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchFolder folder;
        const std::string path = folder / "book.xls";
        Create(path, {"Data"});
        m_wrapper.CloseWorkbook();
        const std::string before = ReadFileBytes(path, 1 << 20);
        // A before step that returns false means the block did not hold here, so the case is
        // reported as skipped instead of failed.
        if (c.before && !c.before(path)) {
            std::cout << "[ skipped  ] " << c.what << ": this process may write anyway\n";
            continue;
        }
        ASSERT_TRUE(m_wrapper.OpenWorkbook(path)) << m_wrapper.LastErrorDetail();
        if (c.afterOpen)
            c.afterOpen(path);
        ASSERT_TRUE(m_wrapper.SelectSheet("Data"));
        CCellBlock one(1, 1);
        one.At(0, 0) = 1.0;
        m_wrapper.WriteRange(one, "A1");  // a read-only document may refuse this already
        EXPECT_FALSE(m_wrapper.SaveWorkbook());
        EXPECT_FALSE(m_wrapper.LastErrorDetail().empty());
        m_wrapper.CloseWorkbook();
        // When the folder has been removed there is no file left to compare.
        if (std::filesystem::exists(path)) {
            EXPECT_EQ(ReadFileBytes(path, 1 << 20), before);
        }
    }
}

// Each case gives COfficeProcess its own program path and a 20-second limit. A missing program
// must give the not-installed message, and a program that exits at once must give the not-started
// message. Either way no pid and no profile remain.
TEST(UnoWorkbookAttach, FailuresKeepTheApplicationsMessagesForTheCaller) {
    CScratchFolder folder;
    const std::string quitter = folder / "soffice.bin";
    // The script writes a message to stderr and exits with status 3 right away, so it never
    // becomes a running office.
    std::ofstream(quitter) << "#!/bin/sh\necho cannot start >&2\nexit 3\n";
    chmod(quitter.c_str(), 0755);
    struct Case {
        std::string program;
        const char* message;
    };
    const Case cases[] = {
        {folder / "nowhere/soffice.bin", kOfficeNotInstalledMessage},
        {quitter, kOfficeNotStartedMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        COfficeProcess office(c.program, std::chrono::seconds(20));
        CUnoWorkbookAutomation wrapper(&office);
        EXPECT_FALSE(wrapper.Attach());
        EXPECT_FALSE(wrapper.IsAttached());
        EXPECT_EQ(wrapper.LastError(), c.message);
        EXPECT_FALSE(wrapper.LastErrorDetail().empty());
        EXPECT_EQ(office.Pid(), 0);
        EXPECT_TRUE(office.ProfileDir().empty());
    }
}

}  // namespace
