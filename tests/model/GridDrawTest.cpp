// Drawing the grid into a recording context: which lines and marks, with which pens and
// brushes, and that no view or damaged value makes the drawing unbounded.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "framework/RecordingDrawContext.h"
#include "framework/Report.h"
#include "model/Grid.h"

namespace {

// One world unit a pixel, with world coordinates in the middle of pixels: (x, y) lands on
// (x, 99 - y).
const CRect kPixels(0, 0, 100, 100);
// With kPixels, tests can write pixel positions as plain integers: a horizontal line at world y =
// 30 is expected on pixel row 69.
const CRealRect kWorld(-0.5, -0.5, 99.5, 99.5);

// The three colours differ, so a recorded segment can be classed by its pen colour alone as a grid
// line, the X axis or the Y axis; the counting tests below rely on this.
constexpr COLORREF kGridColor = PALETTERGB(10, 20, 30);
constexpr COLORREF kXAxisColor = PALETTERGB(0, 0, 255);
constexpr COLORREF kYAxisColor = PALETTERGB(255, 0, 0);

// Pitch 10 on both axes plus the test colours; origin, divisions, radius and axis flags keep the
// CGrid defaults, so over kWorld the lines fall at 0, 10, …, 90 in each direction.
CGrid TenGrid(std::int32_t style = GRID_STYLE_LINE) {
    CGrid grid;
    grid.m_nStyle = style;
    grid.m_pitch = CRealSize(10.0, 10.0);
    grid.m_crGrid = kGridColor;
    grid.m_crXAxis = kXAxisColor;
    grid.m_crYAxis = kYAxisColor;
    return grid;
}

// One lineTo record reduced to its endpoints and pen colour; the defaulted equality lets whole
// expected vectors be compared in drawing order.
struct Segment {
    CPoint from;
    CPoint to;
    COLORREF color;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// Lets gtest print a segment readably when an expected vector does not match, with the colour in
// hex.
std::ostream& operator<<(std::ostream& out, const Segment& s) {
    return out << "(" << s.from.x << "," << s.from.y << ")-(" << s.to.x << "," << s.to.y << ") "
               << std::hex << s.color << std::dec;
}

// Besides returning the colour, every caller thereby asserts that the recorded pen is solid and
// one pixel wide.
COLORREF PenColor(const CDrawState& state) {
    LOGPEN pen;
    EXPECT_TRUE(GetObject(state.pen, pen));
    EXPECT_EQ(pen.lopnStyle, PS_SOLID);
    EXPECT_EQ(pen.lopnWidth.x, 1);
    return pen.lopnColor;
}

// Keeps the drawing order of lineTo records; at() makes a record with fewer than two points fail
// loudly instead of reading past its end.
std::vector<Segment> Segments(const CRecordingDrawContext& dc) {
    std::vector<Segment> segments;
    for (const CDrawRecord& record : dc.RecordsOf(DrawCall::lineTo))
        segments.push_back({record.points.at(0), record.points.at(1), PenColor(record.state)});
    return segments;
}

// A full line is expected to reach from edge 0 to edge 100 of kPixels, one past the last pixel.
Segment Vertical(std::int32_t x, COLORREF color) {
    return {CPoint(x, 0), CPoint(x, 100), color};
}
Segment Horizontal(std::int32_t y, COLORREF color) {
    return {CPoint(0, y), CPoint(100, y), color};
}

// Draw must hand back the context with the pen and brush of a freshly made CDrawState, whatever it
// selected while drawing.
void ExpectRestored(const CDrawContext& dc) {
    CDrawState initial;
    EXPECT_EQ(dc.GetState().pen, initial.pen);
    EXPECT_EQ(dc.GetState().brush, initial.brush);
}

// Expected order: vertical grid lines left to right, horizontal ones from world y 0 upward (pixel
// rows 99 down to 9), then the X axis, then the Y axis. Draw also keeps the pixel and world
// rectangles it was given.
TEST(GridDraw, LinesThenAxes) {
    CRecordingDrawContext dc;
    CGrid grid = TenGrid();
    grid.Draw(&dc, kPixels, kWorld);

    std::vector<Segment> expected;
    for (int x = 0; x <= 90; x += 10)
        expected.push_back(Vertical(x, kGridColor));
    for (int y = 0; y <= 90; y += 10)
        expected.push_back(Horizontal(99 - y, kGridColor));
    expected.push_back(Horizontal(99, kXAxisColor));  // the X axis runs along y = 0
    expected.push_back(Vertical(0, kYAxisColor));
    EXPECT_EQ(Segments(dc), expected);
    ExpectRestored(dc);
    EXPECT_EQ(grid.m_rcPixels, kPixels);
    EXPECT_EQ(grid.m_extent, kWorld);
}

TEST(GridDraw, StartsAtTheFirstLineInsideTheArea) {
    // Lines at 6 + 10 k and -3 + 10 k; the line nearest the lower corner, -4, lies outside.
    CRecordingDrawContext dc;
    CGrid grid = TenGrid();
    grid.m_origin = CRealPoint(6.0, -3.0);
    grid.Draw(&dc, kPixels, kWorld);

    std::vector<Segment> expected;
    for (int x = 6; x <= 96; x += 10)
        expected.push_back(Vertical(x, kGridColor));
    for (int y = 7; y <= 97; y += 10)
        expected.push_back(Horizontal(99 - y, kGridColor));
    expected.push_back(Vertical(6, kYAxisColor));  // the X axis at y = -3 is outside
    EXPECT_EQ(Segments(dc), expected);

    // A world window given upside down shows the same area.
    CRecordingDrawContext flipped;
    // Only the number of segments is compared for the swapped corners.
    grid.Draw(&flipped, kPixels, CRealRect(99.5, 99.5, -0.5, -0.5));
    EXPECT_EQ(Segments(flipped).size(), expected.size());
}

// Each direction is decided on its own. At one unit a pixel, pitch 4.0 gives 25 lines four pixels
// apart, 3.99 gives none, and 0.001 none on either axis. Pitch 99 gives lines at 0 and 99 only.
// Axis segments are left out by counting grid colour only.
TEST(GridDraw, OnlyAxesWithLinesAtLeastFourPixelsApart) {
    struct Row {
        double pitchX, pitchY;
        std::size_t vertical, horizontal;
    };
    const Row rows[] = {
        {4.0, 3.99, 25, 0},
        {3.99, 4.0, 0, 25},
        {0.001, 0.001, 0, 0},
        {99.0, 99.0, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.pitchX << " x " << row.pitchY);
        CRecordingDrawContext dc;
        CGrid grid = TenGrid();
        grid.m_pitch = CRealSize(row.pitchX, row.pitchY);
        grid.Draw(&dc, kPixels, kWorld);
        std::size_t vertical = 0, horizontal = 0;
        for (const Segment& s : Segments(dc)) {
            if (s.color == kGridColor)
                ++(s.from.x == s.to.x ? vertical : horizontal);
        }
        EXPECT_EQ(vertical, row.vertical);
        EXPECT_EQ(horizontal, row.horizontal);
    }
}

// Pitch 30 x 40 gives 4 x 3 = 12 grid points. Around (0, 99), a rectangle or circle of radius r
// spans r up and left and r + 1 down and right. A dot of radius 3 fills 3 x 3 pixels, radius 1 or
// 0 a single pixel. A radius of a million is held to 100 pixels.
TEST(GridDraw, MarksAtEveryGridPoint) {
    struct Row {
        std::int32_t style;
        std::int32_t radius;
        DrawCall call;
        CRect firstBox;  // around (0, 99)
    };
    const Row rows[] = {
        {GRID_STYLE_RECTANGLE, 2, DrawCall::rectangle, CRect(-2, 97, 3, 102)},
        {GRID_STYLE_CIRCLE, 3, DrawCall::ellipse, CRect(-3, 96, 4, 103)},
        {GRID_STYLE_DOT, 3, DrawCall::fillSolidRect, CRect(-1, 98, 2, 101)},
        {GRID_STYLE_DOT, 1, DrawCall::fillSolidRect, CRect(0, 99, 1, 100)},
        {GRID_STYLE_DOT, 0, DrawCall::fillSolidRect, CRect(0, 99, 1, 100)},  // at least a pixel
        {GRID_STYLE_CIRCLE, 1000000, DrawCall::ellipse, CRect(-100, -1, 101, 200)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.style << " r " << row.radius);
        CRecordingDrawContext dc;
        CGrid grid = TenGrid(row.style);
        grid.m_pitch = CRealSize(30.0, 40.0);  // x 0, 30, 60, 90; y 0, 40, 80
        grid.m_nRadius = row.radius;
        // Axes off, so every drawn shape is a mark and no lineTo may appear.
        grid.m_bShowXAxis = grid.m_bShowYAxis = 0;
        grid.Draw(&dc, kPixels, kWorld);

        std::vector<CDrawRecord> marks = dc.RecordsOf(row.call);
        ASSERT_EQ(marks.size(), 12u);
        EXPECT_EQ(marks[0].rect, row.firstBox);
        EXPECT_EQ(dc.CountOf(DrawCall::lineTo), 0u);
        for (const CDrawRecord& mark : marks) {
            // Dots are solid fills that carry the colour in their value; rectangles and circles
            // are outlined with the grid pen and filled with the hollow stock brush.
            if (row.call == DrawCall::fillSolidRect) {
                EXPECT_EQ(static_cast<COLORREF>(mark.value), kGridColor);
            } else {
                EXPECT_EQ(PenColor(mark.state), kGridColor);
                EXPECT_EQ(mark.state.brush, GetStockObject(NULL_BRUSH));
            }
        }
        // Rows from the bottom, points from the left: the last mark sits at (90, 80).
        CRect last = marks.back().rect;
        // Centre of a box whose right and bottom are exclusive: a dot box (89, 18, 92, 21) gives
        // (89 + 92 - 1) / 2 = 90 and (18 + 21 - 1) / 2 = 19. Pixel row 19 is world y 80.
        EXPECT_EQ((last.left + last.right - 1) / 2, 90);
        EXPECT_EQ((last.top + last.bottom - 1) / 2, 19);
        ExpectRestored(dc);
    }
}

// Segments are counted by pen: grid colour versus either axis colour. A hidden grid or style none
// still draws both axes. A non-zero axis flag such as 5 shows that axis. An invalid style, a pitch
// of 100 or NaN, or zero divisions draws nothing, axes included.
TEST(GridDraw, FlagsStyleNoneAndInvalidGrids) {
    struct Row {
        const char* what;
        void (*change)(CGrid&);
        std::size_t gridLines;
        std::size_t axisLines;
    };
    const Row rows[] = {
        {"hidden grid keeps its axes", [](CGrid& g) { g.m_bShow = 0; }, 0, 2},
        {"style none keeps the axes", [](CGrid& g) { g.m_nStyle = GRID_STYLE_NONE; }, 0, 2},
        {"no axes", [](CGrid& g) { g.m_bShowXAxis = g.m_bShowYAxis = 0; }, 20, 0},
        {"axis flag other than 1", [](CGrid& g) { g.m_bShowYAxis = 0, g.m_bShowXAxis = 5; }, 20, 1},
        {"invalid style", [](CGrid& g) { g.m_nStyle = 3; }, 0, 0},
        {"pitch of 100", [](CGrid& g) { g.m_pitch.cx = 100.0; }, 0, 0},
        {"pitch not a number",
         [](CGrid& g) { g.m_pitch.cy = std::numeric_limits<double>::quiet_NaN(); }, 0, 0},
        {"no divisions", [](CGrid& g) { g.m_nDivX = 0; }, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CRecordingDrawContext dc;
        CGrid grid = TenGrid();
        row.change(grid);
        grid.Draw(&dc, kPixels, kWorld);
        std::size_t gridLines = 0, axisLines = 0;
        for (const Segment& s : Segments(dc))
            ++(s.color == kGridColor ? gridLines : axisLines);
        EXPECT_EQ(gridLines, row.gridLines);
        EXPECT_EQ(axisLines, row.axisLines);
        // When nothing is to be drawn, the context must not record even a pen or brush selection.
        if (row.gridLines + row.axisLines == 0) {
            EXPECT_TRUE(dc.Records().empty());
        }
    }

    // A null context is reported once, through the error sink, with this message.
    std::vector<ErrorReport> reports;
    ScopedErrorReportSink sink([&](const ErrorReport& report) { reports.push_back(report); });
    TenGrid().Draw(nullptr, kPixels, kWorld);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "Invalid Arguments.");
}

// maxRecords is an upper bound on shape calls, not an exact count. Where gridLeftOut is set, no
// grid-coloured segment may appear. The world window of no size and the one of infinite width may
// still draw grid lines within the bound.
TEST(GridDraw, StaysBoundedForAnyView) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* what;
        std::int32_t style;
        double pitch;
        CRect pixels;
        CRealRect world;
        std::size_t maxRecords;
        bool gridLeftOut;
    };
    const Row rows[] = {
        // Ten pixels a line, but hundreds of millions of lines: left out.
        {"lines beyond the cap", GRID_STYLE_LINE, 0.01, CRect(0, 0, INT_MAX, INT_MAX),
         CRealRect(-1e6, -1e6, 1e6, 1e6), 4, true},
        // 10,001 lines on each axis would be fine, a hundred million marks are not.
        {"marks beyond the cap", GRID_STYLE_CIRCLE, 1.0, CRect(0, 0, 40000, 40000),
         CRealRect(0, 0, 10000, 10000), 8, true},
        {"tiny pitch over a huge area", GRID_STYLE_RECTANGLE, 1e-9, kPixels,
         CRealRect(-1e300, -1e300, 1e300, 1e300), 8, true},
        {"empty pixel rectangle", GRID_STYLE_LINE, 10.0, CRect(0, 0, 0, 100), kWorld, 0, true},
        {"world window of no size", GRID_STYLE_LINE, 10.0, kPixels, CRealRect(5, 5, 5, 5), 8,
         false},
        {"world window not a number", GRID_STYLE_DOT, 10.0, kPixels,
         CRealRect(kNaN, kNaN, kNaN, kNaN), 0, true},
        {"world window of infinite size", GRID_STYLE_LINE, 10.0, kPixels,
         CRealRect(-std::numeric_limits<double>::infinity(), 0,
                   std::numeric_limits<double>::infinity(), 10),
         8, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CRecordingDrawContext dc;
        CGrid grid = TenGrid(row.style);
        grid.m_pitch = CRealSize(row.pitch, row.pitch);
        grid.Draw(&dc, row.pixels, row.world);
        // Only shape calls are counted, so pen and brush selections do not count against
        // maxRecords.
        std::size_t drawn = dc.CountOf(DrawCall::lineTo) + dc.CountOf(DrawCall::ellipse) +
                            dc.CountOf(DrawCall::rectangle) + dc.CountOf(DrawCall::fillSolidRect);
        EXPECT_LE(drawn, row.maxRecords);
        // Only the grid colour is ruled out; axis segments may still be drawn.
        if (row.gridLeftOut) {
            for (const Segment& s : Segments(dc))
                EXPECT_NE(s.color, kGridColor) << s;
        }
        ExpectRestored(dc);
    }
}

}  // namespace
