#include "ConsoleMessages.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Shows the text in a box of its own process, detached, so that the run neither waits for the
// user nor leaves a zombie behind.
void ShowBox(const std::string& text) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            ::execlp("xmessage", "xmessage", "-center", "-title", "formpilot", text.c_str(),
                     static_cast<char*>(nullptr));
        }
        ::_exit(0);
    }
    if (child > 0)
        ::waitpid(child, nullptr, 0);
}

}  // namespace

void CConsoleMessages::Show(MessageKind kind, const std::string& text) {
    std::fprintf(stderr, "formpilot: %s\n", text.c_str());
    std::fflush(stderr);
    if (m_bShowBoxes && kind != MessageKind::remark)
        ShowBox(text);
}
