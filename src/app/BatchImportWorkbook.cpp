// --import-workbook BOOK.xls: the thermal spec lists a project takes from a workbook, as JSON.
#include "app/BatchCommands.h"

#include <string>

#include "app/CommandLine.h"
#include "document/ProjectJson.h"
#include "document/WorkbookHost.h"
#include "framework/ConsoleUiServices.h"
#include "support/spreadsheet/OfficeProcess.h"
#include "workbook/WorkbookImport.h"

namespace {

// Looking into a workbook from a script leaves the desktop's recent workbooks as they are.
class CUnrecordedWorkbookHost : public CWorkbookHost {
public:
    std::string GetRecentFile(const std::string& /*strList*/) override { return {}; }
    void AddRecentFile(const std::string& /*strList*/, const std::string& /*strPath*/) override {}
};

}  // namespace

int RunImportWorkbookCommand(const CommandLine& commandLine, std::FILE* out, std::FILE* err) {
    // The office this command starts ends with it, whatever main() holds.
    COfficeShutdown officeShutdown;
    CConsoleUiServices console(err, commandLine.answerYes);
    CScopedUiServices uiScope(console);

    CUnrecordedWorkbookHost host;
    CWorkbookSpecLists lists;
    if (!ImportWorkbook(commandLine.workbookPath, lists, host))
        return 1;

    nlohmann::ordered_json specs = nlohmann::ordered_json::array();
    for (const auto& spec : lists.m_thermalSpecs)
        specs.push_back(ThermalTransToJson(*spec));
    nlohmann::ordered_json masters = nlohmann::ordered_json::array();
    for (const auto& master : lists.m_heatBridgeMasters)
        masters.push_back(HeatBridgeMasterToJson(*master));
    nlohmann::ordered_json result{{"m_thermalSpecs", std::move(specs)},
                                  {"m_heatBridgeMasters", std::move(masters)}};
    std::string text = JsonText(result);
    text += '\n';
    if (std::fputs(text.c_str(), out) < 0 || std::fflush(out) != 0) {
        std::fputs("cannot write the lists to the output\n", err);
        return 1;
    }
    return 0;
}
