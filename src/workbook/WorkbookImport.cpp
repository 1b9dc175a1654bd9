/*
 * Fills the thermal specs and the thermal-bridge masters from three sheets of the workbook. Each
 * row reader turns one row of a cell block into a record and returns a verdict: record or skip
 * lets ReadList go on, and end stops the list. CImport::ReadList selects a sheet, reads a block of
 * kListRows rows, and passes the rows one by one to its reader. ImportWorkbook empties both lists,
 * attaches and opens the workbook, and reads windows and then parts into the same thermal list and
 * bridges into the masters. Finally it records the workbook in the host's recent list.
 */
#include "WorkbookImport.h"

#include <memory>

#include "document/WorkbookHost.h"
#include "framework/UiServices.h"
#include "support/FilePath.h"
#include "support/StringFormat.h"
#include "support/spreadsheet/CellBlock.h"
#include "support/spreadsheet/WorkbookAutomation.h"
#include "workbook/WorkbookMessages.h"
#include "workbook/WorkbookSession.h"

namespace {

constexpr const char* kImportHeading = "外皮性能計算シートのロード";

// Rows each list can have in the workbook.
constexpr int kListRows = 100;

// What one row of a list does.
enum class RowVerdict { record, skip, end };

// Columns are spec number, U, η and a text. A zero in any of the first three ends the list: a row
// with spec 3, U 2.33 and η 0 is not recorded, and no later row is read.
RowVerdict ReadWindowRow(const CCellBlock& block, int row, CThermalTransList& specs) {
    int specNo = VariantToInt(block.At(row, 0));
    double u = VariantToDouble(block.At(row, 1));
    double eta = VariantToDouble(block.At(row, 2));
    if (specNo == 0 || u == 0.0 || eta == 0.0)
        return RowVerdict::end;
    auto spec = std::make_unique<CThermalTrans>();
    spec->m_nPart = THERMAL_PART_WINDOW;
    // The part is always the window part here; no part column is read from this sheet.
    spec->m_strPart = std::string(CThermalTrans::PartName(THERMAL_PART_WINDOW));
    spec->m_nSpecNo = specNo;
    spec->m_dU = u;
    spec->m_dEta = eta;
    spec->m_strText1 = VariantToString(block.At(row, 3));
    specs.push_back(std::move(spec));
    return RowVerdict::record;
}

// Columns are part name, spec number, U and two texts. An empty name, a zero number or a zero U
// ends the list.
RowVerdict ReadPartRow(const CCellBlock& block, int row, CThermalTransList& specs) {
    std::string part = VariantToString(block.At(row, 0));
    int specNo = VariantToInt(block.At(row, 1));
    double u = VariantToDouble(block.At(row, 2));
    if (part.empty() || specNo == 0 || u == 0.0)
        return RowVerdict::end;
    auto spec = std::make_unique<CThermalTrans>();
    // The numeric part code is derived from the name read, and the name itself is kept as it
    // stands.
    spec->m_nPart = CThermalTrans::PartFromName(part);
    spec->m_strPart = part;
    spec->m_nSpecNo = specNo;
    spec->m_dU = u;
    spec->m_strText1 = VariantToString(block.At(row, 3));
    spec->m_strText2 = VariantToString(block.At(row, 4));
    specs.push_back(std::move(spec));
    return RowVerdict::record;
}

// Columns are structure name, number, bridge value and two texts. Only a zero value or a zero
// number ends the list; the name is checked only after that.
RowVerdict ReadBridgeRow(const CCellBlock& block, int row, CHeatBridgeMasterList& masters) {
    std::string structure = VariantToString(block.At(row, 0));
    int number = VariantToInt(block.At(row, 1));
    double value = VariantToDouble(block.At(row, 2));
    if (value == 0.0 || number == 0)
        return RowVerdict::end;
    std::int32_t structureCode = StructureFromName(structure);
    // An unrecognised structure name passes over this row, and reading goes on with the next one.
    if (structureCode == HEAT_BRIDGE_STRUCTURE_NONE)
        return RowVerdict::skip;
    auto master = std::make_unique<CHeatBridgeMaster>();
    master->m_nStructure = structureCode;
    master->m_strStructure = structure;
    master->m_nNumber = number;
    master->m_dBridgeValue = value;
    master->m_strText1 = VariantToString(block.At(row, 3));
    master->m_strText2 = VariantToString(block.At(row, 4));
    masters.push_back(std::move(master));
    return RowVerdict::record;
}

// One import.
class CImport : public CWorkbookSession {
public:
    using CWorkbookSession::CWorkbookSession;

    // Selects `sheet` and reads its list from `topLeft` with `readRow` until the list ends. False
    // (after the message) only when the sheet cannot be got; a block that cannot be read adds
    // nothing.
    template <typename ReadRow>
    bool ReadList(const char* sheet, const char* topLeft, int columns, ReadRow readRow) {
        Show(3, sheet);
        // A missing sheet is the only case that returns false, and it stops any lists not yet
        // read.
        if (!Automation().SelectSheet(sheet)) {
            ShowWorkbookFailure(FormatString(kWorksheetOpenFailedMessage, sheet));
            return false;
        }
        CCellBlock block(kListRows, columns);
        // An unreadable block returns true with nothing added, so the import continues with the
        // next sheet.
        if (!Automation().ReadRange(block, topLeft))
            return true;
        for (int row = 0; row < block.Rows(); ++row) {
            Show(4, std::to_string(row));
            // Both record and skip continue, so at most kListRows rows are read.
            if (readRow(block, row) == RowVerdict::end)
                break;
        }
        return true;
    }
};

}  // namespace

bool ImportWorkbook(const std::string& strWorkbookPath, CThermalTransList& thermalSpecs,
                    CHeatBridgeMasterList& heatBridgeMasters, CWorkbookHost& host) {
    CImport import(GetUiServices());
    import.Show(1, kImportHeading);
    // Both lists are emptied before attaching, so a failed attach or open leaves them empty rather
    // than holding the previous records.
    CThermalTrans::DeleteAll(thermalSpecs);
    heatBridgeMasters.clear();

    if (!import.Attach() || !import.Open(strWorkbookPath))
        return false;
    auto windowRow = [&](const CCellBlock& block, int row) {
        return ReadWindowRow(block, row, thermalSpecs);
    };
    auto partRow = [&](const CCellBlock& block, int row) {
        return ReadPartRow(block, row, thermalSpecs);
    };
    auto bridgeRow = [&](const CCellBlock& block, int row) {
        return ReadBridgeRow(block, row, heatBridgeMasters);
    };
    // The calls short-circuit in this order. Window specs therefore precede part specs in
    // thermalSpecs. A block of 100 rows from A5 over 4 columns covers A5:D104, and one from A6
    // over 5 columns covers A6:E105.
    if (!import.ReadList(kWindowSpecSheet, "A5", 4, windowRow) ||
        !import.ReadList(kThermalSpecSheet, "A6", 5, partRow) ||
        !import.ReadList(kHeatBridgeSheet, "A6", 5, bridgeRow))
        return false;
    // Reached only when all three sheets could be selected.
    host.AddRecentFile(kWorkbookRecentList, strWorkbookPath);
    return true;
}
