// Cuts of the polygon by planes: sections, hatch lines, and the division into pieces.
#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/Report.h"
#include "geometry/3DBox.h"
#include "geometry/3DPolygon.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

namespace {

// A hatch denser than this many lines across the outline cannot be told from a fill, and a
// step that is tiny beside the coordinates would not even move the cutting plane (x + step ==
// x), so the loop would never end. Such a hatch is refused rather than generated.
constexpr double kMaxHatchPlanes = 10000.0;

// The section line is widened beyond the outline's extent by this much in plan, so that cuts
// along an edge of the extent are not lost to rounding, and by a great deal in height, where the
// turned outline is flat.
constexpr double kSectionMarginPlan = 0.001;
constexpr double kSectionMarginHeight = 1000000.0;

bool IsAtEnd(const C3DPoint& p, const C3DLine& segment) {
    return p.Distance(segment.m_start) < GEOMETRY_EPSILON ||
           p.Distance(segment.m_end) < GEOMETRY_EPSILON;
}

// Inserts a vertex where a cut meets the edge u -> v of `polygon` inside the edge; returns
// whether it did. Edges that already end at the cut are passed over.
bool InsertCutVertex(C3DPolygon& polygon, int u, int v, const C3DLine& cut) {
    const C3DPoint& from = *polygon.GetPoint(u);
    const C3DPoint& to = *polygon.GetPoint(v);
    if (IsAtEnd(from, cut) || IsAtEnd(to, cut))
        return false;
    C3DLine edge;
    edge.Set(from.x, from.y, from.z, to.x, to.y, to.z);
    C3DPoint meeting;
    if (edge.Intersect3D(cut, &meeting) != 1)
        return false;
    // A cut through a vertex needs no second vertex there.
    if (meeting.Distance(from) < GEOMETRY_EPSILON || meeting.Distance(to) < GEOMETRY_EPSILON)
        return false;
    polygon.InsertPoint(u + 1, meeting);
    return true;
}

}  // namespace

bool C3DPolygon::SectionFlat(const C3DPlane& plane, C3DPolygon& outFlat, double& outAngle,
                             C3DVector& outAxis, C3DLineList* inside, C3DLineList* boundary,
                             const PolygonProgress& progress,
                             const PolygonMessagePump& pump) const {
    C3DPlane own;
    if (GetCount() < 2 || plane.IsDegenerate() || !GetPlane(&own))
        return false;
    C3DLine cut;
    if (!own.IntersectPlane(plane, &cut))
        return false;
    // The direction's length is the product of the two normals' lengths and the sine between
    // them; a unit direction keeps the clipping below well scaled.
    C3DVector direction = cut.Direction();
    if (!direction.Normalize())
        return false;
    cut.m_end = cut.m_start + direction;

    outFlat = *this;
    outAngle = 0.0;
    outAxis = C3DVector();
    if (!outFlat.RotateToHorizontal(C3DVector::Z, &outAngle, &outAxis))
        return false;
    if (outAngle != 0.0)
        cut.RotateAboutAxis(outAxis, outAngle);

    C3DBox box = outFlat.Bounds();
    box.Widen(kSectionMarginPlan, kSectionMarginPlan, kSectionMarginHeight);
    C3DLine clipped;
    if (!box.ClipLine(cut, &clipped))
        return false;
    return outFlat.SplitLine2D(clipped, inside, nullptr, boundary, progress, pump);
}

bool C3DPolygon::SectionByPlane(const C3DPlane& plane, C3DLineList* inside, C3DLineList* boundary,
                                const PolygonProgress& progress,
                                const PolygonMessagePump& pump) const {
    if (inside == nullptr && boundary == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    if (inside != nullptr)
        inside->clear();
    if (boundary != nullptr)
        boundary->clear();
    C3DPolygon flat;
    double angle = 0.0;
    C3DVector axis;
    if (!SectionFlat(plane, flat, angle, axis, inside, boundary, progress, pump))
        return false;
    if (angle != 0.0) {
        for (C3DLineList* list : {inside, boundary}) {
            if (list == nullptr)
                continue;
            for (auto& piece : *list)
                piece->RotateAboutAxis(axis, -angle);
        }
    }
    return true;
}

bool C3DPolygon::BuildHatch() {
    m_hatchLines.clear();
    const C3DVector step = m_hatchStep;
    if (step.IsZero())
        return true;
    try {
        if (!std::isfinite(step.x) || !std::isfinite(step.y) || !std::isfinite(step.z))
            return false;
        C3DBox box = Bounds();
        C3DPoint low = box.GetMin();
        C3DPoint high = box.GetMax();
        // Start at the corner lying furthest against the step.
        C3DPoint current(step.x < -GEOMETRY_EPSILON ? high.x : low.x,
                         step.y < -GEOMETRY_EPSILON ? high.y : low.y,
                         step.z < -GEOMETRY_EPSILON ? high.z : low.z);
        C3DPoint corners[8];
        for (int i = 0; i < 8; ++i) {
            corners[i] =
                C3DPoint(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
        }
        double stepSquared = C3DVector::Dot(step, step);
        double reach = 0.0;
        for (const C3DPoint& corner : corners) {
            reach = std::max(
                reach, C3DVector::Dot(step, corner.Vector() - current.Vector()) / stepSquared);
        }
        if (!(reach <= kMaxHatchPlanes))
            return false;

        C3DLineList pieces;
        // The loop ends by the corner test; the count only guards against rounding.
        for (int planes = 0; planes <= static_cast<int>(kMaxHatchPlanes) + 1; ++planes) {
            C3DPlane cutter;
            cutter.SetNormalPoint(step, current);
            bool ahead = std::any_of(
                std::begin(corners), std::end(corners),
                [&](const C3DPoint& c) { return cutter.Evaluate(c) > GEOMETRY_EPSILON; });
            if (!ahead)
                break;
            if (SectionByPlane(cutter, &pieces, nullptr)) {
                for (auto& piece : pieces)
                    m_hatchLines.push_back(std::move(piece));
            }
            current += step;
        }
    } catch (const std::exception& error) {
        ReportException(__FILE__, __LINE__, error);
        m_hatchLines.clear();
        return false;
    }
    return true;
}

bool C3DPolygon::SplitByPlane(const C3DPlane& plane, C3DPolygonList* outPolygons) const {
    if (outPolygons == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    if (GetCount() < 2)
        return false;
    outPolygons->clear();

    // The cuts are made in the polygon's horizontal frame, where every edge and cut has a plan
    // extent to meet the others by; a wall's face is vertical and would have none.
    C3DLineList cuts;
    auto work = std::make_unique<C3DPolygon>();
    double angle = 0.0;
    C3DVector axis;
    if (!SectionFlat(plane, *work, angle, axis, &cuts, nullptr, {}, {}))
        return false;
    if (cuts.empty())
        return true;
    work->m_hatchStep = m_hatchStep;

    // Every cut ends on the outline: its ends become vertices where they are not already.
    for (const auto& cut : cuts) {
        InsertCutVertex(*work, work->GetCount() - 1, 0, *cut);
        for (int u = 0; u + 1 < work->GetCount(); ++u) {
            if (InsertCutVertex(*work, u, u + 1, *cut))
                ++u;  // go on with the edge that begins at the old v
        }
    }
    outPolygons->push_back(std::move(work));

    // Each cut divides the first polygon that holds both its ends: the vertices from one end to
    // the other move to a new polygon, both ends staying in the old one as well.
    for (const auto& cut : cuts) {
        bool divided = false;
        bool sawOneEnd = false;
        for (std::size_t p = 0; p < outPolygons->size() && !divided; ++p) {
            C3DPolygon& polygon = *(*outPolygons)[p];
            int first = -1;
            int second = -1;
            for (int k = 0; k < polygon.GetCount() && second < 0; ++k) {
                if (IsAtEnd(polygon.Vertex(k), *cut))
                    (first < 0 ? first : second) = k;
            }
            // A polygon holding one end only shares that vertex with a piece cut off before;
            // the cut lies in another polygon.
            if (second < 0) {
                sawOneEnd = sawOneEnd || first >= 0;
                continue;
            }
            auto piece = std::make_unique<C3DPolygon>();
            piece->m_hatchStep = m_hatchStep;
            for (int k = first; k <= second; ++k)
                piece->AddPoint(polygon.Vertex(k));
            polygon.m_points.erase(polygon.m_points.begin() + first + 1,
                                   polygon.m_points.begin() + second);
            outPolygons->push_back(std::move(piece));
            divided = true;
        }
        if (!divided && sawOneEnd) {
            outPolygons->clear();
            return false;
        }
    }

    if (outPolygons->size() == 1) {
        outPolygons->clear();
        return true;
    }
    // Back into place. Turning there and back leaves rounding on every coordinate; vertices of
    // the original outline get their exact coordinates back.
    for (auto& polygon : *outPolygons) {
        if (angle != 0.0)
            polygon->RotateAboutAxis(axis, -angle);
        for (auto& point : polygon->m_points) {
            for (const auto& original : m_points) {
                if (point->Distance(*original) < GEOMETRY_EPSILON) {
                    point->SetCoordinates(original->x, original->y, original->z);
                    break;
                }
            }
        }
    }
    return true;
}
