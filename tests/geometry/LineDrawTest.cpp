// Drawing segments and arrowed segments into a recording context.
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "GeometryTestSupport.h"
#include "framework/RecordingDrawContext.h"
#include "geometry/3DLineEx.h"

namespace {

// One world unit a pixel, with world coordinates in the middle of pixels so that rounding
// cannot move a point to the next pixel: (x, y) lands on (x, 99 - y).
const CRect kDevice(0, 0, 100, 100);
const CRealRect kWorld(-0.5, -0.5, 99.5, 99.5);

// Builds a line in plan, with both ends at z 0.
C3DLine Plan(double x1, double y1, double x2, double y2) {
    C3DLine line;
    line.Set(x1, y1, 0, x2, y2, 0);
    return line;
}

// Everything a drawing must give back: objects, modes.
void ExpectRestored(const CDrawState& state) {
    CDrawState initial;
    EXPECT_EQ(state.pen, initial.pen);
    EXPECT_EQ(state.brush, initial.brush);
    EXPECT_EQ(state.rop2, initial.rop2);
    EXPECT_EQ(state.bkMode, initial.bkMode);
    EXPECT_EQ(state.polyFillMode, initial.polyFillMode);
}

// The ends (10,20) and (30,40) map to (10,79) and (30,59). The pen and raster mode are in force
// during LineTo and restored afterwards.
TEST(LineDraw, SelectsDrawsAndRestores) {
    CRecordingDrawContext dc;
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DOT, 1, PALETTERGB(0, 0, 255)));
    Plan(10, 20, 30, 40).Draw(&dc, &pen, R2_NOTXORPEN, kDevice, kWorld);

    std::vector<CDrawRecord> lines = dc.RecordsOf(DrawCall::lineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{10, 79}, {30, 59}}));
    EXPECT_EQ(lines[0].state.pen, pen.GetSafeHandle());
    EXPECT_EQ(lines[0].state.rop2, R2_NOTXORPEN);
    ExpectRestored(dc.GetState());

    // Without a pen the context's own is used.
    dc.ClearRecords();
    Plan(10, 20, 30, 40).Draw(&dc, nullptr, R2_COPYPEN, kDevice, kWorld);
    EXPECT_EQ(dc.RecordsOf(DrawCall::lineTo).at(0).state.pen, GetStockObject(BLACK_PEN));
}

// Every fixture has a shaft from (10,10) to (50,10), arrows 5 units long at an angle of pi / 2,
// and line width 2.5. Only the flags and the colour vary.
struct ArrowFixture {
    C3DLineEx line;
    ArrowFixture(std::int32_t flags, COLORREF color = PALETTERGB(255, 0, 0)) {
        CPenEx pen;
        pen.m_logPen.lopnColor = color;
        C3DLine shaft = Plan(10, 10, 50, 10);
        line.Set(&shaft, pen, R2_XORPEN, flags, 5.0, std::numbers::pi / 2, 2.5);
    }
};

// With angle pi / 2, each head's wings stand square to the shaft: from the tip at y 89 they reach
// 5 pixels either way, to 84 and 94. The start head lists its wings in the opposite order to the
// end head.
TEST(LineExDraw, FilledHeadsAtBothEnds) {
    ArrowFixture arrow(C3DLineEx::arrowAtStart | C3DLineEx::arrowAtEnd | C3DLineEx::arrowFilled);
    CRecordingDrawContext dc;
    arrow.line.Draw(&dc, kDevice, kWorld);

    std::vector<CDrawRecord> lines = dc.RecordsOf(DrawCall::lineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points, (std::vector<CPoint>{{10, 89}, {50, 89}}));
    // 2.5 world units on one unit a pixel: 2 pixels, plus one.
    EXPECT_EQ(lines[0].state.LogPen(), (LOGPEN{PS_SOLID, CPoint(3, 0), PALETTERGB(255, 0, 0)}));
    EXPECT_EQ(lines[0].state.rop2, R2_XORPEN);

    std::vector<CDrawRecord> heads = dc.RecordsOf(DrawCall::polygon);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].points, (std::vector<CPoint>{{10, 89}, {10, 84}, {10, 94}}));  // start
    EXPECT_EQ(heads[1].points, (std::vector<CPoint>{{50, 89}, {50, 94}, {50, 84}}));  // end
    // Heads are filled with a solid brush in the pen colour and outlined by the same 3-pixel pen.
    for (const CDrawRecord& head : heads) {
        EXPECT_EQ(head.state.LogBrush(), (LOGBRUSH{BS_SOLID, PALETTERGB(255, 0, 0), 0}));
        EXPECT_EQ(head.state.LogPen().lopnWidth.x, 3);
        EXPECT_EQ(head.state.rop2, R2_XORPEN);
        EXPECT_EQ(head.state.bkMode, TRANSPARENT);
        EXPECT_EQ(head.state.polyFillMode, ALTERNATE);
    }
    ExpectRestored(dc.GetState());
}

// An open head is drawn as two LineTo strokes from the tip to each wing, after the shaft, with no
// polygon.
TEST(LineExDraw, OpenHeadIsTwoStrokes) {
    ArrowFixture arrow(C3DLineEx::arrowAtEnd);
    CRecordingDrawContext dc;
    arrow.line.Draw(&dc, kDevice, kWorld);
    EXPECT_EQ(dc.CountOf(DrawCall::polygon), 0u);
    std::vector<CDrawRecord> lines = dc.RecordsOf(DrawCall::lineTo);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].points, (std::vector<CPoint>{{50, 89}, {50, 94}}));
    EXPECT_EQ(lines[2].points, (std::vector<CPoint>{{50, 89}, {50, 84}}));
    ExpectRestored(dc.GetState());
}

// CLR_NONE selects the null pen and the hollow brush, even though the head is flagged as filled.
TEST(LineExDraw, NoColourDrawsWithTheNullPenAndHollowHeads) {
    ArrowFixture arrow(C3DLineEx::arrowAtStart | C3DLineEx::arrowFilled, CLR_NONE);
    CRecordingDrawContext dc;
    arrow.line.Draw(&dc, kDevice, kWorld);
    CDrawRecord head = dc.RecordsOf(DrawCall::polygon).at(0);
    EXPECT_EQ(head.state.pen, GetStockObject(NULL_PEN));
    EXPECT_EQ(head.state.brush, GetStockObject(HOLLOW_BRUSH));
}

// The pen width is line width times pixels per world unit, plus one. Zoomed in, 100 pixels over 10
// units gives 0.25 × 10 = 2.5, and 2 plus one gives 3. A window with no width or a negative width
// gives 1, a width too large for an int saturates at INT32_MAX, and NaN gives 0.
TEST(LineExDraw, PenWidthFromTheWorldWindow) {
    struct Case {
        const char* name;
        CRealRect world;
        double lineWidth;
        std::int32_t pixels;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {
             Case{"zoomed in", CRealRect(0, 0, 10, 10), 0.25, 3},
             Case{"zero width", CRealRect(0, 0, 10, 10), 0.0, 1},
             Case{"window without width", CRealRect(5, 0, 5, 10), 3.0, 1},
             Case{"reversed window", CRealRect(10, 0, 0, 10), 3.0, 1},
             Case{"absurd width", CRealRect(0, 0, 10, 10), 1e300, INT32_MAX},
             Case{"no number", CRealRect(0, 0, 10, 10), nan, 0},
         }) {
        C3DLineEx line;
        C3DLine shaft = Plan(1, 1, 2, 2);
        line.Set(&shaft, CPenEx(), R2_COPYPEN, 0, 0, 0, c.lineWidth);
        CRecordingDrawContext dc;
        line.Draw(&dc, kDevice, c.world);
        ASSERT_EQ(dc.CountOf(DrawCall::lineTo), 1u) << c.name;
        EXPECT_EQ(dc.RecordsOf(DrawCall::lineTo)[0].state.LogPen().lopnWidth.x, c.pixels) << c.name;
    }
}

// A default C3DLineEx has both ends at the origin and draws nothing. Each Draw with a null context
// reports "Invalid Arguments." once.
TEST(LineExDraw, NothingForAPointAndAReportWithoutAContext) {
    CRecordingDrawContext dc;
    C3DLineEx line;
    line.Draw(&dc, kDevice, kWorld);
    EXPECT_TRUE(dc.Records().empty());

    ReportCapture capture;
    line.Draw(nullptr, kDevice, kWorld);
    Plan(0, 0, 1, 1).Draw(nullptr, nullptr, R2_COPYPEN, kDevice, kWorld);
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"Invalid Arguments.", "Invalid Arguments."}));
}

}  // namespace
