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

std::string Str(std::string_view text) {
    return static_cast<char>(text.size()) + std::string(text);
}

std::string U16(std::uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string U32(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::string F64(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

std::string PointRecord(double x, double y, double z, std::int32_t tag = 0,
                        std::string_view label = {}) {
    return Str("C3DPoint") + U32(2) + F64(x) + F64(y) + F64(z) + U32(tag) + Str(label);
}

// The first point object of an archive brings the class record, later ones refer to it.
std::string FirstPointObject() {
    return U16(0xFFFF) + U16(2) + U16(8) + "C3DPoint";
}
std::string NextPointObject() {
    return U16(0x8001);
}

template <class T>
std::string Store(T& value) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    value.Serialize(ar);
    return bytes;
}

template <class T>
void Load(T& value, const std::string& bytes) {
    CArchive ar(CArchive::load, bytes);
    value.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
}

// The polyline (1,2,3) tag 4 "a", (5,6,7): schema 2 with tag 9, label "L".
std::string PolylineRecord2() {
    return Str("C3DPolyline") + U32(2) + U16(2) + FirstPointObject() +
           PointRecord(1, 2, 3, 4, "a") + NextPointObject() + PointRecord(5, 6, 7) + U32(9) +
           Str("L");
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
    EXPECT_EQ(Hex(Store(line)), Hex(PolylineRecord2()));

    C3DPolyline loaded;
    loaded.AddPoint(0, 0, 0);
    Load(loaded, PolylineRecord2());
    EXPECT_TRUE(loaded.IsEqual(line));
    EXPECT_EQ(loaded.GetPoint(0)->m_strLabel, "a");
    EXPECT_EQ(loaded.m_nTag, 9);
    EXPECT_EQ(loaded.m_strLabel, "L");

    // Schema 1: the tag before the points, no label.
    std::string old =
        Str("C3DPolyline") + U32(1) + U32(12) + U16(1) + FirstPointObject() + PointRecord(1, 1, 1);
    Load(loaded, old);
    EXPECT_EQ(loaded.m_nTag, 12);
    EXPECT_TRUE(loaded.m_strLabel.empty());
    ExpectVertices(loaded, {{1, 1, 1}}, "schema 1");

    C3DPolylineEx ex;
    static_cast<C3DPolyline&>(ex) = line;
    ex.m_pen.m_logPen = LOGPEN{PS_DASH, CPoint(2, 0), PALETTERGB(1, 2, 3)};
    ex.m_nDrawMode = R2_XORPEN;
    ex.m_nArrowFlags = 5;
    ex.m_dArrowLength = 0.5;
    ex.m_dArrowAngle = 0.25;
    ex.m_dLineWidth = 0.125;
    EXPECT_EQ(Hex(Store(ex)),
              Hex(Str("C3DPolylineEx") + U32(1) + PolylineRecord2() + Store(ex.m_pen) +
                  U32(R2_XORPEN) + U32(5) + F64(0.5) + F64(0.25) + F64(0.125)));
    C3DPolylineEx exLoaded;
    exLoaded.m_nArrowFlags = 99;
    Load(exLoaded, Store(ex));
    EXPECT_TRUE(exLoaded.IsEqual(ex));
    EXPECT_EQ(exLoaded.m_pen.m_logPen, ex.m_pen.m_logPen);
    EXPECT_EQ(exLoaded.m_nDrawMode, R2_XORPEN);
    EXPECT_EQ(exLoaded.m_nArrowFlags, 5);
    EXPECT_EQ(exLoaded.m_dLineWidth, 0.125);
}

TEST(ShapeArchive, PolygonRecords) {
    C3DPolygon polygon(SamplePolyline());
    polygon.m_hatchStep = C3DVector(0.5, 0, 0);
    std::string polygonRecord = Str("C3DPolygon") + U32(1) + PolylineRecord2() + Str("C3DVector") +
                                U32(1) + F64(0.5) + F64(0) + F64(0);
    EXPECT_EQ(Hex(Store(polygon)), Hex(polygonRecord));

    C3DPolygon loaded = UnitSquare();
    loaded.m_hatchStep = C3DVector(1, 1, 1);
    ASSERT_TRUE(loaded.BuildHatch());
    Load(loaded, polygonRecord);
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
    EXPECT_EQ(Hex(Store(ex)),
              Hex(Str("C3DPolygonEx") + U32(1) + polygonRecord + Store(ex.m_outlinePen) +
                  Store(ex.m_fillBrush) + Store(ex.m_hatchPen) + U32(R2_NOTXORPEN)));
    C3DPolygonEx exLoaded;
    exLoaded.m_nSpare = 5;
    Load(exLoaded, Store(ex));
    EXPECT_TRUE(exLoaded.IsEqual(ex));
    EXPECT_EQ(exLoaded.m_fillBrush.m_logBrush, ex.m_fillBrush.m_logBrush);
    EXPECT_EQ(exLoaded.m_hatchPen.m_logPen, ex.m_hatchPen.m_logPen);
    EXPECT_EQ(exLoaded.m_nDrawMode, R2_NOTXORPEN);
    EXPECT_EQ(exLoaded.m_nSpare, 0);  // not stored
}

TEST(ShapeArchive, CircleAndTextRecords) {
    C2DCircle circle;
    circle.m_centre = C3DPoint(1, 2, 0);
    circle.m_dRadius = 0.1;
    circle.m_nTag = 3;
    circle.m_strLabel = "端";
    std::string circleRecord = Str("C2DCircle") + U32(2) + PointRecord(1, 2, 0) + F64(0.1) +
                               U32(3) + Str("\x92\x5b");  // CP932
    EXPECT_EQ(Hex(Store(circle)), Hex(circleRecord));
    C2DCircle loaded;
    Load(loaded, circleRecord);
    EXPECT_EQ(loaded.m_strLabel, "端");
    EXPECT_EQ(loaded.m_dRadius, 0.1);

    // Schema 1: the tag first, no label.
    loaded.m_strLabel = "old";
    Load(loaded, Str("C2DCircle") + U32(1) + U32(8) + PointRecord(4, 5, 6) + F64(2));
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
    EXPECT_EQ(Hex(Store(ex)), Hex(Str("C2DCircleEx") + U32(1) + circleRecord + Store(ex.m_pen) +
                                  Store(ex.m_brush) + U32(R2_MERGEPEN) + F64(0.02)));
    C2DCircleEx exLoaded;
    Load(exLoaded, Store(ex));
    EXPECT_EQ(exLoaded.m_strLabel, "端");
    EXPECT_EQ(exLoaded.m_pen.m_logPen, ex.m_pen.m_logPen);
    EXPECT_EQ(exLoaded.m_brush.m_logBrush, ex.m_brush.m_logBrush);
    EXPECT_EQ(exLoaded.m_dLineWidth, 0.02);

    C2DTextEx text;
    text.m_position = C3DPoint(3, 4, 5);
    text.m_strText = "居間";
    text.m_crTextColor = PALETTERGB(1, 2, 3);
    text.m_nAlignment = static_cast<std::int32_t>(TA_CENTER | TA_BASELINE);
    text.m_nReserved = -2;
    text.m_strReserved = std::string("\x81\xff", 2);  // bytes kept as they are, valid CP932 or not
    text.m_dwReserved = 0xDEADBEEF;
    std::string textRecord = Str("C2DTextEx") + U32(1) + PointRecord(3, 4, 5) +
                             Str("\x8b\x8f\x8a\xd4") + Store(text.m_font) + U32(0x02030201) +
                             U32(0x02FFFFFF) + U32(13) + U32(1) + U32(30) + U32(0xFFFFFFFE) +
                             Str(std::string("\x81\xff", 2)) + U32(0xDEADBEEF);
    EXPECT_EQ(Hex(Store(text)), Hex(textRecord));
    C2DTextEx textLoaded;
    Load(textLoaded, textRecord);
    EXPECT_EQ(textLoaded.m_strText, "居間");
    EXPECT_EQ(textLoaded.m_nAlignment, 30);
    EXPECT_EQ(textLoaded.m_nReserved, -2);
    EXPECT_EQ(textLoaded.m_strReserved, std::string("\x81\xff", 2));
    EXPECT_EQ(textLoaded.m_dwReserved, 0xDEADBEEFu);
    EXPECT_EQ(textLoaded.m_font.m_logFont, text.m_font.m_logFont);
}

TEST(ShapeArchive, DamagedRecordsRaiseArchiveErrors) {
    using Loader = std::function<void(const std::string&)>;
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
        std::uint32_t unknownSchema;
    };
    const Kind kinds[] = {
        {"C3DPolyline", loader(C3DPolyline()), PolylineRecord2(), 3},
        {"C3DPolylineEx", loader(C3DPolylineEx()), Store(polylineEx), 2},
        {"C3DPolygon", loader(C3DPolygon()), Store(*std::make_unique<C3DPolygon>(UnitSquare())), 2},
        {"C3DPolygonEx", loader(C3DPolygonEx()), Store(polygonEx), 2},
        {"C2DCircle", loader(C2DCircle()), Store(*std::make_unique<C2DCircle>()), 3},
        {"C2DCircleEx", loader(C2DCircleEx()), Store(circleEx), 2},
        {"C2DTextEx", loader(C2DTextEx()), Store(text), 2},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::string name = kind.name;
        std::string body = kind.good.substr(1 + name.size() + 4);
        kind.load(kind.good);
        ExpectArchiveError([&] { kind.load(Str("C3DThing") + U32(1) + body); },
                           CArchiveException::badClass);
        ExpectArchiveError([&] { kind.load(Str(name) + U32(0) + body); },
                           CArchiveException::badSchema);
        ExpectArchiveError([&] { kind.load(Str(name) + U32(kind.unknownSchema) + body); },
                           CArchiveException::badSchema);
        for (std::size_t cut :
             {std::size_t{0}, std::size_t{5}, kind.good.size() / 2, kind.good.size() - 1}) {
            ExpectArchiveError([&] { kind.load(kind.good.substr(0, cut)); },
                               CArchiveException::endOfFile);
        }
    }

    Loader polyline = loader(C3DPolyline());
    std::string header = Str("C3DPolyline") + U32(2);
    // A count far beyond the data is refused before anything is made for it.
    ExpectArchiveError([&] { polyline(header + U16(0xFFFF) + U32(0xFFFFFFF0) + U32(0) + Str("")); },
                       CArchiveException::endOfFile);
    ExpectArchiveError(
        [&] { polyline(header + U16(3) + FirstPointObject() + PointRecord(1, 1, 1)); },
        CArchiveException::endOfFile);
    // A missing point, an object of another class, a second reference to a point.
    ExpectArchiveError([&] { polyline(header + U16(1) + U16(0) + U32(0) + Str("")); },
                       CArchiveException::genericException);
    ExpectArchiveError(
        [&] {
            polyline(header + U16(1) + U16(0xFFFF) + U16(1) + U16(11) + "C3DPolyline" +
                     PolylineRecord2() + U32(0) + Str(""));
        },
        CArchiveException::badClass);
    ExpectArchiveError(
        [&] {
            polyline(header + U16(2) + FirstPointObject() + PointRecord(1, 1, 1) + U16(2) + U32(0) +
                     Str(""));
        },
        CArchiveException::badIndex);
    // A damaged point inside a polygon is the polygon's error.
    ExpectArchiveError(
        [&] {
            loader(C3DPolygon())(Str("C3DPolygon") + U32(1) + header + U16(1) + FirstPointObject() +
                                 Str("C3DPoinx") + U32(2));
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
    for (int i = 0; i < polygonCount; ++i)
        polygons.push_back(square(i));
    std::string bytes;
    std::size_t thirdAt = 0;
    {
        CArchive ar(CArchive::store, bytes);
        for (C3DPolygon& polygon : polygons)
            polygon.Serialize(ar);
        ar.WriteObject(&first);
        ar.WriteObject(&second);
        thirdAt = bytes.size();
        ar.WriteObject(&third);
    }
    // Index 1 is the point class, then every point; the polyline class comes after them.
    std::uint32_t polylineClass = 1 + 4 * polygonCount + 1;
    ASSERT_GT(polylineClass, 0x7FFEu);
    EXPECT_EQ(Hex(bytes.substr(thirdAt, 6)), Hex(U16(0x7FFF) + U32(0x80000000u | polylineClass)));

    CArchive ar(CArchive::load, bytes);
    for (int i = 0; i < polygonCount; ++i) {
        C3DPolygon polygon;
        polygon.Serialize(ar);
        if (!polygon.IsEqual(square(i)) || polygon.m_nTag != i ||
            polygon.GetPoint(0)->m_strLabel != "p") {
            ADD_FAILURE() << "polygon " << i << " differs: " << Describe(polygon);
            break;
        }
    }
    std::unique_ptr<C3DPolyline> firstLoaded = ar.ReadOwned<C3DPolyline>();
    std::unique_ptr<C3DPolyline> secondLoaded = ar.ReadOwned<C3DPolyline>();
    std::unique_ptr<C3DPolyline> thirdLoaded = ar.ReadOwned<C3DPolyline>();
    EXPECT_TRUE(ar.AtEnd());
    ASSERT_TRUE(firstLoaded && secondLoaded && thirdLoaded);
    EXPECT_TRUE(firstLoaded->IsEqual(first));
    ASSERT_TRUE(secondLoaded->IsKindOf(C3DPolylineEx::GetThisClass()));
    EXPECT_EQ(static_cast<C3DPolylineEx&>(*secondLoaded).m_nArrowFlags, 3);
    EXPECT_EQ(thirdLoaded->m_strLabel, "third");
}

TEST(ShapeArchive, LongPointListsUseTheLongCount) {
    C3DPolyline line;
    for (int i = 0; i < 0x10000; ++i)
        line.AddPoint(i * 0.5, 0, 0);
    std::string bytes = Store(line);
    std::string header = Str("C3DPolyline") + U32(2);
    EXPECT_EQ(Hex(bytes.substr(header.size(), 6)), Hex(U16(0xFFFF) + U32(0x10000)));
    C3DPolyline loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetCount(), 0x10000);
    EXPECT_EQ(loaded.GetPoint(0xFFFF)->x, 0xFFFF * 0.5);
}

}  // namespace
