// Workbooks kept in memory, for tests of the workbook exchange: the same behaviour as the
// spreadsheet application for every operation of CWorkbookAutomation, every failure the exchange
// must handle on request, and a log of the calls in their order.
//
// A CMemoryWorkbookStore stands for the files: OpenWorkbook works on a copy of the stored
// workbook, SaveWorkbook puts the copy back, closing without a save drops it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/spreadsheet/CellReference.h"
#include "support/spreadsheet/WorkbookAutomation.h"

struct CMemorySheet {
    std::string m_strName;
    std::map<std::pair<int, int>, CellValue> m_cells;  // (row, column) -> non-empty value
};

struct CMemoryWorkbook {
    std::vector<CMemorySheet> m_sheets;
    int m_nSaves = 0;

    // The sheet named so (ASCII case ignored), or nullptr.
    CMemorySheet* FindSheet(const std::string& strName);
    const CMemorySheet* FindSheet(const std::string& strName) const;
    // The value at a reference such as "B2"; empty for a missing sheet or cell.
    CellValue Cell(const std::string& strSheet, const std::string& strReference) const;
    // Sets one cell; false for a missing sheet or a reference that is not one.
    bool SetCell(const std::string& strSheet, const std::string& strReference, CellValue value);
    std::vector<std::string> SheetNames() const;
};

// The failures a test asks for.
struct CMemoryWorkbookFaults {
    enum class AttachFault { None, NotInstalled, NotStarted };
    AttachFault attach = AttachFault::None;
    bool openFails = false;              // an existing workbook cannot be opened
    bool insertFails = false;            // no sheet can be added
    bool renameFails = false;            // no sheet can be renamed
    bool saveFails = false;              // the workbook cannot be written (read-only, locked)
    std::set<std::string> readFailsOn;   // sheets whose blocks cannot be read
    std::set<std::string> writeFailsOn;  // sheets whose blocks cannot be written
};

class CMemoryWorkbookStore {
public:
    // A workbook with empty sheets of these names, replacing any stored at `strPath`.
    CMemoryWorkbook& AddWorkbook(const std::string& strPath,
                                 const std::vector<std::string>& sheets);
    CMemoryWorkbook* FindWorkbook(const std::string& strPath);
    void RemoveWorkbook(const std::string& strPath) { m_workbooks.erase(strPath); }

    CMemoryWorkbookFaults m_faults;
    // "Attach", "OpenWorkbook <path>", "SelectSheet <name>", "InsertSheet <n>", "RenameSheet
    // <name>", "ReadRange <sheet>!<block>", "WriteRange <sheet>!<block>", "SaveWorkbook",
    // "CloseWorkbook", "Detach": every call, failed ones included.
    std::vector<std::string> m_calls;

private:
    std::map<std::string, CMemoryWorkbook> m_workbooks;
};

class CMemoryWorkbookAutomation : public CWorkbookAutomation {
public:
    explicit CMemoryWorkbookAutomation(CMemoryWorkbookStore& store) : m_store(store) {}
    ~CMemoryWorkbookAutomation() override;

    bool Attach() override;
    void Detach() override;
    bool IsAttached() const override { return m_bAttached; }
    bool OpenWorkbook(const std::string& strPath) override;
    void CloseWorkbook() override;
    bool HasWorkbook() const override { return !m_strWorkbookPath.empty(); }
    bool SaveWorkbook() override;
    bool SelectSheet(const std::string& strName) override;
    bool InsertSheet(int nPosition) override;
    bool RenameSheet(const std::string& strName) override;
    bool GetSheetNames(std::vector<std::string>& names) override;
    bool WriteRange(const CCellBlock& block, const std::string& strTopLeft) override;
    bool ReadRange(CCellBlock& block, const std::string& strTopLeft) override;

private:
    CMemorySheet* CurrentSheet();
    void Log(std::string entry) { m_store.m_calls.push_back(std::move(entry)); }

    CMemoryWorkbookStore& m_store;
    bool m_bAttached = false;
    std::string m_strWorkbookPath;  // empty when no workbook is open
    CMemoryWorkbook m_workbook;     // the open copy
    int m_nCurrentSheet = -1;
};
