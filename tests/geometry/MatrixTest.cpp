// Transformation matrices and the 3 x 3 solver.
#include <gtest/gtest.h>

#include <numbers>

#include "geometry/3DMatrix.h"

namespace {

constexpr double pi = std::numbers::pi;

void ExpectNear(const C3DVector& actual, const C3DVector& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-12) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-12) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-12) << what;
}

TEST(Matrix, RotationsAndCompositionOrder) {
    C3DMatrix z;
    z.RotateZ(pi / 2);
    ExpectNear(z.Apply({1, 0, 7}), {0, 1, 7}, "z turns counter-clockwise seen from above");

    C3DMatrix x;
    x.RotateX(pi / 2);
    ExpectNear(x.Apply({0, 1, 0}), {0, 0, 1}, "x turns y towards z");

    // Applied in the order multiplied in: first the translation, then the turn.
    C3DMatrix moveThenTurn;
    moveThenTurn.Translate({1, 0, 0});
    moveThenTurn.RotateZ(pi / 2);
    ExpectNear(moveThenTurn.Apply({1, 0, 0}), {0, 2, 0}, "translate, then rotate");
    C3DMatrix turnThenMove;
    turnThenMove.RotateZ(pi / 2);
    turnThenMove.Translate({1, 0, 0});
    ExpectNear(turnThenMove.Apply({1, 0, 0}), {1, 1, 0}, "rotate, then translate");
}

TEST(Matrix, RotateAxisAgreesWithTheAxisRotations) {
    for (double angle : {0.3, -1.2, pi}) {
        C3DMatrix axis, reference;
        ASSERT_TRUE(axis.RotateAxis({0, 0, 5}, angle));
        reference.RotateZ(angle);
        ExpectNear(axis.Apply({1, 2, 3}), reference.Apply({1, 2, 3}), "about z");
        axis.Identity();
        reference.Identity();
        ASSERT_TRUE(axis.RotateAxis({2, 0, 0}, angle));
        reference.RotateX(angle);
        ExpectNear(axis.Apply({1, 2, 3}), reference.Apply({1, 2, 3}), "about x");
    }
    // A turn by 120 degrees about the diagonal cycles the axes.
    C3DMatrix diagonal;
    ASSERT_TRUE(diagonal.RotateAxis({1, 1, 1}, 2 * pi / 3));
    ExpectNear(diagonal.Apply({1, 0, 0}), {0, 1, 0}, "diagonal");

    C3DMatrix unchanged;
    unchanged.Translate({1, 2, 3});
    EXPECT_FALSE(unchanged.RotateAxis({1e-10, 0, 0}, 1.0));
    ExpectNear(unchanged.Apply({0, 0, 0}), {1, 2, 3}, "zero axis leaves the matrix");
}

struct SolveCase {
    const char* name;
    double rows[12];  // three rows [a b c | r]
    bool solvable;
    C3DVector solution;
};

TEST(MatrixSolve3, SolvesOrRefusesSingularSystems) {
    const SolveCase cases[] = {
        {"general", {2, 1, -1, 8, -3, -1, 2, -11, -2, 1, 2, -3}, true, {2, 3, -1}},
        {"unit rows out of order", {0, 0, 2, 4, 3, 0, 0, 3, 0, 5, 0, 10}, true, {1, 2, 2}},
        {"needs a pivot exchange", {0, 1, 1, 3, 1, 1, 0, 2, 1, 0, 1, 5}, true, {2, 0, 3}},
        // The row left for the last column has no coefficient there until elimination.
        {"a column elimination fills", {3, 1, 1, 5, 1, 2, 0, 3, 1, 3, 0, 4}, true, {1, 1, 1}},
        {"zero row", {1, 2, 3, 1, 0, 0, 0, 0, 4, 5, 6, 2}, false, {}},
        {"zero column", {1, 0, 3, 1, 2, 0, 1, 2, 4, 0, 6, 2}, false, {}},
        // Both first rows pass the pivot passes; elimination cancels the second pivot.
        {"dependent rows", {1, 1, 0, 1, 1, 1, 0, 2, 0, 0, 1, 3}, false, {}},
        {"dependent rows, third pivot", {4, 1, 1, 1, 0, 5, 1, 3, 2, 3, 1, 2}, false, {}},
    };
    for (const SolveCase& c : cases) {
        C3DMatrix m;
        m.Set({c.rows[0], c.rows[1], c.rows[2], c.rows[3], c.rows[4], c.rows[5], c.rows[6],
               c.rows[7], c.rows[8], c.rows[9], c.rows[10], c.rows[11], 0, 0, 0, 1});
        C3DVector out(99, 99, 99);
        ASSERT_EQ(m.Solve3(&out), c.solvable) << c.name;
        if (!c.solvable)
            continue;
        ExpectNear(out, c.solution, c.name);
        // The solution also replaces the right-hand side, row by row.
        ExpectNear({m.m_d[0][3], m.m_d[1][3], m.m_d[2][3]}, c.solution, c.name);
    }
}

TEST(MatrixSolve3, RowsThatAreAlreadyPivotsAreMovedIntoPlace) {
    // Rows with a single coefficient go to that coefficient's row before any elimination, so
    // the exchanged rows are visible in the matrix afterwards.
    C3DMatrix m;
    m.Set({0, 0, 2, 4, 3, 0, 0, 3, 0, 5, 0, 10, 0, 0, 0, 1});
    ASSERT_TRUE(m.Solve3());
    EXPECT_EQ(m.m_d[0][0], 3);
    EXPECT_EQ(m.m_d[1][1], 5);
    EXPECT_EQ(m.m_d[2][2], 2);
}

}  // namespace
