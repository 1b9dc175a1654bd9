/*
 * Moves a plan point onto geometry found through a square window of kSnapWindowPixels screen
 * pixels around it. Candidate lines are the walls of this level and the level below, the guide
 * lines of the levels whose display is on, and two infinite grid lines through the grid's fine
 * snap point. Points are sought in two rounds. The first round takes line ends, crossings of lines
 * with the grid lines and with each other, and the grid point. Only when the first round finds
 * nothing does the second take the feet of perpendiculars from the point. The nearest point wins
 * each round.
 */
#include "views/Snapping.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "document/TamselCadDoc.h"
#include "geometry/3DPoint.h"
#include "geometry/GeometryTolerance.h"

namespace {

// A candidate line in plan: a segment, or (grid lines) an infinite line.
struct Candidate {
    CRealPoint a;
    CRealPoint b;
    bool infinite = false;
};

// The search window in world coordinates, with x1 and y1 at the low corner; points on its edges
// count as inside.
struct Window {
    double x1, y1, x2, y2;
    bool Contains(const CRealPoint& q) const {
        return q.x >= x1 && q.x <= x2 && q.y >= y1 && q.y <= y2;
    }
};

double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// Whether segment a-b meets the window (an end inside, or a crossing of one of its sides).
bool CrossesWindow(const CRealPoint& a, const CRealPoint& b, const Window& w) {
    if (w.Contains(a) || w.Contains(b))
        return true;
    // Liang-Barsky clipping of the segment against the window.
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // For each window side i, p[i] is the segment's rate toward crossing out through that side,
    // and q[i] is the room left at t = 0, so t = q/p is where the segment meets that side.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - w.x1, w.x2 - a.x, a.y - w.y1, w.y2 - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to a side that starts outside it (q < 0) can never enter the window;
        // one that starts inside gets no limit from that side.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // Entering sides raise t0 and leaving sides lower t1; when the interval becomes empty, the
        // segment passes the window by.
        if (p[i] < 0.0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
    }
    return t0 <= t1;
}

// The crossing of two candidates, when it lies on each segment (infinite lines everywhere).
std::optional<CRealPoint> Crossing(const Candidate& u, const Candidate& v) {
    const double ux = u.b.x - u.a.x, uy = u.b.y - u.a.y;
    const double vx = v.b.x - v.a.x, vy = v.b.y - v.a.y;
    const double denominator = Cross(ux, uy, vx, vy);
    // The threshold is squared because the cross product grows with both direction lengths; for
    // example, unit directions at right angles give 1, far above it.
    if (std::fabs(denominator) <= GEOMETRY_EPSILON * GEOMETRY_EPSILON)
        return std::nullopt;  // parallel in plan
    const double wx = v.a.x - u.a.x, wy = v.a.y - u.a.y;
    // s and t are the crossing's positions along u and v, from 0 at a to 1 at b.
    const double s = Cross(wx, wy, vx, vy) / denominator;
    const double t = Cross(wx, wy, ux, uy) / denominator;
    // The 1e-9 m slack is turned into parameter units so that a crossing just past a segment's end
    // still counts; for example, a 2 m segment allows s up to 1 + 5e-10.
    const double slackU = GEOMETRY_EPSILON / std::hypot(ux, uy);
    const double slackV = GEOMETRY_EPSILON / std::hypot(vx, vy);
    if (!u.infinite && (s < -slackU || s > 1.0 + slackU))
        return std::nullopt;
    if (!v.infinite && (t < -slackV || t > 1.0 + slackV))
        return std::nullopt;
    return CRealPoint(u.a.x + s * ux, u.a.y + s * uy);
}

// The foot of the perpendicular from p, when it lies on the candidate.
std::optional<CRealPoint> Foot(const Candidate& c, const CRealPoint& p) {
    const double dx = c.b.x - c.a.x, dy = c.b.y - c.a.y;
    const double length2 = dx * dx + dy * dy;
    // A candidate of zero length has no direction, so it gives no foot.
    if (length2 <= GEOMETRY_EPSILON * GEOMETRY_EPSILON)
        return std::nullopt;
    const double t = ((p.x - c.a.x) * dx + (p.y - c.a.y) * dy) / length2;
    // Unlike crossings, feet get no slack past a segment's ends.
    if (!c.infinite && (t < 0.0 || t > 1.0))
        return std::nullopt;
    return CRealPoint(c.a.x + t * dx, c.a.y + t * dy);
}

double Distance2(const CRealPoint& a, const CRealPoint& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The nearest of the points offered, a later one only when strictly nearer.
class Nearest {
public:
    explicit Nearest(const CRealPoint& p) : m_p(p) {}
    void Offer(const CRealPoint& q) {
        const double d = Distance2(q, m_p);
        // A tie keeps the earlier point, so the order of offers decides between points at equal
        // distance.
        if (!m_best || d < m_distance) {
            m_best = q;
            m_distance = d;
        }
    }
    const std::optional<CRealPoint>& Best() const { return m_best; }

private:
    CRealPoint m_p;
    std::optional<CRealPoint> m_best;
    double m_distance = std::numeric_limits<double>::infinity();
};

void AddWalls(const CTamselCadDoc& project, int level, const Window& w,
              std::vector<Candidate>& out) {
    const CLevelCollection* lv = project.GetLevel(level);
    if (lv == nullptr)
        return;
    for (const auto& element : lv->m_elements) {
        C3DLine base;
        // Only walls that are not withdrawn and whose GetBaseLine returns 1 count; other kinds are
        // skipped.
        if (element->m_nKind != ELEMENT_KIND_WALL ||
            element->m_nEditState == ELEMENT_EDIT_WITHDRAWN || element->GetBaseLine(base) != 1)
            continue;
        const CRealPoint a(base.m_start.x, base.m_start.y), b(base.m_end.x, base.m_end.y);
        // Segments that miss the window are dropped before any crossing or foot is sought.
        if (CrossesWindow(a, b, w))
            out.push_back({a, b, false});
    }
}

void AddGuideLines(const CTamselCadDoc& project, int level, const Window& w,
                   std::vector<Candidate>& out) {
    const CLevelCollection* lv = project.GetLevel(level);
    if (lv == nullptr)
        return;
    for (const auto& line : lv->m_guideLines) {
        const CRealPoint a(line->m_start.x, line->m_start.y), b(line->m_end.x, line->m_end.y);
        if (CrossesWindow(a, b, w))
            out.push_back({a, b, false});
    }
}

}  // namespace

CRealPoint SnapPoint(const CTamselCadDoc& project, int level, const CRealPoint& p,
                     const CViewport& viewport, std::uint32_t snapFlags,
                     std::uint32_t displayFlags) {
    const CRealRect& world = viewport.GetWorld();
    const CSize size = viewport.GetDrawingSize();
    // An empty drawing area gives no scale, so the point comes back unsnapped.
    if (size.cx <= 0 || size.cy <= 0)
        return p;
    // Half the window's size in world units, for each axis. For example, a world 20 m wide drawn
    // 1000 pixels wide makes one pixel 0.02 m, so halfX is 0.02 m times kSnapWindowPixels.
    const double halfX = kSnapWindowPixels * world.Width() / size.cx;
    const double halfY = kSnapWindowPixels * world.Height() / size.cy;
    const Window window{p.x - halfX, p.y - halfY, p.x + halfX, p.y + halfY};

    std::vector<Candidate> lines;  // walls and guide lines
    if (snapFlags & kSnapWalls) {
        AddWalls(project, level, window, lines);
        // Walls of the level below are offered whatever the display switches say; guide lines are
        // offered only for levels whose display is on.
        AddWalls(project, level - 1, window, lines);
    }
    if (snapFlags & kSnapGuideLines) {
        if (displayFlags & kDisplayGuideLinesHere)
            AddGuideLines(project, level, window, lines);
        if ((displayFlags & kDisplayGuideLinesBelow) && level > 0)
            AddGuideLines(project, level - 1, window, lines);
    }
    std::optional<CRealPoint> gridPoint;
    std::vector<Candidate> gridLines;
    if (snapFlags & kSnapGrid) {
        C3DPoint q(p.x, p.y, 0.0);
        // The grid gives a point only when SnapPointFine succeeds. The two lines through it run
        // along x and y and are infinite, so a wall or guide line can cross them anywhere, as long
        // as the crossing lies inside the window.
        if (project.m_grid.SnapPointFine(q)) {
            gridPoint = CRealPoint(q.x, q.y);
            gridLines.push_back({CRealPoint(q.x, q.y), CRealPoint(q.x, q.y + 1.0), true});
            gridLines.push_back({CRealPoint(q.x, q.y), CRealPoint(q.x + 1.0, q.y), true});
        }
    }

    // The first round looks for features lying inside the window.
    Nearest first(p);
    for (const Candidate& c : lines) {
        for (const CRealPoint& end : {c.a, c.b})
            if (window.Contains(end))
                first.Offer(end);
    }
    for (const Candidate& c : lines) {
        for (const Candidate& g : gridLines)
            if (auto q = Crossing(c, g); q && window.Contains(*q))
                first.Offer(*q);
    }
    // Each pair is tried once (j > i), and parallel pairs give nothing.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (auto q = Crossing(lines[i], lines[j]); q && window.Contains(*q))
                first.Offer(*q);
    }
    // The grid point is offered without a window test, so whenever the grid snaps, the first round
    // has an answer.
    if (gridPoint)
        first.Offer(*gridPoint);  // the two grid lines' own crossing
    if (first.Best())
        return *first.Best();

    // The second round is reached only when the grid gave no point, so its feet come from the
    // walls and the guide lines, with no window test.
    Nearest second(p);
    for (const Candidate& c : lines)
        if (auto q = Foot(c, p))
            second.Offer(*q);
    for (const Candidate& g : gridLines)
        if (auto q = Foot(g, p))
            second.Offer(*q);
    if (second.Best())
        return *second.Best();
    return gridPoint ? *gridPoint : p;
}
