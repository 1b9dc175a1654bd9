#include "SampleHouse.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "document/TamselCadDoc.h"
#include "model/BuildingElement.h"
#include "model/HeatBridge.h"
#include "model/LevelCollection.h"
#include "model/ThermalTrans.h"

namespace {

struct CPlanPoint {
    double x;
    double y;
};

// Level numbers and heights.
constexpr int kUnderfloor = 0;
constexpr int kGroundFloor = 1;
constexpr int kUpperFloor = 2;
constexpr int kAttic = 3;
constexpr double kUnderfloorHeight = 0.5;
constexpr double kGroundFloorHeight = 2.9;
constexpr double kUpperFloorHeight = 2.7;
constexpr double kRidgeHeight = 2.25;  // 3 m from the eaves at 7.5 in 10
constexpr double kRidgeY = 3.0;

// Thermal specs of the sample workbook's lists, by part and number.
struct CSpecRef {
    std::int32_t part;
    std::int32_t number;
};
constexpr CSpecRef kExteriorWall{101, 1};
constexpr CSpecRef kEntranceFoundation{102, 2};
constexpr CSpecRef kFoundation{102, 1};
constexpr CSpecRef kGroundFloorSpec{201, 2};
constexpr CSpecRef kRoofSpec{202, 1};
constexpr CSpecRef kCeilingSpec{203, 2};
constexpr CSpecRef kFrontDoor{500, 3};
constexpr CSpecRef kLowEGainWindow{400, 6};   // resin frame, solar gain type
constexpr CSpecRef kLowEShadeWindow{400, 7};  // resin frame, shading type
constexpr CSpecRef kCompositeWindow{400, 4};
constexpr CSpecRef kRoofWindow{400, 10};

constexpr std::int32_t kStructureRc = 1;
constexpr std::int32_t kStructureS = 2;

// A horizontal outline at the level's base.
C3DPolygon Floor(std::initializer_list<CPlanPoint> points) {
    C3DPolygon outline;
    for (const CPlanPoint& p : points)
        outline.AddPoint(p.x, p.y, 0.0);
    return outline;
}

C3DPolygon Rect(double x1, double y1, double x2, double y2) {
    return Floor({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

// A wall standing on the base line a-b, `height` high.
C3DPolygon Wall(CPlanPoint a, CPlanPoint b, double height) {
    C3DPolygon outline;
    outline.AddPoint(a.x, a.y, 0.0);
    outline.AddPoint(b.x, b.y, 0.0);
    outline.AddPoint(b.x, b.y, height);
    outline.AddPoint(a.x, a.y, height);
    return outline;
}

// A gable-end triangle on the base line a-b whose top stands above `apex`.
C3DPolygon Gable(CPlanPoint a, CPlanPoint b, CPlanPoint apex, double height) {
    C3DPolygon outline;
    outline.AddPoint(a.x, a.y, 0.0);
    outline.AddPoint(b.x, b.y, 0.0);
    outline.AddPoint(apex.x, apex.y, height);
    return outline;
}

// An opening in the wall on the base line a-b: from `from` to `to` metres along the line, from
// sill `z1` to head `z2`. Its first edge runs along the sill, its second up the jamb.
C3DPolygon Opening(CPlanPoint a, CPlanPoint b, double from, double to, double z1, double z2) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double ux = (b.x - a.x) / length;
    const double uy = (b.y - a.y) / length;
    C3DPolygon outline;
    outline.AddPoint(a.x + ux * from, a.y + uy * from, z1);
    outline.AddPoint(a.x + ux * to, a.y + uy * to, z1);
    outline.AddPoint(a.x + ux * to, a.y + uy * to, z2);
    outline.AddPoint(a.x + ux * from, a.y + uy * from, z2);
    return outline;
}

// A roof plane from the eaves line a-b (at the level's base) up to the ridge.
C3DPolygon RoofPlane(CPlanPoint a, CPlanPoint b, double ridgeY) {
    C3DPolygon outline;
    outline.AddPoint(a.x, a.y, 0.0);
    outline.AddPoint(b.x, b.y, 0.0);
    outline.AddPoint(b.x, ridgeY, kRidgeHeight);
    outline.AddPoint(a.x, ridgeY, kRidgeHeight);
    return outline;
}

class CHouseDrawer {
public:
    CHouseDrawer(CTamselCadDoc& doc, std::string& error) : m_doc(doc), m_error(error) {}

    bool SetUpLevels() {
        struct CLevelPlan {
            const char* name;
            double height;
            std::int32_t floorArea;
        };
        static constexpr CLevelPlan kLevels[] = {{"床下", kUnderfloorHeight, 0},
                                                 {"1階", kGroundFloorHeight, 1},
                                                 {"2階", kUpperFloorHeight, 1},
                                                 {"小屋裏", kRidgeHeight, 0}};
        while (m_doc.GetLevelCount() < 4)
            m_doc.m_levels.push_back(std::make_unique<CLevelCollection>());
        if (m_doc.GetLevelCount() != 4)
            return Fail("the new project has more than four levels");
        for (int i = 0; i < 4; ++i) {
            CLevelCollection* level = m_doc.GetLevel(i);
            level->m_strName = kLevels[i].name;
            level->m_dHeight = kLevels[i].height;
            level->m_bFloorArea = kLevels[i].floorArea;
        }
        m_doc.RenumberLevels();
        return true;
    }

    bool Space(int level, const char* name, std::int32_t type, C3DPolygon outline) {
        auto space = New(ELEMENT_KIND_SPACE, type, std::move(outline));
        if (!space)
            return false;
        space->m_strName = name;
        return Place(level, std::move(space));
    }

    // Returns the new element's ID through `id` when asked.
    bool Element(int level, std::int32_t kind, std::int32_t type, C3DPolygon outline,
                 const CSpecRef* spec, std::int32_t* id = nullptr) {
        return Element(level, kind, type, std::move(outline), spec, id, nullptr);
    }

    // An element with the thermal bridges `bridges` sets on its bridge list (edges first).
    template <typename Bridges>
    bool Element(int level, std::int32_t kind, std::int32_t type, C3DPolygon outline,
                 const CSpecRef* spec, std::int32_t* id, Bridges bridges) {
        auto element = New(kind, type, std::move(outline));
        if (!element || (spec && !AssignSpec(*element, *spec)))
            return false;
        if constexpr (!std::is_same_v<Bridges, std::nullptr_t>) {
            element->ArrangeHeatBridges();
            if (!bridges(*element))
                return false;
        }
        if (id)
            *id = element->m_nId;
        return Place(level, std::move(element));
    }

    // A window or door on a host of kind `hostKind`; the document finds the host.
    bool Opening(int level, std::int32_t kind, std::int32_t hostKind, C3DPolygon outline,
                 const CSpecRef& spec, double canopyY1 = 0.0, double canopyZ = 0.0) {
        auto element = New(kind, 0, std::move(outline));
        if (!element || !AssignSpec(*element, spec))
            return false;
        element->m_nDependKind = hostKind;
        element->m_dCanopyY1 = canopyY1;
        element->m_dCanopyZ = canopyZ;
        return Place(level, std::move(element));
    }

    // Sets the bridge of edge `edge` (or of the bars) to a master of the workbook's list.
    bool Bridge(CBuildingElement& element, std::int32_t edge, std::int32_t structure,
                std::int32_t master, double lengthFactor, std::int32_t bars = 1) {
        if (m_doc.FindHeatBridgeMaster(structure, master) == nullptr)
            return Fail("the workbook has no thermal-bridge master " +
                        std::string(StructureName(structure)) + " " + std::to_string(master));
        CHeatBridge* bridge = nullptr;
        for (auto& entry : element.m_heatBridges)
            if (entry->m_nEdge == edge)
                bridge = entry.get();
        if (bridge == nullptr) {
            if (edge != CHeatBridge::kHorizontalBars && edge != CHeatBridge::kVerticalBars)
                return Fail("no bridge for edge " + std::to_string(edge));
            element.m_heatBridges.push_back(std::make_unique<CHeatBridge>());
            bridge = element.m_heatBridges.back().get();
            bridge->m_nEdge = edge;
        }
        bridge->m_nBars = bars;
        bridge->m_nStructure = structure;
        bridge->m_nMasterNo = master;
        bridge->m_dLengthFactor = lengthFactor;
        return true;
    }

    bool Fail(const std::string& reason) {
        m_error = reason;
        return false;
    }

private:
    std::unique_ptr<CBuildingElement> New(std::int32_t kind, std::int32_t type,
                                          C3DPolygon outline) {
        std::unique_ptr<CBuildingElement> element = m_doc.CreateElement(kind);
        if (!element) {
            Fail("no new element of kind " + std::to_string(kind));
            return nullptr;
        }
        element->m_nSubKind = type;
        element->m_polygon = std::move(outline);
        element->PlaceLabel();
        return element;
    }

    bool AssignSpec(CBuildingElement& element, const CSpecRef& spec) {
        for (const auto& entry : m_doc.m_thermalSpecs) {
            if (entry->m_nPart == spec.part && entry->m_nSpecNo == spec.number) {
                element.m_thermal.CopyFrom(*entry);
                element.m_bHasThermalSpec = 1;
                return true;
            }
        }
        return Fail("the workbook has no thermal spec " + std::to_string(spec.number) + " of " +
                    std::string(CThermalTrans::PartName(spec.part)));
    }

    // As a drawing tool does it: the document's placement check, then onto the level.
    bool Place(int level, std::unique_ptr<CBuildingElement> element) {
        if (m_doc.CheckNewElement(level, element.get(), MessageBoxOwner::none) != 1)
            return Fail(element->Describe() + " was refused" +
                        (element->m_strError.empty() ? std::string(" (see the message above)")
                                                     : ": " + element->m_strError));
        m_doc.GetLevel(level)->m_elements.push_back(std::move(element));
        m_doc.SetModifiedFlag(true);
        return true;
    }

    CTamselCadDoc& m_doc;
    std::string& m_error;
};

bool DrawUnderfloor(CHouseDrawer& d) {
    const int L = kUnderfloor;
    const double h = kUnderfloorHeight;
    return d.Space(L, "床下", SPACE_TYPE_UNDERFLOOR,
                   Floor({{2, 0}, {8, 0}, {8, 6}, {0, 6}, {0, 2}, {2, 2}})) &&
           d.Space(L, "玄関", SPACE_TYPE_NON_LIVING, Rect(0, 0, 2, 2)) &&
           d.Element(L, ELEMENT_KIND_EARTH_FLOOR, FLOOR_TYPE_EARTH, Rect(0, 0, 2, 2), nullptr) &&
           // The insulated foundations round the entrance: two to the outside, two to the
           // underfloor space.
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_FOUNDATION, Wall({0, 0}, {2, 0}, h),
                     &kEntranceFoundation) &&
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_FOUNDATION, Wall({0, 2}, {0, 0}, h),
                     &kEntranceFoundation) &&
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_FOUNDATION, Wall({2, 0}, {2, 2}, h),
                     &kEntranceFoundation) &&
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_FOUNDATION, Wall({2, 2}, {0, 2}, h),
                     &kEntranceFoundation) &&
           // The perimeter of the underfloor space, which lies outside the envelope.
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_FOUNDATION, Wall({2, 0}, {8, 0}, h),
                     &kFoundation) &&
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_FOUNDATION, Wall({8, 0}, {8, 6}, h),
                     &kFoundation) &&
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_FOUNDATION, Wall({8, 6}, {0, 6}, h),
                     &kFoundation) &&
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_FOUNDATION, Wall({0, 6}, {0, 2}, h),
                     &kFoundation);
}

bool DrawGroundFloor(CHouseDrawer& d) {
    const int L = kGroundFloor;
    const double h = kGroundFloorHeight;
    auto wall = [&](CPlanPoint a, CPlanPoint b, const CSpecRef* spec) {
        return d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Wall(a, b, h), spec);
    };
    return d.Space(L, "ホール", SPACE_TYPE_NON_LIVING, Rect(0, 0, 3, 3)) &&
           d.Space(L, "和室", SPACE_TYPE_OTHER_ROOM, Rect(0, 3, 3, 6)) &&
           d.Space(L, "LDK", SPACE_TYPE_MAIN_ROOM, Rect(3, 0, 8, 6)) &&
           wall({0, 0}, {3, 0}, &kExteriorWall) &&
           // The living room's south wall carries a bridge along its foot (the floor junction).
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Wall({3, 0}, {8, 0}, h), &kExteriorWall,
                     nullptr,
                     [&](CBuildingElement& e) { return d.Bridge(e, 0, kStructureRc, 2, 1.0); }) &&
           // The east wall: two vertical furring bars.
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Wall({8, 0}, {8, 6}, h), &kExteriorWall,
                     nullptr,
                     [&](CBuildingElement& e) {
                         return d.Bridge(e, CHeatBridge::kVerticalBars, kStructureS, 2, 1.0, 2);
                     }) &&
           wall({8, 6}, {3, 6}, &kExteriorWall) && wall({3, 6}, {0, 6}, &kExteriorWall) &&
           wall({0, 6}, {0, 3}, &kExteriorWall) && wall({0, 3}, {0, 0}, &kExteriorWall) &&
           // Partitions between rooms.
           wall({3, 0}, {3, 3}, nullptr) && wall({3, 3}, {3, 6}, nullptr) &&
           wall({0, 3}, {3, 3}, nullptr) &&
           // Floors over the underfloor space; the hall has none over the entrance.
           d.Element(L, ELEMENT_KIND_FLOOR, FLOOR_TYPE_FLOOR,
                     Floor({{2, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 2}, {2, 2}}), &kGroundFloorSpec) &&
           d.Element(L, ELEMENT_KIND_FLOOR, FLOOR_TYPE_FLOOR, Rect(0, 3, 3, 6),
                     &kGroundFloorSpec) &&
           // The living room's floor: a bridge along its south edge, counted at half length.
           d.Element(L, ELEMENT_KIND_FLOOR, FLOOR_TYPE_FLOOR, Rect(3, 0, 8, 6), &kGroundFloorSpec,
                     nullptr,
                     [&](CBuildingElement& e) { return d.Bridge(e, 0, kStructureRc, 1, 0.5); }) &&
           // Sliding window to the south with an attached canopy, windows east and west.
           d.Opening(L, ELEMENT_KIND_WINDOW, ELEMENT_KIND_WALL,
                     Opening({3, 0}, {8, 0}, 1.0, 3.0, 0.1, 2.1), kLowEGainWindow, 0.9, 0.3) &&
           d.Opening(L, ELEMENT_KIND_WINDOW, ELEMENT_KIND_WALL,
                     Opening({8, 0}, {8, 6}, 2.0, 3.6, 0.9, 2.0), kLowEGainWindow) &&
           d.Opening(L, ELEMENT_KIND_WINDOW, ELEMENT_KIND_WALL,
                     Opening({0, 6}, {0, 3}, 0.4, 2.0, 0.9, 2.0), kCompositeWindow) &&
           // The front door in the hall's south wall.
           d.Opening(L, ELEMENT_KIND_DOOR, ELEMENT_KIND_WALL,
                     Opening({0, 0}, {3, 0}, 0.5, 1.5, 0.0, 2.0), kFrontDoor);
}

bool DrawUpperFloor(CHouseDrawer& d) {
    const int L = kUpperFloor;
    const double h = kUpperFloorHeight;
    auto wall = [&](CPlanPoint a, CPlanPoint b, const CSpecRef* spec) {
        return d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Wall(a, b, h), spec);
    };
    auto floor = [&](C3DPolygon outline) {
        return d.Element(L, ELEMENT_KIND_FLOOR, FLOOR_TYPE_FLOOR, std::move(outline), nullptr);
    };
    return d.Space(L, "ホール", SPACE_TYPE_NON_LIVING, Rect(0, 0, 3, 3)) &&
           d.Space(L, "洋室3", SPACE_TYPE_OTHER_ROOM, Rect(0, 3, 3, 6)) &&
           d.Space(L, "洋室1", SPACE_TYPE_OTHER_ROOM, Rect(3, 0, 8, 3)) &&
           d.Space(L, "洋室2", SPACE_TYPE_OTHER_ROOM, Rect(3, 3, 8, 6)) &&
           wall({0, 0}, {3, 0}, &kExteriorWall) &&
           // The south bedroom's wall: a bridge along its foot.
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Wall({3, 0}, {8, 0}, h), &kExteriorWall,
                     nullptr,
                     [&](CBuildingElement& e) { return d.Bridge(e, 0, kStructureRc, 2, 1.0); }) &&
           wall({8, 0}, {8, 3}, &kExteriorWall) && wall({8, 3}, {8, 6}, &kExteriorWall) &&
           wall({8, 6}, {3, 6}, &kExteriorWall) && wall({3, 6}, {0, 6}, &kExteriorWall) &&
           wall({0, 6}, {0, 3}, &kExteriorWall) && wall({0, 3}, {0, 0}, &kExteriorWall) &&
           wall({3, 0}, {3, 3}, nullptr) && wall({3, 3}, {3, 6}, nullptr) &&
           wall({0, 3}, {3, 3}, nullptr) && wall({3, 3}, {8, 3}, nullptr) &&
           // Floors between the storeys, one per room above and below.
           floor(Rect(0, 0, 3, 3)) && floor(Rect(0, 3, 3, 6)) && floor(Rect(3, 0, 8, 3)) &&
           floor(Rect(3, 3, 8, 6)) &&
           d.Opening(L, ELEMENT_KIND_WINDOW, ELEMENT_KIND_WALL,
                     Opening({3, 0}, {8, 0}, 1.5, 3.5, 0.9, 2.0), kLowEShadeWindow) &&
           d.Opening(L, ELEMENT_KIND_WINDOW, ELEMENT_KIND_WALL,
                     Opening({3, 6}, {0, 6}, 0.8, 2.0, 1.0, 2.0), kCompositeWindow);
}

bool DrawAttic(CHouseDrawer& d) {
    const int L = kAttic;
    const double h = kRidgeHeight;
    auto ceiling = [&](C3DPolygon outline) {
        return d.Element(L, ELEMENT_KIND_FLOOR, FLOOR_TYPE_CEILING, std::move(outline),
                         &kCeilingSpec);
    };
    auto roof = [&](C3DPolygon outline) {
        return d.Element(L, ELEMENT_KIND_ROOF, 0, std::move(outline), &kRoofSpec);
    };
    return d.Space(L, "小屋裏", SPACE_TYPE_ATTIC,
                   Floor({{3, 0}, {8, 0}, {8, 6}, {0, 6}, {0, 3}, {3, 3}})) &&
           d.Space(L, "ホール上部", SPACE_TYPE_NON_LIVING, Rect(0, 0, 3, 3)) &&
           // The vaulted hall: its gable end and the two walls to the attic.
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Gable({0, 3}, {0, 0}, {0, 3}, h),
                     &kExteriorWall) &&
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Gable({3, 0}, {3, 3}, {3, 3}, h),
                     &kExteriorWall) &&
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Wall({3, 3}, {0, 3}, h),
                     &kExteriorWall) &&
           // The attic's gable ends.
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Gable({0, 6}, {0, 3}, {0, 3}, h),
                     nullptr) &&
           d.Element(L, ELEMENT_KIND_WALL, WALL_TYPE_WALL, Gable({8, 0}, {8, 6}, {8, kRidgeY}, h),
                     nullptr) &&
           ceiling(Rect(0, 3, 3, 6)) && ceiling(Rect(3, 0, 8, 3)) && ceiling(Rect(3, 3, 8, 6)) &&
           // The roof in three parts, one over the hall and two over the attic.
           roof(RoofPlane({0, 0}, {3, 0}, kRidgeY)) && roof(RoofPlane({3, 0}, {8, 0}, kRidgeY)) &&
           roof(RoofPlane({8, 6}, {0, 6}, kRidgeY)) &&
           // The roof window over the hall: 0.8 m of run on the slope is 1.0 m of rafter.
           d.Opening(L, ELEMENT_KIND_WINDOW, ELEMENT_KIND_ROOF, Rect(1.0, 1.0, 2.0, 1.8),
                     kRoofWindow);
}

}  // namespace

bool DrawSampleHouse(CTamselCadDoc& doc, std::string& error) {
    CHouseDrawer drawer(doc, error);
    return drawer.SetUpLevels() && DrawUnderfloor(drawer) && DrawGroundFloor(drawer) &&
           DrawUpperFloor(drawer) && DrawAttic(drawer);
}
