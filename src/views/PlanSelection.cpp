/*
 * Hit tests and selection queries over one level's elements and guide lines, kept in their
 * m_nSelected flags. Elements are picked by their own HitTest. Guide lines are picked by their
 * plan distance to the segment, within a pixel radius converted to metres through the viewport.
 * The single-selection queries return null when nothing or more than one item is selected.
 */
#include "views/PlanSelection.h"

#include <algorithm>
#include <cmath>

#include "framework/Viewport.h"
#include "geometry/GeometryTolerance.h"
#include "model/LevelCollection.h"
#include "views/PlanToolTable.h"

namespace {

constexpr int kGuideLinePickPixels = 5;

// Distance in plan from p to the segment (not the infinite line: a guide line is picked along
// its length only).
double SegmentDistance(const C3DLine& line, const CRealPoint& p) {
    // t is p's projection onto the segment as a fraction of its length. A zero-length segment
    // measures from its start.
    const double dx = line.m_end.x - line.m_start.x, dy = line.m_end.y - line.m_start.y;
    const double length2 = dx * dx + dy * dy;
    double t =
        length2 > 0.0 ? ((p.x - line.m_start.x) * dx + (p.y - line.m_start.y) * dy) / length2 : 0.0;
    // The clamp makes points past either end measure to the nearer end. E.g. for segment
    // (0,0)-(10,0) and p (12,1), t 1.2 clamps to 1 and the distance is hypot(-2,-1) ≈ 2.24.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(line.m_start.x + t * dx - p.x, line.m_start.y + t * dy - p.y);
}

bool Selectable(const CBuildingElement& e, const CPlanToolEntry& tool) {
    if (e.m_nEditState == ELEMENT_EDIT_WITHDRAWN || e.m_nSplitState == ELEMENT_SPLIT_CHILD)
        return false;
    if (std::find(tool.selectableKinds.begin(), tool.selectableKinds.end(), e.m_nKind) ==
        tool.selectableKinds.end())
        return false;
    // A dependKind of 0 accepts elements on any host.
    return tool.dependKind == 0 || e.m_nDependKind == tool.dependKind;
}

}  // namespace

int ClearSelections(CLevelCollection& level) {
    int cleared = 0;
    for (auto& element : level.m_elements) {
        // Only flags that were set are counted, so the caller can tell whether anything visible
        // changed.
        cleared += element->m_nSelected != 0 ? 1 : 0;
        element->m_nSelected = 0;
    }
    for (auto& line : level.m_guideLines) {
        cleared += line->m_nSelected != 0 ? 1 : 0;
        line->m_nSelected = 0;
    }
    return cleared;
}

CBuildingElement* HitTestElement(CLevelCollection& level, const CPlanToolEntry& tool,
                                 const CRealPoint& point) {
    const C3DPoint at(point.x, point.y, 0.0);
    for (auto& element : level.m_elements) {
        if (!Selectable(*element, tool))
            continue;
        if (element->HitTest(&at))
            return element.get();
        // A wall window can also be picked through its symbol outline: a point inside or on it
        // counts.
        const bool windowOnWall =
            element->m_nKind == ELEMENT_KIND_WINDOW && element->m_nDependKind == ELEMENT_KIND_WALL;
        if (windowOnWall && element->m_drawOutline2.GetCount() >= 3 &&
            element->m_drawOutline2.ClassifyPoint2D(at) != C3DPolygon::pointOutside)
            return element.get();
    }
    return nullptr;
}

C3DLineEx* HitTestGuideLine(CLevelCollection& level, const CRealPoint& point,
                            const CViewport& viewport) {
    const CSize size = viewport.GetDrawingSize();
    // A zero drawing width would divide by zero below.
    if (size.cx <= 0)
        return nullptr;
    // Metres per pixel come from the world width over the drawing width. E.g. a 20 m world in 1000
    // pixels gives a reach of 5 × 0.02 = 0.1 m.
    const double reach = kGuideLinePickPixels * viewport.GetWorld().Width() / size.cx;
    for (auto& line : level.m_guideLines)
        if (SegmentDistance(*line, point) <= reach + GEOMETRY_EPSILON)
            return line.get();
    return nullptr;
}

CBuildingElement* SingleSelectedElement(CLevelCollection& level) {
    CBuildingElement* found = nullptr;
    for (auto& element : level.m_elements) {
        // Withdrawn elements are ignored even when flagged.
        if (element->m_nSelected == 0 || element->m_nEditState == ELEMENT_EDIT_WITHDRAWN)
            continue;
        // A second selected item ends the search with null.
        if (found != nullptr)
            return nullptr;
        found = element.get();
    }
    return found;
}

C3DLineEx* SingleSelectedGuideLine(CLevelCollection& level) {
    C3DLineEx* found = nullptr;
    for (auto& line : level.m_guideLines) {
        if (line->m_nSelected == 0)
            continue;
        if (found != nullptr)
            return nullptr;
        found = line.get();
    }
    return found;
}
