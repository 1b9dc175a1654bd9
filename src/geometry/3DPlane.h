// The plane a x + b y + c z = d in which an element's outline lies. The normal (a, b, c) is kept
// as computed, not normalised; distances divide by its length. A plane whose normal is zero is
// degenerate and its operations give their failure values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/3DPoint.h"
#include "geometry/3DVector.h"

class C3DLine;

class C3DPlane {
public:
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    std::int32_t m_nTag = 0;
    std::string m_strLabel;

    bool Set(double pa, double pb, double pc, double pd, std::int32_t tag = 0,
             std::string_view label = {});
    // The plane with normal n through p.
    bool SetNormalPoint(const C3DVector& n, const C3DPoint& p, std::int32_t tag = 0,
                        std::string_view label = {});
    // The plane through three points, its normal (p2 - p1) x (p3 - p1) by the right-hand rule of
    // their order. Points on one line give a degenerate plane, stored as it is.
    bool SetThreePoints(const C3DPoint& p1, const C3DPoint& p2, const C3DPoint& p3,
                        std::int32_t tag = 0, std::string_view label = {});

    C3DVector Normal() const { return C3DVector(a, b, c); }
    bool IsDegenerate() const { return Normal().IsZero(); }

    // a x + b y + c z - d: signed, not divided by the normal's length.
    double Evaluate(const C3DPoint& p) const;
    // 0 for a degenerate plane.
    double Distance(const C3DPoint& p) const;
    // The perpendicular projection of p (tag 0, no label); the origin for a degenerate plane.
    C3DPoint Foot(const C3DPoint& p) const;

    // Where the line through the segment meets the plane: 1 on the segment (its end points on
    // opposite sides), -1 outside it, 0 for a parallel line or a degenerate plane. `out` is
    // required.
    int IntersectLine(const C3DLine& line, C3DPoint* out) const;
    // The line in which two planes meet: its start on the meeting line, its direction the cross
    // product of the normals. False for parallel or degenerate planes. `outLine` is required.
    bool IntersectPlane(const C3DPlane& other, C3DLine* outLine) const;
};
