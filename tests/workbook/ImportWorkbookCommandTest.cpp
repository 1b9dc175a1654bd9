// --import-workbook on LibreOffice: the sample workbook's lists as JSON, and a workbook that
// cannot be opened as a message and a failed exit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/BatchCommands.h"
#include "app/CommandLine.h"
#include "support/spreadsheet/OfficeTestSupport.h"

namespace {

// Rewinds first because the command's writes leave the file position at the end, then reads
// 4096-byte chunks until fread returns 0; an untouched file gives "".
std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, count);
    return text;
}

// Status starts at -1 so a run whose status was never stored cannot pass for 0 or 1.
struct CCommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Goes through CommandLine::Parse, as a real invocation would, and checks that the arguments
// select the import action before running it. Anonymous temporary files stand in for stdout and
// stderr, so both streams can be read back in full.
CCommandRun RunImport(const std::string& workbook) {
    CommandLine commandLine = CommandLine::Parse({"--import-workbook", workbook});
    EXPECT_EQ(commandLine.action, CommandLine::Action::importWorkbook);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    CCommandRun run;
    run.status = RunImportWorkbookCommand(commandLine, out, err);
    run.out = Contents(out);
    run.err = Contents(err);
    std::fclose(out);
    std::fclose(err);
    return run;
}

// Runs on a copy of the sample in a scratch folder, so the sample file itself is never opened by
// the command.
TEST(ImportWorkbookCommand, PrintsTheSampleWorkbooksListsAsJson) {
    CScratchFolder folder;
    const std::string book = folder / "HullPerformanceBook.xls";
    std::filesystem::copy_file(TAMSEL_SAMPLE_WORKBOOK, book);
    CCommandRun run = RunImport(book);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // ordered_json keeps keys in the order the command printed them, which lets begin().key()
    // check that the thermal specs come first.
    nlohmann::ordered_json lists = nlohmann::ordered_json::parse(run.out);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists.begin().key(), "m_thermalSpecs");
    const auto& specs = lists.at("m_thermalSpecs");
    ASSERT_EQ(specs.size(), 25u);
    // Comparing the dump() strings also checks key order and the printed form of the numbers, not
    // just the values.
    EXPECT_EQ(specs[5].dump(),
              nlohmann::ordered_json(
                  {{"m_nPart", 400},
                   {"m_strPart", "窓"},
                   {"m_nSpecNo", 6},
                   {"m_dU", 1.90},
                   {"m_dEta", 0.62},
                   {"m_strText1", "樹脂サッシ Low-E 複層ガラス アルゴン（日射取得型）"},
                   {"m_strText2", ""}})
                  .dump());
    EXPECT_EQ(specs[11].at("m_strPart"), "外壁");
    EXPECT_EQ(specs[11].at("m_dU"), 0.31);
    const auto& masters = lists.at("m_heatBridgeMasters");
    ASSERT_EQ(masters.size(), 8u);
    EXPECT_EQ(masters[7].at("m_nStructure"), 2);
    EXPECT_EQ(masters[7].at("m_strStructure"), "S");
    EXPECT_EQ(masters[7].at("m_nNumber"), 3);
    EXPECT_EQ(masters[7].at("m_dBridgeValue"), 0.55);
    EXPECT_EQ(masters[7].at("m_strText2"), "充填断熱");
}

// Missing.xls is never created. The command must exit with 1, print nothing to stdout, and name
// the quoted path on stderr.
TEST(ImportWorkbookCommand, AWorkbookThatCannotBeOpenedFailsWithTheMessage) {
    CScratchFolder folder;
    const std::string book = folder / "Missing.xls";
    CCommandRun run = RunImport(book);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("ワークブック \"" + book + "\" を開けませんでした。"), std::string::npos)
        << run.err;
}

}  // namespace
