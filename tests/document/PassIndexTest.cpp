// The whole pass before saving with its pairs found through the plan index must come out as
// comparing every pair does: the same building, the same messages, the same end.
#include <gtest/gtest.h>

#include <fstream>

#include "document/GrowingPlanIndex.h"
#include "document/ProjectState.h"
#include "document/RandomBuilding.h"
#include "support/TempDirectory.h"

namespace {

struct PassRun {
    int result = -1;
    std::string state;
    std::vector<std::string> messages;
};

PassRun RunPass(const std::string& projectBytes, PairSearch search) {
    CTempDirectory dir;
    std::ofstream(dir / "p.tam", std::ios::binary) << projectBytes;
    CTamselCadDoc doc;
    EXPECT_TRUE(doc.ReadProjectFile(dir / "p.tam"));
    CScriptedUiServices ui;
    CScopedUiServices scope(ui);
    PassRun run;
    run.result = doc.CheckAndCorrectBuilding(MessageBoxOwner::mainWindow, search);
    run.state = ProjectState(doc);
    run.messages = BoxTexts(ui);
    return run;
}

// Both ways end alike; whether the pass passed.
bool CompareWithEveryPair(const std::string& projectBytes) {
    const PassRun expected = RunPass(projectBytes, PairSearch::everyPair);
    const PassRun actual = RunPass(projectBytes, PairSearch::planIndex);
    EXPECT_EQ(actual.result, expected.result);
    EXPECT_EQ(actual.messages, expected.messages);
    EXPECT_EQ(actual.state, expected.state);
    return expected.result == 1;
}

TEST(PassIndex, TheSampleHouseComesOutAsWithEveryPair) {
    std::ifstream in(std::string(TAMSEL_EXAMPLES) + "/sample.tam", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(CompareWithEveryPair(bytes));
}

// Random buildings, some with a new wall across a row of rooms that the pass cuts at every wall
// it crosses, with roofs that cut the walls they meet and floors across two rooms cut into a
// piece each: every phase's pairs, the cuts' growing lists among them.
TEST(PassIndex, RandomBuildingsComeOutAsWithEveryPair) {
    int passed = 0;
    int stopped = 0;
    for (unsigned seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE(seed);
        CTamselCadDoc doc;
        AddRandomBuilding(doc, seed);
        if (seed % 3 == 0) {
            const int level = static_cast<int>(seed % 2);
            AddWall(doc, level, -0.5, 1.5, 9.5, 1.5);
            AddWall(doc, level, 2.0, -0.5, 2.0, 6.5);
        }
        (CompareWithEveryPair(ProjectBytes(doc)) ? passed : stopped) += 1;
        if (testing::Test::HasFailure())
            break;
    }
    EXPECT_GE(passed, 20);
    EXPECT_GE(stopped, 20);
}

// The growing list: members far from the box are passed over, those appended while visiting
// are visited after the others, and every member is visited when every pair is asked for.
TEST(GrowingPlanIndex, VisitsTheNearMembersThenThoseAppendedMeanwhile) {
    std::vector<CRealRect> list = {
        {0.0, 0.0, 4.0, 3.0},    // 0: the box itself
        {4.005, 0.0, 8.0, 3.0},  // 1: within the margin
        {4.5, 0.0, 8.0, 3.0},    // 2: beyond it, may be visited
        {-9.0, 5.0, -8.0, 6.0},  // 3: far off
        {2.0, 3.0, 2.0, 3.0},    // 4: a point on the edge
    };
    for (PairSearch search : {PairSearch::planIndex, PairSearch::everyPair}) {
        std::vector<CRealRect> members = list;
        CGrowingPlanIndex index(
            search, [&] { return members.size(); }, [&](std::size_t i) { return members[i]; });
        std::vector<std::size_t> visited;
        index.ForEachNear(members[0], 1, [&](std::size_t i) {
            visited.push_back(i);
            if (i == 1)
                members.push_back({100.0, 100.0, 101.0, 101.0});  // far, but appended meanwhile
        });
        if (search == PairSearch::everyPair) {
            EXPECT_EQ(visited, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
        } else {
            std::erase(visited, 2);
            EXPECT_EQ(visited, (std::vector<std::size_t>{1, 4, 5}));
        }
        // The appended member has joined the index: near its own box it is found.
        visited.clear();
        index.ForEachNear(members[5], 0, [&](std::size_t i) { visited.push_back(i); });
        EXPECT_EQ(visited.back(), 5u);
    }
}

// The roofs over a wall's spaces, looked up through the index: a roof that has come to cross
// the wall's line since the pass (its relation checks would have stopped it earlier) is found,
// one over another space is not.
TEST(PassIndex, TheWallAndRoofStepFindsTheSameRoofsThroughTheIndex) {
    CTamselCadDoc doc;
    CScriptedUiServices ui;
    CScopedUiServices scope(ui);
    AddLevel(doc, 2.0);
    CBuildingElement& attic = AddSpace(doc, 0, 0.0, 0.0, 4.0, 3.0, SPACE_TYPE_ATTIC);
    AddSpace(doc, 0, 4.0, 0.0, 8.0, 3.0, SPACE_TYPE_ATTIC);
    CBuildingElement& wall = AddWall(doc, 0, 0.0, 0.0, 4.0, 0.0, ELEMENT_EDIT_ESTABLISHED);
    CBuildingElement& roof = AddRoof(doc, 0, {{0, 0, 1.0}, {4, 0, 1.0}, {4, 3, 2.0}, {0, 3, 2.0}});
    CBuildingElement& next = AddRoof(doc, 0, {{4, 0, 1.0}, {8, 0, 1.0}, {8, 3, 2.0}, {4, 3, 2.0}});
    ASSERT_EQ(doc.CheckAndCorrectBuilding(MessageBoxOwner::none), 1) << ui.Transcript().back();
    ASSERT_EQ(roof.m_nSpaceId2, attic.m_nId);
    ASSERT_NE(next.m_nSpaceId2, attic.m_nId);
    SetRectangle(next, 0.0, -1.0, 4.0, 1.0, 1.0);  // crosses the wall, over the other space
    CPassIndex index(doc);
    EXPECT_EQ(doc.CheckWallAgainstRoofs(0, &wall, MessageBoxOwner::none, &index), 1);
    EXPECT_EQ(doc.CheckWallAgainstRoofs(0, &wall, MessageBoxOwner::none), 1);

    SetRectangle(roof, 0.0, -1.0, 4.0, 1.0, 1.0);  // crosses the wall, over the wall's space
    CPassIndex changed(doc);
    EXPECT_EQ(doc.CheckWallAgainstRoofs(0, &wall, MessageBoxOwner::none, &changed), 0);
    EXPECT_EQ(doc.CheckWallAgainstRoofs(0, &wall, MessageBoxOwner::none), 0);
    const std::vector<std::string> texts = BoxTexts(ui);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_EQ(texts[0], "屋根(ID:1,LEVEL:0)は、壁・基礎(ID:1,LEVEL:0)と干渉します。");
}

}  // namespace
