// The batch commands of the real program on project files written here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/ProgramRunner.h"
#include "document/TamselCadDoc.h"
#include "framework/Archive.h"
#include "framework/ArchiveTestSupport.h"
#include "support/TempDirectory.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ProgramRun RunTamsel(const CTempDirectory& dir, const std::vector<std::string>& arguments) {
    return RunProgramCapturing(TAMSEL_PROGRAM, arguments, dir.Path());
}

// A small project: a room and its wall on one level, a guide line.
void WriteProject(const std::string& path) {
    CTamselCadDoc doc;
    doc.m_strText = "メモ";
    doc.m_dNorthAngle = 0.1;
    auto level = std::make_unique<CLevelCollection>();
    level->m_strName = "１階";
    level->m_dHeight = 2.5;
    auto room = std::make_unique<CBuildingElement>();
    room->InitKind(ELEMENT_KIND_SPACE);
    room->m_nId = 1;
    room->m_strName = "居間";
    room->m_nSubKind = SPACE_TYPE_MAIN_ROOM;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}})
        room->m_polygon.AddPoint(x, y, 0.0);
    room->m_reserved4 = {0xDE, 0xAD, 0xBE, 0xEF};
    room->Validate();
    level->m_elements.push_back(std::move(room));
    auto line = std::make_unique<C3DLineEx>();
    line->m_nTag = 1;
    line->m_end = C3DPoint(5.0, 0.0, 0.0);
    level->m_guideLines.push_back(std::move(line));
    doc.m_levels.push_back(std::move(level));
    ASSERT_TRUE(doc.WriteProjectFile(path));
}

TEST(BatchCommands, DumpPrintsTheProjectAsJson) {
    CTempDirectory dir;
    WriteProject(dir / "house.tam");
    ProgramRun run = RunTamsel(dir, {"--dump", dir / "house.tam"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["m_strText"], "メモ");
    EXPECT_EQ(json["m_dNorthAngle"], 0.1);  // full precision
    EXPECT_EQ(json["m_nUnitMode"], -3);
    ASSERT_EQ(json["m_levels"].size(), 1u);
    const auto& level = json["m_levels"][0];
    EXPECT_EQ(level["m_strName"], "１階");
    ASSERT_EQ(level["m_elements"].size(), 1u);
    const auto& room = level["m_elements"][0];
    EXPECT_EQ(room["m_strName"], "居間");
    EXPECT_EQ(room["m_reserved4"], "deadbeef");
    EXPECT_EQ(room["m_dArea"], 12.0);
    EXPECT_EQ(room["m_polygon"][2], nlohmann::json::array({4.0, 3.0, 0.0}));
    EXPECT_EQ(room["m_strError"], "");
    EXPECT_EQ(level["m_guideLines"][0]["m_nTag"], 1);
}

TEST(BatchCommands, UpgradeWritesTheCurrentLayout) {
    CTempDirectory dir;
    // A first-version project: the text and one empty level, nothing else.
    CLevelCollection level;
    level.m_strName = "平屋";
    std::string levelBytes;
    {
        CArchive ar(CArchive::store, levelBytes);
        ar.WriteObject(&level);
    }
    std::ofstream(dir / "old.tam", std::ios::binary)
        << ArStr("CTamselCadDoc") + ArU32(1) + ArStr("古い") + ArU16(1) + levelBytes;

    ProgramRun run = RunTamsel(dir, {"--upgrade", dir / "old.tam", dir / "new.tam"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string upgraded = ReadFile(dir / "new.tam");
    EXPECT_EQ(Hex(upgraded.substr(0, 18)), Hex(ArStr("CTamselCadDoc") + ArU32(5)));

    // What the old file held, and the reset values of the fields it lacked.
    const auto dump = [&](const std::string& name) {
        const ProgramRun dumped = RunTamsel(dir, {"--dump", dir / name});
        EXPECT_EQ(dumped.exitCode, 0) << dumped.err;
        return nlohmann::json::parse(dumped.out, nullptr, false);
    };
    const nlohmann::json project = dump("new.tam");
    ASSERT_TRUE(project.is_object());
    EXPECT_EQ(project["m_strText"], "古い");
    ASSERT_EQ(project["m_levels"].size(), 1u);
    EXPECT_EQ(project["m_levels"][0]["m_strName"], "平屋");
    EXPECT_EQ(project["m_levels"][0]["m_elements"], nlohmann::json::array());
    EXPECT_EQ(project["m_dNorthAngle"], 0.0);
    EXPECT_EQ(project["m_nUnitMode"], -3);
    EXPECT_EQ(project["m_planScale"], 100.0);
    EXPECT_EQ(project["m_sectionScale"], 100.0);
    // The old file had no grid: the reset grid's zero pitches are written, and reading them
    // back repairs them to 1 m with one division.
    EXPECT_EQ(dump("old.tam")["m_grid"]["m_pitch"], nlohmann::json::array({0.0, 0.0}));
    EXPECT_EQ(project["m_grid"]["m_pitch"], nlohmann::json::array({1.0, 1.0}));
    EXPECT_EQ(project["m_grid"]["m_nDivX"], 1);
    EXPECT_EQ(project["m_grid"]["m_nDivY"], 1);

    // Upgraded again, the repaired project is written back byte for byte.
    run = RunTamsel(dir, {"--upgrade", dir / "new.tam", dir / "again.tam"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string repaired = ReadFile(dir / "again.tam");
    EXPECT_EQ(repaired.size(), upgraded.size());
    EXPECT_EQ(dump("again.tam"), project);
    run = RunTamsel(dir, {"--upgrade", dir / "again.tam", dir / "third.tam"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Hex(ReadFile(dir / "third.tam")), Hex(repaired));
}

// A failed command ends with status 1, a command line that names no command properly with 2;
// a crash (no status at all) or any other status fails.
TEST(BatchCommands, FailuresGiveTheProgramsMessageAndStatusOneUsageErrorsTwo) {
    CTempDirectory dir;
    std::ofstream(dir / "broken.tam", std::ios::binary) << ArStr("CTamselCadDoc") + ArU32(9);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
        int status;
    };
    const Case cases[] = {
        {{"--dump", dir / "house.txt"}, "拡張子\".txt\"のファイルを開くことはできません。", 1},
        {{"--dump", dir / "none.tam"}, "\"none.tam\"をオープンできません", 1},
        {{"--dump", dir / "broken.tam"}, "broken.tam", 1},
        {{"--upgrade", dir / "none.tam", dir / "out.tam"}, "\"none.tam\"をオープンできません", 1},
        {{"--dump"}, "--dump needs a file name", 2},
    };
    for (const Case& c : cases) {
        ProgramRun run = RunTamsel(dir, c.arguments);
        SCOPED_TRACE(c.arguments[0]);
        EXPECT_EQ(run.exitCode, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.tam"));
}

}  // namespace
