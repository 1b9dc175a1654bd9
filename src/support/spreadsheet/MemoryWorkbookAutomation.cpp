/*
 * Simulates workbook automation over workbooks held in memory by a store that stands for the
 * files. The automation must be attached and must open a workbook, which copies the stored one,
 * then select or insert a sheet before ReadRange and WriteRange touch it. SaveWorkbook copies the
 * edited workbook back; closing drops it. Most calls log themselves before any check and consult
 * the store's fault switches so they can fail on demand. Sheets keep only non-empty cells, in a
 * map keyed by (row, column).
 */
#include "MemoryWorkbookAutomation.h"

#include <algorithm>

namespace {

// An empty text counts as empty, so writing "" erases the cell and the map never holds one;
// reading that cell back gives monostate, not "".
bool IsEmptyValue(const CellValue& value) {
    return std::holds_alternative<std::monostate>(value) ||
           (std::holds_alternative<std::string>(value) && std::get<std::string>(value).empty());
}

}  // namespace

CMemorySheet* CMemoryWorkbook::FindSheet(const std::string& strName) {
    for (auto& sheet : m_sheets) {
        if (SheetNamesEqual(sheet.m_strName, strName))
            return &sheet;
    }
    return nullptr;
}

const CMemorySheet* CMemoryWorkbook::FindSheet(const std::string& strName) const {
    return const_cast<CMemoryWorkbook*>(this)->FindSheet(strName);
}

CellValue CMemoryWorkbook::Cell(const std::string& strSheet,
                                const std::string& strReference) const {
    const CMemorySheet* sheet = FindSheet(strSheet);
    CellPosition at = ParseCellReference(strReference);
    if (!sheet || !at.IsValid())
        return {};
    // Map keys are (row, column), the reverse of CellPosition's order. A reference beyond the
    // worksheet, such as "ZZ1", parses and simply reads empty.
    auto found = sheet->m_cells.find({at.row, at.column});
    return found == sheet->m_cells.end() ? CellValue{} : found->second;
}

bool CMemoryWorkbook::SetCell(const std::string& strSheet, const std::string& strReference,
                              CellValue value) {
    CMemorySheet* sheet = FindSheet(strSheet);
    CellPosition at = ParseCellReference(strReference);
    // CellReference is empty both for a refused parse, (-1, -1), and for a position beyond the
    // worksheet, so "ZZ1" is refused here.
    if (!sheet || CellReference(at.column, at.row).empty())
        return false;
    if (IsEmptyValue(value))
        sheet->m_cells.erase({at.row, at.column});
    else
        sheet->m_cells[{at.row, at.column}] = std::move(value);
    return true;
}

std::vector<std::string> CMemoryWorkbook::SheetNames() const {
    std::vector<std::string> names;
    for (const auto& sheet : m_sheets)
        names.push_back(sheet.m_strName);
    return names;
}

CMemoryWorkbook& CMemoryWorkbookStore::AddWorkbook(const std::string& strPath,
                                                   const std::vector<std::string>& sheets) {
    // operator[] finds or creates the entry; resetting it drops the old sheets, cells and save
    // count of a replaced workbook.
    CMemoryWorkbook& workbook = m_workbooks[strPath];
    workbook = {};
    for (const auto& name : sheets)
        workbook.m_sheets.push_back({name, {}});
    return workbook;
}

CMemoryWorkbook* CMemoryWorkbookStore::FindWorkbook(const std::string& strPath) {
    auto found = m_workbooks.find(strPath);
    // std::map nodes do not move, so the pointer stays valid until that path is removed.
    return found == m_workbooks.end() ? nullptr : &found->second;
}

CMemoryWorkbookAutomation::~CMemoryWorkbookAutomation() {
    // Detaching closes any open workbook without saving, so unsaved edits never reach the store.
    if (m_bAttached)
        Detach();
}

bool CMemoryWorkbookAutomation::Attach() {
    // Logged before any check, so failed calls appear in the call log too.
    Log("Attach");
    ClearError();
    if (m_bAttached)
        return Fail("already attached");
    switch (m_store.m_faults.attach) {
        case CMemoryWorkbookFaults::AttachFault::NotInstalled:
            return Fail("no spreadsheet application (injected)", kOfficeNotInstalledMessage);
        case CMemoryWorkbookFaults::AttachFault::NotStarted:
            return Fail("the spreadsheet application did not start (injected)",
                        kOfficeNotStartedMessage);
        case CMemoryWorkbookFaults::AttachFault::None:
            break;
    }
    m_bAttached = true;
    return true;
}

void CMemoryWorkbookAutomation::Detach() {
    Log("Detach");
    CloseWorkbook();
    m_bAttached = false;
}

bool CMemoryWorkbookAutomation::OpenWorkbook(const std::string& strPath) {
    Log("OpenWorkbook " + strPath);
    ClearError();
    if (!m_bAttached || HasWorkbook())
        return Fail("not attached, or a workbook is already open");
    // A missing workbook is reported before the injected open fault, so that fault only hits
    // workbooks that exist.
    const CMemoryWorkbook* stored = m_store.FindWorkbook(strPath);
    if (!stored)
        return Fail("no workbook at " + strPath);
    if (m_store.m_faults.openFails)
        return Fail("the workbook cannot be opened (injected)");
    // Edits go to this copy, and the store sees them only after SaveWorkbook. No sheet is current
    // until SelectSheet or InsertSheet.
    m_workbook = *stored;
    m_strWorkbookPath = strPath;
    m_nCurrentSheet = -1;
    return true;
}

void CMemoryWorkbookAutomation::CloseWorkbook() {
    // Unlike the other calls, this one is logged only when a workbook is actually open.
    if (!HasWorkbook())
        return;
    Log("CloseWorkbook");
    m_workbook = {};
    m_strWorkbookPath.clear();
    m_nCurrentSheet = -1;
}

bool CMemoryWorkbookAutomation::SaveWorkbook() {
    Log("SaveWorkbook");
    ClearError();
    if (!HasWorkbook())
        return Fail("no workbook is open");
    if (m_store.m_faults.saveFails)
        return Fail("the workbook cannot be written (injected)");
    CMemoryWorkbook* stored = m_store.FindWorkbook(m_strWorkbookPath);
    if (!stored)
        return Fail("the workbook file is gone: " + m_strWorkbookPath);
    // The count continues from the stored workbook: a file saved twice before gets 3 on this save,
    // in both the copy and the store. The workbook stays open afterwards.
    m_workbook.m_nSaves = stored->m_nSaves + 1;
    *stored = m_workbook;
    return true;
}

bool CMemoryWorkbookAutomation::SelectSheet(const std::string& strName) {
    Log("SelectSheet " + strName);
    ClearError();
    // Reset first, so a failed selection leaves no current sheet and later reads and writes fail.
    m_nCurrentSheet = -1;
    if (!HasWorkbook())
        return Fail("no workbook is open");
    for (std::size_t i = 0; i < m_workbook.m_sheets.size(); ++i) {
        if (SheetNamesEqual(m_workbook.m_sheets[i].m_strName, strName)) {
            m_nCurrentSheet = static_cast<int>(i);
            return true;
        }
    }
    return Fail("no sheet named " + strName);
}

bool CMemoryWorkbookAutomation::InsertSheet(int nPosition) {
    Log("InsertSheet " + std::to_string(nPosition));
    ClearError();
    if (!HasWorkbook())
        return Fail("no workbook is open");
    if (m_store.m_faults.insertFails)
        return Fail("no sheet can be added (injected)");
    int count = static_cast<int>(m_workbook.m_sheets.size());
    // nPosition is 1-based and clamped: with 3 sheets, 0 inserts at the front (index 0) and 10 at
    // the end (index 3). The new sheet becomes current.
    int index = std::clamp(nPosition, 1, count + 1) - 1;
    m_workbook.m_sheets.insert(m_workbook.m_sheets.begin() + index,
                               {NewSheetName(m_workbook.SheetNames()), {}});
    m_nCurrentSheet = index;
    return true;
}

bool CMemoryWorkbookAutomation::RenameSheet(const std::string& strName) {
    Log("RenameSheet " + strName);
    ClearError();
    CMemorySheet* sheet = CurrentSheet();
    if (!sheet)
        return Fail("no current sheet");
    if (m_store.m_faults.renameFails)
        return Fail("the sheet cannot be renamed (injected)");
    if (!IsValidSheetName(strName))
        return Fail("not a valid sheet name: " + strName);
    const CMemorySheet* other = m_workbook.FindSheet(strName);
    // Renaming a sheet to a name whose lookup finds that same sheet is allowed.
    if (other && other != sheet)
        return Fail("another sheet is named " + strName);
    sheet->m_strName = strName;
    return true;
}

bool CMemoryWorkbookAutomation::GetSheetNames(std::vector<std::string>& names) {
    // This call is not written to the call log.
    ClearError();
    if (!HasWorkbook())
        return Fail("no workbook is open");
    names = m_workbook.SheetNames();
    return true;
}

bool CMemoryWorkbookAutomation::WriteRange(const CCellBlock& block, const std::string& strTopLeft) {
    CMemorySheet* sheet = CurrentSheet();
    // The range is worked out before the checks so the log entry names the block, with an empty
    // sheet name when no sheet is current.
    std::string range = BlockReference(strTopLeft, block.Rows(), block.Columns());
    Log("WriteRange " + (sheet ? sheet->m_strName : std::string()) + "!" + range);
    ClearError();
    if (!sheet)
        return Fail("no current sheet");
    if (range.empty())
        return Fail("not a block of the worksheet at " + strTopLeft);
    // Faults are looked up by the sheet's current name, exactly as it is stored in the set.
    if (m_store.m_faults.writeFailsOn.count(sheet->m_strName))
        return Fail("the block cannot be written (injected)");
    // BlockReference succeeded, so this parse is valid and every target cell lies inside the
    // worksheet.
    CellPosition first = ParseCellReference(strTopLeft);
    for (int r = 0; r < block.Rows(); ++r) {
        for (int c = 0; c < block.Columns(); ++c) {
            std::pair<int, int> at{first.row + r, first.column + c};
            const CellValue& value = block.At(r, c);
            if (IsEmptyValue(value))
                sheet->m_cells.erase(at);
            else
                sheet->m_cells[at] = value;
        }
    }
    return true;
}

bool CMemoryWorkbookAutomation::ReadRange(CCellBlock& block, const std::string& strTopLeft) {
    CMemorySheet* sheet = CurrentSheet();
    std::string range = BlockReference(strTopLeft, block.Rows(), block.Columns());
    Log("ReadRange " + (sheet ? sheet->m_strName : std::string()) + "!" + range);
    ClearError();
    if (!sheet)
        return Fail("no current sheet");
    if (range.empty())
        return Fail("not a block of the worksheet at " + strTopLeft);
    if (m_store.m_faults.readFailsOn.count(sheet->m_strName))
        return Fail("the block cannot be read (injected)");
    CellPosition first = ParseCellReference(strTopLeft);
    for (int r = 0; r < block.Rows(); ++r) {
        for (int c = 0; c < block.Columns(); ++c) {
            auto found = sheet->m_cells.find({first.row + r, first.column + c});
            // Every cell of the caller-sized block is overwritten; cells absent from the map come
            // back empty.
            block.At(r, c) = found == sheet->m_cells.end() ? CellValue{} : found->second;
        }
    }
    return true;
}

CMemorySheet* CMemoryWorkbookAutomation::CurrentSheet() {
    if (!HasWorkbook() || m_nCurrentSheet < 0)
        return nullptr;
    // The pointer goes into m_sheets and may be invalidated by InsertSheet, so each call uses it
    // only within itself.
    return &m_workbook.m_sheets[m_nCurrentSheet];
}
