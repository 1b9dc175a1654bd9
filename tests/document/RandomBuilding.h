// Buildings drawn at random for the comparisons of the pass's plan index with every pair: rooms
// on a grid over three levels, touching or a metre apart, each with some of its space, floor,
// walls, window and roof; elements withdrawn here and there (the last of a level among them),
// windows that name another kind of host (a warning), and now and then a floor across two rooms
// or two elements with one ID (a stop). The order of each level's list is shuffled, so that an
// element's last pair is of any kind.
#pragma once

#include <algorithm>
#include <random>

#include "document/EditingTestSupport.h"

inline void AddRandomBuilding(CTamselCadDoc& doc, unsigned seed, bool withStops = true) {
    std::mt19937 random(seed);
    auto chance = [&random](double p) {
        return std::uniform_real_distribution<double>()(random) < p;
    };
    constexpr int kLevels = 3;
    for (int l = 0; l < kLevels; ++l)
        AddLevel(doc, 2.5);
    // One layout of rooms for the building, so that the floors above fit the rooms below.
    const double gap = chance(0.5) ? 0.0 : 1.0;
    for (int l = 0; l < kLevels; ++l) {
        const int columns = 2 + static_cast<int>(random() % 4);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < 2; ++r) {
                if (!chance(0.8))
                    continue;
                const double x0 = c * (4.0 + gap), y0 = r * (3.0 + gap);
                const double x1 = x0 + 4.0, y1 = y0 + 3.0;
                if (chance(0.85)) {
                    const std::int32_t types[] = {SPACE_TYPE_INDOOR, SPACE_TYPE_MAIN_ROOM,
                                                  SPACE_TYPE_ATTIC, SPACE_TYPE_UNDERFLOOR};
                    AddSpace(doc, l, x0, y0, x1, y1, types[random() % 4]);
                }
                if (chance(0.7)) {
                    AddFloor(doc, l,
                             l == 0 && chance(0.3) ? ELEMENT_KIND_EARTH_FLOOR : ELEMENT_KIND_FLOOR,
                             x0, y0, x1, y1);
                }
                CBuildingElement* south = nullptr;
                if (chance(0.7)) {
                    south = &AddWall(doc, l, x0, y0, x1, y0,
                                     chance(0.3) ? ELEMENT_EDIT_ESTABLISHED : ELEMENT_EDIT_NEW);
                }
                if (chance(0.6))
                    AddWall(doc, l, x0, y1, x0, y0);
                if (south != nullptr && chance(0.3)) {
                    auto window = NewWallWindow(doc, x0 + 1.0, y0, x0 + 2.0, y0, 0.9, 2.0);
                    window->m_nDependKind = chance(0.3) ? ELEMENT_KIND_FLOOR : ELEMENT_KIND_WALL;
                    window->m_nDependId = south->m_nId;
                    Place(doc, l, std::move(window));
                }
                if (l == kLevels - 1 && chance(0.3)) {
                    AddRoof(doc, l, {{x0, y0, 2.0}, {x1, y0, 2.0}, {x1, y1, 2.4}, {x0, y1, 2.4}});
                }
            }
        }
        if (withStops && chance(0.08))
            AddFloor(doc, l, ELEMENT_KIND_FLOOR, 1.0, 1.0, 7.0, 2.0);  // across two rooms
    }
    std::vector<CBuildingElement*> all;
    for (auto& level : doc.m_levels) {
        std::shuffle(level->m_elements.begin(), level->m_elements.end(), random);
        for (auto& e : level->m_elements) {
            if (chance(0.08))
                e->m_nEditState = ELEMENT_EDIT_WITHDRAWN;
            all.push_back(e.get());
        }
        if (!level->m_elements.empty() && chance(0.3))
            level->m_elements.back()->m_nEditState = ELEMENT_EDIT_WITHDRAWN;
    }
    if (withStops && all.size() > 1 && chance(0.1)) {
        // Two of a kind with one ID.
        CBuildingElement& a = *all[random() % all.size()];
        for (CBuildingElement* b : all) {
            if (b != &a && b->m_nKind == a.m_nKind && std::abs(b->m_nLevel - a.m_nLevel) <= 1) {
                b->m_nId = a.m_nId;
                break;
            }
        }
    }
}
