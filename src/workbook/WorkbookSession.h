// One exchange with a workbook, as the import and the export run it: the wait cursor, the
// progress window with its status lines, and the automation, let go of in the reverse order when
// the session ends, however it ends. The automation closes the workbook without saving unless the
// session saved it.
#pragma once

#include <memory>
#include <string>

#include "framework/UiServices.h"
#include "support/spreadsheet/WorkbookAutomation.h"

// A message of the workbook exchange: a stop box with no owner window.
void ShowWorkbookFailure(const std::string& text);

class CWorkbookSession {
public:
    explicit CWorkbookSession(CUiServices& ui);

    // Status line `line` (1 to 4), then the pause that lets the window repaint.
    void Show(int line, const std::string& text);
    // Starts the spreadsheet application; false after the messages (the application's, when it
    // gave one, then the exchange's).
    bool Attach();
    // Opens the workbook, its file name on status line 2; false after the message.
    bool Open(const std::string& path);

protected:
    CWorkbookAutomation& Automation() { return *m_automation; }

private:
    CUiServices& m_ui;
    CWaitCursor m_waitCursor;
    std::unique_ptr<CProgressWindow> m_progress;
    std::unique_ptr<CWorkbookAutomation> m_automation;
};
