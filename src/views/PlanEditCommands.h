// The plan view's edit commands on the level shown, without any toolkit: deleting the selected
// elements and guide lines, deleting everything on the level, the array copy of a guide line,
// the tool items' texts and the context menu. Questions go through the UI services, dialogs
// through the auxiliary editor.
#pragma once

#include <string>

#include "framework/Menu.h"

class CTamselCadDoc;
struct CArrayCopyParameters;

// After "選択されている要素を削除します。\nよろしいですか？": every selected element the document
// lets go, and every selected guide line. Whether anything was deleted.
bool DeleteSelected(CTamselCadDoc& project, int level);

// After "この層の要素を全て削除します。\nよろしいですか？": every element of the level through
// the document. Whether anything was deleted.
bool DeleteAllOnLevel(CTamselCadDoc& project, int level);

// Copies of the one selected guide line: copy k moved k times the spacing along the line's
// direction turned by the angle. A guide line of no length is refused with its message. The
// number of copies made.
int ArrayCopySelectedGuideLine(CTamselCadDoc& project, int level,
                               const CArrayCopyParameters& parameters);

// The text of tool item `toolId` on `level`: "<label>  [<count>]".
std::string ToolMenuText(const CTamselCadDoc& project, int level, unsigned toolId);

// The context menu of a right click: the selected element's (or guide line's) items, cancel,
// the three snap switches.
CMenu PlanContextMenu(const CTamselCadDoc& project, int level, bool guideLineTool,
                      bool elementItems);
