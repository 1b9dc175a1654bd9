/*
 * Builds elements from two points. Begin puts the rubber band and a two-point list at the first
 * point, Move drags the band's end and the list's second point, and Click turns the start and the
 * cursor into an element outline that goes to Commit. The start point is kept only in the host's
 * rubber band, so Start reads it back from there.
 */
#include "views/PlanTwoClickTool.h"

#include "document/TamselCadDoc.h"
#include "geometry/3DLine.h"
#include "geometry/3DPolyline.h"

void CPlanTwoClickTool::Begin(const CRealPoint& point) {
    Host().RubberBand().Set(point.x, point.y, 0.0, point.x, point.y, 0.0);
    Host().PointList().Reset();
    // Both points begin at the start; point 1 is the one that Move drags after the cursor.
    Host().PointList().AddPoint(point.x, point.y, 0.0);
    Host().PointList().AddPoint(point.x, point.y, 0.0);
    Host().RepaintFeedback();
}

CRealPoint CPlanTwoClickTool::Start() const {
    const C3DPoint& start = Host().RubberBand().m_start;
    return CRealPoint(start.x, start.y);
}

void CPlanTwoClickTool::Move(const CRealPoint& point) {
    // A move back onto the start is skipped, so the band, the point list and the tip keep their
    // last state, which has a length.
    if (Same(point, Start()))
        return;
    Host().RubberBand().m_end = C3DPoint(point.x, point.y, 0.0);
    if (C3DPoint* moving = Host().PointList().GetPoint(1))
        *moving = C3DPoint(point.x, point.y, 0.0);
    ShowLengthTip(Start(), point);
    Host().RepaintFeedback();
}

void CPlanTwoClickTool::Click(const CRealPoint& point) {
    const CRealPoint start = Start();
    if (Same(point, start))
        return;
    std::unique_ptr<CBuildingElement> element = NewElement();
    if (!element)
        return;
    C3DPolygon& outline = element->m_polygon;
    outline.Reset();
    const std::int32_t kind = GetSpec().kind;
    if (kind == ELEMENT_KIND_WALL || kind == ELEMENT_KIND_PARAPET) {
        // Upright over its centre line, the level's height high, as the document's own walls.
        const double height = LevelCollection().m_dHeight;
        outline.AddPoint(start.x, start.y, 0.0);
        outline.AddPoint(point.x, point.y, 0.0);
        // The corners run start, end, end raised, start raised, which makes a rectangle standing
        // on the base line. For example, start (0,0), end (4,0) and height 3 give (0,0,0),
        // (4,0,0), (4,0,3), (0,0,3).
        outline.AddPoint(point.x, point.y, height);
        outline.AddPoint(start.x, start.y, height);
        if (kind == ELEMENT_KIND_WALL)
            element->m_nSubKind = Level() == 0 ? 1 : 0;  // a foundation on level 0
    } else {
        // An opening's two points; its parameter dialog gives it its height.
        outline.AddPoint(start.x, start.y, 0.0);
        outline.AddPoint(point.x, point.y, 0.0);
    }
    // When NewElement or Commit fails, step 1 and the shape stay as they were, so the user can
    // click again.
    Commit(std::move(element));
}
