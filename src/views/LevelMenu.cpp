#include "LevelMenu.h"

#include <algorithm>

int CountListedElements(const CLevelSource& source, int level) {
    int count = 0;
    source.VisitElementStates(level, [&count](int editState, int splitState) {
        if (editState != kEditStateWithdrawn && splitState != kSplitStateChild)
            ++count;
    });
    return count;
}

bool BuildLevelMenu(const CLevelSource* source, CMenu* menu) {
    if (menu == nullptr)
        return false;
    menu->RemoveAll();
    CMenu plans;
    // A level above 99 would take the command ids of other commands (24833 + 255 is the grid
    // properties command): such levels get no item.
    const int levels = source != nullptr ? std::min(source->GetLevelCount(), kMaxMenuLevels) : 0;
    for (int level = levels - 1; level >= 0; --level) {
        plans.AppendItem(ID_VIEW_PLAN_FIRST + static_cast<unsigned>(level),
                         source->GetLevelName(level) + "(&" + std::to_string(level) + ")");
    }
    menu->AppendItem(ID_VIEW_SECTION, "断面計画(&S)");
    menu->AppendPopup("平面計画(&P)", std::move(plans));
    return true;
}
