// Vector operations: angles, plan classification, directions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/3DVector.h"

namespace {

constexpr double pi = std::numbers::pi;

// Undirected mode folds an angle above pi/2 onto its supplement: (1,0,0) against (-1,1,0) gives
// 3pi/4 directed and pi/4 undirected, and opposite vectors give pi and 0. A zero vector, or one
// short enough to count as zero such as (1e-10,0,0), gives 0 in both modes rather than failing.
TEST(VectorAngle, DirectedAndUndirectedCases) {
    struct Case {
        C3DVector a, b;
        bool undirected;
        double expected;
    };
    for (const Case& c : {
             Case{{1, 0, 0}, {-1, 0, 0}, false, pi},
             Case{{1, 0, 0}, {-1, 0, 0}, true, 0},  // the same line
             Case{{1, 0, 0}, {0, 0, 0}, false, 0},
             Case{{1, 0, 0}, {0, 0, 0}, true, 0},
             Case{{1e-10, 0, 0}, {1, 0, 0}, false, 0},  // zero by tolerance
             Case{{1, 0, 0}, {0, 3, 0}, false, pi / 2},
             Case{{1, 0, 0}, {0, 3, 0}, true, pi / 2},
             Case{{1, 0, 0}, {-1, 1, 0}, false, 3 * pi / 4},
             Case{{1, 0, 0}, {-1, 1, 0}, true, pi / 4},
             Case{{0, 0, 1}, {0, 1, 1}, false, pi / 4},
         }) {
        // The streamed text prints both vectors and the mode, so a failure inside the loop names
        // its case.
        EXPECT_NEAR(C3DVector::Angle(c.a, c.b, c.undirected), c.expected, 1e-12)
            << c.a.x << "," << c.a.y << "," << c.a.z << " / " << c.b.x << "," << c.b.y << ","
            << c.b.z << (c.undirected ? " undirected" : "");
    }
}

// Scaling by 1.1 makes the computed cosine round to just above 1, where acos would give NaN. Angle
// must therefore clamp, giving exactly 0 for the same direction and exactly pi for the negated
// one.
TEST(VectorAngle, ParallelVectorsWhoseCosineRoundsAboveOneGiveZeroNotNaN) {
    C3DVector a(0.01, 0.7, 0.2);
    C3DVector b = a * 1.1;
    double cosine = C3DVector::Dot(a, b) / (a.Length() * b.Length());
    // This guards the fixture itself: if the values stop rounding above 1, the checks below no
    // longer exercise the clamp.
    EXPECT_GT(cosine, 1.0) << "the fixture no longer rounds above 1";
    EXPECT_EQ(C3DVector::Angle(a, b, false), 0.0);
    EXPECT_EQ(C3DVector::Angle(a, -b, false), pi);
    EXPECT_EQ(C3DVector::Angle(a, b, true), 0.0);
}

TEST(VectorAngle, Angle2DIgnoresHeight) {
    // Only x and y count: (1,0,5) and (0,1,-3) are perpendicular in plan although not in space.
    EXPECT_NEAR(C3DVector::Angle2D({1, 0, 5}, {0, 1, -3}, false), pi / 2, 1e-12);
    // (0,0,1) has zero plan length, so it is treated like the zero vector in Angle.
    EXPECT_EQ(C3DVector::Angle2D({0, 0, 1}, {1, 0, 0}, false), 0.0);  // no plan extent
}

// The result runs counter-clockwise from a to b in [0, 2pi): (1,0) to (0,-1) is 3pi/2, not -pi/2,
// and (0,1) to (1,1) is 7pi/4. Lengths play no part, so parallel vectors of any length give 0.
TEST(VectorDirectionAngle2D, CountsCounterClockwiseFromAToB) {
    struct Case {
        C3DVector a, b;
        double expected;
    };
    for (const Case& c : {
             Case{{1, 0, 0}, {0, -1, 0}, 3 * pi / 2},
             Case{{1, 0, 0}, {2, 0, 0}, 0},
             Case{{1, 0, 0}, {0, 1, 0}, pi / 2},
             Case{{1, 0, 0}, {-3, 0, 0}, pi},
             Case{{0, 1, 0}, {1, 1, 0}, 7 * pi / 4},
             Case{{1, 0, 0}, {0.5, 0, 0}, 0},
         }) {
        EXPECT_NEAR(C3DVector::DirectionAngle2D(c.a, c.b), c.expected, 1e-12)
            << c.b.x << "," << c.b.y;
    }
}

// The code places b against the directed line from o to a: 0 on the segment including both ends, 1
// beyond a, -1 behind o, 2 to the left and -2 to the right. In the last case o is (1,1) and a is
// (1,3), so b at (1,0) lies behind o and gives -1.
TEST(VectorClassify2D, TurnAndPlaceOnTheLine) {
    struct Case {
        C3DVector o, a, b;
        int expected;
    };
    for (const Case& c : {
             Case{{0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}, 0},
             Case{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0},  // at a
             Case{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0},  // at o
             Case{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 1},
             Case{{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, -1},
             Case{{0, 0, 0}, {1, 0, 0}, {0.5, 1, 0}, 2},
             Case{{0, 0, 0}, {1, 0, 0}, {0.5, -1, 0}, -2},
             Case{{0, 0, 0}, {1, 0, 0}, {0.5, 1e-10, 0}, 0},  // within tolerance of the line
             Case{{1, 1, 0}, {1, 3, 7}, {1, 2, -4}, 0},       // heights play no part
             Case{{1, 1, 0}, {1, 3, 0}, {1, 0, 0}, -1},
         }) {
        EXPECT_EQ(C3DVector::Classify2D(c.o, c.a, c.b), c.expected)
            << "b = " << c.b.x << "," << c.b.y;
    }
}

TEST(VectorNormalize, ScalesToUnitOrRefusesZero) {
    C3DVector tiny(1e-10, 0, 0);
    // A length within tolerance of zero is refused, and the vector is left exactly as it was.
    EXPECT_FALSE(tiny.Normalize());
    EXPECT_EQ(tiny, C3DVector(1e-10, 0, 0));
    C3DVector v(3, 0, 4);
    // (3,0,4) has length 5, so it becomes (0.6,0,0.8).
    EXPECT_TRUE(v.Normalize());
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
}

// Both sides are compared after normalising, so (2,4,6) matches (1,2,3) while the opposite
// direction does not. A change of 0.001 in z already exceeds the tolerance, and a zero vector on
// either side gives false.
TEST(VectorIsSameDirection, ComparesNormalisedDirections) {
    C3DVector v(1, 2, 3);
    EXPECT_TRUE(v.IsSameDirection(2, 4, 6));
    EXPECT_FALSE(v.IsSameDirection(-1, -2, -3));
    EXPECT_FALSE(v.IsSameDirection(1, 2, 3.001));
    EXPECT_FALSE(v.IsSameDirection(0, 0, 0));
    EXPECT_FALSE(C3DVector().IsSameDirection(v));
}

TEST(VectorCross, FollowsTheRightHandRule) {
    EXPECT_EQ(C3DVector::Cross(C3DVector::X, C3DVector::Y), C3DVector::Z);
    EXPECT_EQ(C3DVector::Cross(C3DVector::Y, C3DVector::X), -C3DVector::Z);
    // (2·6−3·5, 3·4−1·6, 1·5−2·4) = (-3, 6, -3).
    EXPECT_EQ(C3DVector::Cross({1, 2, 3}, {4, 5, 6}), C3DVector(-3, 6, -3));
}

// Azimuth is measured from +y turning towards +x, in (-pi, pi], and ignores z, so (1,1,5) gives
// pi/4. A negative zero x with y = -1 must still give pi, so the sign of a zero never flips the
// result to -pi.
TEST(VectorAzimuth, RunsClockwiseFromNorth) {
    struct Case {
        C3DVector v;
        double expected;
    };
    for (const Case& c : {Case{{0, 1, 0}, 0}, Case{{1, 0, 0}, pi / 2}, Case{{-1, 0, 0}, -pi / 2},
                          Case{{0, -1, 0}, pi}, Case{{-0.0, -1, 0}, pi}, Case{{1, 1, 5}, pi / 4},
                          Case{{-1, -1, 0}, -3 * pi / 4}}) {
        EXPECT_NEAR(c.v.Azimuth(), c.expected, 1e-12) << c.v.x << "," << c.v.y;
    }
}

}  // namespace
