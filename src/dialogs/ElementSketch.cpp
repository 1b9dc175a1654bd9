/*
 * Draws a building element's outline into pixels. Flatten projects the vertices to two dimensions.
 * SketchElement fits their bounding box into the box less its margin with one scale, centres it,
 * turns y downwards and labels each edge at its midpoint with its index.
 */
#include "dialogs/ElementSketch.h"

#include <algorithm>
#include <cmath>

#include "geometry/GeometryTolerance.h"
#include "model/BuildingElement.h"
#include "support/StringFormat.h"

namespace {

// The outline's vertices in the picture's plane, y upwards.
std::vector<CSketchPoint> Flatten(const C3DPolygon& outline) {
    std::vector<CSketchPoint> points;
    C3DPlane plane;
    C3DVector along;
    // The outline counts as upright when the plane's z coefficient is negligible against the
    // normal's length, so the normal need not be of unit length; a plane that cannot be found
    // means the outline is drawn from above.
    const bool upright = outline.GetPlane(&plane) &&
                         std::fabs(plane.c) <= GEOMETRY_EPSILON * plane.Normal().Length();
    if (upright) {
        // (-b, a, 0) is horizontal and lies in the plane, so projecting onto it gives the vertex's
        // position along the wall.
        along = C3DVector(-plane.b, plane.a, 0.0);
        along.Normalize();
    }
    for (int i = 0; i < outline.GetCount(); ++i) {
        const C3DPoint& p = *outline.GetPoint(i);
        if (upright)
            points.push_back({p.x * along.x + p.y * along.y, p.z});
        else
            points.push_back({p.x, p.y});
    }
    return points;
}

}  // namespace

CElementSketch SketchElement(const CBuildingElement& element, int width, int height, int margin) {
    CElementSketch sketch;
    std::vector<CSketchPoint> points = Flatten(element.m_polygon);
    if (points.size() < 2)
        return sketch;
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const CSketchPoint& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double spanX = maxX - minX;
    const double spanY = maxY - minY;
    const double roomX = width - 2.0 * margin;
    const double roomY = height - 2.0 * margin;
    if ((spanX <= GEOMETRY_EPSILON && spanY <= GEOMETRY_EPSILON) || roomX <= 0.0 || roomY <= 0.0)
        return sketch;
    // Each span counts where it exists, so the tighter fit decides: room 180 x 80 and span 9 x 2
    // give min(20, 40) = 20. With margin 10 that gives left = 10 + 0 and top = 10 + 20.
    const double scale = std::min(spanX > GEOMETRY_EPSILON ? roomX / spanX : roomY / spanY,
                                  spanY > GEOMETRY_EPSILON ? roomY / spanY : roomX / spanX);
    const double left = margin + (roomX - spanX * scale) / 2.0;
    const double top = margin + (roomY - spanY * scale) / 2.0;
    for (const CSketchPoint& p : points)
        sketch.outline.push_back({left + (p.x - minX) * scale, top + (maxY - p.y) * scale});
    for (std::size_t i = 0; i < sketch.outline.size(); ++i) {
        const CSketchPoint& a = sketch.outline[i];
        const CSketchPoint& b = sketch.outline[(i + 1) % sketch.outline.size()];
        sketch.edges.push_back(
            {{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}, FormatString("%d", static_cast<int>(i))});
    }
    return sketch;
}
