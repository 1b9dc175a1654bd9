// The air volume of a space: its outline times the level's height, less what the floors and
// roofs of its level take from it, plus what the floors of the level above leave it.
#include <cstdio>
#include <string>
#include <vector>

#include "document/EditingSupport.h"
#include "document/TamselCadDoc.h"
#include "framework/Report.h"
#include "geometry/GeometryTolerance.h"

namespace {

bool IsFloorLike(std::int32_t kind) {
    return kind == ELEMENT_KIND_FLOOR || kind == ELEMENT_KIND_EARTH_FLOOR;
}

// Takes part in the volume: not withdrawn, and not a split parent, whose pieces stand for it.
bool Counts(const CBuildingElement& e) {
    return !IsWithdrawn(e) && e.m_nSplitState != ELEMENT_SPLIT_PARENT;
}

std::string VolumeName(const CBuildingElement& e) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(ID=%d, LEVEL=%d)", e.m_nId, e.m_nLevel);
    return std::string(e.GetKindName()) + buffer;
}

// The space's outline laid onto the element's plane, straight above or below.
bool OutlineOnPlane(const C3DPolygon& outline, const C3DPolygon& onto, C3DPolygon& out) {
    C3DPlane plane;
    if (!onto.GetPlane(&plane))
        return false;
    out = outline;
    for (int i = 0; i < out.GetCount(); ++i) {
        C3DPoint* p = out.GetPoint(i);
        C3DLine vertical(C3DPoint(p->x, p->y, -1e6), C3DPoint(p->x, p->y, 1e6));
        C3DPoint at;
        if (plane.IntersectLine(vertical, &at) != 1)
            return false;
        p->SetCoordinates(at.x, at.y, at.z);
    }
    return true;
}

// The parts of the element that lie over the space, in the element's plane.
bool PartsOverSpace(const CBuildingElement& e, const CBuildingElement& space,
                    C3DPolygonList& parts) {
    parts.clear();
    if (space.m_polygon.ContainsPolygon2D(e.m_polygon)) {
        parts.push_back(std::make_unique<C3DPolygon>(e.m_polygon));
        return true;
    }
    if (e.m_polygon.ContainsPolygon2D(space.m_polygon)) {
        auto part = std::make_unique<C3DPolygon>();
        if (!OutlineOnPlane(space.m_polygon, e.m_polygon, *part))
            return false;
        parts.push_back(std::move(part));
        return true;
    }
    C3DPolygonList pieces;
    if (!e.m_polygon.SplitByPolygon(space.m_polygon, &pieces))
        return false;
    for (auto& piece : pieces) {
        if (space.m_polygon.ContainsPolygon2D(*piece))
            parts.push_back(std::move(piece));
    }
    return true;
}

enum class VolumeVerdict { ok, noCentroid, unusable };

// Sum over the parts of the element above the space of area × height of the part's centroid.
VolumeVerdict AreaTimesHeight(const CBuildingElement& e, const CBuildingElement& space,
                              double baseHeight, double& out) {
    out = 0.0;
    C3DPolygonList parts;
    if (!PartsOverSpace(e, space, parts))
        return VolumeVerdict::unusable;
    for (const auto& part : parts) {
        C3DPoint centroid;
        if (!part->Centroid(&centroid, nullptr))
            return VolumeVerdict::noCentroid;
        out += part->Area2D() * (centroid.z - baseHeight);
    }
    return VolumeVerdict::ok;
}

}  // namespace

int CTamselCadDoc::ComputeAirVolume(int level, CBuildingElement* space, MessageBoxOwner owner,
                                    CPassIndex* index) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr) {
        ReportError(__FILE__, __LINE__, "層%dは存在しません。", level);
        return 0;
    }
    if (space == nullptr) {
        ReportError(__FILE__, __LINE__, "検査要素が不明です。");
        return 0;
    }
    if (IsWithdrawn(*space))
        return 1;
    const double height = lv->m_dHeight;
    double volume = space->m_polygon.Area2D() * height;

    // Adds sign × (area × height) of the element over the space; false after a message.
    auto account = [&](const CBuildingElement& e, double baseHeight, double sign) {
        if (!e.m_polygon.OverlapsPolygon2D(space->m_polygon) &&
            !space->m_polygon.OverlapsPolygon2D(e.m_polygon))
            return true;
        double amount = 0.0;
        switch (AreaTimesHeight(e, *space, baseHeight, amount)) {
            case VolumeVerdict::ok:
                volume += sign * amount;
                return true;
            case VolumeVerdict::noCentroid:
                ShowEditingStop(EditingText("%sの３次元重心を算出できません。", {VolumeName(e)}),
                                owner);
                return false;
            case VolumeVerdict::unusable:
                ShowEditingStop(EditingText("%sは、%sに収まりきりません。",
                                            {VolumeName(*space), VolumeName(e)}),
                                owner);
                return false;
        }
        return false;
    };

    // The elements of a level that may share area with the space, in list order: those whose
    // plan extents lie near the space's (the others add nothing), or all of them.
    auto candidates = [&](int l) {
        std::vector<std::size_t> found;
        if (index != nullptr)
            return index->Near(l, ElementPlanBox(*space));
        for (std::size_t i = 0; i < GetLevel(l)->m_elements.size(); ++i)
            found.push_back(i);
        return found;
    };
    for (std::size_t i : candidates(level)) {
        CBuildingElement* e = lv->m_elements[i].get();
        if (e == space || !Counts(*e))
            continue;
        if (e->m_nKind == ELEMENT_KIND_ROOF) {
            // The roof takes the part of the space above it, (height − z) × area.
            if (!account(*e, height, 1.0))
                return 0;
        } else if (IsFloorLike(e->m_nKind)) {
            if (!account(*e, 0.0, -1.0))
                return 0;
        }
    }
    if (CLevelCollection* next = GetLevel(level + 1)) {
        for (std::size_t i : candidates(level + 1)) {
            CBuildingElement* e = next->m_elements[i].get();
            if (Counts(*e) && IsFloorLike(e->m_nKind) && !account(*e, 0.0, 1.0))
                return 0;
        }
    }
    space->m_dVolume = volume;
    return 1;
}
