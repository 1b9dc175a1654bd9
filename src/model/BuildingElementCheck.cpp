// The check of one element: its identity and split data, its outline and the derived geometry,
// the rules of its kind, the plane the thermal bridges are measured in, and the outlines the
// plan view draws. The checks against other elements live in ElementRelation.cpp.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/GeometryTolerance.h"
#include "model/BuildingElement.h"
#include "model/ElementCheckText.h"

namespace {

constexpr double kHalfPi = std::numbers::pi / 2.0;
// Widths of the bands the plan view draws around a base line, metres.
constexpr double kOpeningBandWidth = 0.08;
constexpr double kWallBandWidth = 0.1;

constexpr const char* kNoPlaneText = "%s の多角形の平面方程式が得られません。";

void TurnOver(C3DPlane& plane) {
    plane.a = -plane.a;
    plane.b = -plane.b;
    plane.c = -plane.c;
    plane.d = -plane.d;
}

bool IsHorizontal(const CBuildingElement& e) {
    return std::fabs(e.m_dTilt) <= ANGLE_EPSILON;
}

bool IsVertical(const CBuildingElement& e) {
    return std::fabs(e.m_dTilt - kHalfPi) <= ANGLE_EPSILON;
}

bool HasDependency(const CBuildingElement& e) {
    return e.m_nDependKind != 0 || e.m_nDependId != 0;
}

int ForbiddenDependency(CBuildingElement& e) {
    return FailCheck(e, -19, "%s は禁止された要素に依存しています。");
}

int SplitForbidden(CBuildingElement& e) {
    return FailCheck(e, -23, "%s は分割禁止です。");
}

// The outline with every vertex at height 0.
C3DPolygon Flattened(const C3DPolygon& outline) {
    C3DPolygon flat(outline);
    for (int i = 0; i < flat.GetCount(); ++i) {
        C3DPoint* p = flat.GetPoint(i);
        p->SetCoordinates(p->x, p->y, 0.0);
    }
    return flat;
}

int CheckSplitData(CBuildingElement& e) {
    switch (e.m_nSplitState) {
        case ELEMENT_SPLIT_NONE:
            if (e.m_nSplitParentId != 0)
                return FailCheck(e, -23, "%s には分割親要素ＩＤは不要です。");
            return 0;
        case ELEMENT_SPLIT_PARENT:
            if (e.m_nSplitParentId != 0)
                return FailCheck(e, -22, "%s には分割親要素ＩＤは不要です。");
            return 0;
        case ELEMENT_SPLIT_CHILD:
            if (e.m_nSplitParentId == 0)
                return FailCheck(e, -21, "%s には分割親要素ＩＤが必要です。");
            return 0;
        default:
            return FailCheck(e, -23, "%s は禁止された分割状態です。");
    }
}

void SetPlanDepthLine(CBuildingElement& e, const C3DPolygon& flat);

// The lines that give an element its width and height.
int SetReferenceLines(CBuildingElement& e, const C3DPolygon& flat) {
    e.m_widthLine.Reset();
    e.m_heightLine.Reset();
    switch (e.m_nKind) {
        case ELEMENT_KIND_WINDOW:
        case ELEMENT_KIND_DOOR:
            if (!e.m_polygon.GetEdge(0, &e.m_widthLine))
                return FailCheck(e, -10, "%s の幅を得られません。");
            if (!e.m_polygon.GetEdge(1, &e.m_heightLine))
                return FailCheck(e, -11, "%s の高さを得られません。");
            return 0;
        case ELEMENT_KIND_WALL:
        case ELEMENT_KIND_PARAPET: {
            // A missing base line is the kind check's failure, with the kind's own text.
            C3DLine base;
            if (e.GetBaseLine(base) == 1) {
                e.m_widthLine = base;
                // Up from the base line's start by the wall's mean height, its area over its
                // width: the height of a rectangle, and for a gable end the height that gives
                // the workbook, which takes a wall as width x height, its true area.
                const C3DPoint& foot = base.m_start;
                const double width = base.Length();
                const double height = width > GEOMETRY_EPSILON
                                          ? std::fabs(e.m_dArea) / width
                                          : e.GetHeightRange().second - foot.z;
                e.m_heightLine.Set(foot.x, foot.y, foot.z, foot.x, foot.y, foot.z + height);
            }
            return 0;
        }
        default:
            // Horizontal and sloping kinds are measured on the plan: the longest plan edge
            // gives the width, the outline's depth across it the height.
            if (!flat.LongestEdge(&e.m_widthLine) || e.m_widthLine.Length() <= GEOMETRY_EPSILON)
                return FailCheck(e, -1, "%s の多角形の形状が異常です。");
            SetPlanDepthLine(e, flat);
            return 0;
    }
}

// The height line of a plan-measured element: across its width line, from the nearest to the
// farthest vertex of the flattened outline. Without it the workbook, which takes an element's
// area as width x height x area ratio, would see every floor, ceiling and roof as 0 m².
void SetPlanDepthLine(CBuildingElement& e, const C3DPolygon& flat) {
    const C3DPoint& start = e.m_widthLine.m_start;
    const C3DVector along = e.m_widthLine.Direction();
    const double length = std::hypot(along.x, along.y);
    const double ax = -along.y / length;  // the plan direction a quarter turn to the left
    const double ay = along.x / length;
    double nearest = 0.0;
    double farthest = 0.0;
    for (int i = 0; i < flat.GetCount(); ++i) {
        const C3DPoint& p = *flat.GetPoint(i);
        const double offset = (p.x - start.x) * ax + (p.y - start.y) * ay;
        nearest = std::min(nearest, offset);
        farthest = std::max(farthest, offset);
    }
    e.m_heightLine.Set(start.x + ax * nearest, start.y + ay * nearest, start.z,
                       start.x + ax * farthest, start.y + ay * farthest, start.z);
}

// The projected area over the product of the two reference lengths, once both are set.
void SetAreaRatio(CBuildingElement& e) {
    const double frame = e.m_widthLine.Length() * e.m_heightLine.Length();
    e.m_dAreaRatio = frame > GEOMETRY_EPSILON ? e.m_dProjectedArea / frame : 0.0;
}

int CommonChecks(CBuildingElement& e) {
    if (e.m_nId == 0)
        return FailCheck(e, -14, "%s ID=0 の要素は存在できません。");
    if (e.m_nEditState > ELEMENT_EDIT_WITHDRAWN)
        return FailCheck(e, -26, "%s は継続フラグの内容が異常です。");
    if (e.m_nEditState == ELEMENT_EDIT_WITHDRAWN)
        return 0;
    if (int code = CheckSplitData(e); code != 0)
        return code;
    if (e.m_polygon.Validate() != C3DPolygon::outlineValid)
        return FailCheck(e, -1, "%s の多角形の形状が異常です。");

    e.m_dArea = e.m_polygon.Area();
    if (std::fabs(e.m_dArea) <= GEOMETRY_EPSILON)
        return FailCheck(e, -2, "%s の面積が小さすぎます。");
    const C3DPolygon flat = Flattened(e.m_polygon);
    e.m_dProjectedArea = flat.Area2D();
    e.m_dPerimeter = e.m_polygon.Perimeter();
    if (std::fabs(e.m_dPerimeter) <= GEOMETRY_EPSILON)
        return FailCheck(e, -3, "%s の周囲長が短すぎます。");

    if (!e.m_polygon.GetPlane(&e.m_plane))
        return FailCheck(e, -4, kNoPlaneText);
    if (e.m_plane.c < 0.0 && std::fabs(e.m_plane.c) > GEOMETRY_EPSILON)
        TurnOver(e.m_plane);
    if (!e.m_polygon.Centroid(&e.m_centroid, nullptr))
        return FailCheck(e, -5, "%s の多角形の形状が異常です。");

    const C3DVector normal = e.m_plane.Normal();
    e.m_dTilt = C3DVector::Angle(normal, C3DVector::Z, false);
    e.m_dAzimuth = e.m_dTilt == 0.0 ? 0.0 : WrapAngle(normal.Azimuth());

    if (e.GetBaseLine(e.m_centreLine) != 1)
        e.m_centreLine.Reset();
    if (int code = SetReferenceLines(e, flat); code != 0)
        return code;
    SetAreaRatio(e);
    e.m_dVolume = 0.0;
    return 0;
}

// The plane the bars are laid in, oriented for the element, then the bridges measured.
int PlaneAndHeatBridgePass(CBuildingElement& e) {
    if (!e.ArrangeHeatBridges())
        return 0;
    C3DPlane plane;
    if (!e.m_polygon.GetPlane(&plane))
        return FailCheck(e, -4, kNoPlaneText);
    if (e.m_nKind == ELEMENT_KIND_WALL) {
        // Compared around the circle: a wall facing due south may see its normal at -pi + d
        // against a facing of pi - d, which is the same direction.
        double difference = WrapAngle(plane.Normal().Azimuth() - e.m_dFacingAngle);
        if (std::fabs(difference) > ANGLE_EPSILON)
            TurnOver(plane);
    } else if (plane.c < 0.0) {
        TurnOver(plane);
    }
    e.MeasureHeatBridges(plane);
    return 0;
}

int CheckBaseLine(CBuildingElement& e, const char* text) {
    C3DLine base;
    if (e.GetBaseLine(base) != 1 || base.Length() <= GEOMETRY_EPSILON)
        return FailCheck(e, -6, text);
    return 0;
}

int KindCheck(CBuildingElement& e) {
    switch (e.m_nKind) {
        case ELEMENT_KIND_WALL:
            if (HasDependency(e))
                return ForbiddenDependency(e);
            if (int code = CheckBaseLine(e, "%s の通り芯が不明です。"); code != 0)
                return code;
            if (!IsVertical(e))
                return FailCheck(e, -7, "%s は垂直ではありません。");
            return PlaneAndHeatBridgePass(e);
        case ELEMENT_KIND_FLOOR:
        case ELEMENT_KIND_EARTH_FLOOR:
        case ELEMENT_KIND_ROOF:
            if (e.m_nKind == ELEMENT_KIND_EARTH_FLOOR && e.m_nLevel != 0)
                return FailCheck(e, -25, "%s はその層には存在できません。");
            if (HasDependency(e))
                return ForbiddenDependency(e);
            if (e.m_nKind != ELEMENT_KIND_ROOF && !IsHorizontal(e))
                return FailCheck(e, -8, "%s は水平ではありません。");
            if (e.m_nKind == ELEMENT_KIND_ROOF && IsVertical(e))
                return FailCheck(e, -9, "%s は垂直になっています。");
            return PlaneAndHeatBridgePass(e);
        case ELEMENT_KIND_SPACE:
        case ELEMENT_KIND_EAVES:
        case ELEMENT_KIND_OTHER:
            if (HasDependency(e))
                return ForbiddenDependency(e);
            if (e.m_nSplitState != ELEMENT_SPLIT_NONE)
                return SplitForbidden(e);
            if (!IsHorizontal(e))
                return FailCheck(e, -8, "%s は水平ではありません。");
            return 0;
        case ELEMENT_KIND_WINDOW:
        case ELEMENT_KIND_DOOR: {
            if (e.m_nDependKind == 0 || e.m_nDependId == 0)
                return FailCheck(e, -20, "%s には依存する要素がありません。");
            int host = e.m_nDependKind;
            if (host != ELEMENT_KIND_WALL && host != ELEMENT_KIND_FLOOR &&
                host != ELEMENT_KIND_ROOF) {
                std::string name = e.Describe();
                return FailCheck(e, -19, "%s は %s、%s、%s 以外には依存できません。",
                                 {name, CBuildingElement::KindName(ELEMENT_KIND_WALL),
                                  CBuildingElement::KindName(ELEMENT_KIND_FLOOR),
                                  CBuildingElement::KindName(ELEMENT_KIND_ROOF)});
            }
            if (e.m_nSplitState != ELEMENT_SPLIT_NONE)
                return SplitForbidden(e);
            return 0;
        }
        case ELEMENT_KIND_PARAPET:
            if (HasDependency(e))
                return ForbiddenDependency(e);
            if (e.m_nSplitState != ELEMENT_SPLIT_NONE)
                return SplitForbidden(e);
            if (int code = CheckBaseLine(e, "%s の通り芯を確定できません。"); code != 0)
                return code;
            if (!IsVertical(e))
                return FailCheck(e, -7, "%s は垂直ではありません。");
            return 0;
        default:
            return FailCheck(e, -12, "%s は利用できません。");
    }
}

// The outline's points into a drawing outline, whose pens and hatch stay its own.
void SetDrawPoints(C3DPolygonEx& draw, const C3DPolygon& outline) {
    C3DVector hatch = draw.m_hatchStep;
    static_cast<C3DPolygon&>(draw) = outline;
    draw.m_hatchStep = hatch;
}

// A window's attached canopy in plan: a band along the base line, reaching out on the facing
// side by the canopy's projection, at the canopy's height.
void SetCanopyOutline(CBuildingElement& e, const C3DLine& base) {
    C3DPolygon canopy;
    C3DVector out(std::sin(e.m_dFacingAngle), std::cos(e.m_dFacingAngle), 0.0);
    C3DVector reach = out * e.m_dCanopyY1;
    const C3DPoint& s = base.m_start;
    const C3DPoint& t = base.m_end;
    canopy.AddPoint(s.x, s.y, e.m_dCanopyZ);
    canopy.AddPoint(t.x, t.y, e.m_dCanopyZ);
    canopy.AddPoint(t.x + reach.x, t.y + reach.y, e.m_dCanopyZ);
    canopy.AddPoint(s.x + reach.x, s.y + reach.y, e.m_dCanopyZ);
    SetDrawPoints(e.m_drawOutline2, canopy);
}

void BuildDrawOutlines(CBuildingElement& e) {
    SetDrawPoints(e.m_drawOutline2, C3DPolygon());
    C3DLine base;
    bool onBase = e.GetBaseLine(base) == 1;
    switch (e.m_nKind) {
        case ELEMENT_KIND_WALL:
        case ELEMENT_KIND_PARAPET:
        case ELEMENT_KIND_WINDOW:
        case ELEMENT_KIND_DOOR:
            if (onBase) {
                bool opening = e.m_nKind == ELEMENT_KIND_WINDOW || e.m_nKind == ELEMENT_KIND_DOOR;
                C3DPolygon band;
                band.SetBand(base, opening ? kOpeningBandWidth : kWallBandWidth);
                SetDrawPoints(e.m_drawOutline, band);
                if (opening && e.m_dCanopyY1 > GEOMETRY_EPSILON)
                    SetCanopyOutline(e, base);
                return;
            }
            break;
        case ELEMENT_KIND_ROOF: {
            // The roof is drawn in its own plane: every vertex's height taken from it.
            C3DPolygon projected(e.m_polygon);
            projected.SetZFromPlane();
            SetDrawPoints(e.m_drawOutline, projected);
            return;
        }
        default:
            break;
    }
    SetDrawPoints(e.m_drawOutline, e.m_polygon);
}

}  // namespace

int CBuildingElement::Validate() {
    m_strError.clear();
    if (int code = CommonChecks(*this); code != 0)
        return code;
    if (int code = KindCheck(*this); code != 0)
        return code;
    BuildDrawOutlines(*this);
    return 0;
}
