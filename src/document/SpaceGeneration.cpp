// Elements derived from a new space: walls along the edges of its outline where no wall stands
// yet, and a floor over its outline. Both are made and checked as the drawing tools make them.
#include <string>
#include <vector>

#include "document/EditingSupport.h"
#include "document/TamselCadDoc.h"
#include "framework/Report.h"
#include "geometry/GeometryTolerance.h"

namespace {

// The space as the source of derived elements; false after a report.
bool IsUsableSpace(CTamselCadDoc& doc, int level, const CBuildingElement* space) {
    // The level is checked first, so a bad level is reported on its own and the space is never
    // looked at.
    if (doc.GetLevel(level) == nullptr) {
        ReportError(__FILE__, __LINE__, "層%dは存在しません。", level);
        return false;
    }
    // A null space is reported with the kind name of kind 0.
    if (space == nullptr || space->m_nKind != ELEMENT_KIND_SPACE || IsWithdrawn(*space)) {
        const std::string kind(CBuildingElement::KindName(space ? space->m_nKind : 0));
        ReportError(__FILE__, __LINE__, "%s として指定された要素は %s です。",
                    std::string(CBuildingElement::KindName(ELEMENT_KIND_SPACE)).c_str(),
                    kind.c_str());
        return false;
    }
    return true;
}

// The edge pieces of the outline that no wall of the level runs along.
std::vector<C3DLine> UncoveredEdges(const CLevelCollection& level, const C3DPolygon& outline) {
    std::vector<C3DLine> open;
    // An edge that GetEdge cannot give is left out from the start.
    for (int i = 0; i < outline.GetCount(); ++i) {
        C3DLine edge;
        if (outline.GetEdge(i, &edge))
            open.push_back(edge);
    }
    // Each wall trims the remaining pieces in turn, so one edge may end as several pieces or as
    // none. Walls that are withdrawn, or whose GetBaseLine does not return 1, trim nothing.
    for (const auto& wall : level.m_elements) {
        C3DLine base;
        if (wall->m_nKind != ELEMENT_KIND_WALL || IsWithdrawn(*wall) ||
            wall->GetBaseLine(base) != 1)
            continue;
        std::vector<C3DLine> rest;
        for (const C3DLine& piece : open) {
            C3DLine common;
            C3DLineList outside;
            // Where the wall's base overlaps a piece in plan and CommonPart2D returns 1, only the
            // parts outside the wall stay. Otherwise the piece is kept whole.
            if (piece.Overlaps2D(base) && piece.CommonPart2D(base, &common, &outside) == 1) {
                for (const auto& part : outside)
                    rest.push_back(*part);
            } else {
                rest.push_back(piece);
            }
        }
        open = std::move(rest);
    }
    return open;
}

}  // namespace

int CTamselCadDoc::GenerateWallsForSpace(int level, CBuildingElement* space,
                                         MessageBoxOwner owner) {
    if (!IsUsableSpace(*this, level, space))
        return -1;
    CLevelCollection& lv = *GetLevel(level);
    // The space is validated before its outline is read, so the edges come from the validated
    // outline.
    space->Validate();
    int added = 0;
    // The pieces are found once, before any wall is added, so a wall made here never trims the
    // pieces after it.
    for (const C3DLine& piece : UncoveredEdges(lv, space->m_polygon)) {
        C3DLine plan(piece);
        // The piece is flattened to plan before the length test. An edge from (0,0,0) to (0,0,3)
        // becomes zero long and makes no wall.
        plan.m_start.z = plan.m_end.z = 0.0;
        if (plan.Length() <= GEOMETRY_EPSILON)
            continue;
        std::unique_ptr<CBuildingElement> wall = CreateElement(ELEMENT_KIND_WALL);
        // CreateElement reports its own failure and gives null; the remaining pieces are then not
        // tried.
        if (!wall)
            break;
        // The wall is a vertical rectangle over the piece, from 0 up to the level's height, taken
        // start-bottom, end-bottom, end-top, start-top.
        wall->m_polygon.Reset();
        wall->m_polygon.AddPoint(plan.m_start.x, plan.m_start.y, 0.0);
        wall->m_polygon.AddPoint(plan.m_end.x, plan.m_end.y, 0.0);
        wall->m_polygon.AddPoint(plan.m_end.x, plan.m_end.y, lv.m_dHeight);
        wall->m_polygon.AddPoint(plan.m_start.x, plan.m_start.y, lv.m_dHeight);
        // A rejected wall is dropped. It never joins the level, so its ID is free again for the
        // next wall.
        if (CheckNewElement(level, wall.get(), owner) != 1)
            continue;
        wall->Validate();
        wall->PlaceLabel();
        lv.m_elements.push_back(std::move(wall));
        ++added;
    }
    // The result is -1 for an unusable space, otherwise the number of walls added, which may be 0.
    if (added > 0)
        SetModifiedFlag();
    return added;
}

int CTamselCadDoc::GenerateFloorsForSpace(int level, CBuildingElement* space,
                                          MessageBoxOwner owner) {
    if (!IsUsableSpace(*this, level, space))
        return -1;
    CLevelCollection& lv = *GetLevel(level);
    // No floor is made when a floor of the level that is not withdrawn already holds the whole
    // outline in plan.
    for (const auto& e : lv.m_elements) {
        if (e->m_nKind == ELEMENT_KIND_FLOOR && !IsWithdrawn(*e) &&
            e->m_polygon.ContainsPolygon2D(space->m_polygon))
            return 0;  // already covered
    }
    std::unique_ptr<CBuildingElement> floor = CreateElement(ELEMENT_KIND_FLOOR);
    if (!floor)
        return 0;
    // The floor takes the space's outline with every point brought down to z = 0.
    floor->m_polygon = space->m_polygon;
    for (int i = 0; i < floor->m_polygon.GetCount(); ++i) {
        C3DPoint* p = floor->m_polygon.GetPoint(i);
        p->SetCoordinates(p->x, p->y, 0.0);
    }
    // A failed creation or a rejected floor gives 0. Only a floor that joins the level gives 1 and
    // sets the modified flag.
    if (CheckNewElement(level, floor.get(), owner) != 1)
        return 0;
    floor->Validate();
    floor->PlaceLabel();
    lv.m_elements.push_back(std::move(floor));
    SetModifiedFlag();
    return 1;
}
