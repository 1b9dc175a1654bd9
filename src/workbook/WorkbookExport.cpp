/*
 * Writes the project's rows into the workbook through a CExport session, which adds sheet
 * selection or creation, a read check, block writes and the save to the shared session.
 * ExportWorkbook attaches and opens the workbook, checks that every block can be read, and
 * collects the rows from the document. It stops if any block overflows, then writes each block and
 * saves. Only after a successful save is the path added to the recent list; every earlier failure
 * returns false before the save.
 */
#include "WorkbookExport.h"

#include <memory>

#include "document/TamselCadDoc.h"
#include "document/WorkbookHost.h"
#include "framework/UiServices.h"
#include "support/FilePath.h"
#include "support/StringFormat.h"
#include "support/spreadsheet/CellBlock.h"
#include "support/spreadsheet/WorkbookAutomation.h"
#include "workbook/ExportRows.h"
#include "workbook/WorkbookMessages.h"
#include "workbook/WorkbookSession.h"

namespace {

constexpr const char* kExportHeading = "外皮性能計算シートのセーブ";

// One export, its workbook saved only when it got that far.
class CExport : public CWorkbookSession {
public:
    using CWorkbookSession::CWorkbookSession;

    // Makes the block's sheet current, adding it as the first sheet when the workbook lacks it.
    bool SelectOrAddSheet(const CExportBlockLayout& layout) {
        // An existing sheet is used as it is; otherwise a sheet is inserted at position 1 and
        // renamed, and both steps must succeed.
        if (Automation().SelectSheet(layout.sheet))
            return true;
        if (Automation().InsertSheet(1) && Automation().RenameSheet(layout.sheet))
            return true;
        ShowWorkbookFailure(FormatString(kWorksheetCreateFailedMessage, layout.sheet));
        return false;
    }

    // The block must be there to be read before anything is written.
    bool Prepare(const CExportBlockLayout& layout) {
        Show(3, layout.sheet);
        if (!SelectOrAddSheet(layout))
            return false;
        // The block read here is not kept: the read only proves that the range can be read before
        // anything is written.
        CCellBlock previous(layout.rows, layout.columns);
        if (!Automation().ReadRange(previous, layout.topLeft)) {
            ShowWorkbookFailure(FormatString(kWorksheetReadFailedMessage, layout.sheet));
            return false;
        }
        return true;
    }

    bool Write(const CExportBlockLayout& layout, const CCellBlock& block) {
        Show(3, layout.sheet);
        if (!SelectOrAddSheet(layout))
            return false;
        if (!Automation().WriteRange(block, layout.topLeft)) {
            ShowWorkbookFailure(FormatString(kWorksheetWriteFailedMessage, layout.sheet));
            return false;
        }
        return true;
    }

    bool Save(const std::string& path) {
        if (!Automation().SaveWorkbook()) {
            ShowWorkbookFailure(FormatString(kWorkbookSaveFailedMessage, path.c_str()));
            return false;
        }
        return true;
    }
};

}  // namespace

bool ExportWorkbook(CTamselCadDoc& doc) {
    CExport exporter(GetUiServices());
    exporter.Show(1, kExportHeading);
    // Copied once, so the same path is opened, named in the save message and recorded in the
    // recent list.
    const std::string path = doc.m_strWorkbookPath;
    if (!exporter.Attach() || !exporter.Open(path))
        return false;
    const auto& layouts = ExportBlockLayouts();
    // Every block is checked before rows are collected, so a sheet that cannot be added or read
    // stops the export before anything is written.
    for (const CExportBlockLayout& layout : layouts) {
        if (!exporter.Prepare(layout))
            return false;
    }

    CExportRows rows;
    // The callback lets the row collection report its progress on the session's status lines.
    CollectExportRows(doc, rows,
                      [&](int line, const std::string& text) { exporter.Show(line, text); });
    // Rows beyond a block would land in the workbook's own cells: nothing is written then.
    if (int full = rows.FirstOverfullBlock(); full >= 0) {
        ShowWorkbookFailure(FormatString(kWorksheetFullMessage, layouts[full].sheet,
                                         layouts[full].rows, rows.RowsNeeded(full)));
        return false;
    }

    // Block i is written into layouts[i]; a failed write returns before the save.
    for (int i = 0; i < kExportBlockCount; ++i) {
        if (!exporter.Write(layouts[i], rows.Block(i)))
            return false;
    }
    if (!exporter.Save(path))
        return false;
    // Reached only after the save succeeded.
    doc.AddRecentFile(kWorkbookRecentList, path);
    return true;
}
