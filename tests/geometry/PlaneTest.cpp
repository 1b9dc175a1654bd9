// Planes: construction, distances and intersections.
#include <gtest/gtest.h>

#include "GeometryTestSupport.h"
#include "geometry/3DLine.h"
#include "geometry/3DPlane.h"

namespace {

// Checks C3DPlane, held as the equation a x + b y + c z = d: Set(0,0,2,4) is z = 2. It covers
// building a plane from three points, signed values, distances and feet, and where a plane meets a
// segment or another plane. Evaluate gives the unscaled a x + b y + c z - d, and Distance divides
// that by the normal's length. The intersection results follow the same 1 / -1 / 0 convention as
// the line crossings, and null outputs raise a report. Segment builds a line from its six
// coordinates.
C3DLine Segment(double x1, double y1, double z1, double x2, double y2, double z2) {
    C3DLine line;
    line.Set(x1, y1, z1, x2, y2, z2);
    return line;
}

// The normal is (p2 - p1) × (p3 - p1): (1,0,0) × (0,1,0) = (0,0,1). Swapping the last two points
// flips it, so z = 2 then reads -z = -2. An omitted label empties the stored one.
TEST(Plane, ThreePointsFollowTheRightHandRule) {
    C3DPlane plane;
    EXPECT_TRUE(plane.SetThreePoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 4, "floor"));
    EXPECT_EQ(plane.Normal(), C3DVector(0, 0, 1));
    EXPECT_EQ(plane.d, 0);
    EXPECT_EQ(plane.m_nTag, 4);
    EXPECT_EQ(plane.m_strLabel, "floor");
    EXPECT_TRUE(plane.SetThreePoints({0, 0, 2}, {0, 1, 2}, {1, 0, 2}));
    EXPECT_EQ(plane.Normal(), C3DVector(0, 0, -1));
    EXPECT_EQ(plane.d, -2);
    EXPECT_TRUE(plane.m_strLabel.empty());
    // Points on one line: stored, and degenerate.
    EXPECT_TRUE(plane.SetThreePoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2}));
    EXPECT_TRUE(plane.IsDegenerate());
}

TEST(Plane, DistanceAndFootUseTheNormalsLength) {
    C3DPlane plane;
    plane.Set(0, 0, 2, 4);  // z = 2
    // Evaluate is 2·5 - 4 = 6, and dividing by the normal's length 2 gives the distance 3.
    EXPECT_DOUBLE_EQ(plane.Evaluate({0, 0, 5}), 6);
    EXPECT_DOUBLE_EQ(plane.Distance({0, 0, 5}), 3);
    ExpectPointNear(plane.Foot({1, 2, 5}), {1, 2, 2}, "foot");

    C3DPlane slanted;
    slanted.SetNormalPoint({1, 1, 0}, {1, 0, 0});  // x + y = 1
    // x + y - 1 at (1,1,7) is 1, divided by sqrt(2), so the foot moves half a unit along -x and
    // -y.
    EXPECT_NEAR(slanted.Distance({1, 1, 7}), std::sqrt(0.5), 1e-12);
    ExpectPointNear(slanted.Foot({1, 1, 7}), {0.5, 0.5, 7}, "slanted foot");

    C3DPlane degenerate;
    // This normal is too short to use, so Distance gives 0 and Foot gives the origin rather than
    // the point.
    degenerate.Set(1e-10, 0, 0, 5);
    EXPECT_EQ(degenerate.Distance({3, 3, 3}), 0);
    ExpectPointNear(degenerate.Foot({3, 3, 3}), {0, 0, 0}, "degenerate foot");
}

// IntersectLine returns 1 for a crossing inside the segment and -1 for one on its extension,
// writing the point in both cases. It returns 0 when the segment is parallel to the plane or lies
// in it. A zero-length segment gives 1 only when it lies on the plane. For (0,0,-2)-(2,0,-1), z
// rises 1 per 2 in x, so it reaches 0 at x = 4.
TEST(PlaneIntersectLine, Cases) {
    C3DPlane ground;
    ground.Set(0, 0, 1, 0);
    struct Case {
        const char* name;
        C3DLine line;
        int result;
        C3DPoint out;
    };
    const Case cases[] = {
        {"through", Segment(0, 0, -1, 0, 0, 1), 1, {0, 0, 0}},
        {"through, slanted", Segment(0, 0, -1, 4, 2, 3), 1, {1, 0.5, 0}},
        {"before the start", Segment(0, 0, 1, 0, 0, 2), -1, {0, 0, 0}},
        {"beyond the end", Segment(0, 0, -2, 2, 0, -1), -1, {4, 0, 0}},
        {"parallel", Segment(0, 0, 1, 1, 0, 1), 0, {9, 9, 9}},
        {"within the plane", Segment(0, 0, 0, 1, 0, 0), 0, {9, 9, 9}},
        {"a point on the plane", Segment(2, 3, 5e-10, 2, 3, 5e-10), 1, {2, 3, 5e-10}},
        {"a point off the plane", Segment(2, 3, 1, 2, 3, 1), 0, {9, 9, 9}},
        // End points a hundredth of a millimetre either side: still through the segment.
        {"short crossing", Segment(0, 0, -1e-5, 0, 0, 1e-5), 1, {0, 0, 0}},
        {"short, one side", Segment(0, 0, 1e-5, 0, 0, 3e-5), -1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // When the result is 0, out keeps the 9,9,9 preset. A hit writes a fresh point, which
        // clears the tag 5 and the label.
        C3DPoint out(9, 9, 9, 5, "old");
        EXPECT_EQ(ground.IntersectLine(c.line, &out), c.result) << c.name;
        ExpectPointNear(out, c.out, c.name, 1e-12);
        if (c.result != 0) {
            EXPECT_EQ(out.m_nTag, 0) << c.name;
            EXPECT_TRUE(out.m_strLabel.empty()) << c.name;
        }
    }
    C3DPlane degenerate;
    C3DPoint out;
    // A default-constructed plane gives 0 even for a segment crossing z = 0.
    EXPECT_EQ(degenerate.IntersectLine(Segment(0, 0, -1, 0, 0, 1), &out), 0);
}

TEST(PlaneIntersectPlane, Cases) {
    C3DPlane z0, x0, z1, tilted;
    z0.Set(0, 0, 1, 0);
    x0.Set(1, 0, 0, 0);
    z1.Set(0, 0, -3, -3);    // z = 1, normal reversed
    tilted.Set(0, 1, 1, 2);  // y + z = 2

    C3DLine line;
    ASSERT_TRUE(z0.IntersectPlane(x0, &line));
    ExpectPointNear(line.m_start, {0, 0, 0}, "start on both planes");
    // Here the direction matches (0,0,1) × (1,0,0) = (0,1,0).
    EXPECT_EQ(line.Direction(), C3DVector(0, 1, 0));

    ASSERT_TRUE(tilted.IntersectPlane(z0, &line));
    // Both end points must satisfy both plane equations.
    for (const C3DPoint* p : {&line.m_start, &line.m_end}) {
        EXPECT_NEAR(tilted.Evaluate(*p), 0, 1e-12);
        EXPECT_NEAR(z0.Evaluate(*p), 0, 1e-12);
    }

    // A roof plane and a wall's vertical plane: the wall's zero z coefficient must not be taken
    // for a singular system.
    C3DPlane roof, wall;
    roof.Set(2, -1, 5, 3);
    wall.Set(0.8, -0.6, 0, 1);
    ASSERT_TRUE(roof.IntersectPlane(wall, &line));
    for (const C3DPoint* p : {&line.m_start, &line.m_end}) {
        EXPECT_NEAR(roof.Evaluate(*p), 0, 1e-12);
        EXPECT_NEAR(wall.Evaluate(*p), 0, 1e-12);
    }

    // Parallel planes with opposite normals, a plane with itself and a default plane all give
    // false.
    EXPECT_FALSE(z0.IntersectPlane(z1, &line));
    EXPECT_FALSE(z0.IntersectPlane(z0, &line));
    EXPECT_FALSE(z0.IntersectPlane(C3DPlane(), &line));
}

TEST(Plane, MissingOutputsAreReported) {
    ReportCapture capture;
    C3DPlane z0;
    z0.Set(0, 0, 1, 0);
    EXPECT_EQ(z0.IntersectLine(Segment(0, 0, -1, 0, 0, 1), nullptr), 0);
    EXPECT_FALSE(z0.IntersectPlane(z0, nullptr));
    // Each null output raises its own report.
    EXPECT_EQ(capture.Messages(),
              (std::vector<std::string>{"Invalid Arguments.", "Invalid Arguments."}));
    EXPECT_NE(capture.reports.at(0).sourceFile.find("3DPlane.cpp"), std::string::npos);
    EXPECT_GT(capture.reports.at(0).line, 0);
}

}  // namespace
