// A building of a given number of elements over 10 levels for the benchmarks: on every level a
// row of rooms, each a space with its floor, its south and north walls and the wall to its west;
// one wall closes the row to the east. Five elements a room; every level alike.
#pragma once

#include <initializer_list>
#include <memory>

#include "document/TamselCadDoc.h"

namespace generated_building {

constexpr int kLevels = 10;
constexpr double kRoomWidth = 4.0;
constexpr double kRoomDepth = 3.0;
constexpr double kLevelHeight = 2.5;

inline void Add(CLevelCollection& level, std::int32_t kind, std::int32_t& id,
                std::initializer_list<C3DPoint> outline) {
    auto e = std::make_unique<CBuildingElement>();
    e->InitKind(kind);
    e->m_nId = id++;
    e->m_nLevel = level.m_nNumber;
    for (const C3DPoint& p : outline)
        e->m_polygon.AddPoint(p);
    e->Validate();
    level.m_elements.push_back(std::move(e));
}

inline void Wall(CLevelCollection& level, std::int32_t& id, double x0, double y0, double x1,
                 double y1) {
    Add(level, ELEMENT_KIND_WALL, id,
        {C3DPoint(x0, y0, 0), C3DPoint(x1, y1, 0), C3DPoint(x1, y1, kLevelHeight),
         C3DPoint(x0, y0, kLevelHeight)});
}

}  // namespace generated_building

// The building in a new document.
inline std::unique_ptr<CTamselCadDoc> GeneratedBuilding(int elements) {
    using namespace generated_building;
    auto doc = std::make_unique<CTamselCadDoc>();
    const int rooms = elements / kLevels / 5;
    // IDs are unique within a kind over all levels.
    std::int32_t spaceId = 1, floorId = 1, wallId = 1;
    for (int l = 0; l < kLevels; ++l) {
        auto level = std::make_unique<CLevelCollection>();
        level->m_nNumber = l;
        level->m_dHeight = kLevelHeight;
        for (int r = 0; r < rooms; ++r) {
            const double x0 = r * kRoomWidth, x1 = x0 + kRoomWidth;
            auto rect = [&](std::int32_t kind, std::int32_t& id) {
                Add(*level, kind, id,
                    {C3DPoint(x0, 0, 0), C3DPoint(x1, 0, 0), C3DPoint(x1, kRoomDepth, 0),
                     C3DPoint(x0, kRoomDepth, 0)});
            };
            rect(ELEMENT_KIND_SPACE, spaceId);
            rect(ELEMENT_KIND_FLOOR, floorId);
            Wall(*level, wallId, x0, 0, x1, 0);
            Wall(*level, wallId, x1, kRoomDepth, x0, kRoomDepth);
            Wall(*level, wallId, x0, kRoomDepth, x0, 0);
        }
        Wall(*level, wallId, rooms * kRoomWidth, 0, rooms * kRoomWidth, kRoomDepth);
        doc->m_levels.push_back(std::move(level));
    }
    return doc;
}

inline int ElementCount(const CTamselCadDoc& doc) {
    int count = 0;
    for (int l = 0; l < doc.GetLevelCount(); ++l)
        count += static_cast<int>(doc.GetLevel(l)->m_elements.size());
    return count;
}
