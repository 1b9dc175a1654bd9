// Choosing the envelope workbook a project works with.
#pragma once

#include <string>

class CWorkbookHost;

// The chooser's texts.
inline constexpr const char* kWorkbookChooserTitle = "TamselCAD : 外皮性能計算シートの選択";
inline constexpr const char* kWorkbookChooserFilter =
    "Worksheet Files (*.xls)|*.xls|All Files (*.*)|*.*||";
inline constexpr const char* kWorkbookExtension = "xls";

// Asks the user for the workbook through the UI services' file chooser. The chooser starts from
// `strStartPath` (the project file when a project is opened or saved; empty for a new project,
// which starts from the most recent workbook of the host's list): a workbook there is proposed
// as it is; for another file, the first workbook of its folder or else the folder; for a
// folder, its first workbook. Where that gives nothing (a missing file, a folder without a
// workbook, no path at all), the chooser starts in the folder of the most recent workbook, else
// in the folder the start path names or lies in, else in the user's home; never in the
// program's own folder. True with the chosen path in `strWorkbookPath`; false, with
// `strWorkbookPath` untouched, when the user cancelled.
bool ChooseWorkbook(const std::string& strStartPath, CWorkbookHost& host,
                    std::string& strWorkbookPath);

// The file (or folder, ending with "/") the chooser starts from for `strStartPath`, as above.
std::string WorkbookChooserStart(const std::string& strStartPath, CWorkbookHost& host);
