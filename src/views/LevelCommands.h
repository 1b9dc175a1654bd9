// What the section view and its palette do to the levels of a project: add one on top, insert
// one below the selected level, delete the selected level, change its properties. Each asks
// first, with a warning, when the project already holds building elements (a level change moves
// everything above it); add and insert open the level dialog on the new level.
//
// Toolkit-free: questions go through the UI services, the level dialog through the auxiliary
// editor. After a change the levels are renumbered and the document is marked modified; the
// caller redraws.
#pragma once

#include "views/CommandIds.h"

class CTamselCadDoc;

// The height a new level starts with in the level dialog, metres.
inline constexpr double kNewLevelHeight = 2.0;

// The selected (marked) level, or -1.
int SelectedLevel(const CTamselCadDoc& document);
// Marks `level` alone (none for -1 or a level that does not exist).
void SelectLevel(CTamselCadDoc& document, int level);

// The question before command `id` when the project holds elements; true when there are none
// or the user answered yes.
bool ConfirmLevelChange(CTamselCadDoc& document, unsigned id);

// Runs a level command; true when the levels changed. Delete, insert and properties do nothing
// without a selected level; an unknown id does nothing.
bool RunLevelCommand(CTamselCadDoc& document, unsigned id);

// Applies a height and floor-area flag to the selected level (the section palette's update),
// after the properties question; true when it changed.
bool ApplyLevelValues(CTamselCadDoc& document, double height, int floorArea);
