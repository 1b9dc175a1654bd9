// --dump FILE.tam and --upgrade IN.tam OUT.tam: a project file read without a workbook.
#include <string>

#include "app/BatchCommands.h"
#include "app/BatchReport.h"
#include "app/CommandLine.h"
#include "document/ProjectJson.h"
#include "document/TamselCadDoc.h"

// Starts the batch session before reading, so reports go to err. The exit status is 0 only when
// flushing the JSON succeeds.
int RunDumpCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err) {
    CBatchSession session(err, commandLine.answerYes);
    CTamselCadDoc document;
    if (!document.ReadProjectFile(commandLine.projectPath))
        return 1;
    const std::string text = JsonText(ProjectToJson(document)) + "\n";
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fflush(out) == 0 ? 0 : 1;
}

// Reads the project and writes it back to the output path. It returns 1 if either the read or the
// write fails, and prints nothing on out.
int RunUpgradeCommand(const CommandLine& commandLine, std::FILE* /*out*/, std::FILE* err) {
    CBatchSession session(err, commandLine.answerYes);
    CTamselCadDoc document;
    if (!document.ReadProjectFile(commandLine.projectPath))
        return 1;
    return document.WriteProjectFile(commandLine.outputPath) ? 0 : 1;
}
