/*
 * Draws one plan level through a CPlanCanvas, which bundles the drawing context, the viewport's
 * device rectangle and world window, and the wanted pixel area. RenderPlan fills the background,
 * then walks the tool's layers in order. The grid-and-guides layer goes to the project grid and
 * the level guides, and every other layer goes to the level found by its offset. Each drawer skips
 * figures whose widened device bounds miss the wanted area, and later layers paint over earlier
 * ones.
 */
#include "PlanRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "document/TamselCadDoc.h"
#include "framework/DrawContext.h"
#include "framework/Viewport.h"
#include "geometry/2DCircle.h"
#include "geometry/2DText.h"
#include "geometry/3DLineEx.h"
#include "views/PlanLayers.h"

namespace {

// Pixels added around what a figure covers before it is compared with the wanted area: pen
// widths and the rounding of the mapping.
constexpr int kCullSlack = 3;

// Where the picture goes and which part of it is wanted.
class CPlanCanvas {
public:
    // An empty area means the whole device rectangle is wanted, so culling then trims only what
    // falls off the drawing.
    CPlanCanvas(CDrawContext& dc, const CViewport& viewport, const CRect& area)
        : dc(dc),
          device(viewport.GetDrawingRect()),
          world(viewport.GetWorld()),
          m_area(area.IsRectEmpty() ? device : area) {}

    // Whether anything drawn within `box` (metres), widened by `slack` pixels, can show in
    // the wanted area.
    bool Touches(const CRealRect& box, int slack = kCullSlack) const {
        // The mapped corners are reordered with min and max, since the mapping may reverse an
        // axis.
        const CPoint a = WorldToDevice(device, world, CRealPoint(box.x1, box.y1));
        const CPoint b = WorldToDevice(device, world, CRealPoint(box.x2, box.y2));
        // The bounds are widened in 64-bit so that adding or subtracting the slack cannot overflow
        // int.
        const std::int64_t left = std::int64_t{std::min(a.x, b.x)} - slack;
        const std::int64_t right = std::int64_t{std::max(a.x, b.x)} + slack;
        const std::int64_t top = std::int64_t{std::min(a.y, b.y)} - slack;
        const std::int64_t bottom = std::int64_t{std::max(a.y, b.y)} + slack;
        // Right and bottom are compared inclusively, left and top exclusively against CRect's far
        // edges. E.g. with an area 0..100 across and slack 3, a box spanning -10..-4 gives right
        // -1 and is culled, while one spanning -10..-3 gives right 0 and is kept.
        return right >= m_area.left && left < m_area.right && bottom >= m_area.top &&
               top < m_area.bottom;
    }
    // A box given by half sizes around a centre, for markers and labels positioned by a point.
    bool Touches(const CRealPoint& centre, double halfWidth, double halfHeight,
                 int slack = kCullSlack) const {
        return Touches(CRealRect(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth,
                                 centre.y + halfHeight),
                       slack);
    }
    const CRect& Area() const { return m_area; }

    CDrawContext& dc;
    const CRect device;
    const CRealRect world;

private:
    CRect m_area;
};

// Returns null for an index outside the project, so callers can probe level-1 or level+offset
// without a range check.
const CLevelCollection* LevelAt(const CTamselCadDoc& project, int level) {
    if (level < 0 || level >= project.GetLevelCount())
        return nullptr;
    return project.GetLevel(level);
}

// The elements of a layer: of its kind, not withdrawn, no split piece, passing the filters.
bool InLayer(const CBuildingElement& e, const CPlanLayer& layer) {
    // Split children are excluded here unconditionally, whatever the layer's split filter allows.
    return e.m_nKind == layer.elementKind && e.m_nEditState != ELEMENT_EDIT_WITHDRAWN &&
           e.m_nSplitState != ELEMENT_SPLIT_CHILD &&
           PassesFilter(layer.hostFilter, e.m_nDependKind) &&
           PassesFilter(layer.splitFilter, e.m_nSplitState) &&
           PassesFilter(layer.selectionFilter, e.m_nSelected);
}

// Fills and outlines a drawing outline with its own pen and brush recoloured, and draws its
// hatch lines with its hatch pen, as the outline draws itself.
void DrawOutline(CPlanCanvas& canvas, const C3DPolygonEx& outline, COLORREF penColor,
                 COLORREF brushColor) {
    // Fewer than two points leave nothing to outline.
    if (outline.GetCount() < 2)
        return;
    // The pen width widens the cull slack, so the edge of a thick outline just outside the box
    // still counts. The clamp to 0..1000 keeps a negative or huge width from shrinking or
    // inflating the slack.
    const int penWidth = std::clamp(outline.m_outlinePen.m_logPen.lopnWidth.x, 0, 1000);
    if (!canvas.Touches(outline.Bounds2D(), kCullSlack + penWidth))
        return;
    // A local pen and brush are built from the outline's own styles and recoloured for the layer,
    // so the stored styles stay as they are.
    CPenEx pen(outline.m_outlinePen);
    pen.m_logPen.lopnColor = penColor;
    pen.CreateObject();
    CBrushEx brush(outline.m_fillBrush);
    brush.m_logBrush.lbColor = brushColor;
    brush.CreateObject();
    // Calls the base polygon's Draw directly with the recoloured objects, using the ALTERNATE fill
    // rule.
    outline.C3DPolygon::Draw(&canvas.dc, &pen, &brush, outline.m_nDrawMode, ALTERNATE,
                             canvas.device, canvas.world);
    if (outline.m_hatchLines.empty())
        return;
    C3DLineEx hatch;
    for (const auto& line : outline.m_hatchLines) {
        // A single line object is reused for each hatch segment, drawn with the outline's hatch
        // pen and draw mode.
        hatch.Set(line.get(), outline.m_hatchPen, outline.m_nDrawMode, 0, 0.0, 0.0, 0.0);
        hatch.Draw(&canvas.dc, canvas.device, canvas.world);
    }
}

void DrawSlopeMark(CPlanCanvas& canvas, const CBuildingElement& roof, COLORREF pen) {
    // The shaft ends 4 marks from the centroid and the head adds to that, so a half size of 5
    // marks covers it. E.g. a 0.3 m mark gives a 1.5 m half size.
    const double reach = 5.0 * kPlanSlopeMarkSize;
    if (canvas.Touches(CRealPoint(roof.m_centroid.x, roof.m_centroid.y), reach, reach))
        DrawRoofSlopeMark(canvas.dc, roof, pen, canvas.device, canvas.world);
}

void DrawElements(CPlanCanvas& canvas, const CLevelCollection& level, const CPlanLayer& layer) {
    for (const auto& element : level.m_elements) {
        if (!InLayer(*element, layer))
            continue;
        // A roof gets its slope arrow in the same layer, right after its outline.
        DrawOutline(canvas, element->m_drawOutline, layer.pen, layer.brush);
        if (element->m_nKind == ELEMENT_KIND_ROOF)
            DrawSlopeMark(canvas, *element, layer.pen);
    }
}

void DrawWindowSymbols(CPlanCanvas& canvas, const CLevelCollection& level,
                       const CPlanLayer& layer) {
    for (const auto& element : level.m_elements) {
        if (InLayer(*element, layer))
            DrawOutline(canvas, element->m_drawOutline2, layer.pen, layer.brush);
    }
}

void DrawSlopeMarks(CPlanCanvas& canvas, const CLevelCollection& level, const CPlanLayer& layer) {
    for (const auto& element : level.m_elements) {
        if (InLayer(*element, layer))
            DrawSlopeMark(canvas, *element, layer.pen);
    }
}

void DrawWallEnds(CPlanCanvas& canvas, const CLevelCollection& level, const CPlanLayer& layer) {
    CPen pen;
    // One 1-pixel pen and one solid brush serve every marker of the layer.
    pen.CreatePen(PS_SOLID, 1, layer.pen);
    CBrush brush;
    brush.CreateSolidBrush(layer.brush);
    C2DCircle marker;
    marker.m_dRadius = kPlanWallEndRadius;
    for (const auto& element : level.m_elements) {
        if (!InLayer(*element, layer))
            continue;
        // Both ends of each element's centre line get a filled circle, each culled on its own.
        for (const C3DPoint* end : {&element->m_centreLine.m_start, &element->m_centreLine.m_end}) {
            if (!canvas.Touches(CRealPoint(end->x, end->y), kPlanWallEndRadius, kPlanWallEndRadius))
                continue;
            marker.m_centre = *end;
            marker.Draw(&canvas.dc, &pen, &brush, R2_COPYPEN, canvas.device, canvas.world);
        }
    }
}

void DrawGuideLines(CPlanCanvas& canvas, const CLevelCollection& level) {
    for (const auto& line : level.m_guideLines) {
        // The box is normalised because a line can run in any direction.
        CRealRect box(line->m_start.x, line->m_start.y, line->m_end.x, line->m_end.y);
        box.Normalize();
        // Its width and arrow heads are measured in metres, its pen in pixels.
        const double reach = std::abs(line->m_dLineWidth) + std::abs(line->m_dArrowLength);
        // The box is widened in metres by the width and arrow reach, and the pen's pixel width is
        // added through the slack.
        box = CRealRect(box.x1 - reach, box.y1 - reach, box.x2 + reach, box.y2 + reach);
        const int width = std::clamp(line->m_pen.m_logPen.lopnWidth.x, 0, 1000);
        if (canvas.Touches(box, kCullSlack + width))
            line->Draw(&canvas.dc, canvas.device, canvas.world);
    }
}

void DrawGridAndGuides(CPlanCanvas& canvas, const CTamselCadDoc& project, int level,
                       std::uint32_t displayFlags) {
    if ((displayFlags & kPlanShowGrid) != 0) {
        // The grid remembers the pixels it was fitted to; the project's own stays as it is.
        CGrid grid = project.m_grid;
        grid.Draw(&canvas.dc, canvas.device, canvas.world);
    }
    if ((displayFlags & kPlanShowGuidesBelow) != 0) {
        // The guides of the level below are drawn first, so this level's guides paint over them.
        // On level 0 the lookup gives null and nothing is drawn.
        if (const CLevelCollection* below = LevelAt(project, level - 1))
            DrawGuideLines(canvas, *below);
    }
    if ((displayFlags & kPlanShowGuidesHere) != 0) {
        if (const CLevelCollection* here = LevelAt(project, level))
            DrawGuideLines(canvas, *here);
    }
}

void DrawLabel(CPlanCanvas& canvas, const C3DPoint& at, double rise, const std::string& text,
               COLORREF color) {
    // An element with an empty name, or any other empty text, draws nothing.
    if (text.empty())
        return;
    C2DTextEx label;
    // The label is lowered by kPlanLabelDrop and raised by rise, so a rise of one label height
    // puts the number above the name. E.g. with height 0.3 and drop 0.15, the number's foot is
    // 0.15 m above the text point and the name's is 0.15 m below it.
    label.m_position = C3DPoint(at.x, at.y - kPlanLabelDrop + rise, at.z);
    // Wide enough for a line of full-width characters, however the face measures them.
    const double halfWidth = kPlanLabelHeight * (static_cast<double>(text.size()) + 1.0);
    // E.g. the text "12" at height 0.3 gives a half width of 0.9 m. A half height of two label
    // heights also covers a raised number.
    if (!canvas.Touches(CRealPoint(label.m_position.x, label.m_position.y), halfWidth,
                        2.0 * kPlanLabelHeight))
        return;
    label.m_strText = text;
    label.m_font.m_dHeight = kPlanLabelHeight;
    label.m_crTextColor = color;
    label.m_nBackgroundMode = TRANSPARENT;
    // Centred across; the text's foot on the lowered point, so one line sits centred on the
    // element's text point.
    label.m_nAlignment = static_cast<std::int32_t>(TA_CENTER | TA_BOTTOM);
    label.Draw(&canvas.dc, canvas.device, canvas.world);
}

void DrawLabels(CPlanCanvas& canvas, const CLevelCollection& level, const CPlanLayer& layer) {
    for (const auto& element : level.m_elements) {
        const CBuildingElement& e = *element;
        // Split pieces are labelled too (in their own colour); withdrawn elements are not.
        if (e.m_nKind != layer.elementKind || e.m_nEditState == ELEMENT_EDIT_WITHDRAWN ||
            !PassesFilter(layer.hostFilter, e.m_nDependKind))
            continue;
        // The element's id serves as the label number.
        const std::string number = std::to_string(e.m_nId);
        // With names, the number sits above the name and both are black. Without names, only the
        // number is drawn, coloured by PlanLabelColor.
        if (layer.withName) {
            DrawLabel(canvas, e.m_textPoint, kPlanLabelHeight, number, PlanColor::black);
            DrawLabel(canvas, e.m_textPoint, 0.0, e.m_strName, PlanColor::black);
        } else {
            DrawLabel(canvas, e.m_textPoint, 0.0, number, PlanLabelColor(e));
        }
    }
}

}  // namespace

COLORREF PlanLabelColor(const CBuildingElement& element) {
    // Only walls, roofs, windows, doors and floors other than earth floors take their colour from
    // the spec. Every other kind is black.
    bool bySpec = false;
    switch (element.m_nKind) {
        case ELEMENT_KIND_WALL:
        case ELEMENT_KIND_ROOF:
        case ELEMENT_KIND_WINDOW:
        case ELEMENT_KIND_DOOR:
            bySpec = true;
            break;
        case ELEMENT_KIND_FLOOR:
            bySpec = element.m_nSubKind != FLOOR_TYPE_EARTH;
            break;
        default:
            break;
    }
    if (!bySpec)
        return PlanColor::black;
    // Split pieces are pink whatever their thermal data.
    if (element.m_nSplitState == ELEMENT_SPLIT_CHILD)
        return PlanColor::pink;
    // Any value other than 0 or 1, negatives included, selects blue.
    switch (element.m_bHasThermalSpec) {
        case 0:
            return PlanColor::grey;
        case 1:
            return PlanColor::black;
        default:
            return PlanColor::blue;
    }
}

void DrawRoofSlopeMark(CDrawContext& dc, const CBuildingElement& roof, COLORREF pen,
                       const CRect& deviceRect, const CRealRect& worldRect) {
    C3DVector normal = roof.m_plane.Normal();
    // The normal is flipped to point upward, so a plane stored with either orientation gives the
    // same arrow.
    if (normal.z < 0.0)
        normal = normal * -1.0;
    // Down the slope is where the upward normal leans.
    C3DVector down(normal.x, normal.y, 0.0);
    // A zero z, or a Normalize that fails as for a level roof with no horizontal part, draws
    // nothing.
    if (!(normal.z > 0.0) || !down.Normalize())
        return;
    const C3DPoint& c = roof.m_centroid;
    // The shaft starts clear of the roof's number, which sits on its centroid.
    const double from = kPlanSlopeMarkSize;
    // E.g. a size of 0.3 runs the shaft from 0.3 m to 1.2 m from the centroid.
    const double to = 4.0 * kPlanSlopeMarkSize;
    C3DLine shaft;
    shaft.Set(c.x + down.x * from, c.y + down.y * from, 0.0, c.x + down.x * to, c.y + down.y * to,
              0.0);
    CPenEx arrowPen;
    arrowPen.m_logPen.lopnColor = pen;
    C3DLineEx arrow;
    // The head is one mark size long, and its half angle is converted to radians. E.g. 20 degrees
    // is about 0.349 rad.
    arrow.Set(&shaft, arrowPen, R2_COPYPEN, C3DLineEx::arrowAtEnd, kPlanSlopeMarkSize,
              kPlanSlopeMarkAngleDegrees * std::numbers::pi / 180.0, 0.0);
    arrow.Draw(&dc, deviceRect, worldRect);
}

void RenderPlan(const CTamselCadDoc& project, int level, unsigned tool, std::uint32_t displayFlags,
                const CViewport& viewport, CDrawContext& dc, const CPlanRenderOptions& options) {
    CPlanCanvas canvas(dc, viewport, options.area);
    // The background fills only the wanted area, not the whole device rectangle.
    if (options.background != CLR_NONE)
        dc.FillSolidRect(canvas.Area(), options.background);
    // A missing level still gets the background but no layer, not even the grid.
    if (LevelAt(project, level) == nullptr)
        return;
    for (const CPlanLayer& layer : PlanLayersFor(tool)) {
        if (layer.kind == PlanLayerKind::gridAndGuides) {
            DrawGridAndGuides(canvas, project, level, displayFlags);
            continue;
        }
        // The offset lets a layer draw another level, e.g. -1 for the level below. A target
        // outside the levels skips that layer only.
        const CLevelCollection* target = LevelAt(project, level + layer.levelOffset);
        if (target == nullptr)
            continue;
        switch (layer.kind) {
            case PlanLayerKind::elements:
                DrawElements(canvas, *target, layer);
                break;
            case PlanLayerKind::windowSymbols:
                DrawWindowSymbols(canvas, *target, layer);
                break;
            case PlanLayerKind::slopeMarks:
                DrawSlopeMarks(canvas, *target, layer);
                break;
            case PlanLayerKind::wallEnds:
                DrawWallEnds(canvas, *target, layer);
                break;
            case PlanLayerKind::labels:
                DrawLabels(canvas, *target, layer);
                break;
            case PlanLayerKind::gridAndGuides:
                // This kind was already handled before the level lookup.
                break;
        }
    }
}
