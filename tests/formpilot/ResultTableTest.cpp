/*
 * Checks how a details page's HTML becomes a result table and how that table becomes a result
 * file. CutCell takes one cell's HTML off the front of the text, and CleanCell strips that cell
 * down to its value. ScrapeResultTable fills ten rows of five cells from a page. FormatResultText
 * and WriteResultFile then write a line with the given number and one comma-ended line per row, in
 * CP932 with CRLF. Text that CP932 cannot hold is reported in problem, and failed writes are
 * reported in error.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "formpilot/OutputFiles.h"
#include "formpilot/ResultTable.h"
#include "support/TextEncoding.h"

namespace {

using Row = std::array<std::string, kResultColumns>;

// Reads a fixture page byte for byte from the folder the build passes in FORMPILOT_FIXTURES.
std::string Fixture(const std::string& name) {
    return ReadBytes(std::string(FORMPILOT_FIXTURES) + "/" + name);
}

// CutCell removes everything up to and including the first </td> or </th>, whatever the letter
// case, and returns it. </tr> and a cut-off </t do not count, so with no cell end the whole text
// comes back and text is left empty. An empty text gives an empty cut.
TEST(ResultCells, CuttingStopsAfterTheFirstCellEndInAnyCase) {
    std::string text = "\n<TD>1</TD>\n<td>2</td>";
    EXPECT_EQ(CutCell(text), "\n<TD>1</TD>");
    EXPECT_EQ(CutCell(text), "\n<td>2</td>");
    EXPECT_EQ(text, "");

    text = "<th>a</Th>rest";
    EXPECT_EQ(CutCell(text), "<th>a</Th>");
    EXPECT_EQ(text, "rest");

    text = "no end </tr> here </t";
    EXPECT_EQ(CutCell(text), "no end </tr> here </t");  // the whole text, which is then empty
    EXPECT_EQ(text, "");
    EXPECT_EQ(CutCell(text), "");
}

// As the cases show, CleanCell trims blanks and line breaks and removes at most two tags, each a <
// with a later >. In <td>1 > 0</td> the tags removed are <td> and </td>, and the lone > stays.
// Entities and any third tag stay.
TEST(ResultCells, CleaningRemovesLineBreaksAndTwoTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"<td>12.3</td>", "12.3"},
        {"\n<td>\r\n  12.3\n</td>", "12.3"},
        {"<th colspan=\"2\">暖房設備</th>\n", "暖房設備"},
        {"<td></td>", ""},
        {"<td>&nbsp;</td>", "&nbsp;"},
        {"<td><b>1</b></td>", "1</b></td>"},  // only two tags go
        {"  plain  ", "plain"},
        {"a < b", "a < b"},  // no ">" after "<": not a tag
        {"<td>1 > 0</td>", "1 > 0"},
    };
    for (const auto& [cell, clean] : cases)
        EXPECT_EQ(CleanCell(cell), clean) << cell;
}

// A page in upper-case style. A heading seen twice fills its row from its last occurrence, rows
// whose heading never appears stay empty, and values keep their own case and entities.
TEST(ResultScraping, UpperCaseTagsHotWaterRepeatedAndMissingRows) {
    const ResultTable table = ScrapeResultTable(Fixture("details_ie_style.html"));
    const Row empty{};
    EXPECT_EQ(table.cells[0], (Row{"暖房設備", "5.0", "6.0", "7.0", "8.0"}));  // the last one
    EXPECT_EQ(table.cells[1], empty);
    EXPECT_EQ(table.cells[2], empty);
    EXPECT_EQ(table.cells[3], (Row{"エコキュート", "10.5", "11.5", "12.5", "&nbsp;"}));
    EXPECT_EQ(table.cells[4], empty);
    EXPECT_EQ(table.cells[5], empty);
    EXPECT_EQ(table.cells[6], (Row{"4.5kW", "-20.0", "-", "-", "-"}));  // not lower-cased
    EXPECT_EQ(table.cells[7], empty);
    EXPECT_EQ(table.cells[8], empty);
    // The total has fewer cells than a row holds, so its last cell stays empty.
    EXPECT_EQ(table.cells[9], (Row{"合計", "99.9", "100.0", "0.1", ""}));
}

// A page as a browser serializes it. The cells after each heading are cut one by one from the text
// that follows it, so a row short of cells takes text from beyond the table.
TEST(ResultScraping, BrowserSerializedBlockAndRowsRunningOutOfCells) {
    const ResultTable table = ScrapeResultTable(Fixture("details_chromium.html"));
    EXPECT_EQ(table.cells[0], Row{});
    EXPECT_EQ(table.cells[1], (Row{"冷房設備", "4567.8", "MJ/年", "5000.1", "MJ/年"}));
    EXPECT_EQ(table.cells[2], (Row{"換気設備", "3210.0", "MJ/年", "3300.0", "MJ/年"}));
    EXPECT_EQ(table.cells[3], Row{});
    EXPECT_EQ(table.cells[4], (Row{"暖房・給湯一体型", "800.0", "MJ/年", "900.0", "MJ/年"}));
    EXPECT_EQ(table.cells[5], (Row{"照明設備", "9876.5", "MJ/年", "10000.0", "MJ/年"}));
    EXPECT_EQ(table.cells[6], Row{});
    EXPECT_EQ(table.cells[7], (Row{"参考：総発電量", "22000.0", "MJ/年", "-", "-"}));
    EXPECT_EQ(table.cells[8], (Row{"その他設備", "12000.0", "MJ/年", "12000.0", "MJ/年"}));
    // The total has two cells; the third cut takes the rest of the text, of which cleaning
    // removes two tags.
    EXPECT_EQ(table.cells[9], (Row{"合計", "52777.7", "MJ/年", "</table></div>", ""}));
}

// Headings are found on a lower-cased copy of the line, so <TH> works. The heading must close with
// </th>, though: a </td> close leaves the total row empty.
TEST(ResultScraping, HeadingMatchingIsOnTheLowerCasedLine) {
    const ResultTable table = ScrapeResultTable("<TH>合計</TH>\n<TD>1</TD>\n<TD>2</TD>");
    EXPECT_EQ(table.cells[9], (Row{"合計", "1", "2", "", ""}));
    EXPECT_EQ(ScrapeResultTable("<th>合計</td>\n<td>1</td>").cells[9], Row{});  // needs </th>
}

// Only two rows are set, so the test shows that every row, empty or not, is written as five cells
// each followed by a comma and a CRLF. The rows come after a line holding the number between
// blanks.
TEST(ResultFile, BytesAreCp932WithCrLfAndACommaAfterEveryCell) {
    ResultTable table;
    table.cells[0] = {"暖房設備", "1.5", "MJ/年", "", "x"};
    table.cells[3] = {"～", "", "", "", ""};
    CTempFolder folder;
    const std::string path = folder / "result.txt";
    // Longer earlier content checks that the file is replaced as a whole; overwriting in place
    // would leave its tail behind.
    WriteBytes(path, "previous content that is longer than the new one ......................");
    std::string error;
    std::string problem;
    // True with an empty problem means every text had a CP932 form.
    ASSERT_TRUE(WriteResultFile(path, 11, table, error, problem)) << error;
    EXPECT_EQ(problem, "");
    const std::string expected =
        " 11 \r\n"
        "\x92\x67\x96\x5B\x90\xDD\x94\xF5,1.5,MJ/\x94\x4E,,x,\r\n"
        ",,,,,\r\n"
        ",,,,,\r\n"
        "\x81\x60,,,,,\r\n"
        ",,,,,\r\n,,,,,\r\n,,,,,\r\n,,,,,\r\n,,,,,\r\n,,,,,\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
    // The number is not padded to a width: 1 gives a blank, the digit, a blank and CRLF.
    EXPECT_EQ(FormatResultText(1, ResultTable()).substr(0, 5), " 1 \r\n");

    // Nothing beside the result is left over from writing it.
    int files = 0;
    // Only result.txt may remain, so any scratch file used while writing must be gone.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// A character without a CP932 form still gives true. It is written as ? and named in problem.
TEST(ResultFile, TextWithoutACp932FormIsReportedNotDropped) {
    ResultTable table;
    table.cells[0][0] = "😀";
    CTempFolder folder;
    std::string error;
    std::string problem;
    ASSERT_TRUE(WriteResultFile(folder / "r.txt", 1, table, error, problem));
    EXPECT_NE(problem.find("no CP932 form"), std::string::npos);
    // The number line for 1 takes five bytes, so byte 5 starts the first cell: the replacement ?
    // and its comma.
    EXPECT_EQ(ReadBytes(folder / "r.txt").substr(5, 2), "?,");
}

TEST(ResultFile, FailedWriteLeavesNoFileBehind) {
    CTempFolder folder;
    std::string error;
    std::string problem;
    // A target folder that does not exist makes the write fail, with an error naming the path.
    EXPECT_FALSE(WriteResultFile(folder / "missing dir/r.txt", 1, ResultTable(), error, problem));
    EXPECT_NE(error.find("missing dir"), std::string::npos);
    std::filesystem::create_directory(folder / "taken");  // a folder where the file should go
    // ReplaceFile onto an existing folder must fail too, and must leave no scratch file beside it.
    EXPECT_FALSE(ReplaceFile(folder / "taken", "x", error));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);  // just the folder
}

}  // namespace
