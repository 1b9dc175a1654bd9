/*
 * Implements a segment whose queries mostly work on its plan projection, with
 * C3DVector::Classify2D behind every side and position test. Contains, Straddles, Intersects and
 * Overlaps combine the classifications of one segment's end points against the other. CommonPart2D
 * uses the same classifications to cut this segment where a collinear one runs along it. Foot
 * projects onto the infinite line and feeds the distance queries, while Intersect3D solves three
 * planes through C3DMatrix::Solve3.
 */
#include "3DLine.h"

#include <algorithm>
#include <cmath>

#include "framework/Archive.h"
#include "framework/DrawContext.h"
#include "geometry/3DPlane.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

IMPLEMENT_SERIAL(C3DLine, CObject, VERSIONABLE_SCHEMA | C3DLine::kSchema)

namespace {

// Classify2D of (px, py) against the segment (ax, ay)-(bx, by) in some projection.
int ClassifyProjected(double ax, double ay, double bx, double by, double px, double py) {
    // Puts the chosen pair of coordinates into x and y with zero z, so the same plan classifier
    // serves the y-z and x-z projections used by Contains3D.
    return C3DVector::Classify2D(C3DVector(ax, ay, 0.0), C3DVector(bx, by, 0.0),
                                 C3DVector(px, py, 0.0));
}

bool IsOppositePair(int c1, int c2) {
    // Of the classifier's values only 2 and -2 multiply to -4, so this holds just for one point
    // left and one right of the line.
    return c1 * c2 == -4;
}

}  // namespace

void C3DLine::Set(double x1, double y1, double z1, double x2, double y2, double z2,
                  std::int32_t tag, std::string_view label) {
    m_start.SetCoordinates(x1, y1, z1);
    m_end.SetCoordinates(x2, y2, z2);
    m_nTag = tag;
    m_strLabel = label;
}

void C3DLine::Set(const C3DPoint& p1, const C3DPoint& p2, std::int32_t tag,
                  std::string_view label) {
    Set(p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, tag, label);
}

void C3DLine::Reset() {
    m_start.Reset();
    m_end.Reset();
    m_nTag = 0;
    m_strLabel.clear();
}

C3DPoint C3DLine::MidPoint() const {
    return (m_start + m_end) / 2.0;
}

C3DPoint C3DLine::Foot(const C3DPoint& p) const {
    if (Length() < GEOMETRY_EPSILON)
        return C3DPoint(m_start.Vector());
    C3DVector d = Direction();
    // t is p's position along the unclamped line in units of the direction: for (0,0,0)-(10,0,0)
    // and p (4,3,0), t is 0.4 and the foot (4,0,0), and a p beyond the end gives t above 1.
    double t = C3DVector::Dot(d, p.Vector() - m_start.Vector()) / C3DVector::Dot(d, d);
    return m_start + d * t;
}

C3DPoint C3DLine::FootAtHeight(const C3DPoint& p) const {
    // A copy with both ends moved to p's height, so the foot is taken on a horizontal line and
    // this segment stays unchanged.
    C3DLine level(*this);
    level.m_start.z = p.z;
    level.m_end.z = p.z;
    return level.Foot(p);
}

double C3DLine::Distance(const C3DPoint& p) const {
    return p.Distance(Foot(p));
}

double C3DLine::Distance2D(double x, double y) const {
    C3DLine plan;
    // Flattened copy at z 0; as Foot does not clamp, this is the distance to the infinite plan
    // line, not to the segment.
    plan.Set(m_start.x, m_start.y, 0.0, m_end.x, m_end.y, 0.0);
    C3DPoint point(x, y, 0.0);
    return point.Distance(plan.Foot(point));
}

int C3DLine::Classify2D(double x, double y) const {
    return ClassifyProjected(m_start.x, m_start.y, m_end.x, m_end.y, x, y);
}

bool C3DLine::Contains3D(double x, double y, double z) const {
    return Contains2D(x, y) &&
           ClassifyProjected(m_start.y, m_start.z, m_end.y, m_end.z, y, z) == 0 &&
           ClassifyProjected(m_start.x, m_start.z, m_end.x, m_end.z, x, z) == 0;
}

bool C3DLine::ContainsLine2D(const C3DLine& other) const {
    return Contains2D(other.m_start) && Contains2D(other.m_end);
}

bool C3DLine::Straddles2D(const C3DPoint& p, const C3DPoint& q) const {
    return IsOppositePair(Classify2D(p), Classify2D(q));
}

bool C3DLine::Intersects2D(const C3DLine& other) const {
    // Both products must be 0 or negative: an end point on the other segment gives 0, and ends on
    // opposite sides give -4.
    return Classify2D(other.m_start) * Classify2D(other.m_end) <= 0 &&
           other.Classify2D(m_start) * other.Classify2D(m_end) <= 0;
}

bool C3DLine::Overlaps2D(const C3DLine& other) const {
    int results[4] = {Classify2D(other.m_start), Classify2D(other.m_end), other.Classify2D(m_start),
                      other.Classify2D(m_end)};
    // A left or right value for any of the four end points means the segments are not collinear,
    // so they cannot overlap.
    if (std::any_of(std::begin(results), std::end(results),
                    [](int r) { return r == 2 || r == -2; })) {
        return false;
    }
    bool otherOnThis = results[0] == 0 && results[1] == 0;
    bool thisOnOther = results[2] == 0 && results[3] == 0;
    if (std::none_of(std::begin(results), std::end(results), [](int r) { return r == 0; })) {
        return false;
    }
    if (otherOnThis || thisOnOther)
        return true;
    // One end point each on the other segment: they overlap unless they only touch end to end.
    for (const C3DPoint* mine : {&m_start, &m_end}) {
        for (const C3DPoint* theirs : {&other.m_start, &other.m_end}) {
            // For (0,0)-(10,0) against (10,0)-(20,0) the shared end point (10,0) gives false,
            // while against (5,0)-(15,0) no end points meet and the segments overlap.
            if (mine->Distance(*theirs) < GEOMETRY_EPSILON)
                return false;
        }
    }
    return true;
}

int C3DLine::CommonPart2D(const C3DLine& other, C3DLine* common, C3DLineList* pieces) const {
    int c1 = Classify2D(other.m_start);
    int c2 = Classify2D(other.m_end);
    int c3 = other.Classify2D(m_start);
    int c4 = other.Classify2D(m_end);
    if (IsOppositePair(c1, c2) || IsOppositePair(c3, c4))
        return 0;
    // One end behind the start and one beyond the end means other covers all of this segment, so
    // the common part is this segment itself and there are no pieces.
    if (c1 * c2 == -1) {
        if (common != nullptr)
            *common = *this;
        return 1;
    }
    // With no end point of other on this segment, left, right, behind or beyond values alone leave
    // nothing in common.
    if (c1 != 0 && c2 != 0)
        return 0;

    // The common stretch as parameters along this segment's plan projection; an end point of
    // other behind or beyond this segment stands for this segment's start or end.
    C3DVector d = Direction();
    double planLengthSquared = d.x * d.x + d.y * d.y;
    auto parameter = [&](int classification, const C3DPoint& p) {
        // Behind and beyond stand for this segment's start and end, and a segment with no plan
        // extent maps every point to 0.
        if (classification == -1)
            return 0.0;
        if (classification == 1)
            return 1.0;
        if (planLengthSquared == 0.0)
            return 0.0;
        double t = ((p.x - m_start.x) * d.x + (p.y - m_start.y) * d.y) / planLengthSquared;
        return std::clamp(t, 0.0, 1.0);
    };
    std::vector<double> ends;
    // After the test above at least one of c1 and c2 is 0, so ends is never empty.
    if (c1 >= -1 && c1 <= 1)
        ends.push_back(parameter(c1, other.m_start));
    if (c2 >= -1 && c2 <= 1)
        ends.push_back(parameter(c2, other.m_end));
    // For this (0,0)-(10,0) and other (2,0)-(15,0), c1 0 and c2 1 give parameters 0.2 and 1, so
    // common runs from (2,0) to (10,0) and the only piece is (0,0)-(2,0).
    double near = *std::min_element(ends.begin(), ends.end());
    double far = *std::max_element(ends.begin(), ends.end());
    // Points of this segment, so the pieces keep its heights.
    C3DPoint nearPoint = m_start + d * near;
    C3DPoint farPoint = m_start + d * far;

    if (common != nullptr) {
        common->Reset();
        common->m_start = nearPoint;
        common->m_end = farPoint;
    }
    if (pieces != nullptr) {
        // A piece is added only when longer than GEOMETRY_EPSILON, so a common part reaching an
        // end adds nothing on that side.
        if (m_start.Distance(nearPoint) > GEOMETRY_EPSILON) {
            pieces->push_back(std::make_unique<C3DLine>(C3DPoint(m_start.Vector()), nearPoint));
        }
        if (farPoint.Distance(m_end) > GEOMETRY_EPSILON) {
            pieces->push_back(std::make_unique<C3DLine>(farPoint, C3DPoint(m_end.Vector())));
        }
    }
    return 1;
}

int C3DLine::Intersect3D(const C3DLine& other, C3DPoint* out) const {
    if (out == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return 0;
    }
    C3DVector d1 = Direction();
    C3DVector d2 = other.Direction();
    C3DVector plan1(d1.x, d1.y, 0.0);
    C3DVector plan2(d2.x, d2.y, 0.0);
    if (plan1.IsZero() || plan2.IsZero())
        return 0;
    if (plan1.IsSameDirection(plan2) || plan1.IsSameDirection(-plan2))
        return 0;

    // The vertical planes through each line meet in the vertical through the crossing; the
    // plane through this line perpendicular to its vertical plane gives this line's height there.
    C3DVector w1(-d1.y, d1.x, 0.0);
    C3DVector w2(-d2.y, d2.x, 0.0);
    C3DPlane planes[3];
    planes[0].SetNormalPoint(w1, m_start);
    planes[1].SetNormalPoint(w2, other.m_start);
    // Cross(d1, w1) is perpendicular to both d1 and w1, so this plane contains this line and the
    // horizontal w1; together with the two vertical planes it fixes one point.
    planes[2].SetNormalPoint(C3DVector::Cross(d1, w1), m_start);
    C3DMatrix system;
    system.Set({planes[0].a, planes[0].b, planes[0].c, planes[0].d,  //
                planes[1].a, planes[1].b, planes[1].c, planes[1].d,  //
                planes[2].a, planes[2].b, planes[2].c, planes[2].d,  //
                0, 0, 0, 1});
    C3DVector solution;
    if (!system.Solve3(&solution))
        return 0;
    *out = C3DPoint(solution);
    return Contains2D(*out) && other.Contains2D(*out) ? 1 : -1;
}

void C3DLine::SetLength(double length, bool keepEnd) {
    C3DVector d = Direction();
    double current = d.Length();
    // The negated comparison also leaves the segment unchanged when the length is NaN.
    if (!(current > GEOMETRY_EPSILON))
        return;
    // For (0,0,0)-(3,4,0) and length 10 the direction scales by 2 to (6,8,0); a negative length
    // puts the moved end on the far side of the kept one.
    d *= length / current;
    if (keepEnd) {
        m_start = m_end.Vector() - d;
    } else {
        m_end = m_start.Vector() + d;
    }
}

void C3DLine::Translate(const C3DVector& offset) {
    m_start += offset;
    m_end += offset;
}

void C3DLine::Transform(const C3DMatrix& matrix) {
    m_start.Transform(matrix);
    m_end.Transform(matrix);
}

void C3DLine::RotateAboutVertical(const C3DPoint& centre, double angle) {
    m_start.RotateAboutVertical(centre, angle);
    m_end.RotateAboutVertical(centre, angle);
}

void C3DLine::RotateAboutAxis(const C3DVector& axis, double angle) {
    m_start.RotateAboutAxis(axis, angle);
    m_end.RotateAboutAxis(axis, angle);
}

void C3DLine::Draw(CDrawContext* dc, const CPen* pen, int drawMode, const CRect& deviceRect,
                   const CRealRect& worldRect) const {
    if (dc == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return;
    }
    HGDIOBJ oldPen = pen != nullptr ? dc->SelectObject(*pen) : nullptr;
    int oldMode = dc->SetROP2(drawMode);
    dc->MoveTo(m_start.ToDevice(deviceRect, worldRect));
    dc->LineTo(m_end.ToDevice(deviceRect, worldRect));
    if (oldMode != 0)
        dc->SetROP2(oldMode);
    if (oldPen)
        dc->SelectObject(oldPen);
}

void C3DLine::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C3DLine", kSchema);
        m_start.Serialize(ar);
        m_end.Serialize(ar);
        ar << m_nTag << m_strLabel;
        return;
    }
    // Reset clears the label first, so schema 1 data, which carries none, leaves it empty.
    Reset();
    std::uint32_t schema = ar.ReadClassHeader("C3DLine", 1, kSchema);
    if (schema == 1) {
        ar >> m_nTag;
        m_start.Serialize(ar);
        m_end.Serialize(ar);
    } else {
        m_start.Serialize(ar);
        m_end.Serialize(ar);
        ar >> m_nTag >> m_strLabel;
    }
}
