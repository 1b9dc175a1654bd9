// The program's string table: texts by numeric id, such as the status-bar prompt of each command
// ("<prompt>\n<tool tip>") and the indicator texts of the status bar.
#pragma once

#include <string>

void SetStringResource(unsigned id, std::string text);
// The text of `id`, empty when there is none.
std::string LoadStringResource(unsigned id);
// The part of the text up to its first line break (a command's status-bar prompt).
std::string LoadPromptString(unsigned id);
