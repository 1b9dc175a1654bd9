// Drawing polygons, circles and text labels into a recording context; the outline of a text.
#include <gtest/gtest.h>

#include <numbers>

#include "GeometryTestSupport.h"
#include "ShapeTestSupport.h"
#include "framework/RecordingDrawContext.h"
#include "geometry/2DCircle.h"
#include "geometry/2DText.h"
#include "geometry/3DPolygonEx.h"

namespace {

// One world unit a pixel; (x, y) lands on (x, 99 - y).
const CRect kDevice(0, 0, 100, 100);
// Maps 100 world units across 100 pixels, offset by half a unit so that whole world coordinates
// fall on pixel centres.
const CRealRect kWorld(-0.5, -0.5, 99.5, 99.5);

// Every Draw must put back each attribute it selects or sets, so the context state afterwards
// equals a freshly constructed CDrawState.
void ExpectRestored(const CDrawContext& dc) {
    CDrawState initial;
    const CDrawState& state = dc.GetState();
    EXPECT_EQ(state.pen, initial.pen);
    EXPECT_EQ(state.brush, initial.brush);
    EXPECT_EQ(state.font, initial.font);
    EXPECT_EQ(state.rop2, initial.rop2);
    EXPECT_EQ(state.bkMode, initial.bkMode);
    EXPECT_EQ(state.bkColor, initial.bkColor);
    EXPECT_EQ(state.textColor, initial.textColor);
    EXPECT_EQ(state.textAlign, initial.textAlign);
    EXPECT_EQ(state.polyFillMode, initial.polyFillMode);
    EXPECT_EQ(state.mapMode, initial.mapMode);
}

// Corners map as (x, 99 - y), so (10,10) becomes (10,89) and (30,20) becomes (30,79). During the
// polygon call, the given pen, brush, raster mode and fill mode are in force, and the background
// is transparent.
TEST(PolygonDraw, FillsWithThePenBrushAndModes) {
    C3DPolygon square = Polygon({{10, 10}, {30, 10}, {30, 20}, {10, 20}});
    CRecordingDrawContext dc;
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 2, PALETTERGB(1, 2, 3)));
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(PALETTERGB(4, 5, 6)));
    square.Draw(&dc, &pen, &brush, R2_MASKPEN, WINDING, kDevice, kWorld);
    std::vector<CDrawRecord> polygons = dc.RecordsOf(DrawCall::polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points, (std::vector<CPoint>{{10, 89}, {30, 89}, {30, 79}, {10, 79}}));
    EXPECT_EQ(polygons[0].state.pen, pen.GetSafeHandle());
    EXPECT_EQ(polygons[0].state.brush, brush.GetSafeHandle());
    EXPECT_EQ(polygons[0].state.rop2, R2_MASKPEN);
    EXPECT_EQ(polygons[0].state.bkMode, TRANSPARENT);
    EXPECT_EQ(polygons[0].state.polyFillMode, WINDING);
    ExpectRestored(dc);

    // A missing pen or brush becomes the invisible stock object; without both nothing is drawn.
    dc.ClearRecords();
    // The records are not cleared between these two Draws, so the second polygon is found at index
    // 1.
    square.Draw(&dc, nullptr, &brush, R2_COPYPEN, ALTERNATE, kDevice, kWorld);
    EXPECT_EQ(dc.RecordsOf(DrawCall::polygon).at(0).state.pen, GetStockObject(NULL_PEN));
    square.Draw(&dc, &pen, nullptr, R2_COPYPEN, ALTERNATE, kDevice, kWorld);
    EXPECT_EQ(dc.RecordsOf(DrawCall::polygon).at(1).state.brush, GetStockObject(HOLLOW_BRUSH));
    dc.ClearRecords();
    square.Draw(&dc, nullptr, nullptr, R2_COPYPEN, ALTERNATE, kDevice, kWorld);
    // A polygon of a single point draws nothing either, even with a pen and a brush.
    Polygon({{1, 1}}).Draw(&dc, &pen, &brush, R2_COPYPEN, ALTERNATE, kDevice, kWorld);
    EXPECT_TRUE(dc.Records().empty());
    ReportCapture capture;
    // A null context is reported, not drawn into.
    square.Draw(nullptr, &pen, &brush, R2_COPYPEN, ALTERNATE, kDevice, kWorld);
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
}

// A hatch step of 5 in x across the square from x 10 to 30 gives vertical lines at x 15, 20 and
// 25, hence three.
TEST(PolygonDraw, ExDrawsOutlineFillAndHatch) {
    C3DPolygonEx polygon;
    for (XYZ p : std::vector<XYZ>{{10, 10}, {30, 10}, {30, 20}, {10, 20}})
        polygon.AddPoint(p.x, p.y, p.z);
    polygon.m_outlinePen.m_logPen = LOGPEN{PS_DOT, CPoint(1, 0), PALETTERGB(255, 0, 0)};
    polygon.m_fillBrush.m_logBrush = LOGBRUSH{BS_HATCHED, PALETTERGB(0, 0, 255), HS_CROSS};
    polygon.m_hatchPen.m_logPen = LOGPEN{PS_SOLID, CPoint(5, 0), PALETTERGB(0, 255, 0)};
    polygon.m_nDrawMode = R2_NOTXORPEN;
    polygon.m_hatchStep = C3DVector(5, 0, 0);
    ASSERT_TRUE(polygon.BuildHatch());
    ASSERT_EQ(polygon.m_hatchLines.size(), 3u);

    CRecordingDrawContext dc;
    // This Draw takes no objects: the pen and brush are built for the call from the stored LOGPEN
    // and LOGBRUSH records, and the fill mode is ALTERNATE.
    polygon.Draw(&dc, kDevice, kWorld);
    std::vector<CDrawRecord> fills = dc.RecordsOf(DrawCall::polygon);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].state.LogPen(), polygon.m_outlinePen.m_logPen);
    EXPECT_EQ(fills[0].state.LogBrush(), polygon.m_fillBrush.m_logBrush);
    EXPECT_EQ(fills[0].state.polyFillMode, ALTERNATE);
    EXPECT_EQ(fills[0].state.rop2, R2_NOTXORPEN);
    std::vector<CDrawRecord> hatch = dc.RecordsOf(DrawCall::lineTo);
    ASSERT_EQ(hatch.size(), 3u);
    // The first hatch line, at x 15, spans y 10 to 20, which maps to pixels 89 and 79.
    EXPECT_EQ(hatch[0].points, (std::vector<CPoint>{{15, 89}, {15, 79}}));
    // Hatch lines are one pixel wide in the hatch pen's style and colour.
    EXPECT_EQ(hatch[0].state.LogPen(), (LOGPEN{PS_SOLID, CPoint(1, 0), PALETTERGB(0, 255, 0)}));
    EXPECT_EQ(hatch[0].state.rop2, R2_NOTXORPEN);
    ExpectRestored(dc);
    EXPECT_FALSE(polygon.m_outlinePen.HasObject());  // the stored attributes stay records
}

// A circle at (50,50) with radius 10 spans x 40 to 60. Its y range 40 to 60 maps to device 99 - 60
// = 39 through 99 - 40 = 59. A pen with no brush gets the hollow stock brush.
TEST(CircleDraw, EllipseInTheMappedSquare) {
    C2DCircle circle;
    circle.m_centre = C3DPoint(50, 50, 0);
    circle.m_dRadius = 10;
    CRecordingDrawContext dc;
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, PALETTERGB(0, 0, 0)));
    circle.Draw(&dc, &pen, nullptr, R2_XORPEN, kDevice, kWorld);
    std::vector<CDrawRecord> ellipses = dc.RecordsOf(DrawCall::ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].rect, CRect(40, 39, 60, 59));
    EXPECT_EQ(ellipses[0].state.pen, pen.GetSafeHandle());
    EXPECT_EQ(ellipses[0].state.brush, GetStockObject(HOLLOW_BRUSH));
    EXPECT_EQ(ellipses[0].state.rop2, R2_XORPEN);
    ExpectRestored(dc);

    circle.m_dRadius = 0;  // a point-sized ellipse
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(PALETTERGB(0, 0, 0)));
    // With a brush but no pen the ellipse is still drawn, and radius 0 gives the degenerate
    // rectangle (50,49,50,49).
    circle.Draw(&dc, nullptr, &brush, R2_COPYPEN, kDevice, kWorld);
    EXPECT_EQ(dc.RecordsOf(DrawCall::ellipse).at(1).rect, CRect(50, 49, 50, 49));
    dc.ClearRecords();
    // With neither pen nor brush there is no call at all.
    circle.Draw(&dc, nullptr, nullptr, R2_COPYPEN, kDevice, kWorld);
    EXPECT_TRUE(dc.Records().empty());
    ReportCapture capture;
    circle.Draw(nullptr, &pen, nullptr, R2_COPYPEN, kDevice, kWorld);
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
}

// The pen width is the line width converted to pixels through the horizontal scale of kWorld onto
// kDevice, plus one.
TEST(CircleDraw, ExTurnsTheLineWidthIntoPixels) {
    C2DCircleEx circle;
    circle.m_centre = C3DPoint(20, 20, 0);
    circle.m_dRadius = 5;
    circle.m_pen.m_logPen = LOGPEN{PS_SOLID, CPoint(9, 0), PALETTERGB(255, 0, 0)};
    circle.m_brush.m_logBrush = LOGBRUSH{BS_SOLID, PALETTERGB(255, 255, 255), 0};
    circle.m_nDrawMode = R2_MERGEPEN;
    circle.m_dLineWidth = 2.5;  // 2.5 pixels: 2, plus one
    CRecordingDrawContext dc;
    circle.Draw(&dc, kDevice, kWorld);
    CDrawRecord ellipse = dc.RecordsOf(DrawCall::ellipse).at(0);
    EXPECT_EQ(ellipse.state.LogPen().lopnWidth.x, 3);
    EXPECT_EQ(ellipse.state.LogBrush(), circle.m_brush.m_logBrush);
    EXPECT_EQ(ellipse.state.rop2, R2_MERGEPEN);

    // A zero line width, or a world window with no width to scale by, falls back to a one-pixel
    // pen.
    circle.m_dLineWidth = 0;
    circle.Draw(&dc, kDevice, kWorld);
    EXPECT_EQ(dc.RecordsOf(DrawCall::ellipse).at(1).state.LogPen().lopnWidth.x, 1);
    circle.Draw(&dc, kDevice, CRealRect(5, 0, 5, 10));  // no world width
    EXPECT_EQ(dc.RecordsOf(DrawCall::ellipse).at(2).state.LogPen().lopnWidth.x, 1);
    ExpectRestored(dc);
}

// Builds a label at (10,10,3), two world units high, storing the alignment flags in the signed
// alignment field.
C2DTextEx Label(std::uint32_t alignment) {
    C2DTextEx text;
    text.m_position = C3DPoint(10, 10, 3);
    text.m_strText = "居間";
    text.m_font.m_dHeight = 2;
    text.m_nAlignment = static_cast<std::int32_t>(alignment);
    return text;
}

struct OutlineCase {
    const char* name;
    std::uint32_t alignment;
    std::vector<XYZ> corners;
};

// The recording context answers every extent query for this text with 200 by 100. Because the font
// is measured 100 units high, the box is 200 / 100 × 2 = 4 long and 2 high. Corners run top-left,
// bottom-left, bottom-right, top-right, with the bottom edge 2 below the top.
TEST(TextOutline, BoxFromTheMeasuredExtent) {
    CRecordingDrawContext dc;
    dc.SetTextExtent("居間", CSize(200, 100));
    // Alignment places the box relative to the position. Top puts the top edge on it, bottom puts
    // the bottom edge on it, and baseline leaves the position 1.6 below the top edge. Centre and
    // right shift x back by 2 or by the whole length of 4.
    const OutlineCase cases[] = {
        {"left top", TA_LEFT | TA_TOP, {{10, 10, 3}, {10, 8, 3}, {14, 8, 3}, {14, 10, 3}}},
        {"baseline",
         TA_LEFT | TA_BASELINE,
         {{10, 11.6, 3}, {10, 9.6, 3}, {14, 9.6, 3}, {14, 11.6, 3}}},
        {"bottom", TA_LEFT | TA_BOTTOM, {{10, 12, 3}, {10, 10, 3}, {14, 10, 3}, {14, 12, 3}}},
        {"centre", TA_CENTER | TA_TOP, {{8, 10, 3}, {8, 8, 3}, {12, 8, 3}, {12, 10, 3}}},
        {"right", TA_RIGHT | TA_TOP, {{6, 10, 3}, {6, 8, 3}, {10, 8, 3}, {10, 10, 3}}},
    };
    // Every case shares one context, so the extent records of all cases pile up on it.
    for (const OutlineCase& c : cases) {
        C3DPolyline outline;
        ASSERT_TRUE(Label(c.alignment).GetOutline(&dc, &outline)) << c.name;
        ExpectVertices(outline, c.corners, c.name, 1e-12);
    }
    // Measured with the font 100 units high, its width in proportion, unturned.
    std::vector<CDrawRecord> measures = dc.RecordsOf(DrawCall::getTextExtent);
    ASSERT_FALSE(measures.empty());
    LOGFONTA measured = measures[0].state.LogFont();
    EXPECT_EQ(measured.lfHeight, 100);
    EXPECT_EQ(measured.lfWidth, 0);
    EXPECT_EQ(measures[0].state.textAlign, TA_LEFT | TA_TOP);
    // Measuring, like drawing, must leave the context as it found it.
    ExpectRestored(dc);

    // Turned by the escapement about the position.
    C2DTextEx turned = Label(TA_LEFT | TA_TOP);
    // Escapement 900 turns the box a quarter turn anticlockwise about (10,10). The 4-unit length
    // now runs up y to 14, and the 2-unit height runs out along x to 12.
    turned.m_font.m_logFont.lfEscapement = 900;
    turned.m_font.m_dWidth = 1;
    C3DPolyline outline;
    ASSERT_TRUE(turned.GetOutline(&dc, &outline));
    ExpectVertices(outline, {{10, 10, 3}, {12, 10, 3}, {12, 14, 3}, {10, 14, 3}}, "turned", 1e-12);
    // A width of 1 on a height of 2 is measured as lfWidth 50, half the measuring height, and the
    // escapement is dropped from the measuring font.
    EXPECT_EQ(dc.RecordsOf(DrawCall::getTextExtent).back().state.LogFont().lfWidth, 50);
    EXPECT_EQ(dc.RecordsOf(DrawCall::getTextExtent).back().state.LogFont().lfEscapement, 0);
    // GetBounds2D gives the plan bounds of the turned outline, not of the unturned box.
    EXPECT_EQ(turned.GetBounds2D(&dc), CRealRect(10, 10, 12, 14));

    C2DTextEx flat = Label(TA_LEFT | TA_TOP);
    // A zero height yields no outline, and the bounds shrink to the position itself.
    flat.m_font.m_dHeight = 0;
    EXPECT_FALSE(flat.GetOutline(&dc, &outline));
    EXPECT_EQ(flat.GetBounds2D(&dc), CRealRect(10, 10, 10, 10));
    // A null context or a null output pointer makes GetOutline fail.
    EXPECT_FALSE(Label(0).GetOutline(nullptr, &outline));
    EXPECT_FALSE(Label(0).GetOutline(&dc, nullptr));
}

// The position (40,30) maps to (40,69). The text colour, background colour, background mode,
// raster mode and alignment are all set for the TextOut and then restored.
TEST(TextDraw, DrawsAtTheMappedPositionAndRestores) {
    C2DTextEx text = Label(TA_CENTER | TA_BASELINE);
    text.m_position = C3DPoint(40, 30, 0);
    text.m_crTextColor = PALETTERGB(255, 0, 0);
    text.m_crBackColor = PALETTERGB(0, 0, 255);
    text.m_nBackgroundMode = OPAQUE;
    text.m_nDrawMode = R2_XORPEN;
    CRecordingDrawContext dc;
    text.Draw(&dc, kDevice, kWorld);
    std::vector<CDrawRecord> out = dc.RecordsOf(DrawCall::textOut);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].points, (std::vector<CPoint>{{40, 69}}));
    EXPECT_EQ(out[0].text, "居間");
    const CDrawState& state = out[0].state;
    EXPECT_EQ(state.textColor, PALETTERGB(255, 0, 0));
    EXPECT_EQ(state.bkColor, PALETTERGB(0, 0, 255));
    EXPECT_EQ(state.bkMode, OPAQUE);
    EXPECT_EQ(state.rop2, R2_XORPEN);
    EXPECT_EQ(state.textAlign, TA_CENTER | TA_BASELINE);
    EXPECT_EQ(state.LogFont().lfHeight, 2);  // 2 m on one metre a pixel
    ExpectRestored(dc);

    // Empty text, a text colour of CLR_NONE and a null context each make Draw record nothing.
    dc.ClearRecords();
    C2DTextEx empty = text;
    empty.m_strText.clear();
    empty.Draw(&dc, kDevice, kWorld);
    C2DTextEx invisible = text;
    invisible.m_crTextColor = CLR_NONE;
    invisible.Draw(&dc, kDevice, kWorld);
    text.Draw(nullptr, kDevice, kWorld);
    EXPECT_TRUE(dc.Records().empty());
}

// Reset must undo the alignment set by Label and the reserved values set here, as well as clearing
// the text.
TEST(TextReset, DefaultsOfALabel) {
    C2DTextEx text = Label(TA_RIGHT);
    text.m_nReserved = 4;
    text.m_strReserved = "x";
    text.Reset();
    EXPECT_EQ(text.m_crTextColor, 0x02000000u);
    EXPECT_EQ(text.m_crBackColor, 0x02FFFFFFu);
    EXPECT_EQ(text.m_nDrawMode, 13);
    EXPECT_EQ(text.m_nBackgroundMode, 1);
    EXPECT_EQ(text.m_nAlignment, 0);
    EXPECT_EQ(text.m_nReserved, 0);
    EXPECT_TRUE(text.m_strReserved.empty());
    EXPECT_TRUE(text.m_strText.empty());
    EXPECT_EQ(text.m_font.m_dHeight, CFontEx().m_dHeight);
}

}  // namespace
