// Polygons: edges, planes, measures, turning into the horizontal, checks, cleaning, bands and
// centroids.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GeometryTestSupport.h"
#include "ShapeTestSupport.h"
#include "geometry/3DPolygon.h"
#include "geometry/GeometryTolerance.h"

namespace {

constexpr double pi = std::numbers::pi;

// An L-shaped floor at height 3.
C3DPolygon LShape() {
    // A 2 by 2 square less its upper right unit square, counter-clockwise: area 3, perimeter 2 + 1
    // + 1 + 1 + 1 + 2 = 8.
    return Polygon({{0, 0, 3}, {2, 0, 3}, {2, 1, 3}, {1, 1, 3}, {1, 2, 3}, {0, 2, 3}});
}

TEST(PolygonMeasure, EdgesIncludeTheClosingEdge) {
    C3DPolygon square = UnitSquare();
    C3DLine edge;
    ASSERT_TRUE(square.GetEdge(3, &edge));
    // Edge 3 of four runs from the last vertex back to the first; indexes 0 to count − 1 are
    // valid, and a one-point outline has none.
    ExpectSegment(edge, {0, 1}, {0, 0}, "closing edge");
    EXPECT_FALSE(square.GetEdge(4, &edge));
    EXPECT_FALSE(square.GetEdge(-1, &edge));
    EXPECT_FALSE(Polygon({{1, 1}}).GetEdge(0, &edge));
    C3DPlane plane;
    ASSERT_TRUE(square.GetPlane(&plane));
    // The normal comes from the first three points, and counter-clockwise in plan gives +z.
    EXPECT_EQ(plane.Normal(), C3DVector(0, 0, 1));  // counter-clockwise faces up
    EXPECT_FALSE(
        Polygon({{0, 0}, {1, 0}, {2, 0}, {2, 2}}).GetPlane(&plane));  // first three in line
    EXPECT_FALSE(Polygon({{0, 0}, {1, 0}}).GetPlane(&plane));
    ReportCapture capture;
    EXPECT_FALSE(square.GetEdge(0, nullptr));
    EXPECT_FALSE(square.GetPlane(nullptr));
    EXPECT_FALSE(square.LongestEdge(nullptr));
    EXPECT_EQ(capture.Messages().size(), 3u);
}

struct MeasureCase {
    const char* name;
    C3DPolygon polygon;
    double area2D, area, perimeter;
    int counterClockwise;  // 1 yes, 0 no, -1 not asked (no turns in plan)
};

TEST(PolygonMeasure, AreasPerimetersAndTurns) {
    const double root2 = std::sqrt(2.0);
    // Worked: the roof runs 2 along x and rises 1 over 1 in y, so its sloped sides are √2 long,
    // giving true area 2√2, plan area 2 and perimeter 2 + 2 + 2√2. The wall is 4 by 2.5: area 10,
    // perimeter 13. Two points 5 apart count 5 there and 5 back.
    const MeasureCase cases[] = {
        {"unit square", UnitSquare(), 1, 1, 4, true},
        {"clockwise square", Polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), 1, 1, 4, false},
        {"L shape", LShape(), 3, 3, 8, true},
        // A wall face in the plane x = 0: no plan area, its true area in its own plane.
        {"vertical wall", Polygon({{0, 0, 0}, {0, 4, 0}, {0, 4, 2.5}, {0, 0, 2.5}}), 0, 10, 13, -1},
        {"roof at 45 degrees", Polygon({{0, 0, 0}, {2, 0, 0}, {2, 1, 1}, {0, 1, 1}}), 2, 2 * root2,
         4 + 2 * root2, true},
        {"two points", Polygon({{0, 0}, {3, 4}}), 0, 0, 10, 0},
        {"one point", Polygon({{1, 1}}), 0, 0, 0, 0},
    };
    for (const MeasureCase& c : cases) {
        EXPECT_NEAR(c.polygon.Area2D(), c.area2D, 1e-12) << c.name;
        EXPECT_NEAR(c.polygon.Area(), c.area, 1e-12) << c.name;
        EXPECT_NEAR(c.polygon.Perimeter(), c.perimeter, 1e-12) << c.name;
        if (c.counterClockwise >= 0) {
            EXPECT_EQ(c.polygon.IsCounterClockwise2D(), c.counterClockwise == 1) << c.name;
        }
    }

    double left = 0;
    double right = 0;
    // The numbers fit each turn counting toward one sum by its angle θ and toward the other by 2π
    // − θ: four quarter turns left give 2π, and the same four counted right give 4 × 3π/2 = 6π.
    ASSERT_TRUE(UnitSquare().TurnSums(left, right));
    EXPECT_NEAR(left, 2 * pi, 1e-12);
    EXPECT_NEAR(right, 6 * pi, 1e-12);
    ASSERT_TRUE(LShape().TurnSums(left, right));  // five left turns of 90 degrees, one right
    EXPECT_NEAR(left, 5 * pi / 2 + 3 * pi / 2, 1e-12);
    EXPECT_FALSE(Polygon({{0, 0}, {1, 0}}).TurnSums(left, right));
}

TEST(PolygonMeasure, LongestEdgeIsTheFirstOfTheLongest) {
    C3DLine edge;
    // All four edges tie, and the first, from vertex 0, is returned.
    ASSERT_TRUE(Polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}).LongestEdge(&edge));
    ExpectSegment(edge, {0, 0}, {2, 0}, "ties go to the first");
    // The edges are 1, 3 and √10 ≈ 3.16, so the closing edge from (1, 3) to (0, 0) is the longest.
    ASSERT_TRUE(Polygon({{0, 0}, {1, 0}, {1, 3}}).LongestEdge(&edge));
    ExpectSegment(edge, {1, 3}, {0, 0}, "the closing edge");
    EXPECT_FALSE(Polygon({{0, 0}}).LongestEdge(&edge));
}

TEST(PolygonMeasure, RotateToHorizontalReportsTheTurnApplied) {
    double angle = -1;
    C3DVector axis(9, 9, 9);
    C3DPolygon square = UnitSquare(2);
    // The square at height 2 already faces +z: the angle comes back 0 and the axis as the zero
    // vector.
    ASSERT_TRUE(square.RotateToHorizontal(C3DVector::Z, &angle, &axis));
    EXPECT_EQ(angle, 0.0);  // already facing: nothing turned
    EXPECT_EQ(axis, C3DVector());
    ExpectVertices(square, {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}}, "unchanged");

    // Facing down: half a turn about the y axis.
    C3DPolygon down = Polygon({{0, 0, 2}, {0, 1, 2}, {1, 1, 2}, {1, 0, 2}});
    ASSERT_TRUE(down.RotateToHorizontal(C3DVector::Z, &angle, &axis));
    EXPECT_EQ(angle, pi);
    EXPECT_EQ(axis, C3DVector::Y);
    ExpectVertices(down, {{0, 0, -2}, {0, 1, -2}, {-1, 1, -2}, {-1, 0, -2}}, "turned over", 1e-12);

    C3DPolygon wall = Polygon({{0, 0, 0}, {0, 4, 0}, {0, 4, 2.5}, {0, 0, 2.5}});
    C3DPolygon original = wall;
    ASSERT_TRUE(wall.RotateToHorizontal(C3DVector::Z, &angle, &axis));
    EXPECT_NEAR(angle, pi / 2, 1e-12);
    C3DPlane plane;
    ASSERT_TRUE(wall.GetPlane(&plane));
    EXPECT_TRUE(plane.Normal().IsSameDirection(C3DVector::Z));
    // Turning back by −angle about the reported axis restores the original within IsEqual, so the
    // two outputs describe the rotation that was applied.
    wall.RotateAboutAxis(axis, -angle);  // the reported turn undone
    EXPECT_TRUE(wall.IsEqual(original));

    // A zero target direction fails; a collinear outline fails too, and both outputs may be null.
    EXPECT_FALSE(wall.RotateToHorizontal(C3DVector(), &angle, &axis));
    EXPECT_FALSE(
        Polygon({{0, 0}, {1, 0}, {2, 0}}).RotateToHorizontal(C3DVector::Z, nullptr, nullptr));
}

TEST(PolygonMeasure, HeightsFromThePlaneOfTheFirstThreePoints) {
    // A roof plane z = x through its first three points; the fourth point is off it.
    C3DPolygon roof = Polygon({{0, 0, 0}, {2, 0, 2}, {2, 1, 2}, {0, 1, -3}});
    C3DPolygon flattened = roof;
    ASSERT_TRUE(roof.SetZFromPlane());
    EXPECT_NEAR(roof.GetPoint(3)->z, 0, 1e-12);
    ASSERT_TRUE(flattened.FlattenToPlane());
    ExpectPointNear(*flattened.GetPoint(3), C3DPoint(-1.5, 1, -1.5), "foot on the plane", 1e-12);
    EXPECT_EQ(flattened.Validate(), C3DPolygon::outlineValid);

    C3DPolygon wall = Polygon({{0, 0, 0}, {0, 4, 0}, {0, 4, 2.5}});
    EXPECT_FALSE(wall.SetZFromPlane());  // vertical: no height from x and y
    EXPECT_FALSE(Polygon({{0, 0}, {1, 0}}).FlattenToPlane());
}

struct ValidateCase {
    const char* name;
    C3DPolygon polygon;
    int expected;
};

TEST(PolygonValidate, EveryCode) {
    // The point 1e-6 off the plane is already past the tolerance. In the folded outline the edges
    // (2, 0)–(2, 3) and (2, 3)–(2, 1) run back over each other along x = 2. For the astronomic
    // square the normal's squared length is about (1e300)², beyond the double range. A NaN among
    // the first three points stops the plane; one later fails the plane check. A vertex lying on
    // another edge, or met twice, counts as crossing.
    const ValidateCase cases[] = {
        {"square", UnitSquare(), C3DPolygon::outlineValid},
        {"wall face", Polygon({{0, 0, 0}, {0, 4, 0}, {0, 4, 2.5}, {0, 0, 2.5}}),
         C3DPolygon::outlineValid},
        {"two points", Polygon({{0, 0}, {1, 0}}), C3DPolygon::outlineTooFewPoints},
        {"repeated point", Polygon({{0, 0}, {1, 0}, {1, 0}, {1, 1}}), C3DPolygon::outlineZeroEdge},
        {"closed by a repeat", Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 0}}),
         C3DPolygon::outlineZeroEdge},
        {"first three in line", Polygon({{0, 0}, {1, 0}, {2, 0}, {2, 2}}),
         C3DPolygon::outlineNoPlane},
        {"point off the plane", Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1e-6}}),
         C3DPolygon::outlineOffPlane},
        {"folded back", Polygon({{0, 0}, {2, 0}, {2, 3}, {2, 1}, {0, 3}}),
         C3DPolygon::outlineEdgesOverlap},
        {"bow tie", Polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), C3DPolygon::outlineEdgesCross},
        // Coordinates that are no number, as a damaged file may hold.
        {"no number among the first three", Polygon({{0, 0}, {1, 0}, {NAN, 1}, {0, 1}}),
         C3DPolygon::outlineNoPlane},
        {"no number further on", Polygon({{0, 0}, {1, 0}, {1, 1}, {0, NAN}}),
         C3DPolygon::outlineOffPlane},
        // The normal's length overflows: no direction to turn by.
        {"astronomic", Polygon({{0, 0}, {1e150, 0}, {1e150, 1e150}, {0, 1e150}}),
         C3DPolygon::outlineNotTurnable},
        {"vertex on an edge", Polygon({{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}),
         C3DPolygon::outlineEdgesCross},
        {"touching itself at a vertex", Polygon({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}),
         C3DPolygon::outlineEdgesCross},
    };
    for (const ValidateCase& c : cases)
        EXPECT_EQ(c.polygon.Validate(), c.expected) << c.name;
}

TEST(PolygonClean, RemovesRepeatsAndCollinearPoints) {
    // Clean drops (0.5, 0) between its neighbours, the repeated (1, 1) and the final (0, 0) that
    // repeats the first.
    C3DPolygon repeats = Polygon({{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}});
    ASSERT_TRUE(repeats.Clean());
    ExpectVertices(repeats, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "repeats and a middle point");

    C3DPolygon last = Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.5}});
    ASSERT_TRUE(last.Clean());
    ExpectVertices(last, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "the last point between neighbours");

    // The first point itself lies between its neighbours.
    C3DPolygon first = Polygon({{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    ASSERT_TRUE(first.Clean());
    ExpectVertices(first, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, "the first point");

    // A bow tie is refused and left as it was, its collinear point included.
    C3DPolygon bowTie = Polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0.5}});
    EXPECT_FALSE(bowTie.Clean());
    EXPECT_EQ(bowTie.GetCount(), 5);
    // Everything in one line: nothing is left to form an outline.
    C3DPolygon line = Polygon({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_FALSE(line.Clean());
    C3DPolygon tiny = Polygon({{0, 0}, {0, 0}, {1e-10, 0}});
    EXPECT_FALSE(tiny.Clean());
}

TEST(PolygonBand, RectangleAroundTheLine) {
    C3DPolygon band;
    // The return value is the vertex count. Width 2 puts each side 1 from the line, square to it
    // in plan; the first side lies to the right of the direction of travel and the outline runs
    // counter-clockwise from it.
    EXPECT_EQ(band.SetBand(Line({0, 0, 0}, {10, 0, 0}), 2), 4);
    ExpectVertices(band, {{0, -1}, {10, -1}, {10, 1}, {0, 1}}, "band", 1e-12);
    EXPECT_EQ(band.SetBand(Line({0, 0, 1}, {0, 3, 2}), 1), 4);
    ExpectVertices(band, {{0.5, 0, 1}, {0.5, 3, 2}, {-0.5, 3, 2}, {-0.5, 0, 1}},
                   "each end keeps its height", 1e-12);
    // A vertical line has no plan direction: the count is 0 and the band is left empty.
    EXPECT_EQ(band.SetBand(Line({1, 1, 0}, {1, 1, 5}), 1), 0);  // no plan length
    EXPECT_EQ(band.GetCount(), 0);
}

struct CentroidCase {
    const char* name;
    C3DPolygon polygon;
    XYZ centroid;
    double area;
};

TEST(PolygonCentroid, AreaCentroidsInSpace) {
    const double root2 = std::sqrt(2.0);
    // Worked: the L is the 2 by 2 square, area 4 at (1, 1), less the unit square, area 1 at (1.5,
    // 1.5): (4 × 1 − 1.5)/3 = 5/6. The U is 3 by 3, area 9 at y = 1.5, less the 1 by 2 notch, area
    // 2 at y = 2: (13.5 − 4)/7 = 19/14. The wall's area 8 is taken in its own plane.
    const CentroidCase cases[] = {
        {"L shape", LShape(), {5.0 / 6, 5.0 / 6, 3}, 3},
        {"clockwise L shape",
         Polygon({{0, 2, 3}, {1, 2, 3}, {1, 1, 3}, {2, 1, 3}, {2, 0, 3}, {0, 0, 3}}),
         {5.0 / 6, 5.0 / 6, 3},
         3},
        {"triangle", Polygon({{0, 0}, {3, 0}, {0, 3}}), {1, 1, 0}, 4.5},
        {"wall face", Polygon({{0, 0, 0}, {0, 4, 0}, {0, 4, 2}, {0, 0, 2}}), {0, 2, 1}, 8},
        {"roof at 45 degrees",
         Polygon({{0, 0, 0}, {2, 0, 0}, {2, 1, 1}, {0, 1, 1}}),
         {1, 0.5, 0.5},
         2 * root2},
        // A U opening to the top: ears must not be cut across the notch.
        {"U shape",
         Polygon({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}),
         {1.5, 19.0 / 14, 0},
         7},
        {"collinear points are cleaned first",
         Polygon({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}),
         {1, 1, 0},
         4},
    };
    for (const CentroidCase& c : cases) {
        C3DPoint centroid;
        double area = 0;
        ASSERT_TRUE(c.polygon.Centroid(&centroid, &area)) << c.name;
        ExpectPointNear(centroid, C3DPoint(c.centroid.x, c.centroid.y, c.centroid.z), c.name, 1e-9);
        EXPECT_NEAR(area, c.area, 1e-9) << c.name;
    }
}

TEST(PolygonCentroid, FailuresEndWithoutAnswer) {
    C3DPoint centroid(7, 7, 7);
    double area = -1;
    // Failing calls leave the area as it was, -1 here.
    EXPECT_FALSE(Polygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).Centroid(&centroid, &area));  // bow tie
    EXPECT_FALSE(Polygon({{0, 0}, {1, 0}, {2, 0}}).Centroid(&centroid, &area));
    EXPECT_EQ(area, -1);
    double only = 0;
    // The centroid output may be null while the area is still given.
    EXPECT_TRUE(UnitSquare().Centroid(nullptr, &only));
    EXPECT_NEAR(only, 1, 1e-12);
    ReportCapture capture;
    EXPECT_FALSE(UnitSquare().Centroid(nullptr, nullptr));
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
}

TEST(PolygonCentroid, ManyVerticesEndInTime) {
    // A star of 200 points: every other vertex reflex.
    C3DPolygon star;
    // Radii alternate 10 and 6 over 200 evenly spaced angles, so the star repeats every two
    // vertices round (5, −3), and its centroid must be that centre, at height 1.
    const int n = 200;
    for (int i = 0; i < n; ++i) {
        double r = i % 2 == 0 ? 10.0 : 6.0;
        double a = 2 * pi * i / n;
        star.AddPoint(5 + r * std::cos(a), -3 + r * std::sin(a), 1);
    }
    C3DPoint centroid;
    double area = 0;
    ASSERT_TRUE(star.Centroid(&centroid, &area));
    ExpectPointNear(centroid, C3DPoint(5, -3, 1), "symmetric star", 1e-9);
    EXPECT_NEAR(area, star.Area2D(), 1e-9);
}

}  // namespace
