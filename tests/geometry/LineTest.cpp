// Segments: feet and distances, plan classification, overlaps, common parts, crossings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GeometryTestSupport.h"
#include "geometry/3DLine.h"

namespace {

// Checks C3DLine against hand-worked cases: feet and distances to points, where points lie in plan
// relative to a segment, how two segments relate in plan, splitting one segment along another,
// plan crossings given the height of this line, and moving or resizing a line. Segment sets all
// six coordinates through Set, and Plan builds on it with both ends at height zero so only plan
// position matters. Most tests run a table of named cases in a loop and stream the name or the
// point into each failure message.
C3DLine Segment(double x1, double y1, double z1, double x2, double y2, double z2) {
    C3DLine line;
    line.Set(x1, y1, z1, x2, y2, z2);
    return line;
}

// Both ends at z = 0, so in the pair and common-part tables any result depends only on x and y.
C3DLine Plan(double x1, double y1, double x2, double y2) {
    return Segment(x1, y1, 0, x2, y2, 0);
}

// Set with seven numbers replaces the coordinates and the line's own tag but keeps each end
// point's tag and label. Reset clears those too.
TEST(Line, SetKeepsThePointsTagsAndResetClearsAll) {
    C3DLine line(C3DPoint(0, 0, 0, 5, "a"), C3DPoint(1, 1, 1, 6, "b"), 3, "line");
    line.Set(1, 2, 3, 4, 5, 6, 9);
    EXPECT_EQ(line.m_start.m_nTag, 5);
    EXPECT_EQ(line.m_end.m_strLabel, "b");
    EXPECT_EQ(line.m_nTag, 9);
    EXPECT_TRUE(line.m_strLabel.empty());  // an absent label empties it
    ExpectPointNear(line.m_end, {4, 5, 6}, "end");
    line.Reset();
    EXPECT_EQ(line.m_start.m_nTag, 0);
    EXPECT_TRUE(line.m_end.m_strLabel.empty());
    EXPECT_EQ(line.Length(), 0);
}

// For (0,0,0)-(4,0,4) the foot of (4,3,0) is at t = (4,3,0)·(4,0,4) / 32 = 0.5, so at (2,0,2).
// Foot is not clamped to the segment, so (-2,0,-2) is its own foot.
TEST(Line, FeetAndDistances) {
    C3DLine line = Segment(0, 0, 0, 4, 0, 4);
    ExpectPointNear(line.MidPoint(), {2, 0, 2}, "mid point");
    ExpectPointNear(line.Foot({4, 3, 0}), {2, 0, 2}, "foot on the infinite line");
    ExpectPointNear(line.Foot({-2, 0, -2}), {-2, 0, -2}, "foot before the start");
    // (4,3,0) - (2,0,2) = (2,3,-2), whose squared length is 4 + 9 + 4 = 17.
    EXPECT_NEAR(line.Distance({4, 3, 0}), std::sqrt(8.0 + 9.0), 1e-12);
    // At the point's height the line is horizontal.
    ExpectPointNear(line.FootAtHeight({3, 1, 7}), {3, 0, 7}, "foot at height");
    // In plan the segment lies on the x axis, so the plan distance of (3,-2) is |y| = 2.
    EXPECT_NEAR(line.Distance2D(3, -2), 2, 1e-12);

    // With zero length there is no direction to project on, so the foot is the start and Distance
    // is the distance to that point, here |4 - 1| = 3.
    C3DLine point = Segment(1, 1, 1, 1, 1, 1);
    ExpectPointNear(point.Foot({5, 5, 5}), {1, 1, 1}, "zero length gives the start");
    EXPECT_NEAR(point.Distance({1, 1, 4}), 3, 1e-12);
    // A vertical segment is a single point in plan: from (1,1) to (4,5) is sqrt(9 + 16) = 5.
    C3DLine vertical = Segment(1, 1, 0, 1, 1, 5);
    EXPECT_NEAR(vertical.Distance2D(4, 5), 5, 1e-12);

    // The foot is a new point and does not take the query point's tag or label.
    C3DPoint foot = line.Foot(C3DPoint(4, 3, 0, 8, "p"));
    EXPECT_EQ(foot.m_nTag, 0);
    EXPECT_TRUE(foot.m_strLabel.empty());
}

// Classify2D codes, read from the table for a segment running along +x: 0 on the segment in plan,
// -1 before the start, 1 beyond the end, 2 to the left (+y) and -2 to the right. Contains2D is
// true exactly for code 0. Contains3D also needs the height to match, so (1,0,5) is on the segment
// in plan but not in 3D.
TEST(Line, PlanContainment) {
    C3DLine line = Segment(0, 0, 0, 2, 0, 2);
    struct Case {
        C3DPoint p;
        int classify;
        bool contains3D;
    };
    for (const Case& c : {
             Case{{0, 0, 0}, 0, true},
             Case{{2, 0, 2}, 0, true},
             Case{{1, 0, 1}, 0, true},
             Case{{1, 0, 5}, 0, false},  // above the segment
             Case{{3, 0, 3}, 1, false},
             Case{{-1, 0, -1}, -1, false},
             Case{{1, 1, 1}, 2, false},
             Case{{1, -1, 1}, -2, false},
         }) {
        EXPECT_EQ(line.Classify2D(c.p), c.classify) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(line.Contains2D(c.p), c.classify == 0) << c.p.x << "," << c.p.y;
        EXPECT_EQ(line.Contains3D(c.p.x, c.p.y, c.p.z), c.contains3D)
            << c.p.x << "," << c.p.y << "," << c.p.z;
    }
    // A vertical segment is a point in plan, which takes the squared tolerance.
    C3DLine vertical = Segment(1, 1, 0, 1, 1, 3);
    // The squared plan offsets are 9e-10 for 3e-5 and 1.6e-9 for 4e-5, so the bound lies between
    // them.
    EXPECT_TRUE(vertical.Contains2D(1 + 3e-5, 1));
    EXPECT_FALSE(vertical.Contains2D(1 + 4e-5, 1));
    // In 3D a vertical segment still needs z within its own range: 2 lies in 0..3 but 4 does not.
    EXPECT_TRUE(vertical.Contains3D(1, 1, 2));
    EXPECT_FALSE(vertical.Contains3D(1, 1, 4));

    // Every point of the other segment must lie on this one. A shared end point at x = 4 counts,
    // but an end at x = 5 fails.
    EXPECT_TRUE(Plan(0, 0, 4, 0).ContainsLine2D(Plan(1, 0, 4, 0)));
    EXPECT_FALSE(Plan(0, 0, 4, 0).ContainsLine2D(Plan(1, 0, 5, 0)));
}

// Expected results of Intersects2D, Overlaps2D and Straddles2D for segment a against segment b.
struct PairCase {
    const char* name;
    C3DLine a, b;
    bool intersects, overlaps, straddles;
};

// Touching at an end, a corner or a T counts as intersecting but neither overlaps nor straddles.
// Overlap needs collinear segments that share a length, in either direction.
TEST(Line, PairRelationsInPlan) {
    const PairCase cases[] = {
        {"crossing", Plan(0, 0, 2, 2), Plan(0, 2, 2, 0), true, false, true},
        {"touching end to end", Plan(0, 0, 1, 0), Plan(1, 0, 2, 0), true, false, false},
        {"touching at a corner", Plan(0, 0, 1, 0), Plan(1, 0, 1, 1), true, false, false},
        {"T junction", Plan(0, 0, 2, 0), Plan(1, 0, 1, 1), true, false, false},
        {"apart", Plan(0, 0, 1, 0), Plan(0, 1, 1, 2), false, false, false},
        {"crossing the line beyond the segment", Plan(0, 0, 1, 0), Plan(2, -1, 2, 1), false, false,
         true},
        {"collinear apart", Plan(0, 0, 1, 0), Plan(2, 0, 3, 0), false, false, false},
        {"collinear overlapping", Plan(0, 0, 2, 0), Plan(1, 0, 3, 0), true, true, false},
        {"contained", Plan(0, 0, 3, 0), Plan(1, 0, 2, 0), true, true, false},
        {"covering", Plan(1, 0, 2, 0), Plan(0, 0, 3, 0), true, true, false},
        {"same", Plan(0, 0, 1, 0), Plan(1, 0, 0, 0), true, true, false},
    };
    for (const PairCase& c : cases) {
        // Intersects2D and Overlaps2D are expected to be symmetric, so each is also checked with
        // the segments swapped.
        EXPECT_EQ(c.a.Intersects2D(c.b), c.intersects) << c.name;
        EXPECT_EQ(c.b.Intersects2D(c.a), c.intersects) << c.name << " (swapped)";
        EXPECT_EQ(c.a.Overlaps2D(c.b), c.overlaps) << c.name;
        EXPECT_EQ(c.b.Overlaps2D(c.a), c.overlaps) << c.name << " (swapped)";
        // Straddles2D is checked one way only because it is not symmetric. In "crossing the line
        // beyond the segment" the ends of b lie on both sides of a's line, but both ends of a lie
        // on one side of b's line x = 2.
        EXPECT_EQ(c.a.Straddles2D(c.b), c.straddles) << c.name;
    }
}

// When result is 1, common is the shared part in this segment's direction and pieces are what
// remains of this segment outside it, in order from its start.
struct CommonCase {
    const char* name;
    C3DLine self, other;
    int result;
    C3DLine common;               // when result is 1
    std::vector<C3DLine> pieces;  // when result is 1
};

TEST(LineCommonPart2D, SplitsASegmentAlongAnother) {
    const CommonCase cases[] = {
        {"crossing", Plan(0, 0, 4, 0), Plan(2, -1, 2, 1), 0, {}, {}},
        {"collinear apart", Plan(0, 0, 4, 0), Plan(5, 0, 6, 0), 0, {}, {}},
        {"other covers", Plan(1, 0, 3, 0), Plan(0, 0, 4, 0), 1, Plan(1, 0, 3, 0), {}},
        {"other inside",
         Plan(0, 0, 4, 0),
         Plan(3, 0, 1, 0),
         1,
         Plan(1, 0, 3, 0),
         {Plan(0, 0, 1, 0), Plan(3, 0, 4, 0)}},
        {"over the start",
         Plan(0, 0, 4, 0),
         Plan(-1, 0, 1, 0),
         1,
         Plan(0, 0, 1, 0),
         {Plan(1, 0, 4, 0)}},
        {"over the end",
         Plan(0, 0, 4, 0),
         Plan(3, 0, 6, 0),
         1,
         Plan(3, 0, 4, 0),
         {Plan(0, 0, 3, 0)}},
        {"sharing the start",
         Plan(0, 0, 4, 0),
         Plan(0, 0, 2, 0),
         1,
         Plan(0, 0, 2, 0),
         {Plan(2, 0, 4, 0)}},
        {"same", Plan(0, 0, 4, 0), Plan(4, 0, 0, 0), 1, Plan(0, 0, 4, 0), {}},
        // This segment's end points lie on either side of other's line: taken as a crossing.
        {"T junction", Plan(0, 0, 4, 0), Plan(1, 0, 1, 3), 0, {}, {}},
        // Only one end point of other on this segment: the common part is that point.
        {"a point on it",
         Plan(0, 0, 4, 0),
         Plan(3, 0, 3, 0),
         1,
         Plan(3, 0, 3, 0),
         {Plan(0, 0, 3, 0), Plan(3, 0, 4, 0)}},
        {"corner at the end",
         Plan(0, 0, 4, 0),
         Plan(4, 0, 4, 3),
         1,
         Plan(4, 0, 4, 0),
         {Plan(0, 0, 4, 0)}},
    };
    for (const CommonCase& c : cases) {
        C3DLine common;
        C3DLineList pieces;
        // The ASSERT stops a case with the wrong result before any outputs are read.
        ASSERT_EQ(c.self.CommonPart2D(c.other, &common, &pieces), c.result) << c.name;
        // Null outputs are allowed and must not change the result.
        EXPECT_EQ(c.self.CommonPart2D(c.other, nullptr, nullptr), c.result) << c.name;
        if (c.result == 0) {
            EXPECT_TRUE(pieces.empty()) << c.name;
            continue;
        }
        ExpectPointNear(common.m_start, c.common.m_start, std::string(c.name) + " common start");
        ExpectPointNear(common.m_end, c.common.m_end, std::string(c.name) + " common end");
        // The sizes must match before pieces are indexed side by side.
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            ExpectPointNear(pieces[i]->m_start, c.pieces[i].m_start, c.name);
            ExpectPointNear(pieces[i]->m_end, c.pieces[i].m_end, c.name);
        }
    }
}

// The common part and the pieces take their heights from this segment, not from other. At x = 1
// and x = 3 the wall is at z = 1 and z = 3, and other's z = 9 is ignored.
TEST(LineCommonPart2D, PiecesKeepThisSegmentsHeights) {
    C3DLine wall = Segment(0, 0, 0, 4, 0, 4);
    C3DLine other = Segment(1, 0, 9, 3, 0, 9);
    C3DLine common;
    C3DLineList pieces;
    ASSERT_EQ(wall.CommonPart2D(other, &common, &pieces), 1);
    ExpectPointNear(common.m_start, {1, 0, 1}, "common start");
    ExpectPointNear(common.m_end, {3, 0, 3}, "common end");
    ASSERT_EQ(pieces.size(), 2u);
    // The last piece runs to the wall's own end (4,0,4).
    ExpectPointNear(pieces[1]->m_end, {4, 0, 4}, "end piece");
}

struct CrossCase {
    const char* name;
    C3DLine self, other;
    int result;
    C3DPoint out;
};

// Intersect3D returns 1 for a plan crossing inside both segments and -1 when the lines cross
// outside either segment, still writing the point. It returns 0 for parallel, collinear or
// vertical lines, which have no plan crossing, and then leaves out unchanged. The height is this
// line's at the crossing: (0,0,0)-(4,0,2) at x = 1 gives z = 0.5.
TEST(LineIntersect3D, FindsTheCrossingInPlanAtThisLinesHeight) {
    const CrossCase cases[] = {
        // Two horizontal wall lines at different heights cross in plan.
        {"horizontal lines", Segment(0, 0, 2, 4, 0, 2), Segment(1, -1, 5, 1, 1, 5), 1, {1, 0, 2}},
        {"horizontal, same height",
         Segment(0, 0, 0, 2, 2, 0),
         Segment(0, 2, 0, 2, 0, 0),
         1,
         {1, 1, 0}},
        {"sloped line", Segment(0, 0, 0, 4, 0, 2), Segment(1, -1, 9, 1, 1, 9), 1, {1, 0, 0.5}},
        {"at an end point", Segment(0, 0, 0, 4, 0, 0), Segment(4, -1, 3, 4, 1, 3), 1, {4, 0, 0}},
        {"crossing outside this segment",
         Segment(0, 0, 1, 1, 0, 1),
         Segment(3, -1, 0, 3, 1, 0),
         -1,
         {3, 0, 1}},
        {"crossing outside the other segment",
         Segment(0, 0, 0, 4, 0, 0),
         Segment(2, 1, 0, 2, 3, 0),
         -1,
         {2, 0, 0}},
        {"parallel", Segment(0, 0, 0, 4, 0, 0), Segment(0, 1, 0, 4, 1, 0), 0, {9, 9, 9}},
        {"opposite directions", Segment(0, 0, 0, 4, 4, 0), Segment(5, 6, 1, 1, 2, 3), 0, {9, 9, 9}},
        {"collinear", Segment(0, 0, 0, 4, 0, 0), Segment(2, 0, 5, 6, 0, 5), 0, {9, 9, 9}},
        {"this one vertical", Segment(1, 0, 0, 1, 0, 3), Segment(0, 0, 0, 2, 0, 0), 0, {9, 9, 9}},
        {"the other vertical", Segment(0, 0, 0, 2, 0, 0), Segment(1, 0, 0, 1, 0, 3), 0, {9, 9, 9}},
    };
    for (const CrossCase& c : cases) {
        // The 9,9,9 preset is what the 0 cases expect, which shows out is left unchanged.
        C3DPoint out(9, 9, 9);
        EXPECT_EQ(c.self.Intersect3D(c.other, &out), c.result) << c.name;
        ExpectPointNear(out, c.out, c.name, 1e-12);
    }
}

// A null output returns 0 and raises one report whose source file names 3DLine.cpp.
TEST(LineIntersect3D, MissingOutputIsReported) {
    ReportCapture capture;
    EXPECT_EQ(Plan(0, 0, 1, 1).Intersect3D(Plan(0, 1, 1, 0), nullptr), 0);
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
    EXPECT_NE(capture.reports.at(0).sourceFile.find("3DLine.cpp"), std::string::npos);
}

// (1,0,0)-(4,4,0) has length 5 and direction (0.6,0.8). Length 10 from the kept start gives
// (1,0,0) + (6,8,0) = (7,8,0). Length 5 from the kept end gives (7,8,0) - (3,4,0) = (4,4,0).
TEST(Line, SetLengthFromEitherEnd) {
    C3DLine line = Segment(1, 0, 0, 4, 4, 0);
    line.SetLength(10, false);
    ExpectPointNear(line.m_start, {1, 0, 0}, "start kept");
    ExpectPointNear(line.m_end, {7, 8, 0}, "end moved");
    line.SetLength(5, true);
    ExpectPointNear(line.m_start, {4, 4, 0}, "start moved");
    ExpectPointNear(line.m_end, {7, 8, 0}, "end kept");

    // A zero-length line has no direction, so SetLength leaves it as it is.
    C3DLine point = Segment(1, 1, 1, 1, 1, 1);
    point.SetLength(5, false);
    ExpectPointNear(point.m_end, {1, 1, 1}, "no direction, no change");
}

// After the translation the end is (3,1,2). The start (2,1,1) lies on the vertical axis through
// (2,1), so the quarter turn moves only the end: offset (1,0) turns to (0,1), giving (2,2,2), with
// z kept. Turning by pi about z through the origin takes it to (-2,-2,2). The start goes to
// (-2,-1,1), which the uniform scale by 2 maps to (-4,-2,2).
TEST(Line, TransformationsMoveBothPoints) {
    C3DLine line = Segment(1, 0, 0, 2, 0, 1);
    line.Translate({1, 1, 1});
    ExpectPointNear(line.m_start, {2, 1, 1}, "translated start");
    line.RotateAboutVertical(C3DPoint(2, 1, 0), std::numbers::pi / 2);
    ExpectPointNear(line.m_start, {2, 1, 1}, "rotated start (the centre)");
    ExpectPointNear(line.m_end, {2, 2, 2}, "rotated end");
    line.RotateAboutAxis({0, 0, 1}, std::numbers::pi);
    ExpectPointNear(line.m_end, {-2, -2, 2}, "about the axis");
    C3DMatrix scale;
    scale.Set({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1});
    line.Transform(scale);
    ExpectPointNear(line.m_start, {-4, -2, 2}, "scaled start");
}

}  // namespace
