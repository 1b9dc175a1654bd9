// The drawing tools of the plan view as data: for each tool command, how its shape is entered,
// which element it builds (kind and host kind) and which kinds its right click selects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class PlanToolFamily {
    twoClick,        // walls, parapets, doors and windows: start and end
    polygon,         // floors, roofs, eaves, other elements, polygonal spaces
    spaceRectangle,  // a space from two opposite corners
    guideLine,       // a guide line of the level, not an element
};

struct CPlanToolEntry {
    unsigned id = 0;
    PlanToolFamily family = PlanToolFamily::twoClick;
    std::int32_t kind = 0;        // the element built; 0 for the guide line
    std::int32_t dependKind = 0;  // doors and windows: the host's kind
    // What a right click selects: these kinds (with `dependKind` for openings).
    std::vector<std::int32_t> selectableKinds;
};

// The tool of command `id`; null for the neutral tool and any other id.
const CPlanToolEntry* FindPlanTool(unsigned id);
// Every tool, in command order.
const std::vector<CPlanToolEntry>& PlanTools();
// The tool's name as its menu item shows it: "壁・基礎", "床・天井・土間", "壁・基礎付け窓".
std::string PlanToolLabel(unsigned id);
