// What the element's outline says about its placing: base line, label position, height range and
// whether a point hits it.
#include <cmath>

#include "geometry/GeometryTolerance.h"
#include "model/BuildingElement.h"

namespace {

// Walls, parapets and openings on walls stand on a base line.
bool HasBaseLine(const CBuildingElement& element) {
    switch (element.m_nKind) {
        case ELEMENT_KIND_WALL:
        case ELEMENT_KIND_PARAPET:
            return true;
        case ELEMENT_KIND_WINDOW:
        case ELEMENT_KIND_DOOR:
            return element.m_nDependKind == ELEMENT_KIND_WALL;
        default:
            return false;
    }
}

void MoveTo(C3DPoint& point, const C3DPoint& where) {
    point.SetCoordinates(where.x, where.y, where.z);
}

}  // namespace

int CBuildingElement::GetBaseLine(C3DLine& outLine) const {
    if (!HasBaseLine(*this) || m_polygon.GetCount() < 2)
        return 0;
    const C3DPoint& first = *m_polygon.GetPoint(0);
    const C3DPoint& second = *m_polygon.GetPoint(1);
    C3DLine line;
    line.Set(first.x, first.y, first.z, second.x, second.y, second.z);
    // The line is stretched along itself: a vertex before its start or beyond its end moves
    // that end to the vertex's foot on the line, so the line stays the first edge's line.
    for (int i = 2; i < m_polygon.GetCount(); ++i) {
        const C3DPoint& vertex = *m_polygon.GetPoint(i);
        switch (line.Classify2D(vertex)) {
            case -1:
                MoveTo(line.m_start, line.Foot(vertex));
                break;
            case 1:
                MoveTo(line.m_end, line.Foot(vertex));
                break;
            default:
                break;
        }
    }
    outLine = line;
    return 1;
}

int CBuildingElement::PlaceLabel() {
    C3DPoint centroid;
    if (!m_polygon.Centroid(&centroid, nullptr))
        return 0;
    C3DLine base;
    if (GetBaseLine(base) == 1) {
        C3DVector along = base.Direction();
        along.z = 0.0;
        if (along.Normalize()) {
            // A whole element's label sits left of its base line (seen along it), a split
            // child's on the right, so that a child's label does not cover its parent's.
            C3DVector side(-along.y, along.x, 0.0);
            if (m_nSplitState == ELEMENT_SPLIT_CHILD)
                side = -side;
            MoveTo(m_textPoint, base.MidPoint() + side * kLabelOffset);
            return 1;
        }
    }
    MoveTo(m_textPoint, centroid);
    return 1;
}

std::pair<double, double> CBuildingElement::GetHeightRange() const {
    bool found = false;
    double low = 0.0;
    double high = 0.0;
    for (int i = 0; i < m_polygon.GetCount(); ++i) {
        double z = m_polygon.GetPoint(i)->z;
        if (!std::isfinite(z))
            continue;
        if (!found) {
            low = high = z;
            found = true;
            continue;
        }
        if (z < low - GEOMETRY_EPSILON)
            low = z;
        if (z > high + GEOMETRY_EPSILON)
            high = z;
    }
    return {low, high};
}

bool CBuildingElement::HitTest(const C3DPoint* point) const {
    if (point == nullptr || m_nKind == ELEMENT_KIND_NONE || !IsKnownKind(m_nKind))
        return false;
    int where = m_drawOutline.ClassifyPoint2D(*point);
    return where == C3DPolygon::pointInside || where == C3DPolygon::pointOnBoundary;
}
