// The real program's --check on project files written here.
#include <gtest/gtest.h>

#include "app/ProgramRunner.h"
#include "document/TamselCadDoc.h"
#include "support/TempDirectory.h"

namespace {

// A room 4 m x 3 m on a level 2.5 high, with a floor `floorHeight` above the level's base.
void WriteProject(const std::string& path, double floorHeight) {
    // Builds one level 2.5 high holding a space and a floor over the same 4 m × 3 m rectangle.
    CTamselCadDoc doc;
    auto level = std::make_unique<CLevelCollection>();
    level->m_dHeight = 2.5;
    std::int32_t id = 1;
    // The space gets id 1 and the floor id 2, in the order of this list.
    for (std::int32_t kind : {ELEMENT_KIND_SPACE, ELEMENT_KIND_FLOOR}) {
        auto e = std::make_unique<CBuildingElement>();
        e->InitKind(kind);
        e->m_nId = id++;
        // Only the floor is lifted by floorHeight, while the space stays at 0.
        const double z = kind == ELEMENT_KIND_FLOOR ? floorHeight : 0.0;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}})
            e->m_polygon.AddPoint(x, y, z);
        level->m_elements.push_back(std::move(e));
    }
    doc.m_levels.push_back(std::move(level));
    ASSERT_TRUE(doc.WriteProjectFile(path));
}

TEST(BatchCheck, SoundProjectPassesAndFloorOffItsLevelFails) {
    CTempDirectory dir;
    WriteProject(dir / "good.tam", 0.0);
    // Runs the program with the temporary directory as its working directory, capturing its exit
    // status, stdout and stderr.
    ProgramRun run = RunProgramCapturing(TAMSEL_PROGRAM, {"--check", dir / "good.tam"}, dir.Path());
    // A passing check exits with 0, prints "check passed" on stdout and writes nothing to stderr.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("check passed"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");

    // A floor 0.01 above its level's base is already enough to fail the check.
    WriteProject(dir / "raised.tam", 0.01);
    run = RunProgramCapturing(TAMSEL_PROGRAM, {"--check", dir / "raised.tam"}, dir.Path());
    EXPECT_EQ(run.exitCode, 1);
    // The message names the floor by its id 2 on level 0.
    EXPECT_NE(run.err.find("床・天井(ID:2,LEVEL:0) はその層に対して高さを持っています。"),
              std::string::npos)
        << run.err;
    // On failure stdout stays empty and only stderr carries the message.
    EXPECT_EQ(run.out, "");
}

}  // namespace
