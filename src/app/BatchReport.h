// What a batch command does with the reports and questions of the code it runs: every report
// goes to the log and to standard error, as the message the desktop program would show;
// questions are printed there too and answered No (Yes with --yes); element dialogs are
// cancelled (confirmed unchanged with --yes).
#pragma once

#include <cstdio>
#include <memory>

#include "document/ElementEditor.h"
#include "framework/Report.h"
#include "framework/UiServices.h"

class CBatchSession {
public:
    CBatchSession(std::FILE* err, bool answerYes);
    ~CBatchSession();
    CBatchSession(const CBatchSession&) = delete;
    CBatchSession& operator=(const CBatchSession&) = delete;

    // Reports seen so far.
    int GetReportCount() const { return m_nReports; }

private:
    std::FILE* m_err;
    int m_nReports = 0;
    std::unique_ptr<CUiServices> m_ui;
    CUiServices* m_previousUi = nullptr;
    CFixedAnswerElementEditor m_elementEditor;
    CScopedElementEditor m_elementEditorScope{m_elementEditor};
    ScopedErrorReportSink m_sink;
};
