// --check FILE.tam: the check and correction that runs before every save, on a project read
// without a workbook; nothing is written back.
#include <string>

#include "app/BatchCommands.h"
#include "app/BatchReport.h"
#include "app/CommandLine.h"
#include "document/TamselCadDoc.h"

namespace {

int CountElements(const CTamselCadDoc& document) {
    int count = 0;
    for (int level = 0; level < document.GetLevelCount(); ++level)
        count += static_cast<int>(document.GetLevel(level)->m_elements.size());
    return count;
}

}  // namespace

int RunCheckCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err) {
    CBatchSession session(err, commandLine.answerYes);
    CTamselCadDoc document;
    if (!document.ReadProjectFile(commandLine.projectPath))
        return 1;
    if (document.CheckAndCorrectBuilding(MessageBoxOwner::none) != 1) {
        std::fprintf(err, "check stopped: %s\n", commandLine.projectPath.c_str());
        return 1;
    }
    std::fprintf(out, "check passed: %s (%d levels, %d elements after correction)\n",
                 commandLine.projectPath.c_str(), document.GetLevelCount(),
                 CountElements(document));
    return std::fflush(out) == 0 ? 0 : 1;
}
