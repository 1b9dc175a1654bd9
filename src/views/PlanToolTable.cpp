/*
 * Keeps the plan view's drawing tools as one table, built on first use, and looks tools up in it
 * by command id. FindPlanTool walks the table in order and returns the address of the matching
 * entry; that address stays valid for the program's life because the table is a function-local
 * static that is never changed. PlanToolLabel builds menu names from the element kinds' names,
 * with fixed names for the tools whose label is not a single kind.
 */
#include "views/PlanToolTable.h"

#include "model/BuildingElement.h"
#include "views/CommandIds.h"

const std::vector<CPlanToolEntry>& PlanTools() {
    using F = PlanToolFamily;
    // Openings differ from one another only by dependKind. The floor tool is the only entry that
    // selects two kinds, floors and earth floors, and the guide line selects none.
    static const std::vector<CPlanToolEntry> tools = {
        {ID_TOOL_WALL, F::twoClick, ELEMENT_KIND_WALL, 0, {ELEMENT_KIND_WALL}},
        {ID_TOOL_FLOOR,
         F::polygon,
         ELEMENT_KIND_FLOOR,
         0,
         {ELEMENT_KIND_FLOOR, ELEMENT_KIND_EARTH_FLOOR}},
        {ID_TOOL_ROOF, F::polygon, ELEMENT_KIND_ROOF, 0, {ELEMENT_KIND_ROOF}},
        {ID_TOOL_DOOR_WALL, F::twoClick, ELEMENT_KIND_DOOR, ELEMENT_KIND_WALL, {ELEMENT_KIND_DOOR}},
        {ID_TOOL_DOOR_FLOOR,
         F::twoClick,
         ELEMENT_KIND_DOOR,
         ELEMENT_KIND_FLOOR,
         {ELEMENT_KIND_DOOR}},
        {ID_TOOL_DOOR_ROOF, F::twoClick, ELEMENT_KIND_DOOR, ELEMENT_KIND_ROOF, {ELEMENT_KIND_DOOR}},
        {ID_TOOL_WINDOW_WALL,
         F::twoClick,
         ELEMENT_KIND_WINDOW,
         ELEMENT_KIND_WALL,
         {ELEMENT_KIND_WINDOW}},
        {ID_TOOL_WINDOW_FLOOR,
         F::twoClick,
         ELEMENT_KIND_WINDOW,
         ELEMENT_KIND_FLOOR,
         {ELEMENT_KIND_WINDOW}},
        {ID_TOOL_WINDOW_ROOF,
         F::twoClick,
         ELEMENT_KIND_WINDOW,
         ELEMENT_KIND_ROOF,
         {ELEMENT_KIND_WINDOW}},
        {ID_TOOL_SPACE_RECT, F::spaceRectangle, ELEMENT_KIND_SPACE, 0, {ELEMENT_KIND_SPACE}},
        {ID_TOOL_SPACE_POLYGON, F::polygon, ELEMENT_KIND_SPACE, 0, {ELEMENT_KIND_SPACE}},
        {ID_TOOL_PARAPET, F::twoClick, ELEMENT_KIND_PARAPET, 0, {ELEMENT_KIND_PARAPET}},
        {ID_TOOL_EAVES, F::polygon, ELEMENT_KIND_EAVES, 0, {ELEMENT_KIND_EAVES}},
        {ID_TOOL_OTHER, F::polygon, ELEMENT_KIND_OTHER, 0, {ELEMENT_KIND_OTHER}},
        {ID_TOOL_GUIDE_LINE, F::guideLine, 0, 0, {}},
    };
    return tools;
}

const CPlanToolEntry* FindPlanTool(unsigned id) {
    for (const CPlanToolEntry& tool : PlanTools())
        if (tool.id == id)
            return &tool;
    return nullptr;
}

std::string PlanToolLabel(unsigned toolId) {
    const auto kind = [](std::int32_t k) { return std::string(CBuildingElement::KindName(k)); };
    switch (toolId) {
        // These four tools have labels that are not one kind's name: the floor tool joins two kind
        // names with 「・」, and the others have fixed texts.
        case ID_TOOL_FLOOR:
            return kind(ELEMENT_KIND_FLOOR) + "・" + kind(ELEMENT_KIND_EARTH_FLOOR);
        case ID_TOOL_SPACE_RECT:
            return "空間(矩形)";
        case ID_TOOL_SPACE_POLYGON:
            return "空間(多角形)";
        case ID_TOOL_GUIDE_LINE:
            return "補助線";
        default:
            break;
    }
    const CPlanToolEntry* spec = FindPlanTool(toolId);
    if (spec == nullptr)
        return {};
    // An opening's label is the host kind's name, then 付け, then 扉 for a door or 窓 for any other
    // kind with a host; for example, ID_TOOL_DOOR_ROOF gives the roof's name followed by 付け扉.
    if (spec->dependKind != 0)
        return kind(spec->dependKind) + "付け" + (spec->kind == ELEMENT_KIND_DOOR ? "扉" : "窓");
    return kind(spec->kind);
}
