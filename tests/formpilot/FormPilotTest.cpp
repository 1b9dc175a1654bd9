/*
 * Runs CFormPilot end to end on a scripted three-page site and checks the exit status, the
 * messages shown, the browser log, the result file and the page dump. Each job is built from
 * argument items in a temporary folder. Instructions are written as CP932 bytes: a header whose
 * first field is the producer and whose sixth is the start address, then the records. Each browser
 * start builds a fresh CScriptedPage that the fixture keeps, so its log can be read after the run.
 * Smaller tests cover version-title normalizing and how the job's paths and working directory are
 * prepared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ScriptedPage.h"
#include "TestFiles.h"
#include "formpilot/FormPilot.h"
#include "formpilot/RunFailure.h"
#include "support/TextEncoding.h"

namespace {

using namespace std::chrono_literals;

const std::string kStart = "http://service.test/Input";
// The result row "暖房設備,1.5,MJ,2.5,MJ," comes from this table's th and td cells, as the first
// test's expected result shows.
const std::string kDetailsBlock =
    "<h2>省エネルギー性能等の詳細</h2>\n<table>\n<tr>\n<th>設計一次エネルギー消費量</th>\n"
    "</tr>\n<tr>\n<th>暖房設備</th>\n<td>1.5</td>\n<td>MJ</td>\n<td>2.5</td>\n<td>MJ</td>\n"
    "</tr>\n</table>";

class CRecordedMessages : public CMessageOutput {
public:
    std::vector<std::pair<MessageKind, std::string>> shown;
    void Show(MessageKind kind, const std::string& text) override {
        shown.emplace_back(kind, text);
    }
    // An empty part matches every message of the kind, because find of an empty string returns 0;
    // the first test relies on this to check that no attention was shown at all.
    bool Has(MessageKind kind, const std::string& part) const {
        for (const auto& [k, text] : shown) {
            if (k == kind && text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
};

// A service of three pages: input (with the version title), calculation, details.
struct Site {
    std::string title = "Version 1.13.2";
    bool error = false;
    std::vector<ScriptedElement> extraInputs;
    std::function<void(const std::string&)> onWait;

    // Every call builds a new page, so each browser start sees the pages unvisited and gets an
    // empty log.
    std::unique_ptr<CScriptedPage> Build() const {
        auto page = std::make_unique<CScriptedPage>();
        // The first H1 carries "Version 0", yet with the default title no attention is raised, so
        // that heading does not decide the version check. Extra inputs go after the 計算 link, which
        // makes the first of them kStart#3.
        std::vector<ScriptedElement> input = {{"H1", "", "old", "", "", "", "Version 0"},
                                              {"H1", "", title, "", "", "", title},
                                              {"A", "", "計算", "", "", "calc"}};
        input.insert(input.end(), extraInputs.begin(), extraInputs.end());
        page->pages[kStart] = input;
        // The error page keeps the details link as well, so the error outcome has to win over it.
        if (error) {
            page->pages["calc"] = {{"DIV", "", "サーバーでエラーが発生しました。"},
                                   {"A", "", "[詳細]", "", "", "details"}};
        } else {
            page->pages["calc"] = {{"A", "", "[詳細]", "", "", "details"}};
        }
        // Only the DIV has an eighth field ("go()"); the P lacks it and is dumped with #NULL# in
        // its place.
        page->pages["details"] = {{"DIV", "", kDetailsBlock, "", "", "", "", "go()"},
                                  {"P", "p1", "注記"}};
        page->onWait = onWait;
        return page;
    }
};

class FormPilotRun : public ::testing::Test {
protected:
    CTempFolder folder;
    CRecordedMessages messages;
    std::unique_ptr<CScriptedPage> page;  // the browser of the last run
    int browserStarts = 0;

    void WriteInstructions(const std::string& producer, const std::string& records) {
        // The header is producer, two numbers, two texts and the start address, ended by CRLF like
        // the records that follow.
        const std::string text =
            "\"" + producer + "\",1,2,\"x\",\"y\",\"" + kStart + "\"\r\n" + records;
        std::filesystem::create_directories(folder / "work dir");
        // The file is written in CP932, the encoding the reader decodes, into a folder whose name
        // holds a space.
        WriteBytes(folder / "work dir/in.csv", Utf8ToCp932(text).text);
    }

    int Run(const Site& site, bool closeAtEnd = false) {
        // The items are the working directory, the instruction file, the result file and an
        // optional "c". The second JobFromItems argument is the folder the dump goes into.
        std::vector<std::string> items = {folder / "work dir", "in.csv", "out.txt"};
        if (closeAtEnd)
            items.push_back("c");
        FormpilotJob job = JobFromItems(items, folder.Path());
        job.runDeadline = CDeadline::After(30s);
        job.waitLimit = 1s;
        std::string error;
        EXPECT_TRUE(PrepareResultLocation(job, error)) << error;
        CFormPilot pilot(
            job,
            [&]() -> std::unique_ptr<CBrowserPage> {
                ++browserStarts;
                page = site.Build();
                return std::make_unique<CBorrowedPage>(*page);
            },
            messages);
        return pilot.Run();
    }

    std::string ResultPath() { return folder / "work dir/out.txt"; }
    std::string DumpPath() { return folder / "webObjct.csv"; }
};

TEST_F(FormPilotRun, WritesResultAndDumpAndClosesTheBrowserWithC) {
    WriteInstructions("Norvid__142",
                      "0,\"inpText\",\"txtName\",\"山田\"\r\n"
                      "1,\"inpText\",\"txtName\",\"skipped\"\r\n"
                      "0,\"fooBar\",\"x\",\"y\"\r\n");
    Site site;
    site.extraInputs = {{"INPUT", "txtName", "", "text"}};
    ASSERT_EQ(Run(site, true), kExitResultWritten);

    // The log opens the start page, sets txtName, then clicks the 計算 link and the details link,
    // each click followed by a wait. It ends with close because of the "c" item.
    EXPECT_EQ(page->log, (std::vector<std::string>{"open " + kStart, "set " + kStart + "#3=山田",
                                                   "click " + kStart + "#2", "wait", "click calc#0",
                                                   "wait", "close"}));
    EXPECT_TRUE(messages.Has(MessageKind::remark, "line 4: unknown command \"fooBar\""));
    EXPECT_FALSE(messages.Has(MessageKind::attention, ""));

    // The result is a status line, here 1, then ten rows of five fields each. The one table row
    // fills the first row, and rows 2 to 10 are empty.
    std::string expected = " 1 \r\n暖房設備,1.5,MJ,2.5,MJ,\r\n";
    for (int row = 2; row <= 10; ++row)
        expected += ",,,,,\r\n";
    EXPECT_EQ(ReadBytes(ResultPath()), Utf8ToCp932(expected).text);

    const std::string dump = Cp932ToUtf8(ReadBytes(DumpPath())).text;
    // Each dump row holds tag, id, text and the eighth field, each quoted, and ends with CRLF.
    EXPECT_EQ(dump, "\"DIV\",\"\",\"" + kDetailsBlock +
                        "\",\"go()\"\r\n\"P\",\"p1\",\"注記\",#NULL#\r\n");
}

TEST_F(FormPilotRun, OtherVersionTitleWarnsAndAddsTenToTheStatus) {
    WriteInstructions("Norvid__200", "");
    Site site;
    site.title = "Version 1.14.0";
    // A version mismatch is only an attention, so the result is still written. Its status line
    // shows 11, ten more than the 1 of a matching run.
    ASSERT_EQ(Run(site), kExitResultWritten);
    EXPECT_TRUE(messages.Has(MessageKind::attention,
                             "Version 1.13.2で検証されていますので、Version 1.14.0"
                             "この正しく動作しない可能性があります。"));
    EXPECT_EQ(ReadBytes(ResultPath()).substr(0, 6), " 11 \r\n");
    // Without the "c" item the browser is left open.
    EXPECT_EQ(page->log.back(), "keep open");
}

TEST_F(FormPilotRun, ErrorOutcomeLeavesNoResultAndNoDump) {
    WriteInstructions("Norvid__142", "");
    // After the run the stale result is gone, so an error outcome never leaves the earlier result
    // in place.
    WriteBytes(ResultPath(), "stale result");  // from an earlier run
    Site site;
    site.error = true;
    EXPECT_EQ(Run(site), kExitServiceError);
    EXPECT_FALSE(std::filesystem::exists(ResultPath()));
    EXPECT_FALSE(std::filesystem::exists(DumpPath()));
    EXPECT_TRUE(messages.Has(MessageKind::failure, "reported an error"));
}

TEST_F(FormPilotRun, UnwritableDumpIsOnlyAWarning) {
    WriteInstructions("Norvid__142", "");
    // A directory at the dump path makes writing the dump fail, yet the run still ends with the
    // result written and only a remark.
    std::filesystem::create_directory(DumpPath());  // the dump cannot be written there
    EXPECT_EQ(Run(Site()), kExitResultWritten);
    EXPECT_TRUE(messages.Has(MessageKind::remark, "the page dump was not written"));
    EXPECT_TRUE(std::filesystem::exists(ResultPath()));
}

TEST_F(FormPilotRun, OldProducerIsRefusedBeforeTheBrowserStarts) {
    WriteInstructions("Norvid__141", "");
    WriteBytes(ResultPath(), "stale result");
    // The producer check refuses the run before any browser start, and the stale result is still
    // removed.
    EXPECT_EQ(Run(Site()), kExitRefused);
    EXPECT_EQ(browserStarts, 0);
    EXPECT_TRUE(messages.Has(MessageKind::failure, kOldProducerMessage));
    EXPECT_FALSE(std::filesystem::exists(ResultPath()));
}

TEST_F(FormPilotRun, FailureEndsTheBrowserEvenWithoutC) {
    WriteInstructions("Norvid__142", "");
    WriteBytes(ResultPath(), "stale result");
    Site site;
    // Throwing CRunFailure from the wait for the details page fails the run at that point, after
    // the calculation click.
    site.onWait = [](const std::string& what) {
        if (what == "the details page")
            throw CRunFailure(kExitTimeout, "late: " + what);
    };
    EXPECT_EQ(Run(site), kExitTimeout);
    EXPECT_TRUE(messages.Has(MessageKind::failure, "late: the details page"));
    // On failure the browser is closed even though no "c" item asked for it.
    EXPECT_EQ(page->log.back(), "close");
    EXPECT_FALSE(std::filesystem::exists(ResultPath()));
    EXPECT_FALSE(std::filesystem::exists(DumpPath()));
}

TEST(VersionTitle, LineBreaksAndOuterBlanksDoNotCount) {
    // Line breaks are removed wherever they are, so "1.\r\n13.2" joins into "1.13.2". Spaces are
    // trimmed from both ends, but the trailing tab in the third case is kept.
    EXPECT_EQ(NormalizeVersionTitle("Version 1.\r\n13.2"), "Version 1.13.2");
    EXPECT_EQ(NormalizeVersionTitle("\nVersion\r 1.13.2\n\n "), "Version 1.13.2");
    EXPECT_EQ(NormalizeVersionTitle("  Version 1.13.2\t"), "Version 1.13.2\t");
    EXPECT_EQ(NormalizeVersionTitle(" \r\n "), "");
}

TEST(ResultLocation, WorkingDirectoryIsCreatedAndTheStaleResultRemoved) {
    CTempFolder folder;
    // The instruction and result paths sit in the working directory and the dump in the program
    // folder; items past the fourth are ignored.
    const FormpilotJob job =
        JobFromItems({folder / "new dir/sub", "in file.csv", "out.txt", "c", "extra"}, "/prog");
    EXPECT_EQ(job.instructionPath, folder / "new dir/sub/in file.csv");
    EXPECT_EQ(job.resultPath, folder / "new dir/sub/out.txt");
    EXPECT_EQ(job.dumpPath, "/prog/webObjct.csv");
    EXPECT_TRUE(job.closeAtEnd);
    // Only a lowercase "c" makes the browser close at the end.
    EXPECT_FALSE(JobFromItems({"a", "b", "c", "C"}, "/prog").closeAtEnd);

    std::string error;
    // Preparing creates the nested directory, and a second call removes a result file that exists.
    ASSERT_TRUE(PrepareResultLocation(job, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "new dir/sub"));
    WriteBytes(job.resultPath, "old");
    ASSERT_TRUE(PrepareResultLocation(job, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(job.resultPath));

    // A file where the working directory should be cannot be turned into one.
    WriteBytes(folder / "plain", "x");
    EXPECT_FALSE(PrepareResultLocation(JobFromItems({folder / "plain", "a", "b"}, "/p"), error));
    EXPECT_NE(error.find("working directory"), std::string::npos);
}

}  // namespace
