// The relation phase through the sweep, which checks only the pairs that meet and carries out
// the effects of the others at the end, must leave every element exactly as checking every pair
// does: stored links, derived data, messages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "document/EditingTestSupport.h"
#include "document/ProjectState.h"
#include "document/RandomBuilding.h"
#include "document/RelationSweep.h"
#include "support/TempDirectory.h"

namespace {

// Where the relation phase ended.
enum class PhaseEnd { anElementAlone, aPair, passed };

struct PhaseResult {
    PhaseEnd end = PhaseEnd::anElementAlone;
    std::string state;  // the whole project as JSON, derived data included
};

// Every element checked alone, then every pair: with or without a sweep.
PhaseResult RelationPhase(CTamselCadDoc& doc, bool sweep) {
    for (int level = 0; level < doc.GetLevelCount(); ++level)
        for (auto& e : doc.GetLevel(level)->m_elements)
            if (!doc.CheckElementAlone(level, *e, MessageBoxOwner::none))
                return {PhaseEnd::anElementAlone, ""};
    bool passed = true;
    {
        CRelationSweep relationSweep(doc);
        for (int level = 0; passed && level < doc.GetLevelCount(); ++level)
            for (std::size_t i = 0; passed && i < doc.GetLevel(level)->m_elements.size(); ++i)
                passed = doc.CheckElementRelations(level, i, MessageBoxOwner::none,
                                                   sweep ? &relationSweep : nullptr);
    }
    return {passed ? PhaseEnd::passed : PhaseEnd::aPair, ProjectState(doc)};
}

// Both runs of the project end alike and leave the same state; where they ended.
PhaseEnd CompareWithEveryPair(const std::string& projectBytes) {
    CTempDirectory dir;
    std::ofstream(dir / "p.tam", std::ios::binary) << projectBytes;
    CTamselCadDoc everyPair;
    CTamselCadDoc swept;
    EXPECT_TRUE(everyPair.ReadProjectFile(dir / "p.tam"));
    EXPECT_TRUE(swept.ReadProjectFile(dir / "p.tam"));
    const PhaseResult expected = RelationPhase(everyPair, false);
    const PhaseResult actual = RelationPhase(swept, true);
    EXPECT_EQ(actual.end, expected.end);
    EXPECT_EQ(actual.state, expected.state);
    return expected.end;
}

// Both runs must get to the pairs (an element failing alone ends them before anything is
// compared) and end where the case says.
void ExpectSameAsEveryPair(const std::string& projectBytes, PhaseEnd expectedEnd) {
    EXPECT_EQ(CompareWithEveryPair(projectBytes), expectedEnd);
}

class RelationSweepTest : public testing::Test {
protected:
    CScriptedUiServices m_ui;
    CScopedUiServices m_scope{m_ui};
};

TEST_F(RelationSweepTest, TheSampleHouseComesOutAsWithEveryPair) {
    std::ifstream in(std::string(TAMSEL_EXAMPLES) + "/sample.tam", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(bytes.empty());
    ExpectSameAsEveryPair(bytes, PhaseEnd::passed);
}

// Rows of rooms on three levels, each with its floor; one floor on the top level spans two
// rooms and is cut into pieces (its parent meets spaces apart and near), a withdrawn wall, and
// floors whose spaces lie on the level below.
TEST_F(RelationSweepTest, ARowBuildingWithSplitAndWithdrawnElementsComesOutAsWithEveryPair) {
    CTamselCadDoc doc;
    for (int l = 0; l < 3; ++l)
        AddLevel(doc, 2.5);
    // Rooms 4 m wide, 1 m apart. Spaces come last on each level, so that the last pairs of
    // many walls and floors are spaces apart: the facing a near space gave a wall shows only in
    // a later validation, and a floor's last turn is the one by a space apart.
    for (int l = 0; l < 3; ++l) {
        for (int r = 0; r < 6; ++r) {
            const double x0 = r * 5.0;
            if (!(l == 2 && r < 2))
                AddFloor(doc, l, ELEMENT_KIND_FLOOR, x0, 0.0, x0 + 4.0, 3.0);
            // Vertical bars: laid across the plane as the wall faces.
            for (CBuildingElement* wall : {&AddWall(doc, l, x0, 0.0, x0 + 4.0, 0.0),
                                           &AddWall(doc, l, x0 + 4.0, 3.0, x0, 3.0)}) {
                auto bars = std::make_unique<CHeatBridge>();
                bars->m_nEdge = CHeatBridge::kVerticalBars;
                bars->m_nBars = 2;
                wall->m_heatBridges.push_back(std::move(bars));
            }
        }
        for (int r = 0; r < 6; ++r)
            AddSpace(doc, l, r * 5.0, 0.0, r * 5.0 + 4.0, 3.0,
                     r % 2 == 0 ? SPACE_TYPE_MAIN_ROOM : SPACE_TYPE_ATTIC);
    }
    // One floor under the first two rooms and the gap between them: a piece for each.
    AddFloor(doc, 2, ELEMENT_KIND_FLOOR, 0.0, 0.0, 9.0, 3.0);
    ASSERT_EQ(doc.GenerateFloorPieces(2), 3);
    AddWall(doc, 1, 30.0, 0.0, 34.0, 0.0).m_nEditState = ELEMENT_EDIT_WITHDRAWN;
    ExpectSameAsEveryPair(ProjectBytes(doc), PhaseEnd::passed);
}

// A pair that stops the phase: the elements kept back before the stop are brought up to date
// just the same.
TEST_F(RelationSweepTest, AStopLeavesTheSameStateAsWithEveryPair) {
    CTamselCadDoc doc;
    AddLevel(doc, 2.5);
    for (int r = 0; r < 5; ++r)
        AddSpace(doc, 0, r * 4.0, 0.0, r * 4.0 + 4.0, 3.0);
    AddFloor(doc, 0, ELEMENT_KIND_FLOOR, 10.0, 10.0, 12.0, 12.0);
    AddFloor(doc, 0, ELEMENT_KIND_FLOOR, 2.0, 1.0, 6.0, 2.0);  // across two rooms: stops
    ExpectSameAsEveryPair(ProjectBytes(doc), PhaseEnd::aPair);
}

// The stop comes in the middle of a turn: the turn's later pairs are not reached. The floor over
// the first room is turned face down by its room's pair; its pair with the stopping floor, which
// stands apart and would validate it again (and turn it back), comes after the stop.
TEST_F(RelationSweepTest, AStopInATurnLeavesTheTurnsLaterPairsUnreached) {
    CTamselCadDoc doc;
    AddLevel(doc, 2.5);
    AddSpace(doc, 0, 0.0, 0.0, 4.0, 3.0);
    AddFloor(doc, 0, ELEMENT_KIND_FLOOR, 10.0, 1.0, 16.0, 2.0);  // across the next two rooms
    AddSpace(doc, 0, 10.0, 0.0, 14.0, 3.0);
    AddSpace(doc, 0, 14.0, 0.0, 18.0, 3.0);
    AddFloor(doc, 0, ELEMENT_KIND_FLOOR, 0.0, 0.0, 4.0, 3.0);
    ExpectSameAsEveryPair(ProjectBytes(doc), PhaseEnd::aPair);
}

// Random buildings with every kind of pair: the sweep must match every pair whether the phase
// passes or stops, and the buildings must reach both ends often enough to prove either.
TEST_F(RelationSweepTest, RandomBuildingsComeOutAsWithEveryPair) {
    int passed = 0;
    int stopped = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        CTamselCadDoc doc;
        AddRandomBuilding(doc, seed);
        const PhaseEnd end = CompareWithEveryPair(ProjectBytes(doc));
        passed += end == PhaseEnd::passed ? 1 : 0;
        stopped += end == PhaseEnd::aPair ? 1 : 0;
        if (HasFailure())
            break;
    }
    EXPECT_GE(passed, 30);
    EXPECT_GE(stopped, 15);
}

}  // namespace
