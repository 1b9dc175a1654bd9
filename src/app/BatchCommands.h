// The batch commands: work on a project or a workbook without a display or a dialog.
//
// Each prints its result on `out` and every message on `err`, and returns the process's exit
// status: 0 on success, 1 on failure.
#pragma once

#include <cstdio>

struct CommandLine;

int RunDumpCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err);
int RunUpgradeCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err);
int RunCheckCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err);
int RunSaveCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err);
int RunImportWorkbookCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err);

// Runs the batch command the command line names.
int RunBatchCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err);
