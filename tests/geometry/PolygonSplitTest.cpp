// Sections, hatching and the division of polygons by planes and along paths.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "GeometryTestSupport.h"
#include "ShapeTestSupport.h"
#include "geometry/3DPolygon.h"

namespace {

C3DPlane Plane(double a, double b, double c, double d) {
    C3DPlane plane;
    plane.Set(a, b, c, d);
    return plane;
}

C3DPolygon UShape() {
    return Polygon({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
}

C3DPolygon Wall() {
    return Polygon({{0, 0, 0}, {0, 4, 0}, {0, 4, 2.5}, {0, 0, 2.5}});
}

TEST(PolygonSection, CutsByAPlane) {
    C3DLineList inside, boundary;
    ASSERT_TRUE(UnitSquare().SectionByPlane(Plane(1, 0, 0, 0.5), &inside, &boundary));
    ASSERT_EQ(inside.size(), 1u);
    // The cut runs along the polygon's normal crossed with the plane's.
    ExpectSegment(*inside[0], {0.5, 0}, {0.5, 1}, "square at x = 0.5");
    EXPECT_TRUE(boundary.empty());

    ASSERT_TRUE(UnitSquare().SectionByPlane(Plane(1, 0, 0, 0), &inside, &boundary));
    EXPECT_TRUE(inside.empty());
    ASSERT_EQ(boundary.size(), 1u);
    ExpectSegment(*boundary[0], {0, 0}, {0, 1}, "along the edge x = 0");

    // The U is cut twice, in order along the cut.
    ASSERT_TRUE(UShape().SectionByPlane(Plane(0, 1, 0, 2), &inside, nullptr));
    ASSERT_EQ(inside.size(), 2u);
    ExpectSegment(*inside[0], {3, 2}, {2, 2}, "first arm");
    ExpectSegment(*inside[1], {1, 2}, {0, 2}, "second arm");

    // A wall face cut at a height: the piece is turned back into the wall.
    ASSERT_TRUE(Wall().SectionByPlane(Plane(0, 0, 1, 1), &inside, nullptr));
    ASSERT_EQ(inside.size(), 1u);
    ExpectSegment(*inside[0], {0, 4, 1}, {0, 0, 1}, "wall at z = 1");

    EXPECT_FALSE(UnitSquare().SectionByPlane(Plane(0, 0, 1, 0), &inside, nullptr));  // parallel
    EXPECT_FALSE(UnitSquare().SectionByPlane(Plane(1, 0, 0, 5), &inside, nullptr));  // misses
    EXPECT_FALSE(UnitSquare().SectionByPlane(Plane(0, 0, 0, 1), &inside, nullptr));  // no normal
    EXPECT_FALSE(
        Polygon({{0, 0}, {1, 0}, {2, 0}}).SectionByPlane(Plane(1, 0, 0, 0.5), &inside, nullptr));
    EXPECT_TRUE(inside.empty());
    ReportCapture capture;
    EXPECT_FALSE(UnitSquare().SectionByPlane(Plane(1, 0, 0, 0.5), nullptr, nullptr));
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
}

TEST(PolygonHatch, LinesAtEveryStep) {
    C3DPolygon square = UnitSquare();
    square.m_hatchStep = C3DVector(0.25, 0, 0);
    ASSERT_TRUE(square.BuildHatch());
    // The cuts at x = 0 and x = 1 run along edges and give no hatch line.
    ASSERT_EQ(square.m_hatchLines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        double x = 0.25 * (i + 1);
        ExpectSegment(*square.m_hatchLines[i], {x, 0}, {x, 1}, "hatch line " + std::to_string(i));
    }

    square.m_hatchStep = C3DVector(-0.25, 0, 0);  // from the other side
    ASSERT_TRUE(square.BuildHatch());
    ASSERT_EQ(square.m_hatchLines.size(), 3u);
    EXPECT_NEAR(square.m_hatchLines[0]->m_start.x, 0.75, 1e-12);

    square.m_hatchStep = C3DVector(0.5, 0.5, 0);  // planes x + y = 0, 1, 2
    ASSERT_TRUE(square.BuildHatch());
    ASSERT_EQ(square.m_hatchLines.size(), 1u);
    ExpectSegment(*square.m_hatchLines[0], {1, 0}, {0, 1}, "diagonal");

    C3DPolygon wall = Wall();
    wall.m_hatchStep = C3DVector(0, 0, 0.5);
    ASSERT_TRUE(wall.BuildHatch());
    ASSERT_EQ(wall.m_hatchLines.size(), 4u);
    EXPECT_NEAR(wall.m_hatchLines[3]->m_start.z, 2, 1e-12);

    square.m_hatchStep = C3DVector(0, 0, 0.5);  // planes parallel to the square
    ASSERT_TRUE(square.BuildHatch());
    EXPECT_TRUE(square.m_hatchLines.empty());
    square.m_hatchStep = C3DVector();
    ASSERT_TRUE(square.BuildHatch());
    EXPECT_TRUE(square.m_hatchLines.empty());

    C3DPolygon copy = wall;
    EXPECT_TRUE(copy.m_hatchLines.empty());  // hatch lines are not copied
    EXPECT_EQ(copy.m_hatchStep, wall.m_hatchStep);
    wall.Reset();
    EXPECT_TRUE(wall.m_hatchLines.empty());
    EXPECT_EQ(wall.m_hatchStep, C3DVector());
}

TEST(PolygonHatch, TooDenseOrBrokenStepsAreRefused) {
    // A 100 m outline with a micrometre step: 10^8 planes, and far beyond where adding the step
    // to a coordinate still moves it.
    C3DPolygon site = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    site.m_hatchStep = C3DVector(1e-6, 0, 0);
    EXPECT_FALSE(site.BuildHatch());
    EXPECT_TRUE(site.m_hatchLines.empty());
    site.m_hatchStep = C3DVector(std::nan(""), 0, 0);
    EXPECT_FALSE(site.BuildHatch());
    site.m_hatchStep = C3DVector(INFINITY, 0, 0);
    EXPECT_FALSE(site.BuildHatch());
    // A far-off outline with an ordinary step still hatches.
    C3DPolygon far = Polygon({{1e6, 0}, {1e6 + 1, 0}, {1e6 + 1, 1}, {1e6, 1}});
    far.m_hatchStep = C3DVector(0.5, 0, 0);
    ASSERT_TRUE(far.BuildHatch());
    EXPECT_EQ(far.m_hatchLines.size(), 1u);
}

TEST(PolygonSplitByPlane, TheSquareIntoTwoInOrder) {
    C3DPolygonList pieces;
    ASSERT_TRUE(UnitSquare().SplitByPlane(Plane(1, 0, 0, 0.5), &pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectVertices(*pieces[0], {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}, "first piece");
    ExpectVertices(*pieces[1], {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}, "second piece");

    // The same from the other side of the plane.
    ASSERT_TRUE(UnitSquare().SplitByPlane(Plane(-2, 0, 0, -1), &pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectVertices(*pieces[0], {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}, "first piece, turned plane");

    EXPECT_FALSE(UnitSquare().SplitByPlane(Plane(1, 0, 0, 5), &pieces));  // misses the extent
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(UnitSquare().SplitByPlane(Plane(0, 0, 1, 0), &pieces));  // parallel
    ASSERT_TRUE(UnitSquare().SplitByPlane(Plane(1, 0, 0, 0), &pieces));   // along an edge
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(Polygon({{0, 0}}).SplitByPlane(Plane(1, 0, 0, 0), &pieces));
    ReportCapture capture;
    EXPECT_FALSE(UnitSquare().SplitByPlane(Plane(1, 0, 0, 0.5), nullptr));
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
}

TEST(PolygonSplitByPlane, ConcaveOutlinesAndWalls) {
    C3DPolygonList pieces;
    ASSERT_TRUE(UShape().SplitByPlane(Plane(0, 1, 0, 2), &pieces));
    ASSERT_EQ(pieces.size(), 3u);
    ExpectVertices(*pieces[0], {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                   "the U's base");
    ExpectVertices(*pieces[1], {{3, 2}, {3, 3}, {2, 3}, {2, 2}}, "the first arm's top");
    ExpectVertices(*pieces[2], {{1, 2}, {1, 3}, {0, 3}, {0, 2}}, "the second arm's top");

    // A wall face is vertical: it is cut in its own plane, and its corners come back exactly.
    ASSERT_TRUE(Wall().SplitByPlane(Plane(0, 1, 0, 1), &pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectVertices(*pieces[0], {{0, 0, 0}, {0, 1, 0}, {0, 1, 2.5}, {0, 0, 2.5}}, "wall, first",
                   1e-12);
    ExpectVertices(*pieces[1], {{0, 1, 0}, {0, 4, 0}, {0, 4, 2.5}, {0, 1, 2.5}}, "wall, second",
                   1e-12);
    const C3DPoint& corner = *pieces[1]->GetPoint(2);
    EXPECT_TRUE(corner.x == 0 && corner.y == 4 && corner.z == 2.5);

    // The line y = 1 touches the outline's reflex vertex (1, 1), so both cuts end there. The
    // outline starts at that vertex: the first cut leaves it in the small piece only with one
    // end of the second cut, which lies in the other piece.
    C3DPolygon horns = Polygon({{1, 1}, {0, 2}, {0, 0}, {2, 0}, {2, 2}});
    ASSERT_TRUE(horns.SplitByPlane(Plane(0, 1, 0, 1), &pieces));
    ASSERT_EQ(pieces.size(), 3u);
    ExpectVertices(*pieces[0], {{1, 1}, {2, 1}, {2, 2}}, "right horn");
    ExpectVertices(*pieces[1], {{1, 1}, {0, 1}, {0, 0}, {2, 0}, {2, 1}}, "base");
    ExpectVertices(*pieces[2], {{1, 1}, {0, 2}, {0, 1}}, "left horn");
}

TEST(PolygonSplitByPath, TheSquareAlongAStraightPath) {
    C3DPolygonList pieces;
    C3DPolyline path = MakeShape<C3DPolyline>({{-1, 0.5}, {2, 0.5}});
    ASSERT_TRUE(UnitSquare().SplitByPath(path, &pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectVertices(*pieces[0], {{0, 0.5}, {1, 0.5}, {1, 1}, {0, 1}}, "upper piece");
    ExpectVertices(*pieces[1], {{0, 0.5}, {0, 0}, {1, 0}, {1, 0.5}}, "lower piece");

    C3DPolyline reversed = MakeShape<C3DPolyline>({{2, 0.5}, {-1, 0.5}});
    ASSERT_TRUE(UnitSquare().SplitByPath(reversed, &pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectVertices(*pieces[0], {{0, 0.5}, {1, 0.5}, {1, 1}, {0, 1}}, "upper piece, reversed");
    ExpectVertices(*pieces[1], {{0, 0.5}, {0, 0}, {1, 0}, {1, 0.5}}, "lower piece, reversed");

    ASSERT_TRUE(UnitSquare().SplitByPath(MakeShape<C3DPolyline>({{2, 0}, {3, 1}}), &pieces));
    EXPECT_TRUE(pieces.empty());
    C3DPolyline loop =
        MakeShape<C3DPolyline>({{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.2, 0.8}, {0.2, 0.2}});
    EXPECT_FALSE(UnitSquare().SplitByPath(loop, &pieces));
    EXPECT_TRUE(pieces.empty());
    // A path that ends inside divides nothing.
    ASSERT_TRUE(UnitSquare().SplitByPath(MakeShape<C3DPolyline>({{-1, 0.5}, {0.5, 0.5}}), &pieces));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(Polygon({{0, 0}, {1, 0}, {2, 0}}).SplitByPath(path, &pieces));
    ReportCapture capture;
    EXPECT_FALSE(UnitSquare().SplitByPath(path, nullptr));
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"Invalid Arguments."});
}

TEST(PolygonSplitByPath, BendsPocketsCornersAndHeights) {
    C3DPolygonList pieces;
    // A bent path cuts off a corner.
    ASSERT_TRUE(UnitSquare().SplitByPath(MakeShape<C3DPolyline>({{0.5, -1}, {0.5, 0.5}, {2, 0.5}}),
                                         &pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectVertices(*pieces[0], {{0, 0}, {0.5, 0}, {0.5, 0.5}, {1, 0.5}, {1, 1}, {0, 1}}, "rest");
    ExpectVertices(*pieces[1], {{0.5, 0}, {1, 0}, {1, 0.5}, {0.5, 0.5}}, "corner");

    // In and out through the same edge: a pocket, whichever way the path runs.
    for (bool reverse : {false, true}) {
        C3DPolyline pocket =
            reverse ? MakeShape<C3DPolyline>({{0.8, -1}, {0.8, 0.5}, {0.2, 0.5}, {0.2, -1}})
                    : MakeShape<C3DPolyline>({{0.2, -1}, {0.2, 0.5}, {0.8, 0.5}, {0.8, -1}});
        ASSERT_TRUE(UnitSquare().SplitByPath(pocket, &pieces));
        ASSERT_EQ(pieces.size(), 2u);
        ExpectVertices(*pieces[0],
                       {{0, 0}, {0.2, 0}, {0.2, 0.5}, {0.8, 0.5}, {0.8, 0}, {1, 0}, {1, 1}, {0, 1}},
                       reverse ? "outline, reversed path" : "outline");
        EXPECT_NEAR(pieces[1]->Area2D(), 0.3, 1e-12);
    }

    // Corner to corner.
    ASSERT_TRUE(UnitSquare().SplitByPath(MakeShape<C3DPolyline>({{-1, -1}, {2, 2}}), &pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectVertices(*pieces[0], {{0, 0}, {1, 1}, {0, 1}}, "upper triangle");
    ExpectVertices(*pieces[1], {{0, 0}, {1, 0}, {1, 1}}, "lower triangle");

    // The path's own heights do not matter: the pieces lie in the roof's plane z = y.
    C3DPolygon roof = Polygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 1}});
    ASSERT_TRUE(roof.SplitByPath(MakeShape<C3DPolyline>({{-1, 0.5, 9}, {2, 0.5, -4}}), &pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectVertices(*pieces[0], {{0, 0.5, 0.5}, {1, 0.5, 0.5}, {1, 1, 1}, {0, 1, 1}}, "roof, upper");
    ExpectVertices(*pieces[1], {{0, 0.5, 0.5}, {0, 0, 0}, {1, 0, 0}, {1, 0.5, 0.5}}, "roof, lower");

    // Along another outline, closed.
    C3DPolyline corner = MakeShape<C3DPolyline>({{0.5, -1}, {2, -1}, {2, 0.5}, {0.5, 0.5}});
    ASSERT_TRUE(UnitSquare().SplitByPolygon(corner, &pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0]->Area2D(), 0.75, 1e-12);
    EXPECT_NEAR(pieces[1]->Area2D(), 0.25, 1e-12);
}

// Star-shaped outlines around (cx, cy) with random radii: simple, mostly concave.
C3DPolygon RandomStar(std::mt19937& random, int vertices) {
    std::uniform_real_distribution<double> radius(1.0, 5.0);
    C3DPolygon star;
    for (int i = 0; i < vertices; ++i) {
        double angle = 2 * std::numbers::pi * i / vertices;
        double r = radius(random);
        star.AddPoint(10 + r * std::cos(angle), -4 + r * std::sin(angle), 2.0);
    }
    return star;
}

double TotalArea(const C3DPolygonList& pieces) {
    double total = 0;
    for (const auto& piece : pieces)
        total += piece->Area();
    return total;
}

TEST(PolygonSplitProperty, PiecesAddUpToTheWhole) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int planeSplits = 0;
    int pathSplits = 0;
    for (int round = 0; round < 200; ++round) {
        C3DPolygon star = RandomStar(random, 5 + round % 12);
        ASSERT_EQ(star.Validate(), C3DPolygon::outlineValid) << round;
        if (round % 2 == 1) {
            // Tilt it into a roof plane about a horizontal axis.
            star.RotateAboutAxis(C3DVector(1, 2, 0), 0.4);
        }
        double whole = star.Area();
        double angle = 2 * std::numbers::pi * unit(random);
        C3DVector across(std::cos(angle), std::sin(angle), 0);
        C3DPoint through(10 + 4 * (unit(random) - 0.5), -4 + 4 * (unit(random) - 0.5), 0);

        C3DPlane plane;
        plane.SetNormalPoint(across, through);
        C3DPolygonList pieces;
        if (!star.SplitByPlane(plane, &pieces)) {
            // Only a plane that misses the outline's extent fails.
            C3DLineList cuts;
            EXPECT_FALSE(star.SectionByPlane(plane, &cuts, nullptr)) << round;
        } else if (!pieces.empty()) {
            ++planeSplits;
            EXPECT_NEAR(TotalArea(pieces), whole, 1e-9) << round;
        }

        // A straight path across, along the plane's trace.
        C3DVector along(-across.y, across.x, 0);
        C3DPolyline path;
        path.AddPoint(through + along * 20.0);
        path.AddPoint(through - along * 20.0);
        ASSERT_TRUE(star.SplitByPath(path, &pieces)) << round;
        if (!pieces.empty()) {
            ++pathSplits;
            EXPECT_NEAR(TotalArea(pieces), whole, 1e-9) << round;
            // Each piece lies in the outline's plane and is a proper outline in plan. (Its own
            // plane comes from its first three points, which may lie too close together to
            // carry the tolerance.)
            C3DPlane own;
            ASSERT_TRUE(star.GetPlane(&own));
            for (const auto& piece : pieces) {
                C3DPolygon plan(*piece);
                for (int i = 0; i < piece->GetCount(); ++i) {
                    EXPECT_LT(own.Distance(*piece->GetPoint(i)), 1e-12) << round;
                    plan.GetPoint(i)->z = 0;
                }
                EXPECT_EQ(plan.Validate(), C3DPolygon::outlineValid) << round;
            }
        }
    }
    EXPECT_GT(planeSplits, 150);
    EXPECT_GT(pathSplits, 150);
}

}  // namespace
