// Helpers for tests of polylines and polygons: outlines from coordinate lists and comparison of
// their vertices.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/3DPolygon.h"
#include "geometry/3DPolyline.h"

// A coordinate triple for brace lists; members left out default to 0, so {1, 2} is (1, 2, 0).
struct XYZ {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Adds each triple with AddPoint in list order; the shape type defaults to a polygon.
template <class Shape = C3DPolygon>
Shape MakeShape(std::initializer_list<XYZ> points) {
    Shape shape;
    for (const XYZ& p : points)
        shape.AddPoint(p.x, p.y, p.z);
    return shape;
}

inline C3DPolygon Polygon(std::initializer_list<XYZ> points) {
    return MakeShape<C3DPolygon>(points);
}

inline C3DLine Line(XYZ a, XYZ b) {
    C3DLine line;
    line.Set(a.x, a.y, a.z, b.x, b.y, b.z);
    return line;
}

// Writes each vertex as "(x,y,z)" one after another, for failure messages.
inline std::string Describe(const C3DPolyline& shape) {
    std::ostringstream text;
    for (int i = 0; i < shape.GetCount(); ++i) {
        const C3DPoint& p = *shape.GetPoint(i);
        text << "(" << p.x << "," << p.y << "," << p.z << ")";
    }
    return text.str();
}

// The vertices in order, each within the tolerance.
inline void ExpectVertices(const C3DPolyline& shape, std::vector<XYZ> expected,
                           const std::string& what, double tolerance = 1e-9) {
    // A count mismatch stops this helper at once, so the loop below never indexes past the
    // expected list.
    ASSERT_EQ(shape.GetCount(), static_cast<int>(expected.size()))
        << what << ": " << Describe(shape);
    for (int i = 0; i < shape.GetCount(); ++i) {
        const C3DPoint& p = *shape.GetPoint(i);
        // Each axis is checked on its own against the same absolute tolerance.
        bool near = std::abs(p.x - expected[i].x) <= tolerance &&
                    std::abs(p.y - expected[i].y) <= tolerance &&
                    std::abs(p.z - expected[i].z) <= tolerance;
        EXPECT_TRUE(near) << what << ": vertex " << i << " of " << Describe(shape);
    }
}

// Both ends are checked axis by axis, so a segment with its ends swapped fails.
inline void ExpectSegment(const C3DLine& line, XYZ start, XYZ end, const std::string& what,
                          double tolerance = 1e-9) {
    EXPECT_NEAR(line.m_start.x, start.x, tolerance) << what;
    EXPECT_NEAR(line.m_start.y, start.y, tolerance) << what;
    EXPECT_NEAR(line.m_start.z, start.z, tolerance) << what;
    EXPECT_NEAR(line.m_end.x, end.x, tolerance) << what;
    EXPECT_NEAR(line.m_end.y, end.y, tolerance) << what;
    EXPECT_NEAR(line.m_end.z, end.z, tolerance) << what;
}

// The unit square (0,0)-(1,1) at height z, counter-clockwise.
inline C3DPolygon UnitSquare(double z = 0.0) {
    return Polygon({{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}});
}
