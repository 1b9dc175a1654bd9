/*
 * Drives spreadsheet workbooks through the office's UNO interface: an automation object attaches
 * to an office process, opens or creates one workbook at a time, picks a current sheet and moves
 * rectangular blocks of cells in and out of it. Every public operation clears the last error,
 * checks its preconditions through NeedWorkbook or NeedSheet, and reports UNO or standard
 * exceptions through FailOnException, so callers see a false result and a message rather than an
 * exception. Cell blocks travel as sequences of rows, converted cell by cell by ToAny, FromAny and
 * FormulaText. Calls must follow the order Attach, then OpenWorkbook or CreateWorkbook, then
 * SelectSheet or InsertSheet before any range or formula call.
 */
#include "UnoWorkbookAutomation.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/spreadsheet/CellReference.h"
#include "support/spreadsheet/OfficeProcess.h"
#include "support/spreadsheet/UnoOfficeConnection.h"

namespace {

namespace uno = css::uno;
using uno::Any;
using uno::Reference;
using uno::Sequence;
using uno::UNO_QUERY;
using uno::UNO_QUERY_THROW;

// Filter name handed to storeAsURL in CreateWorkbook, so new workbooks are written in the Excel 97
// binary format whatever extension the path has.
constexpr const char* kExcel97Filter = "MS Excel 97";

// Builds one named argument for a UNO call; the name must be ASCII because createFromAscii takes
// it byte by byte.
css::beans::PropertyValue Property(const char* name, Any value) {
    css::beans::PropertyValue property;
    property.Name = rtl::OUString::createFromAscii(name);
    property.Value = std::move(value);
    return property;
}

// Copies the listed arguments into the UNO sequence that load and store calls take.
Sequence<css::beans::PropertyValue> Properties(
    std::initializer_list<css::beans::PropertyValue> properties) {
    return Sequence<css::beans::PropertyValue>(properties.begin(),
                                               static_cast<sal_Int32>(properties.size()));
}

// Documents load without a window, without running their macros and without refreshing their
// links to other files.
Sequence<css::beans::PropertyValue> LoadArguments() {
    return Properties({Property("Hidden", Any(true)),
                       Property("MacroExecutionMode", Any(sal_Int16(0))),  // never execute
                       Property("UpdateDocMode", Any(sal_Int16(0)))});     // no update
}

// Calc turns a void into #N/A; an empty text leaves the cell empty.
Any ToAny(const CellValue& value) {
    // Integers are widened to double because a cell holds numbers only as doubles.
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return Any(double(*integer));
    if (const auto* number = std::get_if<double>(&value))
        return Any(*number);
    if (const auto* text = std::get_if<std::string>(&value))
        return Any(ToOUString(*text));
    // The monostate case (an empty CellValue) becomes an empty text, so writing it clears the cell
    // instead of producing #N/A.
    return Any(rtl::OUString());
}

// Numbers and texts as they are; empty cells (an empty text) and error values (void) read empty.
CellValue FromAny(const Any& any) {
    // Texts are tested first: an empty string is how an empty cell reads back, and it must not be
    // mistaken for a value.
    if (any.getValueTypeClass() == uno::TypeClass_STRING) {
        rtl::OUString text;
        any >>= text;
        if (text.isEmpty())
            return {};
        return ToUtf8(text);
    }
    double number = 0.0;
    // The void check comes before the extraction, so an error cell reads empty; any other numeric
    // type the office returns is converted to double by >>=.
    if (any.getValueTypeClass() != uno::TypeClass_VOID && (any >>= number))
        return number;
    return {};
}

// Formula text for one cell: 17 significant digits let a double survive the round trip through
// text, e.g. 0.1 becomes "0.10000000000000001" and parses back to the same double. Strings go
// through unchanged, so a text starting with "=" is taken by the office as a formula.
std::string FormulaText(const CellValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return std::to_string(*integer);
    if (const auto* number = std::get_if<double>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", *number);
        return text;
    }
    return VariantToString(value);
}

// A block as the office takes it: rows of cells, each converted by `convert`.
template <typename T, typename Convert>
Sequence<Sequence<T>> ToRows(const CCellBlock& block, Convert convert) {
    // The outer sequence is created with one empty row per block row; each row is then sized to
    // the block's width before its cells are filled.
    Sequence<Sequence<T>> rows(block.Rows());
    Sequence<T>* row = rows.getArray();
    for (int r = 0; r < block.Rows(); ++r) {
        row[r].realloc(block.Columns());
        T* cell = row[r].getArray();
        for (int c = 0; c < block.Columns(); ++c)
            cell[c] = convert(block.At(r, c));
    }
    return rows;
}

// Fills the block from the office's rows; false when they are not of the block's size.
template <typename T, typename Convert>
bool FromRows(const Sequence<Sequence<T>>& rows, CCellBlock& block, Convert convert) {
    // Any mismatch, in the row count or in the width of any row, rejects the whole result; rows
    // already copied into the block stay changed.
    if (rows.getLength() != block.Rows())
        return false;
    for (int r = 0; r < block.Rows(); ++r) {
        if (rows[r].getLength() != block.Columns())
            return false;
        for (int c = 0; c < block.Columns(); ++c)
            block.At(r, c) = convert(rows[r][c]);
    }
    return true;
}

// Returns an empty string when the path cannot be made absolute; lexical normalisation drops "."
// and ".." parts, e.g. "a/./b/../c.xls" under "/w" becomes "/w/a/c.xls", without touching the file
// system.
std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? std::string() : absolute.lexically_normal().string();
}

// Names in the order the office lists its sheets.
std::vector<std::string> NamesOf(const Reference<css::sheet::XSpreadsheets>& sheets) {
    std::vector<std::string> names;
    for (const rtl::OUString& name : sheets->getElementNames())
        names.push_back(ToUtf8(name));
    return names;
}

// The lock file sits beside the workbook, e.g. "/data/book.xls" gives "/data/.~lock.book.xls#".
std::filesystem::path LockFileOf(const std::string& path) {
    std::filesystem::path file(path);
    return file.parent_path() / (".~lock." + file.filename().string() + "#");
}

// The office keeps a lock file beside an open workbook and refuses to open a workbook locked by
// "yourself". A lock left by one of this program's offices that was killed (its profile folder is
// named after a program that no longer runs) would so block the workbook for good: it goes.
void RemoveOwnStaleLock(const std::string& path) {
    // Only the first line of the lock is read; a missing or unreadable lock leaves nothing to do.
    std::filesystem::path lock = LockFileOf(path);
    std::ifstream in(lock);
    std::string owner;
    if (!std::getline(in, owner))
        return;
    static constexpr char kProfileMark[] = "/tamsel-office-";
    std::size_t at = owner.find(kProfileMark);
    if (at == std::string::npos)
        return;
    // The digits right after the mark are read as the process id of the program that owned the
    // office; e.g. a line holding ".../tamsel-office-4242..." yields 4242. The lock is removed
    // only when that id is positive, is not this process and kill with signal 0 reports ESRCH;
    // EPERM means the process exists and the lock stays.
    long program = std::strtol(owner.c_str() + at + sizeof kProfileMark - 1, nullptr, 10);
    if (program > 0 && program != getpid() && kill(static_cast<pid_t>(program), 0) != 0 &&
        errno == ESRCH) {
        std::error_code ignored;
        std::filesystem::remove(lock, ignored);
    }
}

// Close errors are swallowed so that CloseWorkbook and Detach, and through them the destructor,
// never throw.
void CloseDocument(const Reference<css::sheet::XSpreadsheetDocument>& document) {
    try {
        Reference<css::util::XCloseable> closeable(document, UNO_QUERY);
        if (closeable.is()) {
            // Passing true to close lets a listener that vetoes the close take over closing the
            // document later.
            closeable->close(true);
        } else {
            Reference<css::lang::XComponent>(document, UNO_QUERY_THROW)->dispose();
        }
    } catch (const uno::Exception&) {
        // Vetoed or the office is gone: the office closes the document when it can.
    }
}

}  // namespace

// The open workbook and its current sheet; HasWorkbook tests both the pointer and the document
// reference.
struct CUnoWorkbookAutomation::CDocument {
    Reference<css::sheet::XSpreadsheetDocument> m_xDocument;
    Reference<css::sheet::XSpreadsheet> m_xSheet;  // the current sheet, empty when none
};

// With no office given the shared one is used; the reference is kept, so a given office must
// outlive this object.
CUnoWorkbookAutomation::CUnoWorkbookAutomation(COfficeProcess* pOffice)
    : m_office(pOffice ? *pOffice : COfficeProcess::Shared()) {}

// Closing the open workbook here keeps a document from staying open in the office after its
// automation is gone.
CUnoWorkbookAutomation::~CUnoWorkbookAutomation() {
    Detach();
}

// Must be called only from inside a catch block: it rethrows the exception being handled to sort
// it by type, and a bare throw with none active ends the program.
bool CUnoWorkbookAutomation::FailOnException(const char* operation) {
    try {
        throw;
    } catch (const uno::Exception& e) {
        return Fail(std::string(operation) + ": " + ToUtf8(e.Message));
    } catch (const std::exception& e) {
        return Fail(std::string(operation) + ": " + e.what());
    } catch (...) {
        return Fail(std::string(operation) + ": unknown failure");
    }
}

// Ensure starts or reconnects the office as needed, which can take seconds on first use. A second
// Attach fails rather than reconnecting.
bool CUnoWorkbookAutomation::Attach() {
    ClearError();
    if (m_bAttached)
        return Fail("already attached");
    switch (m_office.Ensure()) {
        case COfficeProcess::Status::Ready:
            m_bAttached = true;
            return true;
        case COfficeProcess::Status::NotInstalled:
            return Fail(m_office.LastError(), kOfficeNotInstalledMessage);
        // NotStarted falls out of the switch to the shared failure below, which names it with its
        // own message.
        case COfficeProcess::Status::NotStarted:
            break;
    }
    return Fail(m_office.LastError(), kOfficeNotStartedMessage);
}

// The workbook is closed first, while the connection is still believed usable.
void CUnoWorkbookAutomation::Detach() {
    CloseWorkbook();
    m_bAttached = false;
}

bool CUnoWorkbookAutomation::HasWorkbook() const {
    return m_pDocument && m_pDocument->m_xDocument.is();
}

// Clears the last error, so every operation that starts with it reports only its own failure.
bool CUnoWorkbookAutomation::NeedWorkbook() {
    ClearError();
    return HasWorkbook() || Fail("no workbook is open");
}

// The sheet check runs only after NeedWorkbook succeeded, so m_pDocument is non-null there.
bool CUnoWorkbookAutomation::NeedSheet() {
    return NeedWorkbook() && (m_pDocument->m_xSheet.is() || Fail("no current sheet"));
}

// Needs Attach and no open workbook; the path is made absolute because a file URL cannot be
// relative.
bool CUnoWorkbookAutomation::OpenWorkbook(const std::string& strPath) {
    ClearError();
    if (!m_bAttached || HasWorkbook())
        return Fail("not attached, or a workbook is already open");
    std::string path = AbsolutePath(strPath);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return Fail("no workbook file at " + strPath);
    COfficeProcess::CConnection* connection = m_office.Connection();
    if (!connection)
        return Fail("the office is not running");
    // A stale lock from one of this program's killed offices would otherwise make the load fail;
    // locks of live processes are kept.
    RemoveOwnStaleLock(path);
    try {
        Reference<css::lang::XComponent> component = connection->m_xDesktop->loadComponentFromURL(
            ToOUString(FileUrlFromPath(path)), "_blank", 0, LoadArguments());
        // A file the office loads as something other than a spreadsheet is disposed at once; a
        // remaining lock file then explains the failure better than the generic message.
        Reference<css::sheet::XSpreadsheetDocument> document(component, UNO_QUERY);
        if (!document.is()) {
            if (component.is())
                component->dispose();
            if (std::filesystem::exists(LockFileOf(path), ec))
                return Fail(path + " is locked by an office (" + LockFileOf(path).string() + ")");
            return Fail(path + " is not a spreadsheet the office can open");
        }
        // No sheet is current yet, so range calls fail until SelectSheet or InsertSheet.
        m_pDocument.reset(new CDocument{document, {}});
        m_strWorkbookPath = path;
        return true;
    } catch (...) {
        return FailOnException("opening the workbook");
    }
}

// The state is cleared before the office is asked to close, so this object reads as closed
// whatever the office does; calling it again is harmless.
void CUnoWorkbookAutomation::CloseWorkbook() {
    if (!m_pDocument)
        return;
    std::unique_ptr<CDocument> document = std::move(m_pDocument);
    m_strWorkbookPath.clear();
    CloseDocument(document->m_xDocument);
}

bool CUnoWorkbookAutomation::SaveWorkbook() {
    if (!NeedWorkbook())
        return false;
    try {
        Reference<css::frame::XStorable> storable(m_pDocument->m_xDocument, UNO_QUERY_THROW);
        // The office opens a workbook it may not write (write-protected, locked by another
        // program) read-only; storing it would fail anyway, this says why.
        if (storable->isReadonly())
            return Fail(m_strWorkbookPath +
                        " is read-only: write-protected or in use by another program");
        // Saved values of formulas must be current for readers that do not recalculate.
        Reference<css::sheet::XCalculatable> calculation(m_pDocument->m_xDocument, UNO_QUERY);
        if (calculation.is())
            calculation->calculate();
        // Writes back to the file the workbook was opened from or created as, in the format it was
        // stored in.
        storable->store();
        return true;
    } catch (...) {
        return FailOnException("saving the workbook");
    }
}

bool CUnoWorkbookAutomation::SelectSheet(const std::string& strName) {
    if (!NeedWorkbook())
        return false;
    // Cleared up front, so a failed selection leaves no current sheet and later writes fail
    // instead of landing on the previously selected sheet.
    m_pDocument->m_xSheet.clear();
    try {
        Reference<css::sheet::XSpreadsheets> sheets = m_pDocument->m_xDocument->getSheets();
        for (const rtl::OUString& name : sheets->getElementNames()) {
            if (SheetNamesEqual(ToUtf8(name), strName)) {
                m_pDocument->m_xSheet.set(sheets->getByName(name), UNO_QUERY_THROW);
                return true;
            }
        }
        return Fail("no sheet named " + strName);
    } catch (...) {
        return FailOnException("selecting a sheet");
    }
}

bool CUnoWorkbookAutomation::InsertSheet(int nPosition) {
    if (!NeedWorkbook())
        return false;
    try {
        Reference<css::sheet::XSpreadsheets> sheets = m_pDocument->m_xDocument->getSheets();
        std::vector<std::string> names = NamesOf(sheets);
        int count = static_cast<int>(names.size());
        // Positions count from 1 and are clamped: with 3 sheets, 0 gives index 0 (first) and 9
        // gives index 3 (after the last). The new sheet becomes the current one.
        int index = std::clamp(nPosition, 1, count + 1) - 1;
        rtl::OUString name = ToOUString(NewSheetName(names));
        sheets->insertNewByName(name, static_cast<sal_Int16>(index));
        m_pDocument->m_xSheet.set(sheets->getByName(name), UNO_QUERY_THROW);
        return true;
    } catch (...) {
        return FailOnException("inserting a sheet");
    }
}

bool CUnoWorkbookAutomation::RenameSheet(const std::string& strName) {
    if (!NeedSheet())
        return false;
    if (!IsValidSheetName(strName))
        return Fail("not a valid sheet name: " + strName);
    try {
        Reference<css::container::XNamed> named(m_pDocument->m_xSheet, UNO_QUERY_THROW);
        std::string current = ToUtf8(named->getName());
        // The current sheet is skipped, so renaming a sheet to its own name passes this check.
        for (const std::string& other : NamesOf(m_pDocument->m_xDocument->getSheets())) {
            if (other != current && SheetNamesEqual(other, strName))
                return Fail("another sheet is named " + other);
        }
        named->setName(ToOUString(strName));
        // The office refuses a name it cannot take without an error of its own.
        if (ToUtf8(named->getName()) != strName)
            return Fail("the office did not rename the sheet to " + strName);
        return true;
    } catch (...) {
        return FailOnException("renaming the sheet");
    }
}

// Replaces the caller's vector only on success.
bool CUnoWorkbookAutomation::GetSheetNames(std::vector<std::string>& names) {
    if (!NeedWorkbook())
        return false;
    try {
        names = NamesOf(m_pDocument->m_xDocument->getSheets());
        return true;
    } catch (...) {
        return FailOnException("listing the sheets");
    }
}

// The reference spans the block from its top-left cell; an empty one means the block does not fit
// on the worksheet.
bool CUnoWorkbookAutomation::WriteRange(const CCellBlock& block, const std::string& strTopLeft) {
    if (!NeedSheet())
        return false;
    std::string range = BlockReference(strTopLeft, block.Rows(), block.Columns());
    if (range.empty())
        return Fail("not a block of the worksheet at " + strTopLeft);
    try {
        Reference<css::sheet::XCellRangeData> data(
            m_pDocument->m_xSheet->getCellRangeByName(ToOUString(range)), UNO_QUERY_THROW);
        // One call writes the whole block, each cell converted by ToAny.
        data->setDataArray(ToRows<Any>(block, ToAny));
        return true;
    } catch (...) {
        return FailOnException("writing a block");
    }
}

// The block's size chooses how much is read; its cells are overwritten with what the office
// returns.
bool CUnoWorkbookAutomation::ReadRange(CCellBlock& block, const std::string& strTopLeft) {
    if (!NeedSheet())
        return false;
    std::string range = BlockReference(strTopLeft, block.Rows(), block.Columns());
    if (range.empty())
        return Fail("not a block of the worksheet at " + strTopLeft);
    try {
        Reference<css::sheet::XCellRangeData> data(
            m_pDocument->m_xSheet->getCellRangeByName(ToOUString(range)), UNO_QUERY_THROW);
        if (!FromRows(data->getDataArray(), block, FromAny))
            return Fail("the office returned a block of another size");
        return true;
    } catch (...) {
        return FailOnException("reading a block");
    }
}

// All sheet names are checked before the office is touched, so a bad name or a duplicate (as
// SheetNamesEqual compares them) costs no document.
bool CUnoWorkbookAutomation::CreateWorkbook(const std::string& strPath,
                                            const std::vector<std::string>& sheetNames) {
    ClearError();
    if (!m_bAttached || HasWorkbook())
        return Fail("not attached, or a workbook is already open");
    if (sheetNames.empty())
        return Fail("a workbook needs a sheet");
    for (std::size_t i = 0; i < sheetNames.size(); ++i) {
        if (!IsValidSheetName(sheetNames[i]))
            return Fail("not a valid sheet name: " + sheetNames[i]);
        for (std::size_t k = 0; k < i; ++k) {
            if (SheetNamesEqual(sheetNames[k], sheetNames[i]))
                return Fail("two sheets named " + sheetNames[i]);
        }
    }
    std::string path = AbsolutePath(strPath);
    COfficeProcess::CConnection* connection = m_office.Connection();
    if (path.empty() || !connection)
        return Fail("no path, or the office is not running");
    Reference<css::sheet::XSpreadsheetDocument> document;
    try {
        // "private:factory/scalc" asks for a new empty spreadsheet document.
        document.set(connection->m_xDesktop->loadComponentFromURL("private:factory/scalc", "_blank",
                                                                  0, LoadArguments()),
                     UNO_QUERY_THROW);
        // The new workbook's own sheets make way for the requested ones.
        Reference<css::sheet::XSpreadsheets> sheets = document->getSheets();
        // The document's own sheets are first renamed out of the way, so a requested name equal to
        // a default cannot collide. The requested sheets go in after them, and the defaults are
        // removed only then, so the document always keeps a sheet. E.g. default {Sheet1} and
        // request {Sheet1, Data}: rename to ~tamsel-default-0, insert Sheet1 and Data at 1 and 2,
        // remove the renamed one.
        std::vector<std::string> defaults = NamesOf(sheets);
        for (std::size_t i = 0; i < defaults.size(); ++i) {
            Reference<css::container::XNamed>(sheets->getByName(ToOUString(defaults[i])),
                                              UNO_QUERY_THROW)
                ->setName(ToOUString("~tamsel-default-" + std::to_string(i)));
        }
        for (std::size_t i = 0; i < sheetNames.size(); ++i) {
            sheets->insertNewByName(ToOUString(sheetNames[i]),
                                    static_cast<sal_Int16>(defaults.size() + i));
        }
        for (std::size_t i = 0; i < defaults.size(); ++i)
            sheets->removeByName(ToOUString("~tamsel-default-" + std::to_string(i)));
        // Overwrite replaces an existing file at the path; the stored file becomes the document's
        // location for later saves.
        Reference<css::frame::XStorable>(document, UNO_QUERY_THROW)
            ->storeAsURL(ToOUString(FileUrlFromPath(path)),
                         Properties({Property("FilterName",
                                              Any(rtl::OUString::createFromAscii(kExcel97Filter))),
                                     Property("Overwrite", Any(true))}));
        m_pDocument.reset(new CDocument{document, {}});
        m_strWorkbookPath = path;
        return true;
    } catch (...) {
        // A half-built document is closed so it does not linger in the office.
        if (document.is())
            CloseDocument(document);
        return FailOnException("creating the workbook");
    }
}

bool CUnoWorkbookAutomation::WriteFormulas(const CCellBlock& block, const std::string& strTopLeft) {
    if (!NeedSheet())
        return false;
    std::string range = BlockReference(strTopLeft, block.Rows(), block.Columns());
    if (range.empty())
        return Fail("not a block of the worksheet at " + strTopLeft);
    try {
        Reference<css::sheet::XCellRangeFormula> formulas(
            m_pDocument->m_xSheet->getCellRangeByName(ToOUString(range)), UNO_QUERY_THROW);
        // Each cell is sent as text, so numbers arrive as constants and texts beginning with "="
        // as formulas.
        formulas->setFormulaArray(ToRows<rtl::OUString>(
            block, [](const CellValue& value) { return ToOUString(FormulaText(value)); }));
        return true;
    } catch (...) {
        return FailOnException("writing formulas");
    }
}

bool CUnoWorkbookAutomation::ReadFormulas(CCellBlock& block, const std::string& strTopLeft) {
    if (!NeedSheet())
        return false;
    std::string range = BlockReference(strTopLeft, block.Rows(), block.Columns());
    if (range.empty())
        return Fail("not a block of the worksheet at " + strTopLeft);
    try {
        Reference<css::sheet::XCellRangeFormula> formulas(
            m_pDocument->m_xSheet->getCellRangeByName(ToOUString(range)), UNO_QUERY_THROW);
        // Empty text reads as an empty cell; everything else comes back as text, numbers included,
        // in the form the office reports.
        const auto fromText = [](const rtl::OUString& text) {
            return text.isEmpty() ? CellValue{} : CellValue{ToUtf8(text)};
        };
        if (!FromRows(formulas->getFormulaArray(), block, fromText))
            return Fail("the office returned a block of another size");
        return true;
    } catch (...) {
        return FailOnException("reading formulas");
    }
}
