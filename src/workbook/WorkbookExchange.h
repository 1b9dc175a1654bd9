// The envelope workbook exchange as the project document reaches it: choosing the workbook,
// importing its spec lists at new and open, exporting the quantities after a save.
//
// A workbook given in advance (the program's --workbook option, a batch save) is taken without
// asking: Choose then returns it as chosen.
#pragma once

#include <string>

#include "document/ProjectWorkbookLink.h"
#include "support/spreadsheet/OfficeProcess.h"

class CWorkbookExchange : public CProjectWorkbookLink {
public:
    // `fixedWorkbookPath`: the workbook every project works with; empty to ask the user.
    explicit CWorkbookExchange(std::string fixedWorkbookPath = {})
        : m_strFixedWorkbookPath(std::move(fixedWorkbookPath)) {}

    void SetFixedWorkbookPath(std::string path) { m_strFixedWorkbookPath = std::move(path); }
    const std::string& FixedWorkbookPath() const { return m_strFixedWorkbookPath; }

    bool Choose(const std::string& startPath, CWorkbookHost& host,
                std::string& workbookPath) override;
    bool Import(const std::string& workbookPath, CThermalTransList& thermalSpecs,
                CHeatBridgeMasterList& heatBridgeMasters, CWorkbookHost& host) override;
    bool Export(CTamselCadDoc& document) override;

private:
    std::string m_strFixedWorkbookPath;
};

// Held by main() for the program's lifetime: installs the exchange as the documents' workbook
// link and, on the way out, uninstalls it and ends the office process that the exchange kept
// running from its first use (the office starts once, not on every import or save). However
// else the program ends, the office's watcher ends the office.
class CWorkbookExchangeScope {
public:
    explicit CWorkbookExchangeScope(std::string fixedWorkbookPath = {});
    ~CWorkbookExchangeScope();
    CWorkbookExchangeScope(const CWorkbookExchangeScope&) = delete;
    CWorkbookExchangeScope& operator=(const CWorkbookExchangeScope&) = delete;

    CWorkbookExchange& Exchange() { return m_exchange; }

private:
    // Destroyed last: the office ends after the link is gone.
    COfficeShutdown m_officeShutdown;
    CWorkbookExchange m_exchange;
    CProjectWorkbookLink* m_pPrevious;
};
