/*
 * Implements the vector operations that need more than one expression: length, normalisation,
 * angles in space and in plan, where a point lies in plan relative to a ray, azimuth and archive
 * transfer. Every tolerance is GEOMETRY_EPSILON, and the plan helpers ignore z. DirectionAngle2D
 * takes the 0 to pi angle from Angle2D and extends it to a full turn using the side that
 * Classify2D reports.
 */
#include "3DVector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/Archive.h"
#include "geometry/GeometryTolerance.h"

namespace {

C3DVector Plan(const C3DVector& v) {
    return C3DVector(v.x, v.y, 0.0);
}

}  // namespace

double C3DVector::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

bool C3DVector::IsZero() const {
    return std::fabs(x) < GEOMETRY_EPSILON && std::fabs(y) < GEOMETRY_EPSILON &&
           std::fabs(z) < GEOMETRY_EPSILON;
}

bool C3DVector::Normalize() {
    double length = Length();
    // The test is negated so that a NaN length also returns false and leaves the components
    // unchanged.
    if (!(length >= GEOMETRY_EPSILON))
        return false;
    x /= length;
    y /= length;
    z /= length;
    return true;
}

double C3DVector::Angle(const C3DVector& a, const C3DVector& b, bool undirected) {
    if (a.IsZero() || b.IsZero())
        return 0.0;
    // For parallel vectors rounding can put the cosine just beyond 1, where arccos is NaN.
    double c = std::clamp(Dot(a, b) / (a.Length() * b.Length()), -1.0, 1.0);
    if (!undirected)
        return std::acos(c);
    if (std::fabs(c) <= GEOMETRY_EPSILON)
        return std::numbers::pi / 2.0;
    // atan of |tan θ| maps an obtuse angle to its supplement: c = -0.5 gives sqrt(0.75 / 0.25) =
    // sqrt 3 and so pi/3, not 2 pi/3.
    return std::atan(std::sqrt((1.0 - c * c) / (c * c)));
}

double C3DVector::Angle2D(const C3DVector& a, const C3DVector& b, bool undirected) {
    return Angle(Plan(a), Plan(b), undirected);
}

double C3DVector::DirectionAngle2D(const C3DVector& a, const C3DVector& b) {
    double angle = Angle2D(a, b, false);
    // With o at the origin, a = (1, 0) and b = (0, -1) give cross -1, so case -2, and 2 pi - pi/2
    // = 3 pi/2.
    switch (Classify2D(C3DVector(), a, b)) {
        case 2:
            return angle;
        case -2:
            return 2.0 * std::numbers::pi - angle;
        case -1:
            return std::numbers::pi;
        default:
            return 0.0;
    }
}

bool C3DVector::IsSameDirection(double vx, double vy, double vz) const {
    C3DVector mine = *this;
    C3DVector other(vx, vy, vz);
    if (!mine.Normalize() || !other.Normalize())
        return false;
    return std::fabs(mine.x - other.x) < GEOMETRY_EPSILON &&
           std::fabs(mine.y - other.y) < GEOMETRY_EPSILON &&
           std::fabs(mine.z - other.z) < GEOMETRY_EPSILON;
}

int C3DVector::Classify2D(const C3DVector& o, const C3DVector& a, const C3DVector& b) {
    double d1x = a.x - o.x, d1y = a.y - o.y;
    double d2x = b.x - o.x, d2y = b.y - o.y;
    double cross = d1x * d2y - d1y * d2x;
    if (cross > GEOMETRY_EPSILON)
        return 2;
    if (-cross > GEOMETRY_EPSILON)
        return -2;
    if (d1x * d2x < -GEOMETRY_EPSILON || d1y * d2y < -GEOMETRY_EPSILON)
        return -1;
    if (d2x * d2x + d2y * d2y <= d1x * d1x + d1y * d1y + GEOMETRY_EPSILON)
        return 0;
    return 1;
}

double C3DVector::Azimuth() const {
    double azimuth = std::atan2(x, y);
    // atan2(x, y) measures from +Y toward +X. It can return -pi for a southward vector with x =
    // -0, and that value is folded to pi so the range stays (-pi, pi].
    return azimuth <= -std::numbers::pi ? std::numbers::pi : azimuth;
}

void C3DVector::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C3DVector", 1);
        ar << x << y << z;
        return;
    }
    *this = C3DVector();
    ar.ReadClassHeader("C3DVector", 1, 1);
    ar >> x >> y >> z;
}
