// Where points, segments and polygons lie against an outline, in plan and in space.
#include <gtest/gtest.h>

#include "GeometryTestSupport.h"
#include "ShapeTestSupport.h"
#include "geometry/3DPolygon.h"

namespace {

// Short names for the bit flags of a segment or polygon classification; the expected values below
// combine them with |.
constexpr int in = C3DPolygon::lineInside;
constexpr int out = C3DPolygon::lineOutside;
constexpr int along = C3DPolygon::lineAlongBoundary;
constexpr int meets = C3DPolygon::lineMeetsBoundary;

C3DPolygon Diamond() {
    return Polygon({{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}});
}

// A U opening upwards: the notch is 1 < x < 2, y > 1.
C3DPolygon UShape() {
    // The notch floor is the edge from (2, 1) to (1, 1); the notch's sides run up x = 1 and x = 2
    // to y = 3.
    return Polygon({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
}

// Counter-clockwise in plan, with all four corners at height z.
C3DPolygon Rect(double x1, double y1, double x2, double y2, double z = 0) {
    return Polygon({{x1, y1, z}, {x2, y1, z}, {x2, y2, z}, {x1, y2, z}});
}

struct PointCase {
    const char* name;
    C3DPolygon polygon;
    XYZ point;
    int expected;
};

TEST(PolygonClassify, Points) {
    const PointCase cases[] = {
        {"square centre", UnitSquare(), {0.5, 0.5}, C3DPolygon::pointInside},
        {"square right edge", UnitSquare(), {1, 0.5}, C3DPolygon::pointOnBoundary},
        {"right of the square", UnitSquare(), {2, 0.5}, C3DPolygon::pointOutside},
        {"square bottom edge", UnitSquare(), {0.5, 0}, C3DPolygon::pointOnBoundary},
        {"square corner", UnitSquare(), {0, 0}, C3DPolygon::pointOnBoundary},
        {"left of the square", UnitSquare(), {-0.5, 0.5}, C3DPolygon::pointOutside},
        {"above the square", UnitSquare(), {0.5, 1.5}, C3DPolygon::pointOutside},
        {"height does not matter", UnitSquare(), {0.5, 0.5, 7}, C3DPolygon::pointInside},
        // Rays through vertices: the chain on the ray counts once when it passes through.
        {"diamond centre", Diamond(), {0.5, 0.5}, C3DPolygon::pointInside},
        {"diamond, ray to the left", Diamond(), {0.9, 0.5}, C3DPolygon::pointInside},
        {"diamond, ray to the right", Diamond(), {0.1, 0.5}, C3DPolygon::pointInside},
        {"right of the diamond", Diamond(), {1.5, 0.5}, C3DPolygon::pointOutside},
        // Rays along an edge of the notch.
        {"U, left arm at notch height", UShape(), {0.5, 1}, C3DPolygon::pointInside},
        {"U, right arm at notch height", UShape(), {2.5, 1}, C3DPolygon::pointInside},
        {"U, in the notch", UShape(), {1.5, 2}, C3DPolygon::pointOutside},
        {"U, below the notch", UShape(), {1.5, 0.5}, C3DPolygon::pointInside},
        {"U, notch floor", UShape(), {1.5, 1}, C3DPolygon::pointOnBoundary},
        {"one point", Polygon({{0, 0}}), {0, 0}, C3DPolygon::pointUnknown},
    };
    // IsInside2D with false must agree exactly with pointInside, and with true exactly with
    // pointOnBoundary, so the flag picks which answer is asked for rather than widening the inside
    // test.
    for (const PointCase& c : cases) {
        C3DPoint p(c.point.x, c.point.y, c.point.z);
        EXPECT_EQ(c.polygon.ClassifyPoint2D(p), c.expected) << c.name;
        EXPECT_EQ(c.polygon.IsInside2D(p, false), c.expected == C3DPolygon::pointInside) << c.name;
        EXPECT_EQ(c.polygon.IsInside2D(p, true), c.expected == C3DPolygon::pointOnBoundary)
            << c.name;
    }
}

struct LineCase {
    const char* name;
    C3DPolygon polygon;
    C3DLine line;
    int expected;
};

TEST(PolygonClassify, Segments) {
    // Worked: the first segment, from x = -1 to 2 at y = 0.5, lies outside up to x = 0, meets the
    // outline there and at x = 1, and is inside between, hence in | out | meets.
    const LineCase cases[] = {
        {"across the square", UnitSquare(), Line({-1, 0.5}, {2, 0.5}), in | out | meets},
        {"along an edge", UnitSquare(), Line({0, 0}, {1, 0}), along | meets},
        {"along an edge and beyond", UnitSquare(), Line({-1, 0}, {2, 0}), out | along | meets},
        {"wholly inside", UnitSquare(), Line({0.2, 0.2}, {0.8, 0.8}), in},
        {"wholly outside", UnitSquare(), Line({2, 2}, {3, 3}), out},
        {"out through an edge", UnitSquare(), Line({0.5, 0.5}, {0.5, 2}), in | out | meets},
        {"inside, ending on an edge", UnitSquare(), Line({0.5, 0.5}, {1, 0.5}), in | meets},
        {"corner to corner", UnitSquare(), Line({0, 0}, {1, 1}), in | meets},
        {"edge to edge", UnitSquare(), Line({0.5, 0}, {0.5, 1}), in | meets},
        {"touching a corner from outside", UnitSquare(), Line({1, 1}, {2, 2}), out | meets},
        {"beside an edge", UnitSquare(), Line({2, 0}, {2, 1}), out},
        {"across the notch", UShape(), Line({0.5, 2}, {2.5, 2}), in | out | meets},
        {"across the notch's mouth", UShape(), Line({1, 3}, {2, 3}), out | meets},
        {"along the notch floor and on", UShape(), Line({0.5, 1}, {2.5, 1}), in | along | meets},
    };
    for (const LineCase& c : cases) {
        int classification = c.polygon.ClassifyLine2D(c.line);
        EXPECT_EQ(classification, c.expected) << c.name;
        EXPECT_EQ(c.polygon.IsLineInside2D(c.line, false), (c.expected & out) == 0) << c.name;
        // With true, a segment counts only when, of the bits in mask 7, along alone is set, as for
        // the edge itself; segments that also carry in or out fail.
        EXPECT_EQ(c.polygon.IsLineInside2D(c.line, true), (c.expected & 7) == along) << c.name;
    }
    EXPECT_EQ(Polygon({{0, 0}}).ClassifyLine2D(Line({0, 0}, {1, 1})), 0);
}

TEST(PolygonSplitLine, PiecesInOrderWithTheLinesHeightsTagAndLabel) {
    // The height rises 1 per unit of x, from 0 at x = -1 to 3 at x = 2, so the crossings at x = 0
    // and x = 1 carry heights 1 and 2, as the pieces below expect.
    C3DLine line = Line({-1, 0.5, 0}, {2, 0.5, 3});
    line.m_nTag = 6;
    line.m_strLabel = "cut";
    C3DLineList inside, outside, boundary;
    std::vector<int> steps;
    int pumps = 0;
    // The first callback receives step numbers, here 1 to 4, and the second is called once per
    // step, as checked below.
    ASSERT_TRUE(UnitSquare().SplitLine2D(
        line, &inside, &outside, &boundary, [&](int step) { steps.push_back(step); },
        [&] { ++pumps; }));
    ASSERT_EQ(inside.size(), 1u);
    ExpectSegment(*inside[0], {0, 0.5, 1}, {1, 0.5, 2}, "inside");
    EXPECT_EQ(inside[0]->m_nTag, 6);
    EXPECT_EQ(inside[0]->m_strLabel, "cut");
    ASSERT_EQ(outside.size(), 2u);
    ExpectSegment(*outside[0], {-1, 0.5, 0}, {0, 0.5, 1}, "start side");
    ExpectSegment(*outside[1], {1, 0.5, 2}, {2, 0.5, 3}, "end side");
    EXPECT_TRUE(boundary.empty());
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(pumps, 4);

    // Along the notch floor of the U: inside, along, inside; with one list only.
    C3DLineList alongOnly;
    // A placeholder entry: the single result below shows the list is cleared before pieces are
    // added.
    alongOnly.push_back(std::make_unique<C3DLine>());  // emptied first
    // Null lists are skipped; only the call with all three null is refused and reported.
    ASSERT_TRUE(UShape().SplitLine2D(Line({0.5, 1}, {2.5, 1}), nullptr, nullptr, &alongOnly));
    ASSERT_EQ(alongOnly.size(), 1u);
    ExpectSegment(*alongOnly[0], {1, 1}, {2, 1}, "along the notch floor");
    // inside still holds the earlier piece, so getting exactly two here shows it is cleared as
    // well.
    ASSERT_TRUE(UShape().SplitLine2D(Line({0.5, 1}, {2.5, 1}), &inside, nullptr, nullptr));
    ASSERT_EQ(inside.size(), 2u);
    ExpectSegment(*inside[0], {0.5, 1}, {1, 1}, "first inside");
    ExpectSegment(*inside[1], {2, 1}, {2.5, 1}, "second inside");

    // One point gives no outline to split against, so the call fails.
    EXPECT_FALSE(Polygon({{0, 0}}).SplitLine2D(line, &inside, nullptr, nullptr));
    ReportCapture capture;
    // The capture expects exactly one message, from this call with no list to fill.
    EXPECT_FALSE(UnitSquare().SplitLine2D(line, nullptr, nullptr, nullptr));
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
}

// One row: how the other outline classifies against the 4 by 4 square, and whether the square
// contains it and overlaps it.
struct PolygonCase {
    const char* name;
    C3DPolygon other;
    int classification;
    bool contains;
    bool overlaps;
};

TEST(PolygonClassify, PolygonsAgainstA4By4Square) {
    const C3DPolygon square = Rect(0, 0, 4, 4);
    // The outline sharing the edge x = 4 from outside is out | along | meets yet neither contained
    // nor overlapping, so touching along an edge is not overlap; the one around the square
    // classifies as out alone yet overlaps. The outline 0.0005 beyond x = 4 gives out alone, so
    // that gap is not taken as touching.
    const PolygonCase cases[] = {
        {"well inside", Rect(1, 1, 2, 2), in, true, true},
        {"the same outline", Rect(0, 0, 4, 4), along | meets, true, true},
        {"inside, in a corner", Rect(0, 0, 2, 2), in | along | meets, true, true},
        {"apart", Rect(5, 5, 6, 6), out, false, false},
        // Closer than the margin within which extents are compared edge by edge.
        {"half a millimetre apart", Rect(4.0005, 0, 6, 4), out, false, false},
        {"sharing an edge from outside", Rect(4, 0, 6, 4), out | along | meets, false, false},
        {"around it", Rect(-1, -1, 5, 5), out, false, true},
        {"a cross", Rect(1, -1, 3, 5), in | out | meets, false, true},
        {"over a corner", Rect(2, 2, 6, 6), in | out | meets, false, true},
        {"a single point", Polygon({{1, 1}}), 0, false, false},
    };
    for (const PolygonCase& c : cases) {
        EXPECT_EQ(square.ClassifyPolygon2D(c.other), c.classification) << c.name;
        EXPECT_EQ(square.ContainsPolygon2D(c.other), c.contains) << c.name;
        EXPECT_EQ(square.OverlapsPolygon2D(c.other), c.overlaps) << c.name;
    }
}

// With true only segments that cross or touch the outline count; with false a segment wholly
// inside counts too, while one beside the square still does not.
TEST(PolygonClassify, SegmentsMeetingTheOutline) {
    C3DPolygon square = UnitSquare();
    EXPECT_TRUE(square.IntersectsLine2D(Line({-1, 0.5}, {2, 0.5}), true));
    EXPECT_TRUE(square.IntersectsLine2D(Line({1, 1}, {2, 2}), true));  // touching a corner
    EXPECT_FALSE(square.IntersectsLine2D(Line({0.2, 0.5}, {0.8, 0.5}), true));
    EXPECT_TRUE(square.IntersectsLine2D(Line({0.2, 0.5}, {0.8, 0.5}), false));  // inside
    EXPECT_FALSE(square.IntersectsLine2D(Line({2, 0}, {2, 1}), false));
}

// A wall face in the plane x = 0, 4 long and 2.5 high.
C3DPolygon Wall() {
    return Polygon({{0, 0, 0}, {0, 4, 0}, {0, 4, 2.5}, {0, 0, 2.5}});
}

// A rectangle in the plane at the given x, spanning y1 to y2 and z1 to z2, wound the same way as
// Wall.
C3DPolygon Opening(double x, double y1, double z1, double y2, double z2) {
    return Polygon({{x, y1, z1}, {x, y2, z1}, {x, y2, z2}, {x, y1, z2}});
}

TEST(PolygonInSpace, SegmentsInThePlane) {
    C3DPolygon wall = Wall();
    // As in plan, true asks for a segment lying along the outline: the wall's foot passes both
    // ways, an inner diagonal only with false.
    EXPECT_TRUE(wall.ContainsLine3D(Line({0, 1, 1}, {0, 3, 2}), false));
    EXPECT_FALSE(wall.ContainsLine3D(Line({0, 1, 1}, {0, 3, 2}), true));
    EXPECT_TRUE(wall.ContainsLine3D(Line({0, 0, 0}, {0, 4, 0}), true));  // the foot of the wall
    EXPECT_TRUE(wall.ContainsLine3D(Line({0, 0, 0}, {0, 4, 0}), false));
    EXPECT_FALSE(wall.ContainsLine3D(Line({0.1, 1, 1}, {0.1, 3, 2}), false));  // off the plane
    EXPECT_FALSE(wall.ContainsLine3D(Line({0, 1, 1}, {0, 5, 1}), false));      // partly outside
    // Three points in one line span no plane, so no segment can lie in it.
    EXPECT_FALSE(Polygon({{0, 0}, {1, 0}, {2, 0}}).ContainsLine3D(Line({0, 0}, {1, 0}), false));
}

struct SpaceCase {
    const char* name;
    C3DPolygon other;
    bool contains;
    bool overlaps;
};

TEST(PolygonInSpace, PolygonsInThePlane) {
    const C3DPolygon wall = Wall();
    // The window wound the other way is still contained, so containment does not depend on
    // winding; a window 0.01 off the plane is neither contained nor overlapping.
    const SpaceCase cases[] = {
        {"window in the wall", Opening(0, 1, 0.5, 2, 1.5), true, true},
        {"window turned the other way",
         Polygon({{0, 1, 0.5}, {0, 1, 1.5}, {0, 2, 1.5}, {0, 2, 0.5}}), true, true},
        {"door on the wall's foot", Opening(0, 1, 0, 2, 2), true, true},
        {"window off the plane", Opening(0.01, 1, 0.5, 2, 1.5), false, false},
        {"window on a parallel wall", Opening(1, 1, 0.5, 2, 1.5), false, false},
        {"window partly beyond the wall", Opening(0, 3, 0.5, 5, 1.5), false, true},
        {"window beside the wall", Opening(0, 5, 0.5, 6, 1.5), false, false},
    };
    for (const SpaceCase& c : cases) {
        EXPECT_EQ(wall.ContainsPolygon3D(c.other), c.contains) << c.name;
        EXPECT_EQ(wall.OverlapsPolygon3D(c.other), c.overlaps) << c.name;
    }
    // A sloped roof and a skylight on it.
    C3DPolygon roof = Polygon({{0, 0, 3}, {4, 0, 3}, {4, 3, 6}, {0, 3, 6}});
    C3DPolygon skylight = Polygon({{1, 1, 4}, {2, 1, 4}, {2, 2, 5}, {1, 2, 5}});
    EXPECT_TRUE(roof.ContainsPolygon3D(skylight));
    // Containment runs one way only, while overlap holds from the skylight's side too.
    EXPECT_FALSE(skylight.ContainsPolygon3D(roof));
    EXPECT_TRUE(skylight.OverlapsPolygon3D(roof));
}

struct PierceCase {
    const char* name;
    C3DPolygon polygon;
    bool pierces;
};

TEST(PolygonInSpace, PiercingAWall) {
    const C3DPolygon wall = Wall();
    // A polygon pierces the wall here when its section by the wall's plane has a piece within the
    // wall: the floor at z = 1 spanning x = -1 to 1 and y 1 to 3 is cut inside the 4 by 2.5 face,
    // while one lying on the wall's top edge or ending on its plane is not.
    const PierceCase cases[] = {
        {"floor through the wall", Rect(-1, 1, 1, 3, 1), true},
        // The section runs beyond the wall: no piece of it lies within the wall.
        {"floor through and beyond the wall", Rect(-1, -1, 1, 5, 1), false},
        {"floor on the wall's top", Rect(-1, 1, 1, 3, 2.5), false},
        {"floor beside the wall", Rect(-1, 5, 1, 6, 1), false},
        {"floor above the wall", Rect(-1, 1, 1, 3, 3), false},
        {"floor ending at the wall", Rect(-1, 1, 0, 3, 1), false},
        {"a parallel face", Opening(1, 1, 0.5, 2, 1.5), false},
    };
    for (const PierceCase& c : cases)
        EXPECT_EQ(c.polygon.Pierces(wall), c.pierces) << c.name;
    EXPECT_FALSE(Rect(-1, 1, 1, 3, 1).Pierces(Polygon({{0, 0}, {1, 0}})));  // no plane
}

}  // namespace
