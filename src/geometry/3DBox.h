// An axis-aligned box given by its two corners: the extent of a shape, a print layout, a view's
// window. The corners are kept normalised (minimum <= maximum on every axis), so every operation
// works on a proper box.
#pragma once

#include "framework/RealPoint.h"
#include "geometry/3DPoint.h"
#include "geometry/3DVector.h"

class C3DLine;

class C3DBox {
public:
    C3DBox() = default;
    C3DBox(double x1, double y1, double z1, double x2, double y2, double z2) {
        Set(x1, y1, z1, x2, y2, z2);
    }

    // Both corners at the origin.
    void Reset();
    // The box with these two corners, in any order; corner tags 0, labels empty.
    void Set(double x1, double y1, double z1, double x2, double y2, double z2);
    // The box of a line's two points.
    void Set(const C3DLine& line);
    // `first`: the box becomes the point; otherwise it grows to include the point.
    void Extend(double x, double y, double z, bool first);
    void Extend(const C3DPoint& point, bool first) { Extend(point.x, point.y, point.z, first); }
    // Grows to include both end points.
    void Extend(const C3DLine& line);

    C3DPoint GetMin() const { return m_min; }
    C3DPoint GetMax() const { return m_max; }
    // The mid point (tag 0, no label).
    C3DPoint Centre() const;
    CRealSize Size2D() const;
    C3DVector Size() const;
    CRealRect Rect2D() const;
    // Height over width in plan; 0 for a box without width.
    double Aspect() const;

    // Shrinks (widen false) or grows (widen true) the plan extent about its centre until height
    // over width is |ratio|; returns the new aspect.
    double FitAspect(double ratio, bool widen);
    // Multiplies each half-extent by |factor| about the centre; returns the new size.
    C3DVector Enlarge(double factor);
    // Grows each side by the given margins (negative margins shrink, down to the centre).
    void Widen(double dx, double dy, double dz);

    // Inside or within GEOMETRY_EPSILON of the box on every tested axis.
    bool Contains2D(double x, double y) const;
    bool Contains(double x, double y, double z) const;
    bool Contains(const C3DPoint& p) const { return Contains(p.x, p.y, p.z); }
    // The segment has a point in the box (its faces included).
    bool IntersectsLine(const C3DLine& line) const;
    // The stretch of the infinite line through `line` that lies in the box, in the line's
    // direction, with the line's tag and label. False, and `outLine` unchanged, when the line
    // misses the box or meets it in less than GEOMETRY_EPSILON. `outLine` is required.
    bool ClipLine(const C3DLine& line, C3DLine* outLine) const;

private:
    // Enters and leaves the box along start + t (end - start): the range of t inside, widened by
    // the tolerance. False when the range is empty.
    bool ParameterRange(const C3DLine& line, double& enter, double& leave) const;
    void Normalize();

    C3DPoint m_min;
    C3DPoint m_max;
};
