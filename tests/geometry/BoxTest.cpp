// Boxes: normalising, aspect fitting, enlarging, containment and lines through them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GeometryTestSupport.h"
#include "ShapeTestSupport.h"
#include "geometry/3DBox.h"

namespace {

// Compares both corners of a box to within 1e-12 and tags any failure with what plus " min" or "
// max".
void ExpectBox(const C3DBox& box, XYZ low, XYZ high, const std::string& what) {
    ExpectPointNear(box.GetMin(), C3DPoint(low.x, low.y, low.z), what + " min", 1e-12);
    ExpectPointNear(box.GetMax(), C3DPoint(high.x, high.y, high.z), what + " max", 1e-12);
}

// Set takes corners in any order and sorts each axis, so (10,5,3) and (0,0,-1) give min (0,0,-1)
// and max (10,5,3). Aspect is the plan height over the plan width, here 5 / 10 = 0.5.
TEST(Box, SetNormalisesAndMeasures) {
    C3DBox box;
    box.Set(10, 5, 3, 0, 0, -1);
    ExpectBox(box, {0, 0, -1}, {10, 5, 3}, "swapped corners");
    ExpectPointNear(box.Centre(), C3DPoint(5, 2.5, 1), "centre");
    EXPECT_EQ(box.Size2D(), CRealSize(10, 5));
    EXPECT_EQ(box.Size(), C3DVector(10, 5, 4));
    EXPECT_EQ(box.Rect2D(), CRealRect(0, 0, 10, 5));
    EXPECT_DOUBLE_EQ(box.Aspect(), 0.5);

    // From a line, the box spans both end points. Extend with false only grows the box: x goes
    // down to 0 and y up to 7, while z keeps 5 to 9.
    box.Set(Line({3, 4, 5}, {1, 2, 9}));
    ExpectBox(box, {1, 2, 5}, {3, 4, 9}, "from a line");
    box.Extend(0, 7, 6, false);
    ExpectBox(box, {0, 2, 5}, {3, 7, 9}, "extended");
    box.Extend(Line({-1, 3, 12}, {2, 2, 1}));
    ExpectBox(box, {-1, 2, 1}, {3, 7, 12}, "extended by a line");
    // With true, the box is replaced by the point. The result has no width, and Aspect then gives
    // 0 instead of dividing by zero.
    box.Extend(8, 8, 8, true);
    ExpectBox(box, {8, 8, 8}, {8, 8, 8}, "first point");
    EXPECT_EQ(box.Aspect(), 0.0);  // no width
    box.Reset();
    ExpectBox(box, {0, 0, 0}, {0, 0, 0}, "reset");
}

struct AspectCase {
    const char* name;
    XYZ low, high;
    double ratio;
    bool widen;
    XYZ expectedLow, expectedHigh;
    double expectedAspect;
};

// Each case is a plan box at z 0, and the last check asserts that no odd ratio leaves an infinite
// or NaN corner. For example, a 10 by 5 box at ratio 1 either grows its height to 10 about y 2.5,
// giving -2.5 to 7.5, or shrinks its width to 5 about x 5, giving 2.5 to 7.5.
TEST(Box, FitAspectShrinksOrGrowsAboutTheCentre) {
    const AspectCase cases[] = {
        {"grow a flat box", {0, 0}, {10, 5}, 1, true, {0, -2.5}, {10, 7.5}, 1},
        {"shrink a flat box", {0, 0}, {10, 5}, 1, false, {2.5, 0}, {7.5, 5}, 1},
        {"grow a tall box", {0, 0}, {2, 8}, 2, true, {-1, 0}, {3, 8}, 2},
        {"shrink a tall box", {0, 0}, {2, 8}, 2, false, {0, 2}, {2, 6}, 2},
        {"negative ratio counts as its size", {0, 0}, {10, 5}, -1, true, {0, -2.5}, {10, 7.5}, 1},
        // Aspect 0 when shrinking: the x range collapses to the centre.
        {"shrink to aspect 0", {0, 0}, {10, 5}, 0, false, {5, 0}, {5, 5}, 0},
        // No width can give a zero aspect to a box with a height: it stays as it is.
        {"grow to aspect 0", {0, 0}, {10, 5}, 0, true, {0, 0}, {10, 5}, 0.5},
        {"grow a box without width", {0, 0}, {0, 4}, 2, true, {-1, 0}, {1, 4}, 2},
        {"grow an empty box", {1, 1}, {1, 1}, 2, true, {1, 1}, {1, 1}, 0},
        {"infinite ratio",
         {0, 0},
         {10, 5},
         std::numeric_limits<double>::infinity(),
         true,
         {0, 0},
         {10, 5},
         0.5},
        {"NaN ratio", {0, 0}, {10, 5}, std::nan(""), false, {0, 0}, {10, 5}, 0.5},
    };
    for (const AspectCase& c : cases) {
        C3DBox box(c.low.x, c.low.y, 0, c.high.x, c.high.y, 0);
        double aspect = box.FitAspect(c.ratio, c.widen);
        EXPECT_DOUBLE_EQ(aspect, c.expectedAspect) << c.name;
        ExpectBox(box, c.expectedLow, c.expectedHigh, c.name);
        EXPECT_TRUE(std::isfinite(box.GetMin().x) && std::isfinite(box.GetMax().y)) << c.name;
    }
}

TEST(Box, EnlargeKeepsTheCentre) {
    C3DBox box(0, 0, 0, 10, 5, 2);
    C3DVector size = box.Enlarge(1.2);
    ExpectPointNear(C3DPoint(size), C3DPoint(12, 6, 2.4), "new size");
    ExpectBox(box, {-1, -0.5, -0.2}, {11, 5.5, 2.2}, "enlarged");
    box.Enlarge(-0.5);
    ExpectBox(box, {2, 1, 0.4}, {8, 4, 1.6}, "negative factor counts as its size");
}

// The tolerance lies between 1e-10 and 1e-8: a point 1e-10 outside still counts and one 1e-8
// outside does not, in plan and in z alike.
TEST(Box, ContainsWithinTheTolerance) {
    C3DBox box(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(box.Contains2D(1 + 1e-10, 0.5));
    EXPECT_TRUE(box.Contains2D(0.5, -1e-10));
    EXPECT_FALSE(box.Contains2D(1 + 1e-8, 0.5));
    EXPECT_TRUE(box.Contains(0.5, 0.5, 1 + 1e-10));
    EXPECT_FALSE(box.Contains(0.5, 0.5, 1.1));
    EXPECT_TRUE(box.Contains2D(0.5, 0.5));
}

// These are segments, not infinite lines: one that would reach the box if extended but stops at x
// = -1 misses. A segment that only touches a face or a corner counts as a hit.
TEST(Box, LinesThroughTheBox) {
    C3DBox box(0, 0, 0, 1, 1, 1);
    struct Case {
        const char* name;
        C3DLine line;
        bool intersects;
    } cases[] = {
        {"end point inside", Line({0.5, 0.5, 0.5}, {5, 5, 5}), true},
        {"through two faces", Line({-1, 0.5, 0.5}, {2, 0.5, 0.5}), true},
        {"diagonal through", Line({-1, -1, -1}, {2, 2, 2}), true},
        {"passes beside", Line({-1, 2, 0.5}, {2, 2, 0.5}), false},
        {"stops short", Line({-3, 0.5, 0.5}, {-1, 0.5, 0.5}), false},
        {"above in plan", Line({-1, 0.5, 2}, {2, 0.5, 2}), false},
        {"along a face", Line({-1, 0, 0.5}, {2, 0, 0.5}), true},
        {"through a corner only", Line({-1, 1, 0}, {1, -1, 0}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.IntersectsLine(c.line), c.intersects) << c.name;

    // Clipping takes the infinite line, in its own direction.
    C3DLine clipped;
    // The line runs from x 5 towards x 4, so the clipped segment keeps that direction, entering at
    // x 1 and leaving at x 0.
    ASSERT_TRUE(box.ClipLine(Line({5, 0.25, 0.5}, {4, 0.25, 0.5}), &clipped));
    ExpectSegment(clipped, {1, 0.25, 0.5}, {0, 0.25, 0.5}, "clipped", 2e-9);
    EXPECT_FALSE(box.ClipLine(Line({5, 2, 0.5}, {4, 2, 0.5}), &clipped));
    EXPECT_FALSE(box.ClipLine(Line({1, 1, 1}, {1, 1, 1}), &clipped));  // no direction
    // A null output pointer makes ClipLine return false and make exactly one report.
    ReportCapture capture;
    EXPECT_FALSE(box.ClipLine(Line({0, 0, 0}, {1, 1, 1}), nullptr));
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
}

// Widen moves each side out by its own amount. A negative amount larger than half the size stops
// both sides at the centre, so x 0 to 1 becomes 0.5 to 0.5 while y and z are unchanged.
TEST(Box, WidenGrowsEverySide) {
    C3DBox box(0, 0, 0, 1, 2, 0);
    box.Widen(0.5, 1, 3);
    ExpectBox(box, {-0.5, -1, -3}, {1.5, 3, 3}, "widened");
    box.Widen(-10, 0, 0);
    ExpectBox(box, {0.5, -1, -3}, {0.5, 3, 3}, "narrowed to the centre, not past it");
}

}  // namespace
