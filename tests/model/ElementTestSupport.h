// Building elements for the model tests: outlines, a fully filled element, the record bytes of
// any schema written out field by field, and comparison of the stored fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/ArchiveTestSupport.h"
#include "model/BuildingElement.h"

// Plain coordinate triple for the lists taken by SetOutline; members default to 0, so {x, y}
// leaves z at 0.
struct ElementPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline void SetOutline(CBuildingElement& element, std::initializer_list<ElementPoint> points) {
    // Reset first, so rebuilding an element replaces its outline instead of appending; points go
    // in list order, which fixes the outline's direction.
    element.m_polygon.Reset();
    for (const ElementPoint& p : points)
        element.m_polygon.AddPoint(p.x, p.y, p.z);
}

// A wall standing on the x axis from the origin, `width` long and `height` high.
inline void MakeWall(CBuildingElement& wall, double width, double height) {
    wall.InitKind(ELEMENT_KIND_WALL);
    wall.m_nId = 1;
    // Bottom edge from the origin, then back along the top, the same corner order as MakeUpright.
    SetOutline(wall, {{0, 0, 0}, {width, 0, 0}, {width, 0, height}, {0, 0, height}});
}

inline std::unique_ptr<CHeatBridge> Bridge(std::int32_t edge, std::int32_t bars = 1,
                                           std::int32_t structure = 0, std::int32_t master = 0) {
    // Returned as std::unique_ptr, so ownership moves into m_heatBridges on push_back; length
    // factor and length keep their defaults unless the caller sets them, as FillEveryField does
    // for its second bridge.
    auto bridge = std::make_unique<CHeatBridge>();
    bridge->m_nEdge = edge;
    bridge->m_nBars = bars;
    bridge->m_nStructure = structure;
    bridge->m_nMasterNo = master;
    return bridge;
}

// An element with a distinct value in every stored field.
inline void FillEveryField(CBuildingElement& e) {
    // Every field gets a value unlike its neighbours and unlike a fresh element's, so a reader or
    // writer that drops, swaps or misplaces a field shows up in ExpectSameStoredFields.
    e.InitKind(ELEMENT_KIND_WINDOW);
    e.m_nLevel = 2;
    e.m_nId = 37;
    e.m_nSubKind = 5;
    e.m_strName = "窓#0037";
    e.m_textPoint = C3DPoint(1.5, -2.25, 3.0, 9, "ラベル");
    e.m_nSimFlags = 3;
    e.m_nReserved1 = -77;
    e.m_dFacingAngle = 1.25;
    // Stepped byte patterns, so a block read one byte off changes the compared contents.
    for (std::size_t i = 0; i < e.m_reserved2.size(); ++i)
        e.m_reserved2[i] = static_cast<std::uint8_t>(0xA0 + i);
    for (std::size_t i = 0; i < e.m_reserved3.size(); ++i)
        e.m_reserved3[i] = static_cast<std::uint8_t>(0x10 + i);
    e.m_nDependKind = 100;
    e.m_nDependId = 4;
    e.m_nSpaceId1 = 6;
    e.m_nSpaceId2 = 8;
    e.m_nSplitState = 2;
    e.m_nSplitParentId = 11;
    e.m_reserved4 = {0xDE, 0xAD, 0xBE, 0xEF};
    // Bytes that are no CP932 text at all: a reserved string is kept as it came.
    e.m_strReserved = std::string("\x81\xFF\x00z", 4);
    for (std::size_t i = 0; i < e.m_reserved5.size(); ++i)
        e.m_reserved5[i] = static_cast<std::uint8_t>(0xFF - i);
    e.m_dCanopyY1 = 0.45;
    e.m_dCanopyZ = 2.1;
    e.m_reserved6 = {1, 2, 3, 4};
    e.m_dVolume = 52.5;
    e.m_bFloorArea = 1;
    e.m_nEditState = 1;
    e.m_polygon.Reset();
    // The first vertex carries a tag and a label and the others take defaults, so both kinds of
    // vertex pass through the record.
    e.m_polygon.AddPoint(0.0, 0.0, 1.0, 5, "a");
    e.m_polygon.AddPoint(1.2, 0.0, 1.0);
    e.m_polygon.AddPoint(1.2, 0.0, 2.2);
    e.m_polygon.m_nTag = 3;
    e.m_polygon.m_strLabel = "outline";
    e.m_polygon.m_hatchStep = C3DVector(0.0, 0.0, 0.25);
    e.m_thermal.m_nPart = 400;
    e.m_thermal.m_strPart = "窓";
    e.m_thermal.m_nSpecNo = 3;
    e.m_thermal.m_dU = 2.33;
    e.m_thermal.m_dEta = 0.51;
    e.m_thermal.m_strText1 = "Low-E";
    e.m_thermal.m_strText2 = "";
    e.m_bHasThermalSpec = 1;
    // Cleared before pushing, so a reused element ends with exactly these two bridges; the second
    // one's class is then written as a back-reference.
    e.m_heatBridges.clear();
    e.m_heatBridges.push_back(Bridge(0, 1, 1, 12));
    e.m_heatBridges.push_back(Bridge(1001, 3, 2, 4));
    e.m_heatBridges.back()->m_dLengthFactor = 0.5;
    e.m_heatBridges.back()->m_dLength = 3.6;
}

inline void ExpectSameStoredFields(const CBuildingElement& a, const CBuildingElement& b) {
    // Exact equality throughout, doubles included: a round trip must give back the same values,
    // not near ones.
    EXPECT_EQ(a.m_nLevel, b.m_nLevel);
    EXPECT_EQ(a.m_nKind, b.m_nKind);
    EXPECT_EQ(a.m_nId, b.m_nId);
    EXPECT_EQ(a.m_nSubKind, b.m_nSubKind);
    EXPECT_EQ(a.m_strName, b.m_strName);
    EXPECT_EQ(a.m_textPoint.x, b.m_textPoint.x);
    EXPECT_EQ(a.m_textPoint.y, b.m_textPoint.y);
    EXPECT_EQ(a.m_textPoint.z, b.m_textPoint.z);
    EXPECT_EQ(a.m_textPoint.m_nTag, b.m_textPoint.m_nTag);
    EXPECT_EQ(a.m_textPoint.m_strLabel, b.m_textPoint.m_strLabel);
    EXPECT_EQ(a.m_nSimFlags, b.m_nSimFlags);
    EXPECT_EQ(a.m_nReserved1, b.m_nReserved1);
    EXPECT_EQ(a.m_dFacingAngle, b.m_dFacingAngle);
    EXPECT_EQ(a.m_reserved2, b.m_reserved2);
    EXPECT_EQ(a.m_reserved3, b.m_reserved3);
    EXPECT_EQ(a.m_nDependKind, b.m_nDependKind);
    EXPECT_EQ(a.m_nDependId, b.m_nDependId);
    EXPECT_EQ(a.m_nSpaceId1, b.m_nSpaceId1);
    EXPECT_EQ(a.m_nSpaceId2, b.m_nSpaceId2);
    EXPECT_EQ(a.m_nSplitState, b.m_nSplitState);
    EXPECT_EQ(a.m_nSplitParentId, b.m_nSplitParentId);
    EXPECT_EQ(a.m_reserved4, b.m_reserved4);
    EXPECT_EQ(a.m_strReserved, b.m_strReserved);
    EXPECT_EQ(a.m_reserved5, b.m_reserved5);
    EXPECT_EQ(a.m_dCanopyY1, b.m_dCanopyY1);
    EXPECT_EQ(a.m_dCanopyZ, b.m_dCanopyZ);
    EXPECT_EQ(a.m_reserved6, b.m_reserved6);
    EXPECT_EQ(a.m_dVolume, b.m_dVolume);
    EXPECT_EQ(a.m_bFloorArea, b.m_bFloorArea);
    EXPECT_EQ(a.m_nEditState, b.m_nEditState);
    // A fatal assertion returns from this helper before the loop could index past the shorter
    // outline.
    ASSERT_EQ(a.m_polygon.GetCount(), b.m_polygon.GetCount());
    for (int i = 0; i < a.m_polygon.GetCount(); ++i) {
        const C3DPoint& p = *a.m_polygon.GetPoint(i);
        const C3DPoint& q = *b.m_polygon.GetPoint(i);
        // One expectation per vertex, labelled with its index, keeps failure output to one line
        // per differing point.
        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z && p.m_nTag == q.m_nTag &&
                    p.m_strLabel == q.m_strLabel)
            << "vertex " << i;
    }
    EXPECT_EQ(a.m_polygon.m_nTag, b.m_polygon.m_nTag);
    EXPECT_EQ(a.m_polygon.m_strLabel, b.m_polygon.m_strLabel);
    EXPECT_EQ(a.m_polygon.m_hatchStep, b.m_polygon.m_hatchStep);
    EXPECT_EQ(a.m_thermal.m_nPart, b.m_thermal.m_nPart);
    EXPECT_EQ(a.m_thermal.m_strPart, b.m_thermal.m_strPart);
    EXPECT_EQ(a.m_thermal.m_nSpecNo, b.m_thermal.m_nSpecNo);
    EXPECT_EQ(a.m_thermal.m_dU, b.m_thermal.m_dU);
    EXPECT_EQ(a.m_thermal.m_dEta, b.m_thermal.m_dEta);
    EXPECT_EQ(a.m_thermal.m_strText1, b.m_thermal.m_strText1);
    EXPECT_EQ(a.m_thermal.m_strText2, b.m_thermal.m_strText2);
    EXPECT_EQ(a.m_bHasThermalSpec, b.m_bHasThermalSpec);
    // Same guard for the bridge list before indexing both sides.
    ASSERT_EQ(a.m_heatBridges.size(), b.m_heatBridges.size());
    for (std::size_t i = 0; i < a.m_heatBridges.size(); ++i) {
        const CHeatBridge& p = *a.m_heatBridges[i];
        const CHeatBridge& q = *b.m_heatBridges[i];
        EXPECT_TRUE(p.m_nEdge == q.m_nEdge && p.m_nBars == q.m_nBars &&
                    p.m_nStructure == q.m_nStructure && p.m_nMasterNo == q.m_nMasterNo &&
                    p.m_dLengthFactor == q.m_dLengthFactor && p.m_dLength == q.m_dLength)
            << "bridge " << i;
    }
}

// Record bytes written out by hand from the field table, for any schema 1 to 7: the oracle the
// element's reader and writer are held against. Objects go through the archive's object
// mechanism; in a fresh archive the first class record takes index 1, inside a larger record
// the next index the archive would give (`firstIndex`).
class ElementRecordWriter {
public:
    // Fields follow the record's order, each gated by the schema that added it: schema 1 holds
    // kind, ID, name, text point, flags, depend, space and split IDs, edit state and polygon; 2
    // adds the reserved blocks, facing and volume; 3 the floor-area flag; 4 the thermal record; 5
    // level and sub kind; 6 the canopy values and thermal flag; 7 the heat bridges.
    std::string Write(const CBuildingElement& e, std::uint32_t schema,
                      std::uint32_t firstIndex = 1) {
        // Both counters are reset per call, so one writer can produce several records, each
        // starting from firstIndex.
        m_nextIndex = firstIndex;
        m_pointClass = 0;
        std::string b = ArStr("CBuildingElement") + ArU32(schema);
        if (schema >= 5)
            b += ArI32(e.m_nLevel);
        b += ArI32(e.m_nKind) + ArI32(e.m_nId);
        if (schema >= 5)
            b += ArI32(e.m_nSubKind);
        b += ArStr(e.m_strName) + PointRecord(e.m_textPoint) + ArI32(e.m_nSimFlags);
        if (schema >= 2) {
            b += ArI32(e.m_nReserved1) + ArF64(e.m_dFacingAngle) + Block(e.m_reserved2) +
                 Block(e.m_reserved3);
        }
        b += ArI32(e.m_nDependKind) + ArI32(e.m_nDependId) + ArI32(e.m_nSpaceId1) +
             ArI32(e.m_nSpaceId2) + ArI32(e.m_nSplitState) + ArI32(e.m_nSplitParentId);
        if (schema >= 2) {
            // The reserved string goes as one length byte followed by its raw bytes, not through
            // ArStr.
            b += Block(e.m_reserved4) + static_cast<char>(e.m_strReserved.size()) +
                 e.m_strReserved + Block(e.m_reserved5);
        }
        if (schema >= 6)
            b += ArF64(e.m_dCanopyY1) + ArF64(e.m_dCanopyZ);
        if (schema >= 2)
            b += Block(e.m_reserved6) + ArF64(e.m_dVolume);
        if (schema >= 3)
            b += ArI32(e.m_bFloorArea);
        b += ArI32(e.m_nEditState) + PolygonRecord(e.m_polygon);
        if (schema >= 4)
            b += ThermalRecord(e.m_thermal);
        if (schema >= 6)
            b += ArI32(e.m_bHasThermalSpec);
        if (schema >= 7) {
            b += ArU16(static_cast<std::uint16_t>(e.m_heatBridges.size()));
            // Local because the bridge class is met once per record; the point class lives in
            // m_pointClass instead.
            std::uint32_t bridgeClass = 0;
            for (const auto& bridge : e.m_heatBridges) {
                // The first bridge writes the full class tag and takes an index for the class;
                // later bridges refer to it as 0x8000 | index, and every bridge object takes an
                // index too. For FillEveryField at schema 7 from index 1: point class 1, its three
                // points 2 to 4, bridge class 5, bridges 6 and 7, the second tagged 0x8005.
                if (bridgeClass == 0) {
                    b += NewClass("CHeatBridge", 1);
                    bridgeClass = m_nextIndex++;
                } else {
                    b += ArU16(static_cast<std::uint16_t>(0x8000 | bridgeClass));
                }
                ++m_nextIndex;
                b += ArStr("CHeatBridge") + ArU32(1) + ArI32(bridge->m_nEdge) +
                     ArI32(bridge->m_nBars) + ArI32(bridge->m_nStructure) +
                     ArI32(bridge->m_nMasterNo) + ArF64(bridge->m_dLengthFactor) +
                     ArF64(bridge->m_dLength);
            }
        }
        return b;
    }

    static std::string NewClass(const std::string& name, std::uint16_t schema) {
        // New-class tag 0xFFFF, then schema, name length and name, the first three as 16-bit
        // values.
        return ArU16(0xFFFF) + ArU16(schema) + ArU16(static_cast<std::uint16_t>(name.size())) +
               name;
    }
    static std::string PointRecord(const C3DPoint& p) {
        // Written inline with its own name and schema 2: directly for the text point, and after a
        // class tag for polygon vertices.
        return ArStr("C3DPoint") + ArU32(2) + ArF64(p.x) + ArF64(p.y) + ArF64(p.z) +
               ArI32(p.m_nTag) + ArStr(p.m_strLabel);
    }
    static std::string ThermalRecord(const CThermalTrans& t) {
        // Inline record with schema 1, in the same field order that FillEveryField fills.
        return ArStr("CThermalTrans") + ArU32(1) + ArI32(t.m_nPart) + ArStr(t.m_strPart) +
               ArI32(t.m_nSpecNo) + ArF64(t.m_dU) + ArF64(t.m_dEta) + ArStr(t.m_strText1) +
               ArStr(t.m_strText2);
    }
    template <std::size_t N>
    static std::string Block(const std::array<std::uint8_t, N>& block) {
        // Raw bytes in array order with no length prefix, so the reader must know N from the
        // schema.
        return std::string(block.begin(), block.end());
    }

private:
    // Polygon and embedded polyline headers, a 16-bit vertex count, vertices through the object
    // mechanism, then tag, label and an inline hatch-step vector; it advances m_nextIndex and
    // m_pointClass, which Write has reset.
    std::string PolygonRecord(const C3DPolygon& polygon) {
        std::string b = ArStr("C3DPolygon") + ArU32(1) + ArStr("C3DPolyline") + ArU32(2) +
                        ArU16(static_cast<std::uint16_t>(polygon.GetCount()));
        for (int i = 0; i < polygon.GetCount(); ++i) {
            if (m_pointClass == 0) {
                b += NewClass("C3DPoint", 2);
                m_pointClass = m_nextIndex++;
            } else {
                b += ArU16(static_cast<std::uint16_t>(0x8000 | m_pointClass));
            }
            ++m_nextIndex;
            b += PointRecord(*polygon.GetPoint(i));
        }
        const C3DVector& step = polygon.m_hatchStep;
        return b + ArI32(polygon.m_nTag) + ArStr(polygon.m_strLabel) + ArStr("C3DVector") +
               ArU32(1) + ArF64(step.x) + ArF64(step.y) + ArF64(step.z);
    }

    // Next object index the archive would give; advanced for each class and each object written
    // through the mechanism.
    std::uint32_t m_nextIndex = 1;
    // Index taken by the C3DPoint class at the first vertex; 0 means it has not been written yet
    // in this record.
    std::uint32_t m_pointClass = 0;
};
