/*
 * Implements the document's workbook link and the scope that installs it. Choose returns the fixed
 * workbook when one is set and otherwise asks through ChooseWorkbook. Import and Export pass
 * straight on to the workbook import and export. The scope installs its own exchange through
 * SetProjectWorkbookLink, keeps the link that call returns, and puts that link back when it ends.
 */
#include "WorkbookExchange.h"

#include "workbook/WorkbookChooser.h"
#include "workbook/WorkbookExport.h"
#include "workbook/WorkbookImport.h"

bool CWorkbookExchange::Choose(const std::string& startPath, CWorkbookHost& host,
                               std::string& workbookPath) {
    // A non-empty fixed path is reported as chosen without any dialog, and the start path and host
    // are then unused; an empty one means the user is asked.
    if (!m_strFixedWorkbookPath.empty()) {
        workbookPath = m_strFixedWorkbookPath;
        return true;
    }
    return ChooseWorkbook(startPath, host, workbookPath);
}

bool CWorkbookExchange::Import(const std::string& workbookPath, CThermalTransList& thermalSpecs,
                               CHeatBridgeMasterList& heatBridgeMasters, CWorkbookHost& host) {
    return ImportWorkbook(workbookPath, thermalSpecs, heatBridgeMasters, host);
}

bool CWorkbookExchange::Export(CTamselCadDoc& document) {
    return ExportWorkbook(document);
}

// Members are initialised in declaration order, so m_exchange already exists when its address is
// installed and the previous link is stored.
CWorkbookExchangeScope::CWorkbookExchangeScope(std::string fixedWorkbookPath)
    : m_exchange(std::move(fixedWorkbookPath)), m_pPrevious(SetProjectWorkbookLink(&m_exchange)) {}

// Restoring the previous link comes first; m_exchange is destroyed only after this body, so the
// installed link never points at a destroyed exchange.
CWorkbookExchangeScope::~CWorkbookExchangeScope() {
    SetProjectWorkbookLink(m_pPrevious);
}
