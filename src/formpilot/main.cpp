/*
 * Runs formpilot in one of two roles. Given a show option and one text, it only shows the message
 * window. Otherwise it parses the command line, builds the job from its items, prepares the result
 * location, and loads the settings file beside the executable, which command-line options then
 * override. It hands the job, the browser settings and the messages to CFormPilot, whose Run
 * result becomes the exit code.
 */
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ConsoleMessages.h"
#include "FormPilot.h"
#include "FormpilotCommandLine.h"
#include "FormpilotSettings.h"
#include "Interruption.h"
#include "MessageWindow.h"
#include "RunFailure.h"
#include "WebDriverPage.h"

namespace {

constexpr std::size_t kRequiredItems = 3;

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code code;
    // /proc/self/exe names the running binary; argv[0] made absolute against the current directory
    // is only the fallback.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", code);
    if (code)
        path = std::filesystem::absolute(argv0, code);
    return path;
}

bool DisplayPresent() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

}  // namespace

int main(int argc, char** argv) {
    // The message window a run starts to show what it has to say (see ConsoleMessages.cpp).
    if (argc == 3 && (std::strcmp(argv[1], kShowMessageOption) == 0 ||
                      std::strcmp(argv[1], kShowFailureOption) == 0)) {
        // Only the program name is counted, so the option and the text are not passed on as
        // arguments.
        int qtArgc = 1;
        return ShowMessageWindow(qtArgc, argv, argv[2],
                                 std::strcmp(argv[1], kShowFailureOption) == 0);
    }
    InstallInterruptionHandlers();
    const std::string programName = argc > 0 ? argv[0] : "formpilot";
    const FormpilotCommandLine line =
        FormpilotCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
        std::fputs(FormpilotUsage(programName).c_str(), stdout);
        return 0;
    }
    CConsoleMessages messages(DisplayPresent());
    // Usage errors go to stderr rather than the message window and exit with kExitUsage.
    if (!line.error.empty() || line.items.size() < kRequiredItems) {
        std::fprintf(stderr, "formpilot: %s\n",
                     line.error.empty() ? "the working directory, the instruction file and the "
                                          "result file are needed"
                                        : line.error.c_str());
        std::fputs(FormpilotUsage(programName).c_str(), stderr);
        return kExitUsage;
    }

    const std::filesystem::path executable = ExecutablePath(programName.c_str());
    FormpilotJob job = JobFromItems(line.items, executable.parent_path().string());
    std::string error;
    // This failure exits with kExitFailure, before any settings are read.
    if (!PrepareResultLocation(job, error)) {
        messages.Show(MessageKind::failure, error);
        return kExitFailure;
    }

    FormpilotSettings settings;
    const std::filesystem::path iniPath =
        executable.parent_path() / (executable.stem().string() + ".ini");
    if (!LoadFormpilotSettings(iniPath.string(), settings, error)) {
        messages.Show(MessageKind::failure, error);
        return kExitUsage;
    }
    // Applied after the file, so command-line options win.
    line.ApplyTo(settings);

    job.serviceRoot = settings.serviceRoot;
    job.waitLimit = std::chrono::seconds(settings.waitSeconds);
    // The run deadline counts from here, after the settings are loaded.
    job.runDeadline = CDeadline::After(std::chrono::seconds(settings.runSeconds));

    BrowserSettings browser;
    browser.chromiumPath = settings.chromiumPath;
    browser.chromedriverPath = settings.chromedriverPath;
    // Without a display the browser runs headless whatever the settings say.
    browser.headless = settings.headless || !DisplayPresent();
    browser.mayStayOpen = !job.closeAtEnd;
    browser.runDeadline = job.runDeadline;
    browser.waitLimit = job.waitLimit;

    CFormPilot pilot(
        job, [&browser] { return CWebDriverPage::Start(browser); }, messages);
    return pilot.Run();
}
