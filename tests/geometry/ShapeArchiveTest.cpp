// Archive records of polylines, polygons, circles and text labels: exact bytes, older schemas,
// damaged records, and archives large enough for the big object tags.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ShapeTestSupport.h"
#include "framework/Archive.h"
#include "framework/ArchiveTestSupport.h"
#include "geometry/2DCircle.h"
#include "geometry/2DText.h"
#include "geometry/3DPolygonEx.h"

namespace {

// A point record: the class name, schema 2, the three coordinates as 64-bit floats, then the tag
// and the label.
std::string PointRecord(double x, double y, double z, std::int32_t tag = 0,
                        std::string_view label = {}) {
    return ArRawStr("C3DPoint") + ArU32(2) + ArF64(x) + ArF64(y) + ArF64(z) + ArU32(tag) +
           ArRawStr(label);
}

// The first point object of an archive brings the class record, later ones refer to it.
std::string FirstPointObject() {
    // 0xFFFF marks a new class, followed by its schema 2, the name length 8 and the eight name
    // bytes.
    return ArU16(0xFFFF) + ArU16(2) + ArU16(8) + "C3DPoint";
}
std::string NextPointObject() {
    // The 0x8000 bit marks a class reference and 1 is the index of the point class written by
    // FirstPointObject, so each later point skips the name.
    return ArU16(0x8001);
}

// The polyline (1,2,3) tag 4 "a", (5,6,7): schema 2 with tag 9, label "L".
std::string PolylineRecord2() {
    // The count 2 is a 16-bit value; the first point carries the class record, the second refers
    // back to it, and in schema 2 the polyline's own tag and label follow its points.
    return ArRawStr("C3DPolyline") + ArU32(2) + ArU16(2) + FirstPointObject() +
           PointRecord(1, 2, 3, 4, "a") + NextPointObject() + PointRecord(5, 6, 7) + ArU32(9) +
           ArRawStr("L");
}

C3DPolyline SamplePolyline() {
    C3DPolyline line;
    line.AddPoint(1, 2, 3, 4, "a");
    line.AddPoint(5, 6, 7);
    line.m_nTag = 9;
    line.m_strLabel = "L";
    return line;
}

TEST(ShapeArchive, PolylineRecords) {
    C3DPolyline line = SamplePolyline();
    // Stored bytes are compared as hex so that a mismatch shows exactly where the two differ.
    EXPECT_EQ(Hex(StoreRecord(line)), Hex(PolylineRecord2()));

    C3DPolyline loaded;
    // The point added here is replaced by the load, since the result equals the two-point sample.
    loaded.AddPoint(0, 0, 0);
    LoadRecord(loaded, PolylineRecord2());
    EXPECT_TRUE(loaded.IsEqual(line));
    EXPECT_EQ(loaded.GetPoint(0)->m_strLabel, "a");
    EXPECT_EQ(loaded.m_nTag, 9);
    EXPECT_EQ(loaded.m_strLabel, "L");

    // Schema 1: the tag before the points, no label.
    std::string old = ArRawStr("C3DPolyline") + ArU32(1) + ArU32(12) + ArU16(1) +
                      FirstPointObject() + PointRecord(1, 1, 1);
    // Schema 1 is still read: tag 12 comes before the count 1, and the label left from the
    // previous load is cleared.
    LoadRecord(loaded, old);
    EXPECT_EQ(loaded.m_nTag, 12);
    EXPECT_TRUE(loaded.m_strLabel.empty());
    ExpectVertices(loaded, {{1, 1, 1}}, "schema 1");

    C3DPolylineEx ex;
    // Only the base part is assigned, so the Ex fields below are set one by one.
    static_cast<C3DPolyline&>(ex) = line;
    ex.m_pen.m_logPen = LOGPEN{PS_DASH, CPoint(2, 0), PALETTERGB(1, 2, 3)};
    ex.m_nDrawMode = R2_XORPEN;
    ex.m_nArrowFlags = 5;
    ex.m_dArrowLength = 0.5;
    ex.m_dArrowAngle = 0.25;
    ex.m_dLineWidth = 0.125;
    // The Ex record wraps the whole base record after its own name and schema 1, then adds the
    // pen, the draw mode, the arrow flags and the three doubles in that order.
    EXPECT_EQ(Hex(StoreRecord(ex)),
              Hex(ArRawStr("C3DPolylineEx") + ArU32(1) + PolylineRecord2() + StoreRecord(ex.m_pen) +
                  ArU32(R2_XORPEN) + ArU32(5) + ArF64(0.5) + ArF64(0.25) + ArF64(0.125)));
    C3DPolylineEx exLoaded;
    // The 99 set here is overwritten by the load, showing that the flags come from the record.
    exLoaded.m_nArrowFlags = 99;
    LoadRecord(exLoaded, StoreRecord(ex));
    EXPECT_TRUE(exLoaded.IsEqual(ex));
    EXPECT_EQ(exLoaded.m_pen.m_logPen, ex.m_pen.m_logPen);
    EXPECT_EQ(exLoaded.m_nDrawMode, R2_XORPEN);
    EXPECT_EQ(exLoaded.m_nArrowFlags, 5);
    EXPECT_EQ(exLoaded.m_dLineWidth, 0.125);
}

TEST(ShapeArchive, PolygonRecords) {
    C3DPolygon polygon(SamplePolyline());
    polygon.m_hatchStep = C3DVector(0.5, 0, 0);
    std::string polygonRecord = ArRawStr("C3DPolygon") + ArU32(1) + PolylineRecord2() +
                                ArRawStr("C3DVector") + ArU32(1) + ArF64(0.5) + ArF64(0) + ArF64(0);
    EXPECT_EQ(Hex(StoreRecord(polygon)), Hex(polygonRecord));

    C3DPolygon loaded = UnitSquare();
    loaded.m_hatchStep = C3DVector(1, 1, 1);
    // Hatch lines are built before the load so that the check below shows the load drops them.
    ASSERT_TRUE(loaded.BuildHatch());
    LoadRecord(loaded, polygonRecord);
    EXPECT_TRUE(loaded.IsEqual(polygon));
    EXPECT_EQ(loaded.m_hatchStep, C3DVector(0.5, 0, 0));
    EXPECT_TRUE(loaded.m_hatchLines.empty());  // derived, not stored

    C3DPolygonEx ex;
    static_cast<C3DPolygon&>(ex) = polygon;
    ex.m_outlinePen.m_logPen = LOGPEN{PS_DOT, CPoint(1, 0), PALETTERGB(9, 9, 9)};
    ex.m_fillBrush.m_logBrush = LOGBRUSH{BS_HATCHED, PALETTERGB(1, 1, 1), HS_CROSS};
    ex.m_hatchPen.m_logPen = LOGPEN{PS_SOLID, CPoint(3, 0), PALETTERGB(2, 2, 2)};
    ex.m_nDrawMode = R2_NOTXORPEN;
    ex.m_nSpare = 77;
    // m_nSpare has no place in the expected bytes, which end with the draw mode.
    EXPECT_EQ(Hex(StoreRecord(ex)), Hex(ArRawStr("C3DPolygonEx") + ArU32(1) + polygonRecord +
                                        StoreRecord(ex.m_outlinePen) + StoreRecord(ex.m_fillBrush) +
                                        StoreRecord(ex.m_hatchPen) + ArU32(R2_NOTXORPEN)));
    C3DPolygonEx exLoaded;
    exLoaded.m_nSpare = 5;
    LoadRecord(exLoaded, StoreRecord(ex));
    EXPECT_TRUE(exLoaded.IsEqual(ex));
    EXPECT_EQ(exLoaded.m_fillBrush.m_logBrush, ex.m_fillBrush.m_logBrush);
    EXPECT_EQ(exLoaded.m_hatchPen.m_logPen, ex.m_hatchPen.m_logPen);
    EXPECT_EQ(exLoaded.m_nDrawMode, R2_NOTXORPEN);
    // The 5 set before the load became 0, so loading resets the field it does not read.
    EXPECT_EQ(exLoaded.m_nSpare, 0);  // not stored
}

TEST(ShapeArchive, CircleAndTextRecords) {
    C2DCircle circle;
    circle.m_centre = C3DPoint(1, 2, 0);
    circle.m_dRadius = 0.1;
    circle.m_nTag = 3;
    circle.m_strLabel = "端";
    std::string circleRecord = ArRawStr("C2DCircle") + ArU32(2) + PointRecord(1, 2, 0) +
                               ArF64(0.1) + ArU32(3) + ArRawStr("\x92\x5b");  // CP932
    EXPECT_EQ(Hex(StoreRecord(circle)), Hex(circleRecord));
    C2DCircle loaded;
    LoadRecord(loaded, circleRecord);
    EXPECT_EQ(loaded.m_strLabel, "端");
    EXPECT_EQ(loaded.m_dRadius, 0.1);

    // Schema 1: the tag first, no label.
    loaded.m_strLabel = "old";
    // In circle schema 1 the tag 8 comes first, then the centre and the radius 2, with no label,
    // so the "old" label is cleared.
    LoadRecord(loaded,
               ArRawStr("C2DCircle") + ArU32(1) + ArU32(8) + PointRecord(4, 5, 6) + ArF64(2));
    EXPECT_EQ(loaded.m_nTag, 8);
    EXPECT_EQ(loaded.m_centre.y, 5);
    EXPECT_EQ(loaded.m_dRadius, 2);
    EXPECT_TRUE(loaded.m_strLabel.empty());

    C2DCircleEx ex;
    static_cast<C2DCircle&>(ex) = circle;
    ex.m_pen.m_logPen.lopnColor = PALETTERGB(255, 0, 0);
    ex.m_brush.m_logBrush.lbColor = PALETTERGB(255, 255, 255);
    ex.m_nDrawMode = R2_MERGEPEN;
    ex.m_dLineWidth = 0.02;
    EXPECT_EQ(Hex(StoreRecord(ex)),
              Hex(ArRawStr("C2DCircleEx") + ArU32(1) + circleRecord + StoreRecord(ex.m_pen) +
                  StoreRecord(ex.m_brush) + ArU32(R2_MERGEPEN) + ArF64(0.02)));
    C2DCircleEx exLoaded;
    LoadRecord(exLoaded, StoreRecord(ex));
    EXPECT_EQ(exLoaded.m_strLabel, "端");
    EXPECT_EQ(exLoaded.m_pen.m_logPen, ex.m_pen.m_logPen);
    EXPECT_EQ(exLoaded.m_brush.m_logBrush, ex.m_brush.m_logBrush);
    EXPECT_EQ(exLoaded.m_dLineWidth, 0.02);

    C2DTextEx text;
    text.m_position = C3DPoint(3, 4, 5);
    text.m_strText = "居間";
    text.m_crTextColor = PALETTERGB(1, 2, 3);
    // TA_CENTER (6) and TA_BASELINE (24) combine to 30, the value in the record and read back
    // below.
    text.m_nAlignment = static_cast<std::int32_t>(TA_CENTER | TA_BASELINE);
    text.m_nReserved = -2;
    text.m_strReserved = std::string("\x81\xff", 2);  // bytes kept as they are, valid CP932 or not
    text.m_dwReserved = 0xDEADBEEF;
    // The text is stored as its multibyte bytes, m_nReserved -2 is written as the unsigned
    // 0xFFFFFFFE, and m_strReserved keeps its two raw bytes.
    std::string textRecord =
        ArRawStr("C2DTextEx") + ArU32(1) + PointRecord(3, 4, 5) + ArRawStr("\x8b\x8f\x8a\xd4") +
        StoreRecord(text.m_font) + ArU32(0x02030201) + ArU32(0x02FFFFFF) + ArU32(13) + ArU32(1) +
        ArU32(30) + ArU32(0xFFFFFFFE) + ArRawStr(std::string("\x81\xff", 2)) + ArU32(0xDEADBEEF);
    EXPECT_EQ(Hex(StoreRecord(text)), Hex(textRecord));
    C2DTextEx textLoaded;
    LoadRecord(textLoaded, textRecord);
    EXPECT_EQ(textLoaded.m_strText, "居間");
    EXPECT_EQ(textLoaded.m_nAlignment, 30);
    EXPECT_EQ(textLoaded.m_nReserved, -2);
    EXPECT_EQ(textLoaded.m_strReserved, std::string("\x81\xff", 2));
    EXPECT_EQ(textLoaded.m_dwReserved, 0xDEADBEEFu);
    EXPECT_EQ(textLoaded.m_font.m_logFont, text.m_font.m_logFont);
}

TEST(ShapeArchive, DamagedRecordsRaiseArchiveErrors) {
    using Loader = std::function<void(const std::string&)>;
    // Only the prototype's type is used: each call makes a fresh object of that type and loads the
    // given bytes into it.
    auto loader = [](auto prototype) -> Loader {
        return [](const std::string& bytes) {
            decltype(prototype) value;
            CArchive ar(CArchive::load, bytes);
            value.Serialize(ar);
        };
    };
    C3DPolygonEx polygonEx;
    static_cast<C3DPolygon&>(polygonEx) = UnitSquare();
    C2DCircleEx circleEx;
    C2DTextEx text;
    text.m_strText = "t";
    C3DPolylineEx polylineEx;
    static_cast<C3DPolyline&>(polylineEx) = SamplePolyline();
    struct Kind {
        const char* name;
        Loader load;
        std::string good;
        // One past the highest schema each class reads: 3 for classes with schemas 1 and 2, and 2
        // for those with schema 1 only.
        std::uint32_t unknownSchema;
    };
    const Kind kinds[] = {
        {"C3DPolyline", loader(C3DPolyline()), PolylineRecord2(), 3},
        {"C3DPolylineEx", loader(C3DPolylineEx()), StoreRecord(polylineEx), 2},
        {"C3DPolygon", loader(C3DPolygon()),
         StoreRecord(*std::make_unique<C3DPolygon>(UnitSquare())), 2},
        {"C3DPolygonEx", loader(C3DPolygonEx()), StoreRecord(polygonEx), 2},
        {"C2DCircle", loader(C2DCircle()), StoreRecord(*std::make_unique<C2DCircle>()), 3},
        {"C2DCircleEx", loader(C2DCircleEx()), StoreRecord(circleEx), 2},
        {"C2DTextEx", loader(C2DTextEx()), StoreRecord(text), 2},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::string name = kind.name;
        // The offset skips a one-byte prefix, the class name and the 4-byte schema, leaving the
        // body to put behind an altered header.
        std::string body = kind.good.substr(1 + name.size() + 4);
        // The intact record must load without error before the altered ones are tried.
        kind.load(kind.good);
        // The same body under a different class name is refused as a wrong class.
        ExpectArchiveError([&] { kind.load(ArRawStr("C3DThing") + ArU32(1) + body); },
                           CArchiveException::badClass);
        // Schema 0 is below every schema any class reads.
        ExpectArchiveError([&] { kind.load(ArRawStr(name) + ArU32(0) + body); },
                           CArchiveException::badSchema);
        ExpectArchiveError([&] { kind.load(ArRawStr(name) + ArU32(kind.unknownSchema) + body); },
                           CArchiveException::badSchema);
        // Cuts at nothing, at 5 bytes, at half and at one byte short each end the data in the
        // middle of a record.
        for (std::size_t cut :
             {std::size_t{0}, std::size_t{5}, kind.good.size() / 2, kind.good.size() - 1}) {
            ExpectArchiveError([&] { kind.load(kind.good.substr(0, cut)); },
                               CArchiveException::endOfFile);
        }
    }

    Loader polyline = loader(C3DPolyline());
    std::string header = ArRawStr("C3DPolyline") + ArU32(2);
    // A count far beyond the data is refused before anything is made for it.
    ExpectArchiveError(
        [&] { polyline(header + ArU16(0xFFFF) + ArU32(0xFFFFFFF0) + ArU32(0) + ArRawStr("")); },
        CArchiveException::endOfFile);
    // A count of 3 with only one point behind it runs out of data at the second point.
    ExpectArchiveError(
        [&] { polyline(header + ArU16(3) + FirstPointObject() + PointRecord(1, 1, 1)); },
        CArchiveException::endOfFile);
    // A missing point, an object of another class, a second reference to a point.
    ExpectArchiveError([&] { polyline(header + ArU16(1) + ArU16(0) + ArU32(0) + ArRawStr("")); },
                       CArchiveException::genericException);
    ExpectArchiveError(
        [&] {
            // A new-class record naming C3DPolyline stands where a point object is expected.
            polyline(header + ArU16(1) + ArU16(0xFFFF) + ArU16(1) + ArU16(11) + "C3DPolyline" +
                     PolylineRecord2() + ArU32(0) + ArRawStr(""));
        },
        CArchiveException::badClass);
    ExpectArchiveError(
        [&] {
            // Index 2 is the first point object itself, after index 1 for the point class, so the
            // second entry refers back to a point already read.
            polyline(header + ArU16(2) + FirstPointObject() + PointRecord(1, 1, 1) + ArU16(2) +
                     ArU32(0) + ArRawStr(""));
        },
        CArchiveException::badIndex);
    // A damaged point inside a polygon is the polygon's error.
    ExpectArchiveError(
        [&] {
            // The damaged class name sits inside the polygon's first point record, and the
            // polygon's load ends with that point's error.
            loader(C3DPolygon())(ArRawStr("C3DPolygon") + ArU32(1) + header + ArU16(1) +
                                 FirstPointObject() + ArRawStr("C3DPoinx") + ArU32(2));
        },
        CArchiveException::badClass);
}

TEST(ShapeArchive, PolygonHeavyArchivesReachTheBigTags) {
    // Each polygon's points are objects of their own; this many of them push the later class
    // records past the indices a 16-bit tag can hold.
    const int polygonCount = 9000;
    auto square = [](int i) {
        C3DPolygon polygon;
        polygon.AddPoint(i, 0, 0, i, "p");
        polygon.AddPoint(i + 1, 0, 0);
        polygon.AddPoint(i + 1, 1, 0);
        polygon.AddPoint(i, 1, 0);
        polygon.m_nTag = i;
        return polygon;
    };
    C3DPolyline first = SamplePolyline();
    C3DPolylineEx second;
    second.AddPoint(7, 7, 7);
    second.m_nArrowFlags = 3;
    C3DPolyline third = SamplePolyline();
    third.m_strLabel = "third";

    // The archive knows objects by their address while it writes, so they all stay alive.
    std::vector<C3DPolygon> polygons;
    // 9000 polygons of 4 points each give 36000 point objects.
    for (int i = 0; i < polygonCount; ++i)
        polygons.push_back(square(i));
    std::string bytes;
    std::size_t thirdAt = 0;
    {
        // The archive is closed when this block ends, before the bytes are read back.
        CArchive ar(CArchive::store, bytes);
        for (C3DPolygon& polygon : polygons)
            polygon.Serialize(ar);
        ar.WriteObject(&first);
        ar.WriteObject(&second);
        // The offset where the third polyline's bytes begin, taken just before it is written.
        thirdAt = bytes.size();
        ar.WriteObject(&third);
    }
    // Index 1 is the point class, then every point; the polyline class comes after them.
    std::uint32_t polylineClass = 1 + 4 * polygonCount + 1;
    ASSERT_GT(polylineClass, 0x7FFEu);
    // 0x7FFF escapes to a 32-bit tag whose high bit marks a class reference, here to index 36002,
    // the polyline class that the first polyline brought.
    EXPECT_EQ(Hex(bytes.substr(thirdAt, 6)),
              Hex(ArU16(0x7FFF) + ArU32(0x80000000u | polylineClass)));

    CArchive ar(CArchive::load, bytes);
    // Polygons are read back in the order written and without object tags, since Serialize was
    // called on each directly.
    for (int i = 0; i < polygonCount; ++i) {
        C3DPolygon polygon;
        polygon.Serialize(ar);
        if (!polygon.IsEqual(square(i)) || polygon.m_nTag != i ||
            polygon.GetPoint(0)->m_strLabel != "p") {
            ADD_FAILURE() << "polygon " << i << " differs: " << Describe(polygon);
            // Stops at the first difference so that a broken load reports once instead of once for
            // each remaining polygon.
            break;
        }
    }
    // Objects come back in the order they were written.
    std::unique_ptr<C3DPolyline> firstLoaded = ar.ReadOwned<C3DPolyline>();
    std::unique_ptr<C3DPolyline> secondLoaded = ar.ReadOwned<C3DPolyline>();
    std::unique_ptr<C3DPolyline> thirdLoaded = ar.ReadOwned<C3DPolyline>();
    EXPECT_TRUE(ar.AtEnd());
    ASSERT_TRUE(firstLoaded && secondLoaded && thirdLoaded);
    EXPECT_TRUE(firstLoaded->IsEqual(first));
    // The second object returns as its stored Ex class through the base pointer.
    ASSERT_TRUE(secondLoaded->IsKindOf(C3DPolylineEx::GetThisClass()));
    EXPECT_EQ(static_cast<C3DPolylineEx&>(*secondLoaded).m_nArrowFlags, 3);
    EXPECT_EQ(thirdLoaded->m_strLabel, "third");
}

TEST(ShapeArchive, LongPointListsUseTheLongCount) {
    C3DPolyline line;
    // 0x10000 points, one more than the highest index a 16-bit count can reach.
    for (int i = 0; i < 0x10000; ++i)
        line.AddPoint(i * 0.5, 0, 0);
    std::string bytes = StoreRecord(line);
    std::string header = ArRawStr("C3DPolyline") + ArU32(2);
    // Right after the header come the 0xFFFF escape and the 32-bit count 0x10000.
    EXPECT_EQ(Hex(bytes.substr(header.size(), 6)), Hex(ArU16(0xFFFF) + ArU32(0x10000)));
    C3DPolyline loaded;
    LoadRecord(loaded, bytes);
    EXPECT_EQ(loaded.GetCount(), 0x10000);
    // The last point, index 0xFFFF, has x 65535 * 0.5 = 32767.5.
    EXPECT_EQ(loaded.GetPoint(0xFFFF)->x, 0xFFFF * 0.5);
}

}  // namespace
