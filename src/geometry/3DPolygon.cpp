// The polygon's own data, its measures, its turning into the horizontal and its checks.
#include "3DPolygon.h"

#include <cmath>
#include <numbers>

#include "framework/Archive.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

// The copy starts with no hatch lines; BuildHatch remakes them from the copied step.
C3DPolygon::C3DPolygon(const C3DPolygon& other)
    : C3DPolyline(other), m_hatchStep(other.m_hatchStep) {}

C3DPolygon& C3DPolygon::operator=(const C3DPolygon& other) {
    // The self-assignment check stops a polygon assigned to itself from losing its hatch lines.
    if (this != &other) {
        C3DPolyline::operator=(other);
        m_hatchStep = other.m_hatchStep;
        // Hatch lines of the old outline would not fit the new one.
        m_hatchLines.clear();
    }
    return *this;
}

void C3DPolygon::Reset() {
    C3DPolyline::Reset();
    m_hatchStep = C3DVector();
    m_hatchLines.clear();
}

// Each point is moved into its own heap object, so the caller's vector is left holding moved-from
// points. Only m_points is replaced, so the tag, label and hatch step stay.
void C3DPolygon::TakePoints(std::vector<C3DPoint>&& points) {
    m_points.clear();
    m_points.reserve(points.size());
    for (C3DPoint& point : points)
        m_points.push_back(std::make_unique<C3DPoint>(std::move(point)));
}

C3DLine C3DPolygon::EdgeLine(int i) const {
    const C3DPoint& u = Vertex(i);
    // The last index wraps to vertex 0, which gives the closing edge. With 4 points, edge 3 runs
    // from vertex 3 to vertex 0.
    const C3DPoint& v = Vertex(i + 1 < GetCount() ? i + 1 : 0);
    C3DLine edge;
    edge.Set(u.x, u.y, u.z, v.x, v.y, v.z);
    return edge;
}

bool C3DPolygon::GetEdge(int i, C3DLine* outLine) const {
    if (outLine == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    // A single point has no edge. An index out of range returns false and leaves outLine
    // untouched.
    if (i < 0 || i >= GetCount() || GetCount() < 2)
        return false;
    *outLine = C3DLine(Vertex(i), Vertex(i + 1 < GetCount() ? i + 1 : 0));
    return true;
}

bool C3DPolygon::GetPlane(C3DPlane* outPlane) const {
    if (outPlane == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    if (GetCount() < 3)
        return false;
    C3DPlane plane;
    // Only the first three points define the plane; Validate checks the later points against it.
    plane.SetThreePoints(Vertex(0), Vertex(1), Vertex(2));
    // A coordinate that is no number (a damaged file) spans no plane either.
    if (plane.IsDegenerate() || !std::isfinite(plane.a) || !std::isfinite(plane.b) ||
        !std::isfinite(plane.c) || !std::isfinite(plane.d)) {
        return false;
    }
    *outPlane = plane;
    return true;
}

double C3DPolygon::Area2D() const {
    int n = GetCount();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const C3DPoint& previous = Vertex(i == 0 ? n - 1 : i - 1);
        const C3DPoint& current = Vertex(i);
        // Trapezoid form of the shoelace sum over plan coordinates. The sign follows the
        // orientation, so fabs gives the area either way. Unit square (0,0),(1,0),(1,1),(0,1): the
        // terms are 0, 0, 0 and -1*2 = -2, so the area is 1.
        sum += (current.x - previous.x) * (current.y + previous.y);
    }
    return std::fabs(sum) / 2.0;
}

double C3DPolygon::Area() const {
    // Works on a copy whose normal is turned to +Z. Area2D ignores z, so this turn is what lets a
    // sloped or vertical face measure its true area.
    C3DPolygon flat(*this);
    if (!flat.RotateToHorizontal(C3DVector::Z, nullptr, nullptr))
        return 0.0;
    return flat.Area2D();
}

double C3DPolygon::Perimeter() const {
    int n = GetCount();
    if (n < 2)
        return 0.0;
    double sum = 0.0;
    // Edges are measured in space, so height differences add to the length.
    for (int i = 0; i < n; ++i)
        sum += EdgeLine(i).Length();
    return sum;
}

bool C3DPolygon::TurnSums(double& outLeft, double& outRight) const {
    outLeft = 0.0;
    outRight = 0.0;
    int n = GetCount();
    if (n < 3)
        return false;
    for (int i = 0; i < n; ++i) {
        // (i + 1) % n pairs the last edge with the first. Each vertex adds turn to one sum and 2
        // pi - turn to the other, so the two sums together are always 2 pi n.
        double turn =
            C3DVector::DirectionAngle2D(EdgeLine(i).Direction(), EdgeLine((i + 1) % n).Direction());
        outLeft += turn;
        outRight += 2.0 * std::numbers::pi - turn;
    }
    return true;
}

bool C3DPolygon::IsCounterClockwise2D() const {
    double left = 0.0;
    double right = 0.0;
    return TurnSums(left, right) && left < right;
}

bool C3DPolygon::LongestEdge(C3DLine* outLine) const {
    if (outLine == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    int n = GetCount();
    if (n < 2)
        return false;
    int longest = 0;
    double longestLength = EdgeLine(0).Length();
    for (int i = 1; i < n; ++i) {
        double length = EdgeLine(i).Length();
        // A later edge must be longer by more than GEOMETRY_EPSILON, so among edges of nearly
        // equal length the earliest index wins.
        if (length - longestLength > GEOMETRY_EPSILON) {
            longest = i;
            longestLength = length;
        }
    }
    return GetEdge(longest, outLine);
}

bool C3DPolygon::RotateToHorizontal(const C3DVector& target, double* outAngle, C3DVector* outAxis) {
    C3DPlane plane;
    if (target.IsZero() || !GetPlane(&plane))
        return false;
    C3DVector normal = plane.Normal();
    C3DVector goal = target;
    // A normal too long to measure (coordinates near the end of the double range) normalises
    // to nothing: such an outline cannot be turned.
    if (!normal.Normalize() || !goal.Normalize() || normal.IsZero() || goal.IsZero())
        return false;

    double angle = C3DVector::Angle(normal, goal, false);
    C3DVector axis = C3DVector::Cross(normal, goal);
    // Within ANGLE_EPSILON of 0 the polygon already faces the target. Within it of pi the polygon
    // faces away, and the cross product is too short to serve as the axis.
    bool facing = angle <= ANGLE_EPSILON;
    bool reversed = std::numbers::pi - angle <= ANGLE_EPSILON;
    // The arc cosine is coarse near 0 and pi; there the cross product of the unit normals is the
    // better witness: shorter than the tolerance means the two are parallel.
    if (!facing && !reversed && axis.Length() < GEOMETRY_EPSILON) {
        facing = C3DVector::Dot(normal, goal) > 0.0;
        reversed = !facing;
    }

    double applied = 0.0;
    C3DVector appliedAxis;
    if (reversed) {
        // Half a turn about a coordinate axis that lies across the target.
        if (std::fabs(target.y) - std::fabs(target.x) > GEOMETRY_EPSILON) {
            appliedAxis = C3DVector::X;
        } else if (std::fabs(target.z) - std::fabs(target.y) > GEOMETRY_EPSILON) {
            appliedAxis = C3DVector::Y;
        } else {
            appliedAxis = C3DVector::Z;
        }
        applied = std::numbers::pi;
    } else if (!facing) {
        appliedAxis = axis;
        applied = angle;
    }
    // When no turn is needed, applied stays 0 and the axis stays zero, and these are the values
    // reported to the caller.
    if (applied != 0.0) {
        C3DMatrix rotation;
        if (!rotation.RotateAxis(appliedAxis, applied))
            return false;
        Transform(rotation);
    }
    if (outAngle != nullptr)
        *outAngle = applied;
    if (outAxis != nullptr)
        *outAxis = appliedAxis;
    return true;
}

bool C3DPolygon::SetZFromPlane() {
    C3DPlane plane;
    // A plane with c near 0 is close to vertical; it has no single height above a plan point, and
    // the division below would be by almost zero.
    if (!GetPlane(&plane) || std::fabs(plane.c) < GEOMETRY_EPSILON)
        return false;
    for (auto& point : m_points)
        point->z = (plane.d - plane.a * point->x - plane.b * point->y) / plane.c;
    return true;
}

bool C3DPolygon::FlattenToPlane() {
    C3DPlane plane;
    if (!GetPlane(&plane))
        return false;
    for (auto& point : m_points)
        *point = plane.Foot(*point).Vector();
    return true;
}

int C3DPolygon::SetBand(const C3DLine& line, double width) {
    m_points.clear();
    C3DVector direction = line.Direction();
    // z is dropped before normalising, so the width is measured in plan even for a sloping line. A
    // vertical line normalises to nothing and gives 0 points.
    direction.z = 0.0;
    if (!direction.Normalize())
        return 0;
    // The right-hand side in plan: the direction turned by -90 degrees.
    C3DVector offset = C3DVector(direction.y, -direction.x, 0.0) * (width / 2.0);
    // The corners go start-right, end-right, end-left, start-left, one ring round the band.
    AddPoint(line.m_start.x + offset.x, line.m_start.y + offset.y, line.m_start.z);
    AddPoint(line.m_end.x + offset.x, line.m_end.y + offset.y, line.m_end.z);
    AddPoint(line.m_end.x - offset.x, line.m_end.y - offset.y, line.m_end.z);
    AddPoint(line.m_start.x - offset.x, line.m_start.y - offset.y, line.m_start.z);
    return GetCount();
}

int C3DPolygon::Validate() const {
    int n = GetCount();
    if (n < 3)
        return outlineTooFewPoints;
    for (int i = 0; i < n; ++i) {
        // Any short edge stops the check here, the closing edge included.
        if (EdgeLine(i).Length() < GEOMETRY_EPSILON)
            return outlineZeroEdge;
    }
    C3DPlane plane;
    if (!GetPlane(&plane))
        return outlineNoPlane;
    for (const auto& point : m_points) {
        // Written so that a point with a coordinate that is no number counts as off the plane.
        if (!(plane.Distance(*point) <= GEOMETRY_EPSILON))
            return outlineOffPlane;
    }
    // The crossing tests run in the horizontal frame, where plan tests see the face's true shape.
    C3DPolygon flat(*this);
    if (!flat.RotateToHorizontal(C3DVector::Z, nullptr, nullptr))
        return outlineNotTurnable;

    std::vector<C3DLine> edges;
    edges.reserve(n);
    for (int i = 0; i < n; ++i)
        edges.push_back(flat.EdgeLine(i));
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            // Overlap is tested for every pair, neighbours included: neighbours that fold back
            // along each other share more than their common vertex.
            if (edges[i].Overlaps2D(edges[j]))
                return outlineEdgesOverlap;
            // Neighbours meet at their shared vertex, so that contact is not a crossing. i = 0 and
            // j = n - 1 are neighbours through the closing edge.
            bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (!neighbours && edges[i].Intersects2D(edges[j]))
                return outlineEdgesCross;
        }
    }
    return outlineValid;
}

bool C3DPolygon::Clean() {
    int check = Validate();
    // Removing points can cure only the zero-edge and no-plane faults; any other fault returns
    // false with the points unchanged.
    if (check != outlineValid && check != outlineZeroEdge && check != outlineNoPlane)
        return false;

    // Trailing points that repeat the first are dropped, so a ring stored with its start repeated
    // at the end closes only once.
    while (GetCount() > 1 && m_points.back()->Distance(*m_points.front()) < GEOMETRY_EPSILON)
        m_points.pop_back();
    // i advances only when nothing is removed, so a run of equal points collapses to one.
    for (int i = 1; i < GetCount();) {
        if (Vertex(i).Distance(Vertex(i - 1)) < GEOMETRY_EPSILON) {
            RemovePoint(i);
        } else {
            ++i;
        }
    }
    if (GetCount() < 3)
        return false;

    // One pass round the ring; after a removal the next vertex is compared with the removed
    // one's predecessor.
    for (int i = 0; i < GetCount() && GetCount() >= 3;) {
        int n = GetCount();
        const C3DPoint& previous = Vertex(i == 0 ? n - 1 : i - 1);
        const C3DPoint& next = Vertex(i + 1 < n ? i + 1 : 0);
        C3DVector incoming = Vertex(i).Vector() - previous.Vector();
        C3DVector outgoing = next.Vector() - Vertex(i).Vector();
        // Both directions count: a spike that doubles back on itself is removed, as is a vertex in
        // a straight run.
        if (incoming.IsSameDirection(outgoing) || incoming.IsSameDirection(-outgoing)) {
            RemovePoint(i);
        } else {
            ++i;
        }
    }
    // The final Validate catches what removals cannot cure, such as points off the plane.
    return GetCount() >= 3 && Validate() == outlineValid;
}

void C3DPolygon::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C3DPolygon", kSchema);
        C3DPolyline::Serialize(ar);
        m_hatchStep.Serialize(ar);
        return;
    }
    // Clears the hatch step and hatch lines as well as the outline before reading.
    C3DPolygon::Reset();
    // The header read is given kSchema as both bounds.
    ar.ReadClassHeader("C3DPolygon", kSchema, kSchema);
    C3DPolyline::Serialize(ar);
    m_hatchStep.Serialize(ar);
}
