// Thermal bridges: the two records, and the pass that keeps an element's bridge list in order,
// lays its bars and measures every bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "ElementTestSupport.h"
#include "framework/ArchiveTestSupport.h"
#include "model/BuildingElement.h"
#include "model/HeatBridge.h"

namespace {

// Names must match exactly: case, trailing spaces, full-width letters and longer names all give 0.
// Codes other than 1 and 2 have an empty name.
TEST(HeatBridgeRecords, StructureNames) {
    EXPECT_EQ(StructureFromName("RC"), 1);
    EXPECT_EQ(StructureFromName("S"), 2);
    for (const char* name : {"", "rc", "RC ", "s", "SRC", "Ｓ"})
        EXPECT_EQ(StructureFromName(name), 0) << name;
    EXPECT_EQ(StructureName(1), "RC");
    EXPECT_EQ(StructureName(2), "S");
    for (std::int32_t code : {0, 3, -1})
        EXPECT_TRUE(StructureName(code).empty()) << code;
}

TEST(HeatBridgeRecords, ResetValuesAndCompleteness) {
    CHeatBridge bridge;
    EXPECT_EQ(bridge.m_nEdge, 0);
    EXPECT_EQ(bridge.m_nBars, 0);
    EXPECT_EQ(bridge.m_nStructure, 0);
    EXPECT_EQ(bridge.m_nMasterNo, 0);
    EXPECT_EQ(bridge.m_dLengthFactor, 1.0);
    EXPECT_EQ(bridge.m_dLength, 0.0);

    // A bridge is complete only with structure 1 or 2, a non-zero master number and a positive
    // length; 1e-6 is enough.
    struct Row {
        std::int32_t structure;
        std::int32_t master;
        double length;
        bool complete;
    };
    const Row rows[] = {
        {1, 4, 2.5, true},  {2, 1, 1e-6, true}, {0, 4, 2.5, false},  {3, 4, 2.5, false},
        {1, 0, 2.5, false}, {1, 4, 0.0, false}, {1, 4, -1.0, false},
    };
    for (const Row& row : rows) {
        CHeatBridge b;
        b.m_nStructure = row.structure;
        b.m_nMasterNo = row.master;
        b.m_dLength = row.length;
        EXPECT_EQ(b.IsComplete(), row.complete)
            << row.structure << "/" << row.master << "/" << row.length;
    }

    CHeatBridgeMaster master;
    master.m_nStructure = 1;
    master.m_strText1 = "x";
    // Reset on a master clears both the structure code and the texts.
    master.Reset();
    EXPECT_EQ(master.m_nStructure, 0);
    EXPECT_TRUE(master.m_strText1.empty());
}

TEST(HeatBridgeRecords, RecordsAreByteExactAndRoundTrip) {
    CHeatBridgeMaster master;
    master.m_nStructure = 1;
    master.m_strStructure = "RC";
    master.m_nNumber = 7;
    master.m_dBridgeValue = 0.42;
    master.m_strText1 = "外壁と床";
    master.m_strText2 = "外断熱";
    // The master record holds the structure code, the structure name, the number, the bridge value
    // and the two texts in this order.
    const std::string masterBytes = ArStr("CHeatBridgeMaster") + ArU32(1) + ArI32(1) + ArStr("RC") +
                                    ArI32(7) + ArF64(0.42) + ArStr("外壁と床") + ArStr("外断熱");
    EXPECT_EQ(Hex(StoreRecord(master)), Hex(masterBytes));
    CHeatBridgeMaster readMaster;
    LoadRecord(readMaster, masterBytes);
    EXPECT_EQ(readMaster.m_nStructure, 1);
    EXPECT_EQ(readMaster.m_strStructure, "RC");
    EXPECT_EQ(readMaster.m_nNumber, 7);
    EXPECT_EQ(readMaster.m_dBridgeValue, 0.42);
    EXPECT_EQ(readMaster.m_strText1, "外壁と床");
    EXPECT_EQ(readMaster.m_strText2, "外断熱");

    auto bridge = Bridge(1002, 4, 2, 9);
    bridge->m_dLengthFactor = 0.75;
    bridge->m_dLength = 9.6;
    // m_bSelected is not part of the record: it is absent from the bytes and reads back false.
    bridge->m_bSelected = true;  // held in memory only
    const std::string bridgeBytes = ArStr("CHeatBridge") + ArU32(1) + ArI32(1002) + ArI32(4) +
                                    ArI32(2) + ArI32(9) + ArF64(0.75) + ArF64(9.6);
    EXPECT_EQ(Hex(StoreRecord(*bridge)), Hex(bridgeBytes));
    CHeatBridge readBridge;
    LoadRecord(readBridge, bridgeBytes);
    EXPECT_EQ(StoreRecord(readBridge), bridgeBytes);
    EXPECT_FALSE(readBridge.m_bSelected);
}

TEST(HeatBridgeRecords, BadNamesAndSchemas) {
    const std::string body = ArI32(3) + ArI32(1) + ArI32(1) + ArI32(2) + ArF64(1.0) + ArF64(2.0);
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
        std::int32_t edgeAfter;  // 5 as it was, 0 reset, 3 read before the data ran out
    };
    // The master's name on a bridge record fails as a bad class and leaves the bridge untouched. A
    // bad schema resets it. A cut record keeps the edge 3 read from the body.
    const std::vector<Case> cases = {
        {"master's name", ArStr("CHeatBridgeMaster") + ArU32(1) + body, CArchiveException::badClass,
         5},
        {"schema 2", ArStr("CHeatBridge") + ArU32(2) + body, CArchiveException::badSchema, 0},
        {"schema 0", ArStr("CHeatBridge") + ArU32(0) + body, CArchiveException::badSchema, 0},
        {"cut short", ArStr("CHeatBridge") + ArU32(1) + body.substr(0, 20),
         CArchiveException::endOfFile, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bridge = Bridge(5, 1, 1, 4);
        ExpectArchiveError(
            [&] {
                CArchive ar(CArchive::load, c.bytes);
                bridge->Serialize(ar);
            },
            c.cause);
        EXPECT_EQ(bridge->m_nEdge, c.edgeAfter);
    }
    // A bridge record read into a master is rejected by its name and leaves the master's number as
    // it was.
    CHeatBridgeMaster master;
    master.m_nNumber = 3;
    ExpectArchiveError(
        [&] {
            const std::string bytes = ArStr("CHeatBridge") + ArU32(1) + body;
            CArchive ar(CArchive::load, bytes);
            master.Serialize(ar);
        },
        CArchiveException::badClass);
    EXPECT_EQ(master.m_nNumber, 3);
}

// The destination's old entry is replaced. Each entry is a new object, with the memory-only
// selection flag copied, so later changes to the source do not reach the copy. Copying a list onto
// itself keeps it intact.
TEST(HeatBridgeRecords, CopyBridgeListIsDeep) {
    CHeatBridgeList from;
    from.push_back(Bridge(0, 1, 1, 3));
    from.push_back(Bridge(1001, 2, 2, 5));
    from[1]->m_bSelected = true;
    CHeatBridgeList to;
    to.push_back(Bridge(7));
    CopyBridgeList(to, from);
    ASSERT_EQ(to.size(), 2u);
    EXPECT_EQ(to[1]->m_nEdge, 1001);
    EXPECT_EQ(to[1]->m_nMasterNo, 5);
    EXPECT_TRUE(to[1]->m_bSelected);
    EXPECT_NE(to[1].get(), from[1].get());
    from[1]->m_nBars = 9;
    EXPECT_EQ(to[1]->m_nBars, 2);
    CopyBridgeList(to, to);
    EXPECT_EQ(to.size(), 2u);
}

// The thermal-bridge pass as the element check runs it: the list, the plane of the outline
// (turned so that it faces up, for these tests), then the bars and lengths.
bool RunPass(CBuildingElement& element) {
    // False for elements that keep no bridges; the plane and the measuring step are then skipped.
    if (!element.ArrangeHeatBridges())
        return false;
    C3DPlane plane;
    EXPECT_TRUE(element.m_polygon.GetPlane(&plane));
    element.MeasureHeatBridges(plane);
    return true;
}

std::vector<std::int32_t> Edges(const CBuildingElement& element) {
    std::vector<std::int32_t> edges;
    for (const auto& bridge : element.m_heatBridges)
        edges.push_back(bridge->m_nEdge);
    return edges;
}

const CHeatBridge* FindBridge(const CBuildingElement& element, std::int32_t edge) {
    for (const auto& bridge : element.m_heatBridges) {
        if (bridge->m_nEdge == edge)
            return bridge.get();
    }
    return nullptr;
}

// The lines of a line set as (start, end) pairs.
std::vector<std::pair<C3DPoint, C3DPoint>> Lines(const C3DPolygon& set) {
    std::vector<std::pair<C3DPoint, C3DPoint>> lines;
    // i + 1 < count drops a trailing point that has no partner.
    for (int i = 0; i + 1 < set.GetCount(); i += 2)
        lines.emplace_back(*set.GetPoint(i), *set.GetPoint(i + 1));
    return lines;
}

// With no entries beforehand, the pass makes one bridge per outline edge, numbered 0 to 3 in
// outline order. Each has one bar, factor 1, no structure or master, and the side's length as its
// length. No bars are laid.
TEST(HeatBridgePass, EdgeBridgesForEveryEdgeOfAWall) {
    CBuildingElement wall;
    MakeWall(wall, 3.0, 2.4);
    ASSERT_TRUE(RunPass(wall));
    ASSERT_EQ(Edges(wall), (std::vector<std::int32_t>{0, 1, 2, 3}));
    const double sides[] = {3.0, 2.4, 3.0, 2.4};
    for (int i = 0; i < 4; ++i) {
        const CHeatBridge& bridge = *wall.m_heatBridges[i];
        EXPECT_EQ(bridge.m_nBars, 1);
        EXPECT_EQ(bridge.m_dLengthFactor, 1.0);
        EXPECT_EQ(bridge.m_nStructure, 0);
        EXPECT_EQ(bridge.m_nMasterNo, 0);
        EXPECT_NEAR(bridge.m_dLength, sides[i], 1e-12) << i;
    }
    EXPECT_EQ(wall.m_horizontalBars.GetCount(), 0);
    EXPECT_EQ(wall.m_verticalBars.GetCount(), 0);
}

// Entry 1001 carries horizontal bars and 1002 vertical ones; the second argument is the bar count.
// Two horizontal bars split the 2.4 height at 0.8 and 1.6, each 3 long: 6. Two vertical bars split
// the 3 width at 1 and 2, each 2.4 high: 4.8.
TEST(HeatBridgePass, BarsAcrossAWall) {
    CBuildingElement wall;
    MakeWall(wall, 3.0, 2.4);
    wall.m_heatBridges.push_back(Bridge(1001, 2));
    wall.m_heatBridges.push_back(Bridge(1002, 2));
    ASSERT_TRUE(RunPass(wall));
    ASSERT_EQ(Edges(wall), (std::vector<std::int32_t>{0, 1, 2, 3, 1001, 1002}));

    auto horizontal = Lines(wall.m_horizontalBars);
    ASSERT_EQ(horizontal.size(), 2u);
    const double heights[] = {0.8, 1.6};
    for (std::size_t i = 0; i < 2; ++i) {
        auto [a, b] = horizontal[i];
        EXPECT_NEAR(a.z, heights[i], 1e-9);
        EXPECT_NEAR(b.z, heights[i], 1e-9);
        EXPECT_NEAR(std::abs(a.x - b.x), 3.0, 1e-9);
        EXPECT_NEAR(a.y, 0.0, 1e-9);
    }
    EXPECT_NEAR(FindBridge(wall, 1001)->m_dLength, 6.0, 1e-9);

    auto vertical = Lines(wall.m_verticalBars);
    ASSERT_EQ(vertical.size(), 2u);
    std::vector<double> xs = {vertical[0].first.x, vertical[1].first.x};
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 1.0, 1e-9);
    EXPECT_NEAR(xs[1], 2.0, 1e-9);
    EXPECT_NEAR(FindBridge(wall, 1002)->m_dLength, 4.8, 1e-9);
}

TEST(HeatBridgePass, BarsAreClippedByTheOutline) {
    // A wall with a notch in its top: the bars that cross the notch fall into two pieces, and
    // a bar along the notch's floor lies on the boundary and counts only where it is inside.
    CBuildingElement wall;
    wall.InitKind(ELEMENT_KIND_WALL);
    SetOutline(
        wall,
        {{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {2, 0, 2}, {2, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}});
    // Three bars split the 2 m height at 0.5, 1.0 and 1.5. The bar at 0.5 is one 3 m line. The bar
    // at 1.0 keeps only x 0 to 1 and 2 to 3. The bar at 1.5 falls into the same two pieces. That
    // makes 5 lines and 3 + 2 + 2 = 7.
    wall.m_heatBridges.push_back(Bridge(1001, 3));
    ASSERT_TRUE(RunPass(wall));
    EXPECT_EQ(Lines(wall.m_horizontalBars).size(), 5u);
    EXPECT_NEAR(FindBridge(wall, 1001)->m_dLength, 3.0 + 2.0 + 2.0, 1e-9);
}

TEST(HeatBridgePass, BarsOverHorizontalAndInclinedOutlines) {
    // A horizontal floor uses the plan's axes: horizontal bars run east-west across the
    // north-south extent, vertical bars north-south.
    CBuildingElement floor;
    floor.InitKind(ELEMENT_KIND_FLOOR);
    // The floor is 4 wide and 3 deep: the one horizontal bar sits at y 1.5 and is 4 long; the
    // three vertical bars at x 1, 2 and 3 are each 3 long, 9 in all.
    SetOutline(floor, {{0, 0, 3}, {4, 0, 3}, {4, 3, 3}, {0, 3, 3}});
    floor.m_heatBridges.push_back(Bridge(1001, 1));
    floor.m_heatBridges.push_back(Bridge(1002, 3));
    ASSERT_TRUE(RunPass(floor));
    auto horizontal = Lines(floor.m_horizontalBars);
    ASSERT_EQ(horizontal.size(), 1u);
    EXPECT_NEAR(horizontal[0].first.y, 1.5, 1e-9);
    EXPECT_NEAR(horizontal[0].second.y, 1.5, 1e-9);
    EXPECT_NEAR(FindBridge(floor, 1001)->m_dLength, 4.0, 1e-9);
    EXPECT_EQ(Lines(floor.m_verticalBars).size(), 3u);
    EXPECT_NEAR(FindBridge(floor, 1002)->m_dLength, 9.0, 1e-9);

    // A roof rising 3 m over 3 m: horizontal bars stay level along the eaves, vertical bars
    // run up the slope.
    CBuildingElement roof;
    roof.InitKind(ELEMENT_KIND_ROOF);
    // The single horizontal bar sits halfway up the slope at z 1.5 and spans 4. The single
    // vertical bar at x 2 runs the slope's length, √(3² + 3²) = √18.
    SetOutline(roof, {{0, 0, 0}, {4, 0, 0}, {4, 3, 3}, {0, 3, 3}});
    roof.m_heatBridges.push_back(Bridge(1001, 1));
    roof.m_heatBridges.push_back(Bridge(1002, 1));
    ASSERT_TRUE(RunPass(roof));
    horizontal = Lines(roof.m_horizontalBars);
    ASSERT_EQ(horizontal.size(), 1u);
    EXPECT_NEAR(horizontal[0].first.z, 1.5, 1e-9);
    EXPECT_NEAR(horizontal[0].second.z, 1.5, 1e-9);
    EXPECT_NEAR(FindBridge(roof, 1001)->m_dLength, 4.0, 1e-9);
    auto vertical = Lines(roof.m_verticalBars);
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_NEAR(vertical[0].first.x, 2.0, 1e-9);
    EXPECT_NEAR(FindBridge(roof, 1002)->m_dLength, std::sqrt(18.0), 1e-9);
}

// Edge entries are rebuilt for 0 to vertices - 1 in order, keeping existing ones and adding the
// missing ones. Bar entries 1001 and 1002 follow them in their old order, and only the first of
// each survives. Any other number is dropped, such as 7, -1, 1003, or 3 once the outline has only
// three vertices.
TEST(HeatBridgePass, ListKeepsEdgesInOrderAndTheFirstBarBridges) {
    struct Case {
        const char* what;
        int vertices;
        std::vector<std::int32_t> before;
        std::vector<std::int32_t> after;
    };
    const std::vector<Case> cases = {
        {"edges missing in between", 4, {0, 2, 1002}, {0, 1, 2, 3, 1002}},
        {"two vertical-bar entries", 4, {0, 1, 2, 3, 1002, 1001, 1002}, {0, 1, 2, 3, 1002, 1001}},
        {"bars before the edges", 3, {1001, 0}, {0, 1, 2, 1001}},
        {"stray numbers behind the edges", 3, {0, 1, 2, 7, -1, 1003, 1001, 1001}, {0, 1, 2, 1001}},
        {"the outline lost its last vertex", 3, {0, 1, 2, 3, 1002}, {0, 1, 2, 1002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBuildingElement wall;
        MakeWall(wall, 3.0, 2.4);
        if (c.vertices == 3)
            wall.m_polygon.RemovePoint(3);
        // Every old entry carries its position as master number, to see which ones survive.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            wall.m_heatBridges.push_back(Bridge(c.before[i], 2, 1, static_cast<int>(i) + 1));
        ASSERT_TRUE(RunPass(wall));
        EXPECT_EQ(Edges(wall), c.after);
        // An entry that stays keeps its master; the new ones have none.
        for (const auto& bridge : wall.m_heatBridges) {
            // Master 0 marks an entry made by the pass; every kept entry still carries its old
            // position.
            if (bridge->m_nMasterNo == 0) {
                EXPECT_LT(bridge->m_nEdge, 1000);
                EXPECT_EQ(bridge->m_nBars, 1);
            } else {
                EXPECT_EQ(c.before[bridge->m_nMasterNo - 1], bridge->m_nEdge);
            }
        }
    }
    // The first of two vertical-bar entries is the one kept.
    CBuildingElement wall;
    MakeWall(wall, 3.0, 2.4);
    wall.m_heatBridges.push_back(Bridge(1002, 1, 1, 11));
    wall.m_heatBridges.push_back(Bridge(1002, 1, 1, 22));
    ASSERT_TRUE(RunPass(wall));
    EXPECT_EQ(FindBridge(wall, 1002)->m_nMasterNo, 11);
}

TEST(HeatBridgePass, KindsWithoutBridgesAndSplitChildrenLoseThem) {
    struct Row {
        std::int32_t kind;
        std::int32_t splitState;
        bool keeps;
    };
    // Only kinds 100, 201 and 202 keep bridges, and not with split state 2. For every other row
    // the pass returns false and clears the bridge list and the bar lines. Otherwise four edges
    // plus 1001 make five entries.
    const Row rows[] = {
        {100, 0, true},  {201, 0, true},   {202, 0, true},  {100, 1, true},
        {300, 0, false}, {100, 2, false},  {201, 2, false}, {202, 2, false},
        {400, 0, false}, {1000, 0, false}, {601, 0, false}, {0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.kind << "/" << row.splitState);
        CBuildingElement element;
        MakeWall(element, 3.0, 2.4);
        element.m_nKind = row.kind;
        element.m_nSplitState = row.splitState;
        element.m_heatBridges.push_back(Bridge(0, 1, 1, 4));
        element.m_heatBridges.push_back(Bridge(1001, 2, 1, 5));
        element.m_horizontalBars.AddPoint(0, 0, 0);
        element.m_horizontalBars.AddPoint(1, 0, 0);
        EXPECT_EQ(element.KeepsHeatBridges(), row.keeps);
        EXPECT_EQ(RunPass(element), row.keeps);
        EXPECT_EQ(element.m_heatBridges.size(), row.keeps ? 5u : 0u);
        if (!row.keeps) {
            EXPECT_EQ(element.m_horizontalBars.GetCount(), 0);
        }
    }
}

// A bar count of INT_MAX is cut to kMaxBars, and the time limit catches any loop over the raw
// count. Each bar is 3 long, so the length is 3 × kMaxBars. A count of -5 lays no bars.
TEST(HeatBridgePass, BarCountsFromDamagedFilesAreBounded) {
    CBuildingElement wall;
    MakeWall(wall, 3.0, 2.4);
    wall.m_heatBridges.push_back(Bridge(1001, std::numeric_limits<std::int32_t>::max()));
    wall.m_heatBridges.push_back(Bridge(1002, -5));
    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunPass(wall));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    const CHeatBridge& horizontal = *FindBridge(wall, 1001);
    EXPECT_EQ(horizontal.m_nBars, CBuildingElement::kMaxBars);
    EXPECT_EQ(Lines(wall.m_horizontalBars).size(),
              static_cast<std::size_t>(CBuildingElement::kMaxBars));
    EXPECT_NEAR(horizontal.m_dLength, 3.0 * CBuildingElement::kMaxBars, 1e-6);
    // No bars, no length.
    EXPECT_EQ(wall.m_verticalBars.GetCount(), 0);
    EXPECT_EQ(FindBridge(wall, 1002)->m_dLength, 0.0);
}

TEST(HeatBridgePass, LineSetLengthSumsThePairs) {
    C3DPolygon set;
    set.AddPoint(0, 0, 0);
    set.AddPoint(3, 4, 0);
    set.AddPoint(1, 1, 1);
    set.AddPoint(1, 1, 3);
    set.AddPoint(9, 9, 9);  // a point without its partner adds nothing
    // (0,0,0) to (3,4,0) is 5 and (1,1,1) to (1,1,3) is 2, so 7; the unpaired last point adds
    // nothing, and an empty set gives 0.
    EXPECT_DOUBLE_EQ(CBuildingElement::LineSetLength(set), 7.0);
    EXPECT_EQ(CBuildingElement::LineSetLength(C3DPolygon()), 0.0);
}

}  // namespace
