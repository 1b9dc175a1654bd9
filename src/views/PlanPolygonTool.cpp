/*
 * Builds a plan polygon in the host's point list. The last entry is a moving point that follows
 * the cursor, and the entries before it are the fixed corners. Begin seeds one fixed point and the
 * moving one. Click pins the moving point and appends a fresh copy, and clicking the first point
 * again closes the shape. Close drops the moving point, then passes the outline to CommitSpace for
 * spaces, or to a new element that goes to Commit.
 */
#include "views/PlanPolygonTool.h"

#include "document/TamselCadDoc.h"
#include "geometry/3DPolygon.h"
#include "geometry/3DPolyline.h"

namespace {

// Projects a stored point onto the plan by dropping z, so that comparisons with clicked points use
// x and y only.
CRealPoint PlanOf(const C3DPoint& p) {
    return CRealPoint(p.x, p.y);
}

}  // namespace

void CPlanPolygonTool::Begin(const CRealPoint& point) {
    C3DPolyline& points = Host().PointList();
    points.Reset();
    // The first fixed point. The duplicate that follows becomes the moving point, so Move and
    // Click find two entries from the start.
    points.AddPoint(point.x, point.y, 0.0);
    points.AddPoint(point.x, point.y, 0.0);  // the moving point
    Host().RepaintFeedback();
}

void CPlanPolygonTool::Move(const CRealPoint& point) {
    C3DPolyline& points = Host().PointList();
    const int count = points.GetCount();
    // Before Begin the list is empty and there is nothing to move.
    if (count < 2)
        return;
    *points.GetPoint(count - 1) = C3DPoint(point.x, point.y, 0.0);
    // The tip measures from the last fixed point, at count-2, to the cursor.
    ShowLengthTip(PlanOf(*points.GetPoint(count - 2)), point);
    Host().RepaintFeedback();
}

void CPlanPolygonTool::Click(const CRealPoint& point) {
    C3DPolyline& points = Host().PointList();
    const int count = points.GetCount();
    if (count < 2)
        return;
    // The index of the moving point, which equals the number of fixed points. E.g. count 4 means
    // three fixed points at 0..2 and the moving point at 3.
    const int fixed = count - 1;
    if (Same(point, PlanOf(*points.GetPoint(0)))) {
        // Closing needs three fixed corners. With fewer, a click on the first point is ignored and
        // the tool keeps waiting.
        if (fixed >= 3)
            Close();
        return;
    }
    if (Same(point, PlanOf(*points.GetPoint(fixed - 1))))
        return;  // the same point twice
    *points.GetPoint(fixed) = C3DPoint(point.x, point.y, 0.0);
    points.AddPoint(point.x, point.y, 0.0);
    Host().RepaintFeedback();
}

void CPlanPolygonTool::Escape() {
    C3DPolyline& points = Host().PointList();
    // Any shape other than a space is abandoned entirely, and so is a space that holds only its
    // first point and the moving one.
    if (GetSpec().kind != ELEMENT_KIND_SPACE || points.GetCount() < 3) {
        Abandon();
        return;
    }
    points.RemovePoint(points.GetCount() - 2);  // the last fixed point; the moving one stays
    Host().RepaintFeedback();
}

void CPlanPolygonTool::Close() {
    C3DPolyline& points = Host().PointList();
    C3DPolygon outline;
    for (int i = 0; i + 1 < points.GetCount(); ++i)  // without the moving point
        outline.AddPoint(points.GetPoint(i)->x, points.GetPoint(i)->y, 0.0);
    if (GetSpec().kind == ELEMENT_KIND_SPACE) {
        CommitSpace(outline);
        return;
    }
    std::unique_ptr<CBuildingElement> element = NewElement();
    if (!element)
        return;
    // The outline holds the fixed corners only, because the closing click on the first point is
    // never appended.
    element->m_polygon = outline;
    if (GetSpec().kind == ELEMENT_KIND_FLOOR) {
        element->m_nSubKind = Level() == 0 ? 2 : 0;  // "土床" on level 0
        element->m_bFloorArea = 1;
    }
    Commit(std::move(element));
}
