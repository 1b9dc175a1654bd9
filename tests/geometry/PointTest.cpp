// Points: arithmetic, tags and labels, transformations.
#include <gtest/gtest.h>

#include <numbers>

#include "geometry/3DPoint.h"

namespace {

constexpr double pi = std::numbers::pi;

// Compares each coordinate within an absolute 1e-12, so results of sine and cosine that miss an
// exact 0 or 1 by rounding still match.
void ExpectAt(const C3DPoint& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(Point, TagAndLabelTravelWithAssignmentOnly) {
    C3DPoint p(1, 2, 3, 7, "A");
    C3DPoint copy;
    copy = p;
    EXPECT_EQ(copy.m_nTag, 7);
    EXPECT_EQ(copy.m_strLabel, "A");

    // Assigning a C3DVector replaces x, y and z only; tag 7 and label "A" stay from the earlier
    // point assignment.
    copy = C3DVector(4, 5, 6);  // coordinates only
    ExpectAt(copy, 4, 5, 6);
    EXPECT_EQ(copy.m_nTag, 7);
    EXPECT_EQ(copy.m_strLabel, "A");

    copy += C3DVector(1, 1, 1);
    copy *= 2;
    // Worked: (4, 5, 6) plus (1, 1, 1) is (5, 6, 7), and doubled that gives (10, 12, 14).
    ExpectAt(copy, 10, 12, 14);
    EXPECT_EQ(copy.m_strLabel, "A");

    // Results of arithmetic are new points.
    for (const C3DPoint& result : {p + C3DVector(1, 0, 0), p + p, p - p, p - C3DVector(), p / 2}) {
        EXPECT_EQ(result.m_nTag, 0);
        EXPECT_TRUE(result.m_strLabel.empty());
    }
    ExpectAt(p + p, 2, 4, 6);
    ExpectAt(p - C3DPoint(1, 1, 1), 0, 1, 2);
    ExpectAt(p / 2, 0.5, 1, 1.5);
}

TEST(Point, Distances) {
    C3DPoint p(1, 2, 3);
    // From (1, 2, 3) to (4, 6, 3) the steps are 3, 4 and 0, giving 5; Distance2D drops z, so (1,
    // 2) against the point itself gives 0.
    EXPECT_DOUBLE_EQ(p.Distance(4, 6, 3), 5);
    EXPECT_DOUBLE_EQ(p.Distance(1, 2, 7), 4);
    EXPECT_DOUBLE_EQ(p.Distance2D(4, 6), 5);
    EXPECT_DOUBLE_EQ(p.Distance2D(1, 2), 0);
}

TEST(Point, RotationsKeepWhatTheyShould) {
    C3DPoint p(2, 0, 5, 3, "keep");
    // The offset from the centre, (1, 0), turned a quarter counter-clockwise becomes (0, 1), so
    // the point lands on (1, 1) at its own height.
    p.RotateAboutVertical(C3DPoint(1, 0, 5), pi / 2);
    ExpectAt(p, 1, 1, 5);
    EXPECT_EQ(p.m_nTag, 3);
    EXPECT_EQ(p.m_strLabel, "keep");

    C3DPoint high(2, 0, 9);
    high.RotateAboutVertical(C3DPoint(1, 0, 0), -pi / 2);  // the centre's height plays no part
    ExpectAt(high, 1, -1, 9);

    C3DPoint q(0, 1, 0);
    q.RotateAboutAxis(C3DVector(1, 0, 0), pi / 2);
    ExpectAt(q, 0, 0, 1);
    q.RotateAboutAxis(C3DVector(), 1.0);
    ExpectAt(q, 0, 0, 1);

    C3DMatrix shift;
    shift.Translate({1, 2, 3});
    q.Transform(shift);
    ExpectAt(q, 1, 2, 4);
}

TEST(Point, ToDeviceMapsThePlanPosition) {
    EXPECT_EQ(C3DPoint(10, 5, 99).ToDevice(CRect(0, 0, 100, 50), CRealRect(0, 0, 10, 5)),
              CPoint(100, -1));
}

}  // namespace
