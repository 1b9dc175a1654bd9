#include "ConsoleMessages.h"

#include <cstdio>

#include "support/ChildProcess.h"

namespace {

// Shows the text in a box of its own process, detached, so that the run neither waits for the
// user nor leaves a zombie behind. Without the box the text is still on standard error.
void ShowBox(const std::string& text) {
    std::string ignored;
    StartDetachedProcess({"xmessage", "-center", "-title", "formpilot", text}, ignored);
}

}  // namespace

void CConsoleMessages::Show(MessageKind kind, const std::string& text) {
    std::fprintf(stderr, "formpilot: %s\n", text.c_str());
    std::fflush(stderr);
    if (m_bShowBoxes && kind != MessageKind::remark)
        ShowBox(text);
}
