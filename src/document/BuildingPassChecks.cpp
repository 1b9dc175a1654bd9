// The checks of the pass before saving: every element alone and within its level's height,
// every pair of neighbours, the walls against the spaces they bound and the roofs over those
// spaces; and the correction of hosts by the openings mounted on them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/EditingSupport.h"
#include "document/RelationSweep.h"
#include "document/TamselCadDoc.h"
#include "framework/Report.h"
#include "geometry/GeometryTolerance.h"
#include "model/ElementCheckText.h"

namespace {

// How far the side probes lie beside a wall's base line, metres.
constexpr double kSideOffset = 0.001;

constexpr const char* kAbnormal = "%sは、%sとの関係が異常です。";

bool InRange(double z, double low, double high) {
    return z >= low - GEOMETRY_EPSILON && z <= high + GEOMETRY_EPSILON;
}

C3DLine Shifted(const C3DLine& line, const C3DVector& offset) {
    return C3DLine(C3DPoint(line.m_start.Vector() + offset),
                   C3DPoint(line.m_end.Vector() + offset));
}

int Along(const C3DPolygon& outline, const C3DLine& line) {
    return outline.ClassifyLine2D(line) &
           (C3DPolygon::lineInside | C3DPolygon::lineOutside | C3DPolygon::lineAlongBoundary);
}

}  // namespace

bool CTamselCadDoc::CheckElementAlone(int level, CBuildingElement& e, MessageBoxOwner owner) {
    e.m_nLevel = level;
    // A withdrawn element keeps whatever it had; checking it would stop every later save of a
    // project in which a wall was once deleted.
    if (IsWithdrawn(e))
        return true;
    e.m_nSpaceId1 = 0;
    e.m_nSpaceId2 = 0;
    if (e.Validate() < 0) {
        ShowEditingStop(e.m_strError, owner);
        return false;
    }
    const double height = GetLevel(level)->m_dHeight;
    const auto [low, high] = e.GetHeightRange();
    const std::string name = e.Describe();
    switch (e.m_nKind) {
        case ELEMENT_KIND_ROOF:
        case ELEMENT_KIND_WALL:
            if (InRange(low, 0.0, height) && InRange(high, 0.0, height))
                return true;
            return AskEditingQuestion(
                EditingText("%s はその層に収まりきりません。\r\nこの %s は有効ですか？",
                            {name, e.GetKindName()}),
                owner);
        case ELEMENT_KIND_FLOOR:
        case ELEMENT_KIND_EARTH_FLOOR:
            if (low < -GEOMETRY_EPSILON) {
                ShowEditingStop(EditingText("%s はその層に収まりきりません。", {name}), owner);
                return false;
            }
            if (high > GEOMETRY_EPSILON) {
                ShowEditingStop(EditingText("%s はその層に対して高さを持っています。", {name}),
                                owner);
                return false;
            }
            return true;
        case ELEMENT_KIND_SPACE:
            if (std::fabs(low) > GEOMETRY_EPSILON || std::fabs(high) > GEOMETRY_EPSILON) {
                ShowEditingStop(
                    EditingText("%sは、形状を示す多角形が層に対して高さを持っています。", {name}),
                    owner);
                return false;
            }
            return true;
        default:
            return true;
    }
}

bool CTamselCadDoc::CheckElementRelations(int level, std::size_t index, MessageBoxOwner owner,
                                          CRelationSweep* sweep) {
    CBuildingElementList& here = GetLevel(level)->m_elements;
    CBuildingElement& e = *here[index];
    auto check = [&](int otherLevel, std::size_t j) {
        if (e.CheckRelation(*GetLevel(otherLevel)->m_elements[j]) >= 0)
            return true;
        if (sweep != nullptr)
            sweep->StoppedAt({otherLevel, j});
        ShowEditingStop(e.m_strError, owner);
        return false;
    };
    if (sweep != nullptr) {
        for (const CRelationSweep::Member& partner : sweep->TurnPartners(level, index)) {
            if (!check(partner.level, partner.index))
                return false;
        }
        return true;
    }
    for (std::size_t j = index + 1; j < here.size(); ++j) {
        if (!check(level, j))
            return false;
    }
    if (CLevelCollection* above = GetLevel(level + 1)) {
        for (std::size_t j = 0; j < above->m_elements.size(); ++j) {
            if (!check(level + 1, j))
                return false;
        }
    }
    return true;
}

int CTamselCadDoc::CheckWallAgainstRoofs(int level, CBuildingElement* wall, MessageBoxOwner owner,
                                         CPassIndex* index) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr) {
        ReportError(__FILE__, __LINE__, "層%dは存在しません。", level);
        return 0;
    }
    if (wall == nullptr) {
        ReportError(__FILE__, __LINE__, "検査要素が不明です。");
        return 0;
    }
    C3DLine base;
    if (IsWithdrawn(*wall) || wall->m_nSplitState == ELEMENT_SPLIT_PARENT ||
        wall->GetBaseLine(base) != 1)
        return 1;
    C3DVector along = base.Direction();
    along.z = 0.0;
    if (!along.Normalize())
        return 1;
    // The first side lies to the left of the base line, as the relation check has it.
    const C3DVector left(-along.y * kSideOffset, along.x * kSideOffset, 0.0);
    const C3DLine side1 = Shifted(base, left);
    const C3DLine side2 = Shifted(base, -left);

    // The spaces the wall names, in list order. The check below leaves the wall's space IDs as
    // they were (a side is set to the space that matched it), so they can be looked up first.
    std::vector<std::size_t> named;
    if (index != nullptr) {
        for (std::int32_t id : {wall->m_nSpaceId1, wall->m_nSpaceId2}) {
            const std::vector<std::size_t>& found =
                index->WithKindAndId(level, ELEMENT_KIND_SPACE, id);
            named.insert(named.end(), found.begin(), found.end());
        }
        std::sort(named.begin(), named.end());
        named.erase(std::unique(named.begin(), named.end()), named.end());
    } else {
        for (std::size_t i = 0; i < lv->m_elements.size(); ++i)
            named.push_back(i);
    }
    for (std::size_t s : named) {
        CBuildingElement* space = lv->m_elements[s].get();
        if (space->m_nKind != ELEMENT_KIND_SPACE || IsWithdrawn(*space) || space->m_nId == 0 ||
            (space->m_nId != wall->m_nSpaceId1 && space->m_nId != wall->m_nSpaceId2))
            continue;
        const C3DPolygon& outline = space->m_polygon;
        const int relation = Along(outline, base);
        const bool onSide1 = Along(outline, side1) == C3DPolygon::lineInside;
        const bool onSide2 = Along(outline, side2) == C3DPolygon::lineInside;
        bool agrees;
        if (relation == C3DPolygon::lineInside) {
            // A wall standing inside the space has it on both sides.
            agrees = wall->m_nSpaceId1 == space->m_nId && wall->m_nSpaceId2 == space->m_nId;
        } else {
            agrees = relation == C3DPolygon::lineAlongBoundary && onSide1 != onSide2 &&
                     (wall->m_nSpaceId1 != space->m_nId || onSide1) &&
                     (wall->m_nSpaceId2 != space->m_nId || onSide2);
        }
        if (!agrees) {
            ShowEditingStop(EditingText(kAbnormal, {wall->Describe(), space->Describe()}), owner);
            return 0;
        }
        if (relation == C3DPolygon::lineAlongBoundary) {
            C3DVector away = onSide1 ? -left : left;
            if (onSide1)
                wall->m_nSpaceId1 = space->m_nId;
            else
                wall->m_nSpaceId2 = space->m_nId;
            if (space->IsIndoorSpace())
                wall->m_dFacingAngle = WrapAngle(away.Azimuth());
        }

        auto roofOver = [&](std::size_t r) -> CBuildingElement* {
            CBuildingElement* roof = lv->m_elements[r].get();
            return roof->m_nKind == ELEMENT_KIND_ROOF && !IsWithdrawn(*roof) &&
                           roof->m_nSpaceId2 == space->m_nId
                       ? roof
                       : nullptr;
        };
        std::vector<std::size_t> all;
        if (index == nullptr) {
            for (std::size_t r = 0; r < lv->m_elements.size(); ++r)
                all.push_back(r);
        }
        for (std::size_t r : index != nullptr ? index->RoofsOver(level, space->m_nId) : all) {
            CBuildingElement* roof = roofOver(r);
            if (roof == nullptr)
                continue;
            // A roof may meet the wall along its edge, cover it, or stay clear of it (a hip or
            // gable roof is several roofs over one space); it may not cross the wall's line.
            const int over = Along(roof->m_polygon, base);
            if ((over & C3DPolygon::lineInside) != 0 && (over & C3DPolygon::lineOutside) != 0) {
                ShowEditingStop(EditingText(kAbnormal, {roof->Describe(), wall->Describe()}),
                                owner);
                return 0;
            }
            if (roof->m_polygon.Pierces(wall->m_polygon)) {
                ShowEditingStop(
                    EditingText("%sは、%sと干渉します。", {roof->Describe(), wall->Describe()}),
                    owner);
                return 0;
            }
        }
    }
    return 1;
}

void CTamselCadDoc::CorrectByDependency(int level, CBuildingElement& e, CPassIndex* index) {
    if (IsWithdrawn(e) || e.m_nDependKind == 0)
        return;
    CBuildingElementList& elements = GetLevel(level)->m_elements;
    std::vector<std::size_t> all;
    if (index == nullptr) {
        for (std::size_t i = 0; i < elements.size(); ++i)
            all.push_back(i);
    }
    for (std::size_t i :
         index != nullptr ? index->WithKindAndId(level, e.m_nDependKind, e.m_nDependId) : all) {
        CBuildingElement* host = elements[i].get();
        if (IsWithdrawn(*host) || host->m_nKind != e.m_nDependKind || host->m_nId != e.m_nDependId)
            continue;
        host->m_dArea -= e.m_dArea;
        host->m_dProjectedArea -= e.m_dProjectedArea;
        e.m_dAzimuth = host->m_dAzimuth;
        e.m_dTilt = host->m_dTilt;
        e.m_dFacingAngle = host->m_dFacingAngle;
    }
}
