// --save FILE.tam --workbook BOOK.xls [--out OUT.tam]: the save of the desktop program without
// its dialogs - open with the given workbook, check and correct, write, export - then a summary
// of what the workbook now holds.
#include <memory>
#include <string>

#include "app/BatchCommands.h"
#include "app/BatchReport.h"
#include "app/CommandLine.h"
#include "app/EnvelopeSummary.h"
#include "document/TamselCadDoc.h"
#include "framework/UiServices.h"
#include "support/spreadsheet/WorkbookAutomation.h"
#include "workbook/WorkbookExchange.h"

namespace {

// Opens the saved workbook through automation and reads its envelope summary back. The workbook is
// closed and detached before the read result is checked, so a failed read still releases it.
bool PrintSummary(const std::string& workbookPath, std::FILE* out, std::FILE* err) {
    std::unique_ptr<CWorkbookAutomation> workbook = CreateWorkbookAutomation();
    // If attaching fails, any error text goes through the UI services, which the batch session
    // routes to err. Automation is then dropped, so the "could not be read back" message follows.
    if (workbook != nullptr && !workbook->Attach()) {
        if (!workbook->LastError().empty())
            GetUiServices().ShowExclamation(workbook->LastError());
        workbook.reset();
    }
    if (workbook == nullptr || !workbook->OpenWorkbook(workbookPath)) {
        std::fprintf(err, "\"%s\" could not be read back for the summary\n", workbookPath.c_str());
        return false;
    }
    CEnvelopeSummary summary;
    std::string failedSheet;
    const bool read = ReadEnvelopeSummary(*workbook, summary, failedSheet);
    workbook->CloseWorkbook();
    workbook->Detach();
    if (!read) {
        std::fprintf(err, "sheet \"%s\" of \"%s\" could not be read back for the summary\n",
                     failedSheet.c_str(), workbookPath.c_str());
        return false;
    }
    const std::string text = FormatEnvelopeSummary(summary);
    std::fwrite(text.data(), 1, text.size(), out);
    return std::fflush(out) == 0;
}

}  // namespace

// The session comes first so that the open and save report through the console. The save writes to
// --out when it is given and otherwise over the project file. The summary reads the document's
// m_strWorkbookPath after the save.
int RunSaveCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err) {
    CBatchSession session(err, commandLine.answerYes);
    CWorkbookExchangeScope exchange(commandLine.workbookPath);
    CTamselCadDoc document;
    if (!document.OnOpenDocument(commandLine.projectPath))
        return 1;
    const std::string target =
        commandLine.outputPath.empty() ? commandLine.projectPath : commandLine.outputPath;
    if (!document.OnSaveDocument(target))
        return 1;
    return PrintSummary(document.m_strWorkbookPath, out, err) ? 0 : 1;
}
