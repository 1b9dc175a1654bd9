/*
 * Keeps an axis-aligned box, grows it point by point, reshapes it about its centre and tests
 * points and lines against it. Line tests write the line as start + t (end - start) and intersect,
 * axis by axis, the ranges of t lying between the box's faces widened by GEOMETRY_EPSILON.
 * IntersectsLine compares that range with the segment's 0 to 1, while ClipLine uses the whole
 * range to cut the infinite line.
 */
#include "3DBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/3DLine.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

namespace {

// Axis 0 is x, 1 is y, and any other value z.
double Coordinate(const C3DPoint& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

double Component(const C3DVector& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

void C3DBox::Reset() {
    m_min = C3DPoint();
    m_max = C3DPoint();
}

void C3DBox::Set(double x1, double y1, double z1, double x2, double y2, double z2) {
    m_min = C3DPoint(x1, y1, z1);
    m_max = C3DPoint(x2, y2, z2);
    Normalize();
}

void C3DBox::Set(const C3DLine& line) {
    Set(line.m_start.x, line.m_start.y, line.m_start.z, line.m_end.x, line.m_end.y, line.m_end.z);
}

// With first false the box is only widened, so the current corners stay inside; a reset box keeps
// the origin unless the first point is added with first true.
void C3DBox::Extend(double x, double y, double z, bool first) {
    if (first) {
        Set(x, y, z, x, y, z);
        return;
    }
    m_min.SetCoordinates(std::min(m_min.x, x), std::min(m_min.y, y), std::min(m_min.z, z));
    m_max.SetCoordinates(std::max(m_max.x, x), std::max(m_max.y, y), std::max(m_max.z, z));
}

// Never restarts the box: a line added to a box at the origin yields a box that still contains the
// origin.
void C3DBox::Extend(const C3DLine& line) {
    Extend(line.m_start, false);
    Extend(line.m_end, false);
}

C3DPoint C3DBox::Centre() const {
    return (m_min + m_max) / 2.0;
}

CRealSize C3DBox::Size2D() const {
    return CRealSize(m_max.x - m_min.x, m_max.y - m_min.y);
}

C3DVector C3DBox::Size() const {
    return m_max.Vector() - m_min.Vector();
}

CRealRect C3DBox::Rect2D() const {
    return CRealRect(m_min.x, m_min.y, m_max.x, m_max.y);
}

double C3DBox::Aspect() const {
    double width = m_max.x - m_min.x;
    // Also 0 when the width is NaN, since the test is negated.
    if (!(width > 0.0))
        return 0.0;
    return (m_max.y - m_min.y) / width;
}

double C3DBox::FitAspect(double ratio, bool widen) {
    double r = std::fabs(ratio);
    // A non-finite ratio leaves the box unchanged.
    if (!std::isfinite(r))
        return Aspect();
    double w = m_max.x - m_min.x;
    double h = m_max.y - m_min.y;
    // "h <= r w" is the comparison of the aspect h / w with r, without dividing by a zero width.
    if (!widen) {
        // A zero ratio can only be reached by removing all width, so x collapses to its centre.
        if (r == 0.0) {
            double cx = (m_min.x + m_max.x) / 2.0;
            m_min.x = cx;
            m_max.x = cx;
        } else if (h <= r * w) {
            double cut = (w - h / r) / 2.0;
            m_min.x += cut;
            m_max.x -= cut;
        } else {
            double cut = (h - r * w) / 2.0;
            m_min.y += cut;
            m_max.y -= cut;
        }
        return Aspect();
    }
    // No width can give a zero aspect to a box that has a height: the box stays as it is.
    if (r == 0.0)
        return Aspect();
    // Widen example: width 10, height 4, ratio 0.5: the height grows by (5 - 4) / 2 = 0.5 on each
    // side to 5. A box with neither width nor height stays as it is, since both sides of the test
    // are 0.
    if (h <= r * w) {
        double grow = (r * w - h) / 2.0;
        m_min.y -= grow;
        m_max.y += grow;
    } else {
        double grow = (h / r - w) / 2.0;
        m_min.x -= grow;
        m_max.x += grow;
    }
    return Aspect();
}

C3DVector C3DBox::Enlarge(double factor) {
    C3DPoint centre = Centre();
    // The absolute factor keeps the corners in order; factor 2 doubles every side, 0 collapses the
    // box to its centre.
    C3DVector half = Size() * (std::fabs(factor) / 2.0);
    m_min = centre - half;
    m_max = centre + half;
    return Size();
}

void C3DBox::Widen(double dx, double dy, double dz) {
    C3DPoint centre = Centre();
    C3DVector half = Size() * 0.5;
    // Each half-extent stops at 0: a box 4 wide widened by dx = -3 gets half-width 2 - 3, held at
    // 0, and becomes flat through its centre.
    half.x = std::max(0.0, half.x + dx);
    half.y = std::max(0.0, half.y + dy);
    half.z = std::max(0.0, half.z + dz);
    m_min = centre - half;
    m_max = centre + half;
}

bool C3DBox::Contains2D(double x, double y) const {
    return x >= m_min.x - GEOMETRY_EPSILON && x <= m_max.x + GEOMETRY_EPSILON &&
           y >= m_min.y - GEOMETRY_EPSILON && y <= m_max.y + GEOMETRY_EPSILON;
}

bool C3DBox::Contains(double x, double y, double z) const {
    return Contains2D(x, y) && z >= m_min.z - GEOMETRY_EPSILON && z <= m_max.z + GEOMETRY_EPSILON;
}

bool C3DBox::ParameterRange(const C3DLine& line, double& enter, double& leave) const {
    C3DVector direction = line.Direction();
    enter = -INFINITY;
    leave = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        double origin = Coordinate(line.m_start, axis);
        double d = Component(direction, axis);
        double low = Coordinate(m_min, axis) - GEOMETRY_EPSILON;
        double high = Coordinate(m_max, axis) + GEOMETRY_EPSILON;
        // A direction without this component runs parallel to the slab: the whole line is in or
        // out of it on this axis.
        if (d == 0.0) {
            if (origin < low || origin > high)
                return false;
            continue;
        }
        // Example without the tolerance: start x -1, end x 3, box x 0 to 2 gives t from (0 + 1) /
        // 4 = 0.25 to (2 + 1) / 4 = 0.75.
        double t1 = (low - origin) / d;
        double t2 = (high - origin) / d;
        if (t1 > t2)
            std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        // Negated so that a NaN bound also counts as no overlap.
        if (!(enter <= leave))
            return false;
    }
    return true;
}

bool C3DBox::IntersectsLine(const C3DLine& line) const {
    // An end point inside answers at once; otherwise the segment meets the box only if the line's
    // range overlaps t from 0 to 1.
    if (Contains(line.m_start) || Contains(line.m_end))
        return true;
    double enter = 0.0;
    double leave = 0.0;
    if (!ParameterRange(line, enter, leave))
        return false;
    return enter <= 1.0 && leave >= 0.0;
}

bool C3DBox::ClipLine(const C3DLine& line, C3DLine* outLine) const {
    if (outLine == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    double enter = 0.0;
    double leave = 0.0;
    // A zero-length line has no direction, so every axis would take the parallel branch and leave
    // the range unbounded; such lines are refused first.
    if (line.Length() < GEOMETRY_EPSILON || !ParameterRange(line, enter, leave))
        return false;
    C3DVector direction = line.Direction();
    // enter and leave are not held to 0 to 1, so the clipped piece may reach past the given end
    // points.
    C3DPoint start = line.m_start + direction * enter;
    C3DPoint end = line.m_start + direction * leave;
    // A line grazing an edge or corner gives a piece shorter than the tolerance, which counts as a
    // miss.
    if (start.Distance(end) < GEOMETRY_EPSILON)
        return false;
    *outLine = C3DLine(start, end, line.m_nTag, line.m_strLabel);
    return true;
}

void C3DBox::Normalize() {
    if (m_min.x > m_max.x)
        std::swap(m_min.x, m_max.x);
    if (m_min.y > m_max.y)
        std::swap(m_min.y, m_max.y);
    if (m_min.z > m_max.z)
        std::swap(m_min.z, m_max.z);
}
