// The workbook automation on LibreOffice Calc, reached through UNO.
//
// Wrappers share the program's one office process (COfficeProcess::Shared()), which starts on the
// first Attach() and ends with the program; Detach() only lets go of the workbook. Workbooks are
// loaded hidden, with macros off and links not updated, and saved in place in the format they
// were loaded from (an .xls stays an .xls). Blocks move in one call each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/spreadsheet/WorkbookAutomation.h"

class COfficeProcess;

class CUnoWorkbookAutomation : public CWorkbookAutomation {
public:
    // Works with the program's shared office unless `pOffice` names another one (tests).
    explicit CUnoWorkbookAutomation(COfficeProcess* pOffice = nullptr);
    ~CUnoWorkbookAutomation() override;

    bool Attach() override;
    void Detach() override;
    bool IsAttached() const override { return m_bAttached; }
    bool OpenWorkbook(const std::string& strPath) override;
    void CloseWorkbook() override;
    bool HasWorkbook() const override;
    bool SaveWorkbook() override;
    bool SelectSheet(const std::string& strName) override;
    bool InsertSheet(int nPosition) override;
    bool RenameSheet(const std::string& strName) override;
    bool GetSheetNames(std::vector<std::string>& names) override;
    bool WriteRange(const CCellBlock& block, const std::string& strTopLeft) override;
    bool ReadRange(CCellBlock& block, const std::string& strTopLeft) override;

    // For the tools and tests that build workbooks. A new workbook with exactly these sheets,
    // saved as an .xls workbook at `strPath` (replacing a file there) and left open; no sheet is
    // current.
    bool CreateWorkbook(const std::string& strPath, const std::vector<std::string>& sheetNames);
    // Cells of the current sheet as a user types them: "=SUM(B2:E4)" is a formula (English
    // function names, ";" between arguments), "12" a number, other texts texts.
    bool WriteFormulas(const CCellBlock& block, const std::string& strTopLeft);
    // The cells' formulas, or their constants as text; empty cells read empty.
    bool ReadFormulas(CCellBlock& block, const std::string& strTopLeft);

private:
    struct CDocument;  // the UNO references of the open workbook and its current sheet

    bool NeedWorkbook();
    bool NeedSheet();
    bool FailOnException(const char* operation);

    COfficeProcess& m_office;
    bool m_bAttached = false;
    std::string m_strWorkbookPath;
    std::unique_ptr<CDocument> m_pDocument;
};
