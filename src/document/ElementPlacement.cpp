// Placing a new element on a level: the dialogs it needs, an opening's host, and the checks
// against what already stands there.
#include <cmath>
#include <string>
#include <vector>

#include "document/EditingSupport.h"
#include "document/ElementEditor.h"
#include "document/TamselCadDoc.h"
#include "geometry/GeometryTolerance.h"

namespace {

constexpr const char* kCannotCreate = "%s\r\nこの %s は作成できません。";
constexpr const char* kNoHost =
    "%s は依存すべき要素を特定できません。\r\nこの %s は作成できません。";

// Where an opening stands in plan: the middle of its base line on a wall, the centre of its
// outline on a floor or roof. The tools draw an opening off a wall as two clicks, the first side
// of the rectangle its dialog makes, which has no area: the middle of that side stands for it.
// False when the outline gives none of these.
bool OpeningBasePoint(const CBuildingElement& opening, C3DPoint& out) {
    C3DLine base;
    if (opening.GetBaseLine(base) == 1) {
        out = base.MidPoint();
        return true;
    }
    const C3DPolygon& outline = opening.m_polygon;
    if (outline.GetCount() == 2) {
        const C3DPoint& a = *outline.GetPoint(0);
        const C3DPoint& b = *outline.GetPoint(1);
        if (std::hypot(b.x - a.x, b.y - a.y) <= GEOMETRY_EPSILON)
            return false;
        out = C3DPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
        return true;
    }
    return outline.Centroid(&out, nullptr);
}

// Lets the user confirm the element in its dialog; the element takes the dialog's values only
// when it was confirmed.
bool ConfirmInDialog(ElementDialog dialog, CTamselCadDoc& doc, int level,
                     CBuildingElement& element) {
    CBuildingElement copy;
    copy.CopyFrom(&element);
    CElementDialogRequest request;
    request.dialog = dialog;
    request.document = &doc;
    request.level = level;
    if (!GetElementEditor().EditElement(request, copy))
        return false;
    element.CopyFrom(&copy);
    return true;
}

// Puts every vertex of the outline onto the host's plane, straight above or below it.
bool LayOntoPlane(const CBuildingElement& host, CBuildingElement& opening) {
    C3DPlane plane;
    if (!host.m_polygon.GetPlane(&plane) || std::fabs(plane.c) < GEOMETRY_EPSILON)
        return false;
    for (int i = 0; i < opening.m_polygon.GetCount(); ++i) {
        C3DPoint* p = opening.m_polygon.GetPoint(i);
        p->SetCoordinates(p->x, p->y, (plane.d - plane.a * p->x - plane.b * p->y) / plane.c);
    }
    return true;
}

}  // namespace

int CTamselCadDoc::CheckNewElement(int level, CBuildingElement* element, MessageBoxOwner owner) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr || element == nullptr)
        return 0;
    // The relation rules compare levels; the element is judged as one of this level.
    element->m_nLevel = level;
    const std::string kindName(element->GetKindName());

    if (element->m_nKind == ELEMENT_KIND_ROOF &&
        !ConfirmInDialog(ElementDialog::roof, *this, level, *element))
        return 0;

    if (IsOpeningKind(element->m_nKind)) {
        C3DPoint basePoint;
        if (!OpeningBasePoint(*element, basePoint)) {
            ShowEditingStop(
                EditingText("%s は基本座標が確定していません。\r\nこの %s は作成できません。",
                            {element->Describe(), kindName}),
                owner);
            return 0;
        }
        std::vector<CBuildingElement*> found;
        CollectElementsAtPoint(level, basePoint, found);
        CBuildingElement* host = nullptr;
        for (CBuildingElement* candidate : found) {
            if (candidate == element || candidate->m_nKind != element->m_nDependKind)
                continue;
            // A wall piece is found again below by its overlap; other kinds must not be
            // hosted by a split parent.
            const std::int32_t excluded = candidate->m_nKind == ELEMENT_KIND_WALL
                                              ? ELEMENT_SPLIT_CHILD
                                              : ELEMENT_SPLIT_PARENT;
            if (candidate->m_nSplitState != excluded) {
                host = candidate;
                break;
            }
        }
        if (host == nullptr) {
            ShowEditingStop(EditingText(kNoHost, {element->Describe(), kindName}), owner);
            return 0;
        }
        element->m_nDependId = host->m_nId;
        if (host->m_nKind != ELEMENT_KIND_WALL && !LayOntoPlane(*host, *element)) {
            ShowEditingStop(
                EditingText("%s の依存すべき %s は平面方程式を確定できません。\r\nこの %s は"
                            "作成できません。",
                            {element->Describe(), host->Describe(), kindName}),
                owner);
            return 0;
        }
        if (!ConfirmInDialog(ElementDialog::opening, *this, level, *element))
            return 0;
        if (element->Validate() < 0) {
            ShowEditingStop(EditingText(kCannotCreate, {element->m_strError, kindName}), owner);
            return 0;
        }
        if (element->m_nDependKind == ELEMENT_KIND_WALL) {
            // Seen from above, a wall and the window in it are both lines and the plan overlap
            // finds nothing; a wall whose face the window shares area with counts as well.
            std::vector<CBuildingElement*> overlapping;
            CollectElementsOverlapping(level, element->m_polygon, overlapping);
            for (auto& e : lv->m_elements) {
                if (!IsWithdrawn(*e) && e->m_nKind == ELEMENT_KIND_WALL &&
                    e->m_polygon.OverlapsPolygon3D(element->m_polygon))
                    overlapping.push_back(e.get());
            }
            CBuildingElement* wall = nullptr;
            for (CBuildingElement* candidate : overlapping) {
                if (candidate != element && candidate->m_nKind == ELEMENT_KIND_WALL &&
                    candidate->m_nSplitState != ELEMENT_SPLIT_PARENT) {
                    wall = candidate;
                    break;
                }
            }
            if (wall == nullptr) {
                ShowEditingStop(EditingText(kNoHost, {element->Describe(), kindName}), owner);
                return 0;
            }
            element->m_nDependId = wall->m_nId;
        }
    }

    for (auto& other : lv->m_elements) {
        if (other.get() == element)
            continue;
        if (element->CheckRelation(*other) < 0) {
            ShowEditingStop(EditingText(kCannotCreate, {element->m_strError, kindName}), owner);
            return 0;
        }
    }
    return 1;
}

int CTamselCadDoc::CheckPlacement(int level, CBuildingElement* element, MessageBoxOwner owner) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr || element == nullptr)
        return 0;
    element->m_nLevel = level;
    for (auto& other : lv->m_elements) {
        if (other.get() == element)
            continue;
        if (CheckShapeRelation(*element, *other) < 0) {
            ShowEditingStop(
                EditingText(kCannotCreate, {element->m_strError, element->GetKindName()}), owner);
            return 0;
        }
    }
    return 1;
}
