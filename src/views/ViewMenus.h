// What the plan and section views share about their menus and their drawing's background.
#pragma once

#include "framework/Menu.h"
#include "views/LevelSource.h"

class CView;

// The level source of the view's document, or null.
const CLevelSource* LevelSourceOf(const CView& view);

// When `view` is its frame's active view: rebuilds the level pop-up (the second top-level item)
// of `menu` from the document's levels, puts `menu` on the frame and redraws the menu bar.
// False when the view is not the active one.
bool RefreshViewMenus(CView& view, CMenu& menu);
