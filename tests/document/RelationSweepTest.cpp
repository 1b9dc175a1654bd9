// The relation phase with the pairs apart kept back must leave every element exactly as
// checking every pair does: stored links, derived data, messages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "document/EditingTestSupport.h"
#include "document/ProjectJson.h"
#include "document/RelationSweep.h"
#include "framework/Archive.h"
#include "support/TempDirectory.h"

namespace {

std::string Points(const C3DPolyline& points) {
    std::string text;
    for (int i = 0; i < points.GetCount(); ++i) {
        const C3DPoint& p = *points.GetPoint(i);
        text += testing::PrintToString(std::vector<double>{p.x, p.y, p.z});
    }
    return text + "\n";
}

// What the JSON leaves out and a late validation changes: the bars laid by the plane the
// element's facing orients, and the drawn outlines.
std::string DerivedLayout(const CTamselCadDoc& doc) {
    std::string text;
    for (const auto& level : doc.m_levels)
        for (const auto& e : level->m_elements)
            text += e->m_strName + Points(e->m_horizontalBars) + Points(e->m_verticalBars) +
                    Points(e->m_drawOutline);
    return text;
}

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
    return {passed ? PhaseEnd::passed : PhaseEnd::aPair,
            JsonText(ProjectToJson(doc)) + DerivedLayout(doc)};
}

// Both runs must get to the pairs (an element failing alone ends them before anything is
// compared) and end where the case says.
void ExpectSameAsEveryPair(const std::string& projectBytes, PhaseEnd expectedEnd) {
    CTempDirectory dir;
    std::ofstream(dir / "p.tam", std::ios::binary) << projectBytes;
    CTamselCadDoc everyPair;
    CTamselCadDoc swept;
    ASSERT_TRUE(everyPair.ReadProjectFile(dir / "p.tam"));
    ASSERT_TRUE(swept.ReadProjectFile(dir / "p.tam"));
    const PhaseResult expected = RelationPhase(everyPair, false);
    const PhaseResult actual = RelationPhase(swept, true);
    ASSERT_EQ(expected.end, expectedEnd);
    ASSERT_EQ(actual.end, expectedEnd);
    EXPECT_EQ(actual.state, expected.state);
}

std::string ProjectBytes(CTamselCadDoc& doc) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    doc.Serialize(ar);
    return bytes;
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

}  // namespace
