#include "WorkbookExport.h"

#include <cstdarg>
#include <memory>

#include "document/TamselCadDoc.h"
#include "framework/UiServices.h"
#include "support/FilePath.h"
#include "support/StringFormat.h"
#include "support/spreadsheet/CellBlock.h"
#include "support/spreadsheet/WorkbookAutomation.h"
#include "workbook/ExportRows.h"
#include "workbook/WorkbookHost.h"
#include "workbook/WorkbookMessages.h"

namespace {

constexpr int kProgressWidth = 400;
constexpr int kProgressLines = 4;
// The progress window repaints during this pause after each status line.
constexpr int kProgressPauseMs = 10;
constexpr const char* kExportHeading = "外皮性能計算シートのセーブ";

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatStringV(format, args);
    va_end(args);
    return text;
}

void ShowFailure(const std::string& text) {
    GetUiServices().ShowStop(text, {}, MessageBoxOwner::none);
}

// One export: the wait cursor, the progress window and the automation, let go of in the reverse
// order when the export ends, however it ends. The automation closes the workbook without saving
// unless the export got as far as saving it.
class CExport {
public:
    explicit CExport(CUiServices& ui)
        : m_ui(ui), m_waitCursor(ui), m_progress(ui.OpenProgress(kProgressWidth, kProgressLines)) {}

    // Status line `line` (1 to 4).
    void Show(int line, const std::string& text) {
        if (m_progress)
            m_progress->SetLine(line - 1, text);
        m_ui.Pause(kProgressPauseMs);
    }

    bool Attach() {
        m_automation = CreateWorkbookAutomation();
        if (!m_automation || !m_automation->Attach()) {
            ShowFailure(kWorkbookOfficeFailedMessage);
            return false;
        }
        return true;
    }

    bool Open(const std::string& path) {
        Show(2, SplitPath(path).FileName());
        if (!m_automation->OpenWorkbook(path)) {
            ShowFailure(Format(kWorkbookOpenFailedMessage, path.c_str()));
            return false;
        }
        return true;
    }

    // Makes the block's sheet current, adding it as the first sheet when the workbook lacks it.
    bool SelectOrAddSheet(const CExportBlockLayout& layout) {
        if (m_automation->SelectSheet(layout.sheet))
            return true;
        if (m_automation->InsertSheet(1) && m_automation->RenameSheet(layout.sheet))
            return true;
        ShowFailure(Format(kWorksheetCreateFailedMessage, layout.sheet));
        return false;
    }

    // The block must be there to be read before anything is written.
    bool Prepare(const CExportBlockLayout& layout) {
        Show(3, layout.sheet);
        if (!SelectOrAddSheet(layout))
            return false;
        CCellBlock previous(layout.rows, layout.columns);
        if (!m_automation->ReadRange(previous, layout.topLeft)) {
            ShowFailure(Format(kWorksheetReadFailedMessage, layout.sheet));
            return false;
        }
        return true;
    }

    bool Write(const CExportBlockLayout& layout, const CCellBlock& block) {
        Show(3, layout.sheet);
        if (!SelectOrAddSheet(layout))
            return false;
        if (!m_automation->WriteRange(block, layout.topLeft)) {
            ShowFailure(Format(kWorksheetWriteFailedMessage, layout.sheet));
            return false;
        }
        return true;
    }

    bool Save(const std::string& path) {
        if (!m_automation->SaveWorkbook()) {
            ShowFailure(Format(kWorkbookSaveFailedMessage, path.c_str()));
            return false;
        }
        return true;
    }

private:
    CUiServices& m_ui;
    CWaitCursor m_waitCursor;
    std::unique_ptr<CProgressWindow> m_progress;
    std::unique_ptr<CWorkbookAutomation> m_automation;
};

}  // namespace

bool ExportWorkbook(CTamselCadDoc& doc) {
    CExport exporter(GetUiServices());
    exporter.Show(1, kExportHeading);
    const std::string path = doc.m_strWorkbookPath;
    if (!exporter.Attach() || !exporter.Open(path))
        return false;
    const auto& layouts = ExportBlockLayouts();
    for (const CExportBlockLayout& layout : layouts) {
        if (!exporter.Prepare(layout))
            return false;
    }

    CExportRows rows;
    CollectExportRows(doc, rows,
                      [&](int line, const std::string& text) { exporter.Show(line, text); });
    // Rows beyond a block would land in the workbook's own cells: nothing is written then.
    if (int full = rows.FirstOverfullBlock(); full >= 0) {
        ShowFailure(Format(kWorksheetFullMessage, layouts[full].sheet, layouts[full].rows,
                           rows.RowsNeeded(full)));
        return false;
    }

    for (int i = 0; i < kExportBlockCount; ++i) {
        if (!exporter.Write(layouts[i], rows.Block(i)))
            return false;
    }
    if (!exporter.Save(path))
        return false;
    doc.AddRecentFile(kWorkbookRecentList, path);
    return true;
}
