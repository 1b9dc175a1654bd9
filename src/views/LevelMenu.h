// The view-selection menu: the section plan and, in a pop-up, the plan of each level.
#pragma once

#include "document/DocumentCommandIds.h"
#include "framework/Menu.h"
#include "views/LevelSource.h"

inline constexpr unsigned ID_VIEW_PLAN_FIRST = 24833;
// The plans of levels 0 ... 99 have commands; higher levels cannot be chosen from a menu.
inline constexpr int kMaxMenuLevels = 100;
inline constexpr unsigned ID_VIEW_PLAN_LAST = ID_VIEW_PLAN_FIRST + kMaxMenuLevels - 1;

// Empties `menu` and fills it: "断面計画(&S)" (24832), then the pop-up "平面計画(&P)" with one item
// "<name>(&<index>)" a level, the top level first, command 24833 + index. Without a source (no
// document) the pop-up stays empty. False when no menu is given.
bool BuildLevelMenu(const CLevelSource* source, CMenu* menu);
