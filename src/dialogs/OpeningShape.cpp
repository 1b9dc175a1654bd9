/*
 * Holds the shape logic shared by the two opening dialogs. MeasureOpening reads the width, height
 * and edge from the current outline, and OpeningFrameOf reads its start and plan direction.
 * BuildOpeningOutline replaces the outline with a rectangle built from a frame and a size.
 * AttachOpeningToHost finds the host under the opening's plan position, lays an outline that is
 * not on a wall onto the host's plane, copies the host's ID and facing angle, and checks that the
 * level can hold it. Build must run before attach, because attach reads the position and heights
 * from the outline.
 */
#include "dialogs/OpeningShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/EditingSupport.h"
#include "document/TamselCadDoc.h"
#include "geometry/GeometryTolerance.h"
#include "model/BuildingElement.h"
#include "support/StringFormat.h"

namespace {

// Every refusal from this file uses the exclamation icon and the caller's caption.
CDialogRefusal Refusal(std::string text, const std::string& caption, int focusId) {
    return {std::move(text), caption, MessageBoxIcon::exclamation, focusId};
}

// z is ignored, so (0,0,0) and (3,4,9) are 5 apart.
double PlanDistance(const C3DPoint& a, const C3DPoint& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Where the opening stands in plan.
C3DPoint OpeningPosition(const CBuildingElement& opening) {
    const C3DPolygon& outline = opening.m_polygon;
    // Every vertex of a wall opening projects onto its first edge in plan, so the middle of that
    // edge lies on the wall's line.
    if (IsOnWall(opening) && outline.GetCount() >= 2) {
        const C3DPoint& a = *outline.GetPoint(0);
        const C3DPoint& b = *outline.GetPoint(1);
        return C3DPoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
    }
    C3DPoint centre;
    // If the centroid cannot be found, the plain mean of the vertices is used. max(1, …) avoids
    // dividing by zero, so an empty outline gives (0,0).
    if (outline.Centroid(&centre, nullptr))
        return C3DPoint(centre.x, centre.y, 0.0);
    double x = 0.0;
    double y = 0.0;
    for (int i = 0; i < outline.GetCount(); ++i) {
        x += outline.GetPoint(i)->x;
        y += outline.GetPoint(i)->y;
    }
    const double n = std::max(1, outline.GetCount());
    return C3DPoint(x / n, y / n, 0.0);
}

}  // namespace

bool IsOnWall(const CBuildingElement& opening) {
    return opening.m_nDependKind == ELEMENT_KIND_WALL;
}

bool OpeningFrameOf(const CBuildingElement& opening, COpeningFrame& frame) {
    if (opening.m_polygon.GetCount() < 2)
        return false;
    const C3DPoint& a = *opening.m_polygon.GetPoint(0);
    const C3DPoint& b = *opening.m_polygon.GetPoint(1);
    const double length = PlanDistance(a, b);
    if (length <= GEOMETRY_EPSILON)
        return false;
    frame.m_start = C3DPoint(a.x, a.y, 0.0);
    // The direction is divided by the plan length, so it is a unit vector even when the two
    // vertices differ in z.
    frame.m_direction = C3DVector((b.x - a.x) / length, (b.y - a.y) / length, 0.0);
    return true;
}

COpeningSize MeasureOpening(const CBuildingElement& opening) {
    COpeningSize size;
    const C3DPolygon& outline = opening.m_polygon;
    if (outline.GetCount() >= 2)
        size.m_dWidth = PlanDistance(*outline.GetPoint(0), *outline.GetPoint(1));
    const auto [lowest, highest] = opening.GetHeightRange();
    // On a wall the height is the z range and the edge is the top; for example, z from 0.9 to 2.0
    // gives height 1.1 and edge 2.0. Elsewhere the height is the plan length of the second side
    // and the edge is the lowest z.
    if (IsOnWall(opening)) {
        size.m_dHeight = highest - lowest;
        size.m_dEdge = highest;
    } else {
        if (outline.GetCount() >= 3)
            size.m_dHeight = PlanDistance(*outline.GetPoint(1), *outline.GetPoint(2));
        size.m_dEdge = lowest;
    }
    return size;
}

void BuildOpeningOutline(CBuildingElement& opening, const COpeningFrame& frame,
                         const COpeningSize& size) {
    const C3DPoint& s = frame.m_start;
    const C3DVector along = frame.m_direction * size.m_dWidth;
    C3DPolygon& outline = opening.m_polygon;
    outline.Reset();
    if (IsOnWall(opening)) {
        // For example, edge 2.0 and height 1.1 give a bottom of 0.9; the vertices run along the
        // bottom and then back along the top.
        const double bottom = size.m_dEdge - size.m_dHeight;
        outline.AddPoint(s.x, s.y, bottom);
        outline.AddPoint(s.x + along.x, s.y + along.y, bottom);
        outline.AddPoint(s.x + along.x, s.y + along.y, size.m_dEdge);
        outline.AddPoint(s.x, s.y, size.m_dEdge);
        return;
    }
    // The left of the direction in plan.
    const C3DVector across =
        C3DVector(-frame.m_direction.y, frame.m_direction.x, 0.0) * size.m_dHeight;
    // Every z is 0 here; AttachOpeningToHost replaces each one from the host's plane.
    outline.AddPoint(s.x, s.y, 0.0);
    outline.AddPoint(s.x + along.x, s.y + along.y, 0.0);
    outline.AddPoint(s.x + along.x + across.x, s.y + along.y + across.y, 0.0);
    outline.AddPoint(s.x + across.x, s.y + across.y, 0.0);
}

CBuildingElement* FindOpeningHost(const CTamselCadDoc& doc, int level,
                                  const CBuildingElement& opening) {
    std::vector<CBuildingElement*> found;
    // The first match in the order CollectElementsAtPoint returns is taken, and the opening itself
    // is skipped.
    doc.CollectElementsAtPoint(level, OpeningPosition(opening), found);
    for (CBuildingElement* candidate : found) {
        if (candidate != &opening && candidate->m_nKind == opening.m_nDependKind &&
            candidate->m_nSplitState != ELEMENT_SPLIT_PARENT)
            return candidate;
    }
    return nullptr;
}

CElementOutcome AttachOpeningToHost(const CTamselCadDoc& doc, int level, CBuildingElement& opening,
                                    const std::string& caption, int sizeFocus) {
    CBuildingElement* host = FindOpeningHost(doc, level, opening);
    if (host == nullptr)
        return CElementOutcome::Stay(Refusal("依存する要素が見つかりません。", caption, 0));
    const std::string unknownShape =
        FormatString("依存する%s(ID=%d, LEVEL=%d)の形状が把握できません。",
                     std::string(host->GetKindName()).c_str(), host->m_nId, level);
    if (IsOnWall(opening)) {
        C3DLine base;
        // A wall host only has to report a base line (a return of 1); the outline is left as it
        // is.
        if (host->GetBaseLine(base) != 1)
            return CElementOutcome::Stay(Refusal(unknownShape, caption, 0));
    } else {
        C3DPlane plane;
        // Each z is solved from a·x + b·y + c·z = d. A plane with c near 0 is upright, gives no
        // single z, and is refused.
        if (!host->m_polygon.GetPlane(&plane) || std::fabs(plane.c) < GEOMETRY_EPSILON)
            return CElementOutcome::Stay(Refusal(unknownShape, caption, 0));
        for (int i = 0; i < opening.m_polygon.GetCount(); ++i) {
            C3DPoint* p = opening.m_polygon.GetPoint(i);
            p->z = (plane.d - plane.a * p->x - plane.b * p->y) / plane.c;
        }
    }
    // The host's ID and facing angle are written before the level check, so a refused opening
    // already carries them.
    opening.m_nDependId = host->m_nId;
    opening.m_dFacingAngle = host->m_dFacingAngle;

    const CLevelCollection* lv = doc.GetLevel(level);
    const auto [lowest, highest] = opening.GetHeightRange();
    // The tolerance lets an edge that lies just over a bound pass; for example, a top at 3.0 plus
    // rounding error on a 3.0 m level is accepted.
    if (lv == nullptr || lowest < -GEOMETRY_EPSILON || highest > lv->m_dHeight + GEOMETRY_EPSILON)
        return CElementOutcome::Stay(Refusal("この層に納まりません。", caption, sizeFocus));
    return CElementOutcome::Accepted();
}
