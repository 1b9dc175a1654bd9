// TEMPORARY until the command is built: reports that it is not available yet.
#include "app/BatchCommands.h"

#include "app/CommandLine.h"

int RunCheckCommand(const CommandLine& /*commandLine*/, std::FILE* /*out*/, std::FILE* err) {
    std::fputs("--check is not available in this build yet\n", err);
    return 1;
}
