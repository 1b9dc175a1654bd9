// The workbook automation: open an .xls workbook in a spreadsheet application, pick or create a
// worksheet, move rectangular blocks of cell values in one call each, save, close.
//
// One interface, two implementations: CUnoWorkbookAutomation drives LibreOffice Calc, and
// CMemoryWorkbookAutomation keeps workbooks in memory for tests. The workbook exchange creates its
// wrapper with CreateWorkbookAutomation(), which tests redirect to the in-memory workbooks.
//
// Every operation returns a success flag, never throws and never shows anything: messages for the
// user are the caller's to show. Operations called in the wrong state (not attached, no workbook,
// no current sheet) fail with an empty LastError(). When the spreadsheet application is missing or
// cannot be reached, Attach() keeps kOfficeNotInstalledMessage or kOfficeNotStartedMessage in
// LastError(), for the caller to show (exclamation icon) before its own message. LastErrorDetail()
// says what went wrong underneath, for the log.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/spreadsheet/CellBlock.h"

// The user's texts for a spreadsheet application that is missing or cannot be reached.
inline constexpr const char* kOfficeNotInstalledMessage =
    "Excel not installed or version not compatible.";
inline constexpr const char* kOfficeNotStartedMessage = "can't AttachDispatch Excel Application!!";

class CWorkbookAutomation {
public:
    virtual ~CWorkbookAutomation() = default;
    CWorkbookAutomation(const CWorkbookAutomation&) = delete;
    CWorkbookAutomation& operator=(const CWorkbookAutomation&) = delete;

    // Connects to the spreadsheet application; false when already attached or on failure.
    virtual bool Attach() = 0;
    // Closes the workbook without saving and lets go of the application. Destruction detaches.
    virtual void Detach() = 0;
    virtual bool IsAttached() const = 0;

    // Opens an existing workbook file; needs the application attached and no workbook open.
    virtual bool OpenWorkbook(const std::string& strPath) = 0;
    // Closes the workbook without saving; no current sheet afterwards.
    virtual void CloseWorkbook() = 0;
    virtual bool HasWorkbook() const = 0;
    // Saves the workbook in place, in its own format. A workbook that cannot be written (opened
    // read-only, write-protected, locked by another program) fails.
    virtual bool SaveWorkbook() = 0;

    // Makes the sheet named `strName` current. Names compare without regard to the case of
    // ASCII letters; every other character must match exactly. Without such a sheet there is no
    // current sheet and the result is false.
    virtual bool SelectSheet(const std::string& strName) = 0;
    // Adds a sheet with a generated name: before sheet `nPosition` (1 = first) when there is
    // such a sheet, else after the last one (the position is clamped to 1 ... count + 1). The new
    // sheet becomes current.
    virtual bool InsertSheet(int nPosition) = 0;
    // Renames the current sheet; false for a name that is not valid (IsValidSheetName) or that
    // another sheet of the workbook already has.
    virtual bool RenameSheet(const std::string& strName) = 0;
    // The names of the workbook's sheets in their order.
    virtual bool GetSheetNames(std::vector<std::string>& names) = 0;

    // Writes the whole block into the current sheet with its top-left cell at `strTopLeft`
    // ("B2"). Empty values become empty cells. False when the block is empty, the reference is
    // not one or the block would reach beyond the worksheet.
    virtual bool WriteRange(const CCellBlock& block, const std::string& strTopLeft) = 0;
    // Reads the block of `block`'s size at `strTopLeft` into it.
    virtual bool ReadRange(CCellBlock& block, const std::string& strTopLeft) = 0;

    const std::string& LastError() const { return m_strLastError; }
    const std::string& LastErrorDetail() const { return m_strLastErrorDetail; }

protected:
    CWorkbookAutomation() = default;

    // Records a failure for the caller and returns false.
    bool Fail(std::string strDetail, std::string strMessage = {});
    void ClearError();

private:
    std::string m_strLastError;
    std::string m_strLastErrorDetail;
};

// True when the two sheet names are the same to a spreadsheet: equal apart from the case of ASCII
// letters. (Folding the case of the names' CP932 forms changes single-byte letters only.)
bool SheetNamesEqual(std::string_view a, std::string_view b);

// A name a worksheet of an .xls workbook can carry: 1 to 31 characters, none of : \ / ? * [ ],
// not starting or ending with an apostrophe, valid UTF-8.
bool IsValidSheetName(std::string_view name);

// The sheet name the spreadsheet application would give an inserted sheet: "Sheet<n>" with the
// smallest n from count + 1 up that no sheet has yet.
std::string NewSheetName(const std::vector<std::string>& existing);

// Creates the wrapper the workbook exchange uses: the LibreOffice backend unless a test has
// installed another factory.
using WorkbookAutomationFactory = std::function<std::unique_ptr<CWorkbookAutomation>()>;
std::unique_ptr<CWorkbookAutomation> CreateWorkbookAutomation();
// Installs `factory` (an empty one restores the LibreOffice backend) and returns the previous.
WorkbookAutomationFactory SetWorkbookAutomationFactory(WorkbookAutomationFactory factory);

class ScopedWorkbookAutomationFactory {
public:
    explicit ScopedWorkbookAutomationFactory(WorkbookAutomationFactory factory)
        : m_previous(SetWorkbookAutomationFactory(std::move(factory))) {}
    ~ScopedWorkbookAutomationFactory() { SetWorkbookAutomationFactory(std::move(m_previous)); }
    ScopedWorkbookAutomationFactory(const ScopedWorkbookAutomationFactory&) = delete;
    ScopedWorkbookAutomationFactory& operator=(const ScopedWorkbookAutomationFactory&) = delete;

private:
    WorkbookAutomationFactory m_previous;
};
