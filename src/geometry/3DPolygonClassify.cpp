// Where points, segments and other polygons lie against the outline: in plan, and in the
// polygon's own plane.
#include <utility>

#include "geometry/3DBox.h"
#include "geometry/3DPolygon.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

namespace {

// Coordinates only, like EdgeLine; used for edges between the vertices the ray test pairs up.
C3DLine Segment(const C3DPoint& u, const C3DPoint& v) {
    C3DLine line;
    line.Set(u.x, u.y, u.z, v.x, v.y, v.z);
    return line;
}

// Plan distance: z is ignored.
double PlanDistance(const C3DPoint& p, const C3DPoint& q) {
    return p.Distance2D(q.x, q.y);
}

// Cuts `piece` where `edge` crosses or runs along it: the stretch along the edge goes to
// `along`, the rest, in order from the piece's start, to `next`.
void CutPiece(const C3DLine& piece, const C3DLine& edge, std::vector<C3DLine>& next,
              std::vector<C3DLine>& along) {
    // Every part cut from the piece keeps the piece's tag and label.
    auto keepTagAndLabel = [&piece](C3DLine& part) {
        part.m_nTag = piece.m_nTag;
        part.m_strLabel = piece.m_strLabel;
    };
    if (piece.Overlaps2D(edge)) {
        C3DLine common;
        C3DLineList rest;
        // Only a result of 1 from CommonPart2D is taken as a shared stretch; any other result
        // falls through and the piece goes on whole.
        if (piece.CommonPart2D(edge, &common, &rest) == 1) {
            keepTagAndLabel(common);
            along.push_back(std::move(common));
            for (auto& part : rest) {
                keepTagAndLabel(*part);
                next.push_back(std::move(*part));
            }
            return;
        }
    } else if (piece.Intersects2D(edge)) {
        C3DPoint at;
        if (piece.Intersect3D(edge, &at) == 1 &&
            PlanDistance(at, piece.m_start) > GEOMETRY_EPSILON &&
            PlanDistance(at, piece.m_end) > GEOMETRY_EPSILON) {
            next.emplace_back(piece.m_start, at, piece.m_nTag, piece.m_strLabel);
            next.emplace_back(at, piece.m_end, piece.m_nTag, piece.m_strLabel);
            return;
        }
    }
    next.push_back(piece);
}

// A null list means the caller did not ask for these pieces; they are dropped.
void MoveInto(std::vector<C3DLine>& pieces, C3DLineList* list) {
    if (list == nullptr)
        return;
    for (C3DLine& piece : pieces)
        list->push_back(std::make_unique<C3DLine>(std::move(piece)));
}

// RotateToHorizontal reports angle 0 with a zero axis when it applied no turn, so no rotation is
// done then.
void TurnLine(C3DLine& line, double angle, const C3DVector& axis) {
    if (angle != 0.0)
        line.RotateAboutAxis(axis, angle);
}

}  // namespace

int C3DPolygon::ClassifyPoint2D(const C3DPoint& p) const {
    int n = GetCount();
    if (n < 2)
        return pointUnknown;
    // Any edge that contains p puts it on the boundary before the ray count runs.
    if (EdgeLine(n - 1).Contains2D(p))
        return pointOnBoundary;
    for (int i = 0; i + 1 < n; ++i) {
        if (EdgeLine(i).Contains2D(p))
            return pointOnBoundary;
    }

    // A ray along x from p, towards the farther side of the extent and on to twice that, so it
    // surely ends outside.
    C3DBox box = Bounds();
    // Box x from 0 to 10, p.x = 2: the centre lies to the right, so the ray runs to x = 10, length
    // 8, and is then doubled to length 16, past the box.
    double endX = box.Centre().x - p.x > GEOMETRY_EPSILON ? box.GetMax().x : box.GetMin().x;
    C3DLine ray;
    ray.Set(p.x, p.y, p.z, endX, p.y, p.z);
    ray.SetLength(2.0 * ray.Length(), false);

    // Counting starts at a vertex off the ray, so every chain of vertices on the ray is seen whole
    // between two vertices off it.
    int start = 0;
    while (start < n && ray.Contains2D(Vertex(start)))
        ++start;
    // Every vertex lies on the ray, and p is not on an edge, so p is outside.
    if (start == n)
        return pointOutside;

    // Vertices on the ray are passed over; the chain that runs along the ray counts as a
    // crossing when it comes from one side and leaves to the other.
    int crossings = 0;
    const C3DPoint* u = &Vertex(start);
    bool skipped = false;
    for (int k = 1; k <= n; ++k) {
        const C3DPoint& v = Vertex((start + k) % n);
        if (ray.Contains2D(v)) {
            skipped = true;
            continue;
        }
        // After a skipped chain, Straddles2D decides whether the vertices before and after it lie
        // on opposite sides; otherwise the edge itself is tested against the ray.
        if (skipped ? ray.Straddles2D(*u, v) : Segment(*u, v).Intersects2D(ray))
            ++crossings;
        u = &v;
        skipped = false;
    }
    return crossings % 2 == 1 ? pointInside : pointOutside;
}

bool C3DPolygon::IsInside2D(const C3DPoint& p, bool onBoundary) const {
    // An exact match: true accepts only pointOnBoundary, false only pointInside, so a boundary
    // point is not inside here.
    return ClassifyPoint2D(p) == (onBoundary ? pointOnBoundary : pointInside);
}

bool C3DPolygon::SplitPieces(const C3DLine& line, std::vector<C3DLine>* inside,
                             std::vector<C3DLine>* outside, std::vector<C3DLine>* boundary,
                             const PolygonProgress& progress,
                             const PolygonMessagePump& pump) const {
    int n = GetCount();
    if (n < 2)
        return false;
    // The working pieces stay in order from the segment's start.
    std::vector<C3DLine> working{line};
    std::vector<C3DLine> next;
    std::vector<C3DLine> along;
    // Each edge cuts every current piece, and the output of one pass is the input of the next.
    // After all edges, no piece crosses an edge.
    for (int i = 0; i < n; ++i) {
        C3DLine edge = EdgeLine(i);
        next.clear();
        for (const C3DLine& piece : working)
            CutPiece(piece, edge, next, along);
        working.swap(next);
        // progress receives the number of edges done, from 1 to n.
        if (progress)
            progress(i + 1);
        if (pump)
            pump();
    }
    for (C3DLine& piece : working) {
        // A piece no longer crosses any edge, so its midpoint decides its side; the strict test
        // sends a midpoint on the boundary to outside.
        std::vector<C3DLine>* target = IsInside2D(piece.MidPoint(), false) ? inside : outside;
        if (target != nullptr)
            target->push_back(std::move(piece));
    }
    if (boundary != nullptr)
        *boundary = std::move(along);
    return true;
}

bool C3DPolygon::SplitLine2D(const C3DLine& line, C3DLineList* inside, C3DLineList* outside,
                             C3DLineList* boundary, const PolygonProgress& progress,
                             const PolygonMessagePump& pump) const {
    if (inside == nullptr && outside == nullptr && boundary == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    // The lists given are emptied first, even when the split then fails.
    for (C3DLineList* list : {inside, outside, boundary}) {
        if (list != nullptr)
            list->clear();
    }
    std::vector<C3DLine> in;
    std::vector<C3DLine> out;
    std::vector<C3DLine> along;
    if (!SplitPieces(line, inside ? &in : nullptr, outside ? &out : nullptr,
                     boundary ? &along : nullptr, progress, pump)) {
        return false;
    }
    MoveInto(in, inside);
    MoveInto(out, outside);
    MoveInto(along, boundary);
    return true;
}

int C3DPolygon::ClassifyLine2D(const C3DLine& line) const {
    std::vector<C3DLine> in;
    std::vector<C3DLine> out;
    std::vector<C3DLine> along;
    if (!SplitPieces(line, &in, &out, &along, {}, {}))
        return 0;
    int result = 0;
    if (!in.empty())
        result |= lineInside;
    if (!out.empty())
        result |= lineOutside;
    // A piece along the boundary also means the segment meets it.
    if (!along.empty())
        result |= lineAlongBoundary | lineMeetsBoundary;
    // Pieces both inside and outside mean the segment crosses the boundary between them.
    if ((result & lineInside) && (result & lineOutside))
        result |= lineMeetsBoundary;
    // A value of 7 or less lacks the meets bit, so end contacts are searched for: a segment end on
    // an edge, or an edge end on the segment.
    if (result <= 7) {
        for (int i = 0; i < GetCount(); ++i) {
            C3DLine edge = EdgeLine(i);
            if (edge.Contains2D(line.m_start) || edge.Contains2D(line.m_end) ||
                line.Contains2D(edge.m_start) || line.Contains2D(edge.m_end)) {
                result |= lineMeetsBoundary;
                break;
            }
        }
    }
    return result;
}

bool C3DPolygon::IsLineInside2D(const C3DLine& line, bool alongBoundary) const {
    int classification = ClassifyLine2D(line);
    // Only the along bit may be set among the low three bits: the segment has no inside or outside
    // piece. The meets bit is ignored.
    if (alongBoundary)
        return (classification & 7) == lineAlongBoundary;
    return (classification & lineOutside) == 0;
}

int C3DPolygon::ClassifyPolygon2D(const C3DPolygon& other) const {
    int n = other.GetCount();
    if (n < 2)
        return 0;
    int result = 0;
    // The loop stops once all four bits (15) are set, since later edges can add nothing.
    for (int i = 0; i < n && result != 15; ++i)
        result |= ClassifyLine2D(other.EdgeLine(i));
    return result;
}

namespace {

// Far beyond the tolerances the classification works with: outlines whose plan extents are
// this far apart can neither overlap nor hold one another, and the edge-by-edge comparison
// (the cost of every pair of a building) is spared.
constexpr double kPlanBoxMargin = 1e-3;

// Some of `inner`'s plan extent lies more than the margin outside `outer`'s.
bool ReachesOutside(const CRealRect& outer, const CRealRect& inner) {
    return inner.x1 < outer.x1 - kPlanBoxMargin || inner.x2 > outer.x2 + kPlanBoxMargin ||
           inner.y1 < outer.y1 - kPlanBoxMargin || inner.y2 > outer.y2 + kPlanBoxMargin;
}

bool Apart(const CRealRect& a, const CRealRect& b) {
    return a.x2 + kPlanBoxMargin < b.x1 || b.x2 + kPlanBoxMargin < a.x1 ||
           a.y2 + kPlanBoxMargin < b.y1 || b.y2 + kPlanBoxMargin < a.y1;
}

}  // namespace

bool C3DPolygon::ContainsPolygon2D(const C3DPolygon& other) const {
    // The extents are compared only when both polygons have points. Example: this spans x 0 to 10
    // and other reaches 10.5; since 10.5 > 10.001, other cannot be contained and the edge
    // comparison is skipped.
    if (GetCount() > 0 && other.GetCount() > 0 && ReachesOutside(Bounds2D(), other.Bounds2D()))
        return false;
    int classification = ClassifyPolygon2D(other);
    // Some piece of other's edges must lie inside or along this boundary, and none may lie
    // outside.
    return (classification & (lineInside | lineAlongBoundary)) != 0 &&
           (classification & lineOutside) == 0;
}

bool C3DPolygon::OverlapsPolygon2D(const C3DPolygon& other) const {
    if (GetCount() > 0 && other.GetCount() > 0 && Apart(Bounds2D(), other.Bounds2D()))
        return false;
    // The meets bit is masked off; only inside, outside and along decide here.
    int classification = ClassifyPolygon2D(other) & 7;
    // Exactly lineAlongBoundary means other's outline runs along this boundary throughout, as when
    // the two coincide, and that counts as overlap.
    if ((classification & lineInside) || classification == lineAlongBoundary)
        return true;
    // Here no outside bit leaves only 0, as for an other with fewer than two points.
    if ((classification & lineOutside) == 0)
        return false;
    // Other's edges lie outside or along the boundary: this outline may still reach into other.
    return (other.ClassifyPolygon2D(*this) & lineInside) != 0;
}

bool C3DPolygon::IntersectsLine2D(const C3DLine& line, bool strict) const {
    for (int i = 0; i < GetCount(); ++i) {
        // Any edge that meets the segment answers true at once. strict stops here; otherwise a
        // segment with no part outside also counts.
        if (EdgeLine(i).Intersects2D(line))
            return true;
    }
    return !strict && IsLineInside2D(line, false);
}

bool C3DPolygon::ContainsLine3D(const C3DLine& line, bool alongBoundary) const {
    C3DPlane plane;
    if (!GetPlane(&plane))
        return false;
    // Written with ! so that a distance that is no number counts as off the plane.
    if (!(plane.Distance(line.m_start) < GEOMETRY_EPSILON) ||
        !(plane.Distance(line.m_end) < GEOMETRY_EPSILON)) {
        return false;
    }
    C3DPolygon flat(*this);
    double angle = 0.0;
    C3DVector axis;
    // The turn that makes the copy horizontal is applied to the segment too, so both are compared
    // in one frame.
    if (!flat.RotateToHorizontal(C3DVector::Z, &angle, &axis))
        return false;
    C3DLine turned(line);
    TurnLine(turned, angle, axis);
    return flat.IsLineInside2D(turned, alongBoundary);
}

bool C3DPolygon::TurnPairHorizontal(const C3DPolygon& other, C3DPolygon& outThis,
                                    C3DPolygon& outOther) const {
    C3DPlane plane;
    if (!GetPlane(&plane))
        return false;
    outThis = *this;
    double angle = 0.0;
    C3DVector axis;
    if (!outThis.RotateToHorizontal(C3DVector::Z, &angle, &axis))
        return false;
    for (int i = 0; i < other.GetCount(); ++i) {
        // Other is tested against this polygon's plane before any turn; a single vertex off the
        // plane rejects the pair.
        if (!(plane.Distance(other.Vertex(i)) < GEOMETRY_EPSILON))
            return false;
    }
    outOther = other;
    // Other is turned by this polygon's angle and axis, not its own, so the two keep their
    // relative placement.
    if (angle != 0.0)
        outOther.RotateAboutAxis(axis, angle);
    return true;
}

bool C3DPolygon::ContainsPolygon3D(const C3DPolygon& other) const {
    C3DPolygon flatThis;
    C3DPolygon flatOther;
    return TurnPairHorizontal(other, flatThis, flatOther) && flatThis.ContainsPolygon2D(flatOther);
}

bool C3DPolygon::OverlapsPolygon3D(const C3DPolygon& other) const {
    C3DPolygon flatThis;
    C3DPolygon flatOther;
    return TurnPairHorizontal(other, flatThis, flatOther) && flatThis.OverlapsPolygon2D(flatOther);
}

bool C3DPolygon::Pierces(const C3DPolygon& other) const {
    C3DPlane plane;
    if (!other.GetPlane(&plane))
        return false;
    C3DLineList pieces;
    if (!SectionByPlane(plane, &pieces, nullptr))
        return false;
    for (const auto& piece : pieces) {
        // A piece that lies only along other's boundary does not count. The first piece that lies
        // within other without running wholly along its boundary does.
        if (!other.ContainsLine3D(*piece, true) && other.ContainsLine3D(*piece, false))
            return true;
    }
    return false;
}
