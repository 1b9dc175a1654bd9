#include "ConsoleMessages.h"

#include <cstdio>

#include "MessageWindow.h"
#include "support/ChildProcess.h"
#include "support/FileSystem.h"

namespace {

// Shows the text in a window of formpilot's own, in a process of its own, detached, so that the
// run neither waits for the user nor leaves a zombie behind. Without the window the text is
// still on standard error.
void ShowBox(MessageKind kind, const std::string& text) {
    std::string program;
    if (!ReadModulePath(program))
        return;
    std::string ignored;
    StartDetachedProcess(
        {program, kind == MessageKind::failure ? kShowFailureOption : kShowMessageOption, text},
        ignored);
}

}  // namespace

void CConsoleMessages::Show(MessageKind kind, const std::string& text) {
    std::fprintf(stderr, "formpilot: %s\n", text.c_str());
    std::fflush(stderr);
    if (m_bShowBoxes && kind != MessageKind::remark)
        ShowBox(kind, text);
}
