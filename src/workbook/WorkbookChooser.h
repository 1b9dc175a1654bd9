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
// `strStartPath` (the project file when a project is opened; empty for a new project, which
// starts from the most recent workbook of the host's list): a workbook there is proposed as it
// is; for another file, the first workbook of its folder or else the folder; for a folder, its
// first workbook; for anything else nothing. True with the chosen path in `strWorkbookPath`;
// false, with `strWorkbookPath` untouched, when the user cancelled.
bool ChooseWorkbook(const std::string& strStartPath, CWorkbookHost& host,
                    std::string& strWorkbookPath);

// The file (or folder) the chooser starts from for `strStartPath`, as above; empty for none.
std::string WorkbookChooserStart(const std::string& strStartPath, CWorkbookHost& host);
