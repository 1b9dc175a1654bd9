// The relation checks: whether two elements may stand as they do next to each other, and the
// links that their placing sets (the spaces on a wall's or floor's sides, a wall's facing, an
// opening's host).
#include <cmath>
#include <numbers>

#include "geometry/GeometryTolerance.h"
#include "model/BuildingElement.h"
#include "model/ElementCheckText.h"

namespace {

// How far the probe points lie beside a wall's base line, metres.
constexpr double kProbeDistance = 0.001;

constexpr const char* kOverlapText = "%s は %s と重合しています。\r\n%s と %s の重合は禁止です。";
constexpr const char* kEndPointText =
    "%s は %s と交差しています。\r\n%s と %s の端点以外での接触は禁止です。";
constexpr const char* kOutlineText =
    "%s は %s と交差しています。\r\n%s は %s の輪郭と交差してはなりません。";
constexpr const char* kBoundaryText =
    "%s は %s の境界線を跨いでいます。\r\n%s は %s の境界線を跨いではなりません。";

bool IsOpening(std::int32_t kind) {
    return kind == ELEMENT_KIND_WINDOW || kind == ELEMENT_KIND_DOOR;
}

bool IsFloorLike(std::int32_t kind) {
    return kind == ELEMENT_KIND_FLOOR || kind == ELEMENT_KIND_EARTH_FLOOR;
}

bool IsOpeningHost(std::int32_t kind) {
    return kind == ELEMENT_KIND_WALL || IsFloorLike(kind) || kind == ELEMENT_KIND_ROOF;
}

bool SameLevel(const CBuildingElement& a, const CBuildingElement& b) {
    return a.m_nLevel == b.m_nLevel;
}

// The message naming both elements and two kinds.
int Fail(CBuildingElement& a, const CBuildingElement& b, int code, const char* pattern,
         std::int32_t kind1, std::int32_t kind2) {
    std::string nameA = a.Describe();
    std::string nameB = b.Describe();
    return FailCheck(
        a, code, pattern,
        {nameA, nameB, CBuildingElement::KindName(kind1), CBuildingElement::KindName(kind2)});
}

// The check of (B, A) stands for (A, B); its message is what the caller of A shows.
int Redirect(CBuildingElement& a, CBuildingElement& b) {
    int code = b.CheckRelation(a);
    a.m_strError = b.m_strError;
    return code;
}

bool IsEndPoint(const C3DLine& line, const C3DPoint& p) {
    return std::hypot(line.m_start.x - p.x, line.m_start.y - p.y) <= GEOMETRY_EPSILON ||
           std::hypot(line.m_end.x - p.x, line.m_end.y - p.y) <= GEOMETRY_EPSILON;
}

// The base lines cross at one point that is not an end point of both: a T or an X, not an L.
bool CrossOutsideEndPoints(const C3DLine& l1, const C3DLine& l2) {
    C3DPoint at;
    if (l1.Intersect3D(l2, &at) != 1)
        return false;
    return !(IsEndPoint(l1, at) && IsEndPoint(l2, at));
}

// Part of the line lies inside the outline and part outside.
bool LineCrossesOutline(const C3DPolygon& outline, const C3DLine& line) {
    int bits = outline.ClassifyLine2D(line);
    return (bits & C3DPolygon::lineInside) != 0 && (bits & C3DPolygon::lineOutside) != 0;
}

// Validates both elements; the first failure names the pair in A's message.
int ValidatePair(CBuildingElement& a, CBuildingElement& b) {
    for (CBuildingElement* e : {&a, &b}) {
        if (int code = e->Validate(); code != 0) {
            std::string nameA = a.Describe();
            std::string nameB = b.Describe();
            return FailCheck(a, code, "%s は %s との関係を検証できません。", {nameA, nameB});
        }
    }
    return 0;
}

// Validation, then the identity of the two: the steps both relation checks begin with.
int CheckPairIdentity(CBuildingElement& a, CBuildingElement& b) {
    if (int code = ValidatePair(a, b); code != 0)
        return code;
    if (&a == &b)
        return FailCheck(a, -13, "二つの %s は実体が同一のものです。", {a.GetKindName()});
    if (a.m_nKind == b.m_nKind && a.m_nId == b.m_nId) {
        std::string id = std::to_string(a.m_nId);
        return FailCheck(a, -15, "二つの %s は同一のID(%d)を持っています。", {a.GetKindName(), id});
    }
    return 0;
}

int CheckOpening(CBuildingElement& a, CBuildingElement& b) {
    if (!SameLevel(a, b))
        return 0;
    if (IsOpeningHost(b.m_nKind)) {
        if (a.m_polygon.Pierces(b.m_polygon))
            return Fail(a, b, -17,
                        "%s は %s と交差しています。\r\n%s の平面を貫く %s は存在できません。",
                        b.m_nKind, a.m_nKind);
        if (!a.m_polygon.OverlapsPolygon3D(b.m_polygon))
            return 0;
        if (!b.m_polygon.ContainsPolygon3D(a.m_polygon))
            return Fail(a, b, -18,
                        "%s は %s の内部に収まりません。\r\n%s の輪郭を貫く %s は存在できません。",
                        b.m_nKind, a.m_nKind);
        if (a.m_nDependKind != b.m_nKind)
            return Fail(a, b, 1,
                        "%s は %s に搭載されていますが、\r\nこの %s は %s に関連付けされています。",
                        a.m_nKind, a.m_nDependKind);
        if (b.m_nSplitState != ELEMENT_SPLIT_PARENT)
            a.m_nDependId = b.m_nId;
        return 0;
    }
    if (IsOpening(b.m_nKind)) {
        if (a.m_polygon.Pierces(b.m_polygon))
            return Fail(a, b, -18,
                        "%s は %s と干渉しています。\r\n%s と %s は相互に干渉してはなりません。",
                        a.m_nKind, b.m_nKind);
        if (a.m_polygon.OverlapsPolygon3D(b.m_polygon))
            return Fail(a, b, -16, kOverlapText, a.m_nKind, b.m_nKind);
    }
    return 0;
}

// A wall beside or inside a space on its level: which side the space lies on, and which way
// the wall faces.
int CheckWallAgainstSpace(CBuildingElement& wall, CBuildingElement& space) {
    const C3DLine& base = wall.m_centreLine;
    int bits = space.m_polygon.ClassifyLine2D(base) &
               (C3DPolygon::lineInside | C3DPolygon::lineOutside | C3DPolygon::lineAlongBoundary);
    if (bits == C3DPolygon::lineInside) {
        wall.m_nSpaceId1 = wall.m_nSpaceId2 = space.m_nId;
        wall.m_dFacingAngle = 0.0;
        return 0;
    }
    if (bits != C3DPolygon::lineAlongBoundary) {
        // Inside and outside, or along the boundary and off it: the wall crosses the outline.
        if (bits == 3 || bits >= 5)
            return Fail(wall, space, -18, kOutlineText, wall.m_nKind, space.m_nKind);
        return 0;  // outside: no relation
    }
    // Along the boundary: probes a millimetre to the left (first side) and right of the base
    // line's middle tell where the space lies.
    C3DVector along = base.Direction();
    along.z = 0.0;
    if (!along.Normalize())
        return Fail(wall, space, -18,
                    "%s は %s との関連を確立できません。\r\n%s は %s との接触方位が不明です。",
                    wall.m_nKind, space.m_nKind);
    const C3DVector left(-along.y, along.x, 0.0);
    const C3DPoint middle = base.MidPoint();
    const C3DPoint first(middle.x + left.x * kProbeDistance, middle.y + left.y * kProbeDistance,
                         middle.z);
    const C3DPoint second(middle.x - left.x * kProbeDistance, middle.y - left.y * kProbeDistance,
                          middle.z);
    C3DVector away;
    if (space.m_polygon.ClassifyPoint2D(first) == C3DPolygon::pointInside) {
        wall.m_nSpaceId1 = space.m_nId;
        away = -left;
    } else if (space.m_polygon.ClassifyPoint2D(second) == C3DPolygon::pointInside) {
        wall.m_nSpaceId2 = space.m_nId;
        away = left;
    } else {
        return Fail(wall, space, -18,
                    "%s は %s との関連を確立できません。\r\n%s は %s との接触方位が不明です。",
                    wall.m_nKind, space.m_nKind);
    }
    if (space.IsIndoorSpace())
        wall.m_dFacingAngle = WrapAngle(away.Azimuth());
    return 0;
}

int CheckWall(CBuildingElement& a, CBuildingElement& b) {
    if (IsOpening(b.m_nKind))
        return Redirect(a, b);
    if (!SameLevel(a, b))
        return 0;
    switch (b.m_nKind) {
        case ELEMENT_KIND_WALL:
            if (a.m_polygon.OverlapsPolygon3D(b.m_polygon))
                return Fail(a, b, -16, kOverlapText, a.m_nKind, b.m_nKind);
            if ((a.m_nEditState == ELEMENT_EDIT_ESTABLISHED ||
                 b.m_nEditState == ELEMENT_EDIT_ESTABLISHED) &&
                CrossOutsideEndPoints(a.m_centreLine, b.m_centreLine))
                return Fail(a, b, -17, kEndPointText, a.m_nKind, b.m_nKind);
            return 0;
        case ELEMENT_KIND_ROOF:
            if ((b.m_polygon.ClassifyLine2D(a.m_centreLine) & C3DPolygon::lineInside) != 0)
                return Fail(a, b, -17,
                            "%s は %s と交差しています。\r\n%s は %s の内側には存在できません。",
                            a.m_nKind, b.m_nKind);
            return 0;
        case ELEMENT_KIND_PARAPET:
            if (a.m_centreLine.Overlaps2D(b.m_centreLine))
                return Fail(a, b, -16, kOverlapText, a.m_nKind, b.m_nKind);
            if (CrossOutsideEndPoints(a.m_centreLine, b.m_centreLine))
                return Fail(a, b, -17, kEndPointText, a.m_nKind, b.m_nKind);
            return 0;
        case ELEMENT_KIND_EAVES:
            if (LineCrossesOutline(b.m_polygon, a.m_centreLine))
                return Fail(a, b, -18, kOutlineText, a.m_nKind, b.m_nKind);
            return 0;
        case ELEMENT_KIND_SPACE:
            return CheckWallAgainstSpace(a, b);
        default:
            return 0;
    }
}

// Whether a floor is tested against the space for containment: the space of its own level
// and the one of the level below. A split parent takes part in no space: it was split because
// it spans several, and its pieces each lie within theirs. Held to the boundary test, a floor
// cut along the rooms above it could never be saved.
bool FloorMeetsSpace(const CBuildingElement& floor, const CBuildingElement& space) {
    return (SameLevel(floor, space) || floor.m_nLevel == space.m_nLevel + 1) &&
           floor.m_nSplitState != ELEMENT_SPLIT_PARENT;
}

// A floor with a space above it and none below faces down.
void FaceBySpaces(CBuildingElement& floor) {
    floor.m_dTilt = (floor.m_nSpaceId1 != 0 && floor.m_nSpaceId2 == 0) ? std::numbers::pi : 0.0;
}

// A floor, ceiling or earth floor within a space: the space of its level lies on its first
// side, the space of the level below on its second.
int CheckFloorAgainstSpace(CBuildingElement& a, CBuildingElement& b) {
    if (FloorMeetsSpace(a, b)) {
        if (!b.m_polygon.OverlapsPolygon2D(a.m_polygon))
            return 0;
        if (!b.m_polygon.ContainsPolygon2D(a.m_polygon))
            return Fail(a, b, -18, kBoundaryText, a.m_nKind, b.m_nKind);
        if (SameLevel(a, b))
            a.m_nSpaceId1 = b.m_nId;
        else
            a.m_nSpaceId2 = b.m_nId;
    }
    FaceBySpaces(a);
    return 0;
}

int CheckFloor(CBuildingElement& a, CBuildingElement& b) {
    if (IsOpening(b.m_nKind))
        return Redirect(a, b);
    if (b.m_nKind == ELEMENT_KIND_SPACE)
        return CheckFloorAgainstSpace(a, b);
    if (IsFloorLike(b.m_nKind) && SameLevel(a, b) && a.m_polygon.OverlapsPolygon2D(b.m_polygon))
        return Fail(a, b, -16, kOverlapText, a.m_nKind, b.m_nKind);
    return 0;
}

int CheckRoof(CBuildingElement& a, CBuildingElement& b) {
    if (IsOpening(b.m_nKind) || b.m_nKind == ELEMENT_KIND_WALL)
        return Redirect(a, b);
    if (!SameLevel(a, b))
        return 0;
    switch (b.m_nKind) {
        case ELEMENT_KIND_ROOF:
            if (a.m_polygon.OverlapsPolygon2D(b.m_polygon))
                return Fail(a, b, -16, kOverlapText, a.m_nKind, b.m_nKind);
            return 0;
        case ELEMENT_KIND_PARAPET:
            if (LineCrossesOutline(a.m_polygon, b.m_centreLine))
                return Fail(a, b, -18, kOutlineText, b.m_nKind, a.m_nKind);
            return 0;
        case ELEMENT_KIND_SPACE:
            if (!b.m_polygon.OverlapsPolygon2D(a.m_polygon))
                return 0;
            if (!b.m_polygon.ContainsPolygon2D(a.m_polygon))
                return Fail(a, b, -18, kBoundaryText, a.m_nKind, b.m_nKind);
            a.m_nSpaceId2 = b.m_nId;
            return 0;
        default:
            return 0;
    }
}

int CheckEaves(CBuildingElement& a, CBuildingElement& b) {
    switch (b.m_nKind) {
        case ELEMENT_KIND_EAVES:
            if (SameLevel(a, b) && a.m_polygon.OverlapsPolygon2D(b.m_polygon))
                return Fail(a, b, -16, kOverlapText, a.m_nKind, b.m_nKind);
            return 0;
        case ELEMENT_KIND_WALL:
        case ELEMENT_KIND_PARAPET:
        case ELEMENT_KIND_SPACE:
            return Redirect(a, b);
        default:
            return 0;
    }
}

int CheckParapet(CBuildingElement& a, CBuildingElement& b) {
    switch (b.m_nKind) {
        case ELEMENT_KIND_PARAPET:
            if (!SameLevel(a, b))
                return 0;
            if (a.m_centreLine.Overlaps2D(b.m_centreLine))
                return Fail(a, b, -16, kOverlapText, a.m_nKind, b.m_nKind);
            if (CrossOutsideEndPoints(a.m_centreLine, b.m_centreLine))
                return Fail(a, b, -17, kEndPointText, a.m_nKind, b.m_nKind);
            return 0;
        case ELEMENT_KIND_EAVES:
            if (SameLevel(a, b) && LineCrossesOutline(b.m_polygon, a.m_centreLine))
                return Fail(a, b, -18, kOutlineText, a.m_nKind, b.m_nKind);
            return 0;
        case ELEMENT_KIND_WALL:
        case ELEMENT_KIND_ROOF:
        case ELEMENT_KIND_SPACE:
            return Redirect(a, b);
        default:
            return 0;
    }
}

int CheckSpace(CBuildingElement& a, CBuildingElement& b) {
    switch (b.m_nKind) {
        case ELEMENT_KIND_WALL:
        case ELEMENT_KIND_FLOOR:
        case ELEMENT_KIND_EARTH_FLOOR:
        case ELEMENT_KIND_ROOF:
            return Redirect(a, b);
        case ELEMENT_KIND_PARAPET:
            if (SameLevel(a, b) && LineCrossesOutline(a.m_polygon, b.m_centreLine))
                return Fail(a, b, -18, kOutlineText, b.m_nKind, a.m_nKind);
            return 0;
        case ELEMENT_KIND_EAVES:
        case ELEMENT_KIND_SPACE:
            if (SameLevel(a, b) && a.m_polygon.OverlapsPolygon2D(b.m_polygon))
                return Fail(a, b, -16, kOverlapText, a.m_nKind, b.m_nKind);
            return 0;
        default:
            return 0;
    }
}

// A split parent and its child must lie in one plane: the parent may not pass through the
// child.
int CheckSplitPair(CBuildingElement& a, CBuildingElement& b, bool& isPair) {
    CBuildingElement* parent = nullptr;
    CBuildingElement* child = nullptr;
    auto pairs = [](const CBuildingElement& p, const CBuildingElement& c) {
        return p.m_nSplitState == ELEMENT_SPLIT_PARENT && c.m_nSplitState == ELEMENT_SPLIT_CHILD &&
               c.m_nSplitParentId == p.m_nId;
    };
    if (pairs(a, b)) {
        parent = &a;
        child = &b;
    } else if (pairs(b, a)) {
        parent = &b;
        child = &a;
    }
    isPair = parent != nullptr;
    if (isPair && parent->m_polygon.Pierces(child->m_polygon)) {
        std::string nameParent = parent->Describe();
        std::string nameChild = child->Describe();
        return FailCheck(a, -24, "分割親%s は 分割子%s と同一平面を構成していません。",
                         {nameParent, nameChild});
    }
    return 0;
}

}  // namespace

int CBuildingElement::CheckRelation(CBuildingElement& other) {
    CBuildingElement& a = *this;
    CBuildingElement& b = other;
    a.m_strError.clear();
    if (a.m_nEditState == ELEMENT_EDIT_WITHDRAWN || b.m_nEditState == ELEMENT_EDIT_WITHDRAWN)
        return 0;
    if (int code = CheckPairIdentity(a, b); code != 0)
        return code;
    if (a.m_nKind == b.m_nKind) {
        bool isPair = false;
        int code = CheckSplitPair(a, b, isPair);
        if (isPair)
            return code;
    }
    if (IsOpening(a.m_nKind))
        return CheckOpening(a, b);
    switch (a.m_nKind) {
        case ELEMENT_KIND_WALL:
            return CheckWall(a, b);
        case ELEMENT_KIND_FLOOR:
        case ELEMENT_KIND_EARTH_FLOOR:
            return CheckFloor(a, b);
        case ELEMENT_KIND_ROOF:
            return CheckRoof(a, b);
        case ELEMENT_KIND_EAVES:
            return CheckEaves(a, b);
        case ELEMENT_KIND_PARAPET:
            return CheckParapet(a, b);
        case ELEMENT_KIND_SPACE:
            return CheckSpace(a, b);
        default:
            return 0;
    }
}

CBuildingElement::CApartRelation CBuildingElement::RelationApart(
    const CBuildingElement& other) const {
    CApartRelation effect;
    // Of the rules, only the floor's turn by its spaces does not need the two shapes to meet;
    // a space asks the floor's check in its place.
    if (IsFloorLike(m_nKind) && other.m_nKind == ELEMENT_KIND_SPACE)
        effect.faceThis = !FloorMeetsSpace(*this, other);
    else if (m_nKind == ELEMENT_KIND_SPACE && IsFloorLike(other.m_nKind))
        effect.faceOther = !FloorMeetsSpace(other, *this);
    return effect;
}

void CBuildingElement::FaceFloorBySpaces() {
    FaceBySpaces(*this);
}

int CBuildingElement::CheckSpaceRelation(CBuildingElement& other) {
    CBuildingElement& a = *this;
    CBuildingElement& b = other;
    if (a.m_nKind != ELEMENT_KIND_SPACE)
        return -12;
    a.m_strError.clear();
    if (a.m_nEditState == ELEMENT_EDIT_WITHDRAWN || b.m_nEditState == ELEMENT_EDIT_WITHDRAWN)
        return 0;
    if (int code = CheckPairIdentity(a, b); code != 0)
        return code;
    const bool sameLevel = SameLevel(a, b);
    switch (b.m_nKind) {
        case ELEMENT_KIND_SPACE:
        case ELEMENT_KIND_EAVES:
            if (sameLevel && a.m_polygon.OverlapsPolygon2D(b.m_polygon))
                return Fail(a, b, -16, kOverlapText, a.m_nKind, b.m_nKind);
            return 0;
        case ELEMENT_KIND_ROOF:
            return Redirect(a, b);
        case ELEMENT_KIND_PARAPET:
            if (sameLevel && LineCrossesOutline(a.m_polygon, b.m_centreLine))
                return Fail(a, b, -18, kOutlineText, b.m_nKind, a.m_nKind);
            return 0;
        default:
            return 0;
    }
}
