/*
 * A batch session swaps in console UI services and restores the previous ones on destruction. Each
 * error report is counted, logged and printed to err.
 */
#include "app/BatchReport.h"

#include "framework/ConsoleUiServices.h"
#include "framework/ModuleInfo.h"
#include "support/Log.h"

CBatchSession::CBatchSession(std::FILE* err, bool answerYes)
    : m_err(err),
      m_ui(std::make_unique<CConsoleUiServices>(err, answerYes)),
      m_previousUi(SetUiServices(m_ui.get())),
      m_elementEditor(answerYes),
      m_sink([this](const ErrorReport& report) {
          ++m_nReports;
          LogErrorEntry(GetModuleInfo().logFile, report.sourceFile, report.line, report.message);
          std::fprintf(m_err, "%s\n", report.message.c_str());
      }) {}

// Restores the UI services that were current before this session began.
CBatchSession::~CBatchSession() {
    SetUiServices(m_previousUi);
}
