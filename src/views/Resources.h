// The program's menus, accelerator table and string table.
#pragma once

#include <vector>

#include "framework/FrameWnd.h"
#include "framework/Menu.h"

// Menu 128 (the frame's own), 130 (section view) or 131 (plan view); an empty menu for any
// other id.
CMenu LoadMenuResource(unsigned id);

// The accelerator table 128.
std::vector<CAccelerator> LoadAcceleratorTable();

// Puts the program's strings (the template string, the idle prompt, the indicator texts and the
// command prompts) into the string table; doing it again changes nothing.
void RegisterStringResources();
