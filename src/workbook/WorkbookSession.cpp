/*
 * Runs the shared part of an import or export. The constructor takes the wait cursor and opens a
 * progress window with four status lines. Show puts a 1-based line into the window's 0-based slots
 * and pauses. Attach creates and attaches the spreadsheet automation, and Open then opens a
 * workbook through it. Open and Automation dereference the automation, so Attach must succeed
 * before either is called.
 */
#include "WorkbookSession.h"

#include "support/FilePath.h"
#include "support/StringFormat.h"
#include "workbook/WorkbookMessages.h"

namespace {

// Width of the progress window passed to OpenProgress.
constexpr int kProgressWidth = 400;
constexpr int kProgressLines = 4;
// The progress window repaints during this pause after each status line.
constexpr int kProgressPauseMs = 10;

}  // namespace

void ShowWorkbookFailure(const std::string& text) {
    GetUiServices().ShowStop(text, {}, MessageBoxOwner::none);
}

CWorkbookSession::CWorkbookSession(CUiServices& ui)
    : m_ui(ui), m_waitCursor(ui), m_progress(ui.OpenProgress(kProgressWidth, kProgressLines)) {}

void CWorkbookSession::Show(int line, const std::string& text) {
    // The progress window may be null; Show then only pauses.
    if (m_progress)
        m_progress->SetLine(line - 1, text);
    m_ui.Pause(kProgressPauseMs);
}

bool CWorkbookSession::Attach() {
    // Created afresh on every Attach, replacing any earlier automation.
    m_automation = CreateWorkbookAutomation();
    if (!m_automation || !m_automation->Attach()) {
        // The application's own word first (missing, or not reached), then the exchange's.
        if (m_automation && !m_automation->LastError().empty())
            GetUiServices().ShowExclamation(m_automation->LastError());
        // The exchange's own message is shown whether the automation could not be created or could
        // not attach.
        ShowWorkbookFailure(kWorkbookOfficeFailedMessage);
        return false;
    }
    return true;
}

bool CWorkbookSession::Open(const std::string& path) {
    Show(2, SplitPath(path).FileName());
    if (!m_automation->OpenWorkbook(path)) {
        ShowWorkbookFailure(FormatString(kWorkbookOpenFailedMessage, path.c_str()));
        return false;
    }
    return true;
}
