/*
 * Draws a rectangular space as four corners in the host's point list, with the rubber band closing
 * the last edge. Each event rebuilds the corners from the stored first corner and the cursor, and
 * a click with nonzero width and height hands the outline to CommitSpace.
 */
#include "views/PlanSpaceRectangleTool.h"

#include <cmath>

#include "geometry/3DPolygon.h"
#include "geometry/GeometryTolerance.h"

void CPlanSpaceRectangleTool::SetCorners(const CRealPoint& a, const CRealPoint& b) {
    C3DPolyline& points = Host().PointList();
    points.Reset();
    points.AddPoint(a.x, a.y, 0.0);
    // The corners go first, (b.x, a.y), opposite, (a.x, b.y), so the list runs round the
    // rectangle.
    points.AddPoint(b.x, a.y, 0.0);
    points.AddPoint(b.x, b.y, 0.0);
    points.AddPoint(a.x, b.y, 0.0);
    // The point list is drawn as an open line: the rubber band closes the rectangle.
    Host().RubberBand().Set(a.x, b.y, 0.0, a.x, a.y, 0.0);
}

CRealPoint CPlanSpaceRectangleTool::First() const {
    const C3DPoint* first = Host().PointList().GetPoint(0);
    // Returns the origin if the list is empty.
    return first != nullptr ? CRealPoint(first->x, first->y) : CRealPoint();
}

void CPlanSpaceRectangleTool::Begin(const CRealPoint& point) {
    SetCorners(point, point);
    Host().RepaintFeedback();
}

void CPlanSpaceRectangleTool::Move(const CRealPoint& point) {
    const CRealPoint first = First();
    SetCorners(first, point);
    ShowLengthTip(first, point);
    Host().RepaintFeedback();
}

void CPlanSpaceRectangleTool::Click(const CRealPoint& point) {
    const CRealPoint first = First();
    // A side within the tolerance of zero gives no area, so the click is ignored.
    if (std::fabs(point.x - first.x) <= GEOMETRY_EPSILON ||
        std::fabs(point.y - first.y) <= GEOMETRY_EPSILON)
        return;
    SetCorners(first, point);
    C3DPolygon outline;
    // Copies the four corners in list order.
    for (int i = 0; i < Host().PointList().GetCount(); ++i)
        outline.AddPoint(*Host().PointList().GetPoint(i));
    CommitSpace(outline);
}
