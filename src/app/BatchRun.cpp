/*
 * Dispatches a parsed command line to the batch command named by its action. Any other action
 * prints "not a batch command" on err and returns 1.
 */
#include "app/BatchCommands.h"

#include "app/CommandLine.h"

int RunBatchCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err) {
    switch (commandLine.action) {
        case CommandLine::Action::dump:
            return RunDumpCommand(commandLine, out, err);
        case CommandLine::Action::upgrade:
            return RunUpgradeCommand(commandLine, out, err);
        case CommandLine::Action::check:
            return RunCheckCommand(commandLine, out, err);
        case CommandLine::Action::save:
            return RunSaveCommand(commandLine, out, err);
        case CommandLine::Action::importWorkbook:
            return RunImportWorkbookCommand(commandLine, out, err);
        // openDesktop, version, help and invalid all end up here.
        default:
            std::fputs("not a batch command\n", err);
            return 1;
    }
}
