// Division of the polygon along a cutting path in plan: child elements cut out of a parent.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/3DPolygon.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

namespace {

constexpr double kFarBelow = -1000000.0;
constexpr double kFarAbove = 1000000.0;

bool Near(const C3DPoint& p, const C3DPoint& q) {
    return p.Distance(q) < GEOMETRY_EPSILON;
}

// The nodes of a piece's two ends on an outline: the index of the vertex an end lies at, or of
// the vertex that ends the edge it lies on. Edges are taken closing edge first, then in order;
// the first placement of each end counts.
bool LocateEnds(const C3DPolygon& polygon, const C3DPoint& first, const C3DPoint& last,
                int& firstNode, int& lastNode) {
    firstNode = -1;
    lastNode = -1;
    int n = polygon.GetCount();
    for (int k = 0; k < n && (firstNode < 0 || lastNode < 0); ++k) {
        int u = k == 0 ? n - 1 : k - 1;
        int v = k == 0 ? 0 : k;
        C3DLine edge(*polygon.GetPoint(u), *polygon.GetPoint(v));
        for (auto [end, node] : {std::pair{&first, &firstNode}, std::pair{&last, &lastNode}}) {
            if (*node >= 0)
                continue;
            if (Near(*end, edge.m_start)) {
                *node = u;
            } else if (edge.Contains2D(*end)) {
                *node = v;
            }
        }
    }
    return firstNode >= 0 && lastNode >= 0;
}

}  // namespace

bool C3DPolygon::DivideAlongPiece(const C3DPolyline& piece, C3DPolygonList& polygons) {
    int m = piece.GetCount();
    const C3DPoint& first = *piece.GetPoint(0);
    const C3DPoint& last = *piece.GetPoint(m - 1);
    if (Near(first, last))
        return false;

    C3DPolygon* target = nullptr;
    int a = -1;
    int b = -1;
    for (auto& polygon : polygons) {
        if (LocateEnds(*polygon, first, last, a, b)) {
            target = polygon.get();
            break;
        }
    }
    if (target == nullptr)
        return true;  // the piece divides none of them

    std::vector<C3DPoint> old;
    for (const auto& point : target->m_points)
        old.push_back(*point);
    std::vector<C3DPoint> path;
    for (int i = 0; i < m; ++i)
        path.push_back(*piece.GetPoint(i));
    std::vector<C3DPoint> reversed(path.rbegin(), path.rend());

    std::vector<C3DPoint> kept(old.begin(), old.begin() + std::min(a, b));
    std::vector<C3DPoint> cutOff;
    auto append = [](std::vector<C3DPoint>& into, auto begin, auto end) {
        into.insert(into.end(), begin, end);
    };
    if (a == b) {
        // Both ends on the edge that ends at w: the piece cuts a pocket out of that edge.
        const C3DPoint& w = old[a];
        bool firstEarlier = w.Distance(first) - w.Distance(last) > GEOMETRY_EPSILON;
        const std::vector<C3DPoint>& detour = firstEarlier ? path : reversed;
        append(kept, detour.begin(), detour.end());
        if (!Near(w, detour.back()))
            kept.push_back(w);
        append(kept, old.begin() + a + 1, old.end());
        cutOff = path;
    } else {
        // From the end met first to the end met second, the outline's vertices go to the new
        // polygon, which closes along the piece; the old one runs along the piece instead.
        bool firstMetFirst = a < b;
        int near = firstMetFirst ? a : b;
        int far = firstMetFirst ? b : a;
        const C3DPoint& nearEnd = firstMetFirst ? first : last;
        const C3DPoint& farEnd = firstMetFirst ? last : first;
        const std::vector<C3DPoint>& forward = firstMetFirst ? path : reversed;

        append(kept, forward.begin(), forward.end());
        if (!Near(old[far], farEnd))
            kept.push_back(old[far]);
        append(kept, old.begin() + far + 1, old.end());

        cutOff.push_back(nearEnd);
        if (!Near(old[near], nearEnd))
            cutOff.push_back(old[near]);
        append(cutOff, old.begin() + near + 1, old.begin() + far);
        // Back along the piece from the far end to the point after the near end.
        append(cutOff, forward.rbegin(), forward.rend() - 1);
    }

    target->TakePoints(std::move(kept));
    auto divided = std::make_unique<C3DPolygon>();
    divided->TakePoints(std::move(cutOff));
    bool cleaned = target->Clean() && divided->Clean();
    polygons.push_back(std::move(divided));
    return cleaned;
}

bool C3DPolygon::SplitByPath(const C3DPolyline& path, C3DPolygonList* outPolygons) const {
    if (outPolygons == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return false;
    }
    if (GetCount() < 2)
        return false;
    outPolygons->clear();
    C3DPlane plane;
    if (!GetPlane(&plane))
        return false;
    auto fail = [outPolygons] {
        outPolygons->clear();
        return false;
    };

    // The work is done in plan.
    auto work = std::make_unique<C3DPolygon>(*this);
    for (auto& point : work->m_points)
        point->z = 0.0;
    C3DPolygon& outline = *work;
    outPolygons->push_back(std::move(work));
    if (!outline.Clean())
        return fail();

    C3DLineList inside;
    C3DLine segment;
    for (int i = 0; path.GetSegment(i, &segment); ++i) {
        segment.m_start.z = 0.0;
        segment.m_end.z = 0.0;
        C3DLineList pieces;
        outline.SplitLine2D(segment, &pieces, nullptr, nullptr);
        for (auto& piece : pieces)
            inside.push_back(std::move(piece));
    }
    C3DPolylineList pieces;
    ChainLines(&inside, &pieces);
    for (const auto& piece : pieces) {
        if (!DivideAlongPiece(*piece, *outPolygons))
            return fail();
    }

    if (outPolygons->size() == 1) {
        outPolygons->clear();
        return true;
    }
    // Heights from the polygon's own plane: where the vertical through each point meets it.
    // Meeting a vertical a million metres long would cost the height five of its digits, so
    // the plane's equation gives the same point directly; a vertical plane has none.
    C3DLine vertical;
    vertical.Set(0, 0, kFarBelow, 0, 0, kFarAbove);
    bool meetsVerticals = std::fabs(plane.Evaluate(vertical.m_start) -
                                    plane.Evaluate(vertical.m_end)) >= GEOMETRY_EPSILON;
    for (auto& polygon : *outPolygons) {
        polygon->m_hatchStep = m_hatchStep;
        if (!meetsVerticals)
            continue;
        for (auto& point : polygon->m_points)
            point->z = (plane.d - plane.a * point->x - plane.b * point->y) / plane.c;
    }
    return true;
}

bool C3DPolygon::SplitByPolygon(const C3DPolyline& other, C3DPolygonList* outPolygons) const {
    C3DPolyline path(other);
    if (path.GetCount() > 0)
        path.AddPoint(*path.GetPoint(0));
    return SplitByPath(path, outPolygons);
}
