#include <cstdio>
#include <string>
#include <vector>

#include "app/BatchCommands.h"
#include "app/CommandLine.h"
#include "app/DesktopApp.h"
#include "app/TamselCadApp.h"
#include "app/Version.h"

int main(int argc, char** argv) {
    // Built before anything else, as the Windows program built its application object during
    // static initialisation: settings paths, log banner, single-instance mutex.
    CTamselCadApp app;

    std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string programName = argc > 0 ? argv[0] : kProductName;
    CommandLine commandLine = CommandLine::Parse(arguments);
    switch (commandLine.action) {
        case CommandLine::Action::version:
            std::printf("%s %s\n", kProductName, kProductVersion);
            return 0;
        case CommandLine::Action::help:
            std::fputs(UsageText(programName).c_str(), stdout);
            return 0;
        case CommandLine::Action::invalid:
            std::fprintf(stderr, "%s: %s\n", programName.c_str(), commandLine.error.c_str());
            std::fputs(UsageText(programName).c_str(), stderr);
            return 2;
        case CommandLine::Action::openDesktop:
            break;
        default: {
            // Relative paths are the user's, from where the program was started.
            CommandLine batch = commandLine;
            const std::string start = app.GetStartDirectory();
            batch.projectPath = CommandLine::PathFrom(batch.projectPath, start);
            batch.outputPath = CommandLine::PathFrom(batch.outputPath, start);
            batch.workbookPath = CommandLine::PathFrom(batch.workbookPath, start);
            return RunBatchCommand(batch, stdout, stderr);
        }
    }
    // Only the desktop program needs a display; everything above runs without one.
    return RunDesktop(app, commandLine, argc, argv);
}
