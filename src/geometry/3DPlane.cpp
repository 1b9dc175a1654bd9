/*
 * Implements a plane stored as a x + b y + c z = d with an unnormalised normal. Evaluate gives the
 * signed residue that Distance, Foot and IntersectLine divide or compare, while IntersectPlane
 * sets up a three-row system for C3DMatrix::Solve3. Set returns true in every case.
 */
#include "3DPlane.h"

#include <cmath>

#include "geometry/3DLine.h"
#include "geometry/3DMatrix.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

bool C3DPlane::Set(double pa, double pb, double pc, double pd, std::int32_t tag,
                   std::string_view label) {
    a = pa;
    b = pb;
    c = pc;
    d = pd;
    m_nTag = tag;
    m_strLabel = label;
    return true;
}

bool C3DPlane::SetNormalPoint(const C3DVector& n, const C3DPoint& p, std::int32_t tag,
                              std::string_view label) {
    // d = n · p makes Evaluate(p) zero: n (0,0,1) through (3,4,5) gives the plane z = 5.
    return Set(n.x, n.y, n.z, C3DVector::Dot(n, p.Vector()), tag, label);
}

bool C3DPlane::SetThreePoints(const C3DPoint& p1, const C3DPoint& p2, const C3DPoint& p3,
                              std::int32_t tag, std::string_view label) {
    C3DVector n = C3DVector::Cross(p2.Vector() - p1.Vector(), p3.Vector() - p1.Vector());
    return SetNormalPoint(n, p1, tag, label);
}

double C3DPlane::Evaluate(const C3DPoint& p) const {
    return a * p.x + b * p.y + c * p.z - d;
}

double C3DPlane::Distance(const C3DPoint& p) const {
    if (IsDegenerate())
        return 0.0;
    return std::fabs(Evaluate(p)) / Normal().Length();
}

C3DPoint C3DPlane::Foot(const C3DPoint& p) const {
    if (IsDegenerate())
        return C3DPoint();
    C3DVector n = Normal();
    // For z = 5 and p (1,2,9), Evaluate is 4 and n · n is 1, so the foot is (1,2,5).
    return C3DPoint(p.Vector() - n * (Evaluate(p) / C3DVector::Dot(n, n)));
}

int C3DPlane::IntersectLine(const C3DLine& line, C3DPoint* out) const {
    if (out == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return 0;
    }
    if (IsDegenerate())
        return 0;
    const C3DPoint& start = line.m_start;
    const C3DPoint& end = line.m_end;
    if (line.Length() < GEOMETRY_EPSILON) {
        if (std::fabs(Evaluate(start)) / Normal().Length() >= GEOMETRY_EPSILON)
            return 0;
        *out = C3DPoint(start.x, start.y, start.z);
        return 1;
    }
    double s1 = Evaluate(start);
    double s2 = Evaluate(end);
    // Nearly equal values at both ends mean the line runs parallel to the plane; the tolerance
    // applies to the values before they are divided by the normal's length.
    if (std::fabs(s1 - s2) < GEOMETRY_EPSILON)
        return 0;

    // With a unit normal, s1 = -2 and s2 = 6 give d1 = 2 and d2 = 6 and a point a quarter of the
    // way from start to end; with s1 = 2 and s2 = 6 the crossing lies half a length before the
    // start.
    double length = Normal().Length();
    double d1 = std::fabs(s1) / length;
    double d2 = std::fabs(s2) / length;
    C3DVector dir = line.Direction();
    // End points on opposite sides are decided by the signs. A tolerance on the product of the
    // two distances would call a short segment through the plane "outside" and then divide by
    // d1 - d2 = 0.
    if ((s1 < 0.0 && s2 > 0.0) || (s1 > 0.0 && s2 < 0.0)) {
        *out = C3DPoint(start.Vector() + dir * (d1 / (d1 + d2)));
        return 1;
    }
    if (d2 - d1 > GEOMETRY_EPSILON) {
        *out = C3DPoint(end.Vector() + dir * (d2 / (d1 - d2)));  // before the start
    } else {
        *out = C3DPoint(start.Vector() + dir * (d1 / (d1 - d2)));  // beyond the end
    }
    return -1;
}

bool C3DPlane::IntersectPlane(const C3DPlane& other, C3DLine* outLine) const {
    if (outLine == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    if (IsDegenerate() || other.IsDegenerate())
        return false;
    C3DVector m = Normal();
    C3DVector k = other.Normal();
    C3DVector unit = m;
    unit.Normalize();
    if (unit.IsSameDirection(k) || unit.IsSameDirection(-k))
        return false;

    C3DVector dir = C3DVector::Cross(m, k);
    C3DMatrix system;
    // The third row, dir · x = 0, picks the point of the meeting line nearest the origin.
    system.Set({m.x, m.y, m.z, d, k.x, k.y, k.z, other.d, dir.x, dir.y, dir.z, 0.0, 0, 0, 0, 1});
    C3DVector solution;
    if (!system.Solve3(&solution))
        return false;
    outLine->m_start = C3DPoint(solution);
    // The end is one dir from the start, so the output's length is |m × k|, not 1.
    outLine->m_end = C3DPoint(solution + dir);
    return true;
}
