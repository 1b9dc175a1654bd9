// Archive records of the geometry values: exact bytes, older schemas, damaged records.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "framework/Archive.h"
#include "framework/ArchiveTestSupport.h"
#include "framework/RealPoint.h"
#include "geometry/3DLineEx.h"
#include "geometry/3DPoint.h"

namespace {

// Builds a schema 2 point record: class name, schema, x, y, z, then the tag and the label.
std::string PointRecord2(double x, double y, double z, std::int32_t tag, std::string_view label) {
    return ArRawStr("C3DPoint") + ArU32(2) + ArF64(x) + ArF64(y) + ArF64(z) + ArU32(tag) +
           ArRawStr(label);
}

// Builds a schema 1 point record, which differs from schema 2: the tag comes before the
// coordinates, and there is no label.
std::string PointRecord1(std::int32_t tag, double x, double y, double z) {
    return ArRawStr("C3DPoint") + ArU32(1) + ArU32(tag) + ArF64(x) + ArF64(y) + ArF64(z);
}

// Records are compared as hex so that a mismatch shows the differing bytes. The plain values write
// their class name, schema 1 and their coordinates as doubles.
TEST(GeometryArchive, ValueRecordsAreByteExact) {
    CRealPoint point(1.5, -2);
    EXPECT_EQ(Hex(StoreRecord(point)),
              Hex(ArRawStr("CRealPoint") + ArU32(1) + ArF64(1.5) + ArF64(-2)));
    CRealSize size(0.455, 3);
    EXPECT_EQ(Hex(StoreRecord(size)),
              Hex(ArRawStr("CRealSize") + ArU32(1) + ArF64(0.455) + ArF64(3)));
    C3DVector vector(1, -2, 0.25);
    EXPECT_EQ(Hex(StoreRecord(vector)),
              Hex(ArRawStr("C3DVector") + ArU32(1) + ArF64(1) + ArF64(-2) + ArF64(0.25)));
    C3DPoint labelled(1, 2, 3, -7, "柱");
    EXPECT_EQ(Hex(StoreRecord(labelled)), Hex(PointRecord2(1, 2, 3, -7, "\x92\x8c")));  // CP932
    // A line nests full point records, each with its own class name and schema, before its own tag
    // and label. The start point's default tag 0 and empty label are still written out.
    C3DLine line(C3DPoint(0, 0, 0), C3DPoint(4, 0, 1, 2, "e"), 9, "L");
    EXPECT_EQ(Hex(StoreRecord(line)),
              Hex(ArRawStr("C3DLine") + ArU32(2) + PointRecord2(0, 0, 0, 0, "") +
                  PointRecord2(4, 0, 1, 2, "e") + ArU32(9) + ArRawStr("L")));
}

TEST(GeometryArchive, ValueRecordsRoundTrip) {
    CRealPoint point;
    LoadRecord(point, ArRawStr("CRealPoint") + ArU32(1) + ArF64(3) + ArF64(4));
    EXPECT_EQ(point, CRealPoint(3, 4));
    CRealSize size;
    LoadRecord(size, ArRawStr("CRealSize") + ArU32(1) + ArF64(5) + ArF64(6));
    EXPECT_EQ(size, CRealSize(5, 6));
    C3DVector vector;
    LoadRecord(vector, ArRawStr("C3DVector") + ArU32(1) + ArF64(7) + ArF64(8) + ArF64(9));
    EXPECT_EQ(vector, C3DVector(7, 8, 9));

    // Set takes the shaft, pen, draw mode, arrow flags, arrow length, arrow angle and line width
    // in that order, as the checks below read them back.
    C3DLineEx original;
    CPenEx pen;
    pen.m_logPen = LOGPEN{PS_DASH, CPoint(2, 0), PALETTERGB(1, 2, 3)};
    C3DLine shaft(C3DPoint(1, 2, 3, 4, "s"), C3DPoint(5, 6, 7), 8, "guide");
    original.Set(&shaft, pen, R2_NOTXORPEN, 7, 0.5, 0.3, 0.02);
    C3DLineEx copy;
    LoadRecord(copy, StoreRecord(original));
    EXPECT_EQ(copy.m_start.m_strLabel, "s");
    EXPECT_EQ(copy.m_start.m_nTag, 4);
    EXPECT_EQ(copy.m_end.z, 7);
    EXPECT_EQ(copy.m_nTag, 8);
    EXPECT_EQ(copy.m_strLabel, "guide");
    EXPECT_EQ(copy.m_pen.m_logPen, pen.m_logPen);
    EXPECT_EQ(copy.m_nDrawMode, R2_NOTXORPEN);
    EXPECT_EQ(copy.m_nArrowFlags, 7);
    EXPECT_EQ(copy.m_dArrowLength, 0.5);
    EXPECT_EQ(copy.m_dArrowAngle, 0.3);
    EXPECT_EQ(copy.m_dLineWidth, 0.02);
}

// A default line's record holds the C3DLine record, then the CPenEx record, then the extended
// fields, all at their defaults.
TEST(GeometryArchive, LineExRecordWrapsTheLineAndPenRecords) {
    C3DLineEx line;
    std::string bytes = StoreRecord(line);
    std::string expected = ArRawStr("C3DLineEx") + ArU32(1) + ArRawStr("C3DLine") + ArU32(2) +
                           PointRecord2(0, 0, 0, 0, "") + PointRecord2(0, 0, 0, 0, "") + ArU32(0) +
                           ArRawStr("") + ArRawStr("CPenEx") + ArU32(1) + ArU32(0) + ArU32(1) +
                           ArU32(0) + ArU32(0x02000000) + ArU32(13) + ArU32(0) + ArF64(0) +
                           ArF64(0) + ArF64(0);
    EXPECT_EQ(Hex(bytes), Hex(expected));
}

// The point starts with a label, so the check proves that loading schema 1 clears the label
// instead of leaving it.
TEST(GeometryArchive, OlderSchemasReadTheTagFirstAndLeaveTheLabelEmpty) {
    C3DPoint point(9, 9, 9, 1, "old label");
    LoadRecord(point, PointRecord1(42, 1, 2, 3));
    EXPECT_EQ(point.m_nTag, 42);
    EXPECT_EQ(point.x, 1);
    EXPECT_EQ(point.y, 2);
    EXPECT_EQ(point.z, 3);
    EXPECT_TRUE(point.m_strLabel.empty());

    C3DLine line(C3DPoint(), C3DPoint(), 0, "old label");
    // A schema 1 line reads its tag first. Its points carry their own schemas, so a schema 1 start
    // and a schema 2 end can mix in one line. The end (3,4,0) measured from the origin gives
    // length 5.
    LoadRecord(line, ArRawStr("C3DLine") + ArU32(1) + ArU32(5) + PointRecord1(1, 0, 0, 0) +
                         PointRecord2(3, 4, 0, 2, "b"));
    EXPECT_EQ(line.m_nTag, 5);
    EXPECT_TRUE(line.m_strLabel.empty());
    EXPECT_EQ(line.m_start.m_nTag, 1);
    EXPECT_EQ(line.m_end.m_strLabel, "b");
    EXPECT_EQ(line.Length(), 5);
}

struct DamageCase {
    const char* name;
    std::string bytes;
    int cause;
};

TEST(GeometryArchive, DamagedRecordsRaiseArchiveErrors) {
    using Loader = std::function<void(const std::string&)>;
    // loader turns a prototype into a function that builds a fresh value of the same type on every
    // call and loads it from the given bytes. Each damaged case therefore starts from a new
    // object.
    auto loader = [](auto prototype) -> Loader {
        return [](const std::string& bytes) {
            decltype(prototype) value;
            CArchive ar(CArchive::load, bytes);
            value.Serialize(ar);
        };
    };
    struct Kind {
        const char* name;
        Loader load;
        std::string good;
        std::uint32_t unknownSchema;
    };
    // For each class, unknownSchema is the schema number just above the one that class writes.
    const Kind kinds[] = {
        {"CRealPoint", loader(CRealPoint()),
         ArRawStr("CRealPoint") + ArU32(1) + ArF64(1) + ArF64(2), 2},
        {"CRealSize", loader(CRealSize()), ArRawStr("CRealSize") + ArU32(1) + ArF64(1) + ArF64(2),
         2},
        {"C3DVector", loader(C3DVector()),
         ArRawStr("C3DVector") + ArU32(1) + ArF64(1) + ArF64(2) + ArF64(3), 2},
        {"C3DPoint", loader(C3DPoint()), PointRecord2(1, 2, 3, 4, "x"), 3},
        {"C3DLine", loader(C3DLine()),
         ArRawStr("C3DLine") + ArU32(2) + PointRecord2(1, 2, 3, 4, "") +
             PointRecord2(1, 2, 3, 4, "") + ArU32(0) + ArRawStr(""),
         3},
        {"C3DLineEx", loader(C3DLineEx()), StoreRecord(*std::make_unique<C3DLineEx>()), 2},
    };
    for (const Kind& kind : kinds) {
        std::string name = kind.name;
        // Strips the class name, counted as one length byte plus its characters, and the four-byte
        // schema. The remaining fields can then be joined to another header.
        std::string body = kind.good.substr(1 + name.size() + 4);
        kind.load(kind.good);  // the good record loads
        // A foreign class name must give badClass, while schema 0 and the schema above the newest
        // must give badSchema.
        ExpectArchiveError([&] { kind.load(ArRawStr("C3DThing") + ArU32(1) + body); },
                           CArchiveException::badClass);
        ExpectArchiveError([&] { kind.load(ArRawStr(name) + ArU32(0) + body); },
                           CArchiveException::badSchema);
        ExpectArchiveError([&] { kind.load(ArRawStr(name) + ArU32(kind.unknownSchema) + body); },
                           CArchiveException::badSchema);
        // Cutting the record to nothing, to three bytes or to one byte short must each run out of
        // data.
        for (std::size_t cut : {std::size_t{0}, std::size_t{3}, kind.good.size() - 1}) {
            ExpectArchiveError([&] { kind.load(kind.good.substr(0, cut)); },
                               CArchiveException::endOfFile);
        }
    }
    // A damaged point inside a line is the line's error too.
    std::string line = ArRawStr("C3DLine") + ArU32(2) + PointRecord2(1, 2, 3, 4, "") +
                       ArRawStr("C3DPoinx") + ArU32(2);
    ExpectArchiveError([&] { loader(C3DLine())(line); }, CArchiveException::badClass);
}

// WriteObject puts a class record before each object's fields, and reading back by pointer
// rebuilds the stored class.
TEST(GeometryArchive, PointsAndLinesThroughTheObjectMechanism) {
    std::string bytes;
    {
        CArchive ar(CArchive::store, bytes);
        C3DPoint point(1, 2, 3, 4, "p");
        C3DLineEx line;
        line.m_nArrowFlags = 3;
        ar.WriteObject(&point);
        ar.WriteObject(&line);
    }
    // A new class record: the new-class tag, the schema, the name.
    EXPECT_EQ(Hex(bytes.substr(0, 14)), Hex(Bytes({0xFF, 0xFF, 2, 0, 8, 0}) + "C3DPoint"));

    CArchive ar(CArchive::load, bytes);
    std::unique_ptr<C3DPoint> point = ar.ReadOwned<C3DPoint>();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->m_strLabel, "p");
    EXPECT_EQ(point->z, 3);
    // Asking for a C3DLine returns the stored C3DLineEx with its arrow flags intact.
    std::unique_ptr<C3DLine> line = ar.ReadOwned<C3DLine>();
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->IsKindOf(C3DLineEx::GetThisClass()));
    EXPECT_EQ(static_cast<C3DLineEx&>(*line).m_nArrowFlags, 3);
    // The two objects together consume every byte written.
    EXPECT_TRUE(ar.AtEnd());
}

}  // namespace
