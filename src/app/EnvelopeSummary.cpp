#include "app/EnvelopeSummary.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "support/spreadsheet/CellBlock.h"
#include "support/spreadsheet/WorkbookAutomation.h"
#include "workbook/ExportRows.h"

namespace {

// Where a row of an element block keeps the numbers its area is made of (zero-based columns;
// -1 for none). Lengths are in millimetres; the area is height × width, times the area ratio
// where the sheet carries one, and along the slope (rise per 10) where it carries one. Wall
// areas are gross: the openings in them are on their own sheets.
struct AreaColumns {
    int ratio;
    int slope;
    int height;
    int width;
};

// By block, in the export's order of the element blocks.
constexpr AreaColumns kAreaColumns[] = {
    {4, 5, 6, 7},    // roofs
    {4, 5, 6, 7},    // ceilings
    {-1, -1, 5, 6},  // walls
    {-1, -1, 6, 7},  // windows
    {-1, -1, 6, 7},  // doors
    {5, -1, 6, 7},   // floors
    {-1, -1, 5, 6},  // foundations
};
static_assert(std::size(kAreaColumns) == kBridgeBlock, "one entry an element block");
constexpr int kBridgeLengthColumn = 7;  // mm

bool IsEmpty(const CellValue& value) {
    return std::holds_alternative<std::monostate>(value) ||
           (std::holds_alternative<std::string>(value) && std::get<std::string>(value).empty());
}

bool ReadBlock(CWorkbookAutomation& workbook, const CExportBlockLayout& layout, CCellBlock& block) {
    block = CCellBlock(layout.rows, layout.columns);
    return workbook.SelectSheet(layout.sheet) && workbook.ReadRange(block, layout.topLeft);
}

// A number of the summary sheet whose label in column A starts as expected.
std::optional<double> LabelledNumber(const CCellBlock& block, int row, const std::string& label) {
    if (VariantToString(block.At(row, 0)).rfind(label, 0) != 0)
        return std::nullopt;
    return VariantToDouble(block.At(row, 1));
}

}  // namespace

bool ReadEnvelopeSummary(CWorkbookAutomation& workbook, CEnvelopeSummary& summary,
                         std::string& failedSheet) {
    summary = CEnvelopeSummary{};
    const auto& layouts = ExportBlockLayouts();
    CCellBlock block;
    for (int index = 0; index <= kBridgeBlock; ++index) {
        const CExportBlockLayout& layout = layouts[static_cast<std::size_t>(index)];
        if (!ReadBlock(workbook, layout, block)) {
            failedSheet = layout.sheet;
            return false;
        }
        CEnvelopeSheetSummary sheet{layout.sheet};
        for (int r = 0; r < block.Rows() && !IsEmpty(block.At(r, 0)); ++r) {
            ++sheet.rows;
            if (index == kBridgeBlock) {
                sheet.total += VariantToDouble(block.At(r, kBridgeLengthColumn)) / 1000.0;
                continue;
            }
            const AreaColumns& columns = kAreaColumns[index];
            double area = VariantToDouble(block.At(r, columns.height)) *
                          VariantToDouble(block.At(r, columns.width)) / 1e6;
            if (columns.ratio >= 0)
                area *= VariantToDouble(block.At(r, columns.ratio));
            if (columns.slope >= 0)
                area *= std::hypot(1.0, VariantToDouble(block.At(r, columns.slope)) / 10.0);
            sheet.total += area;
        }
        summary.sheets.push_back(sheet);
    }

    // The floor areas B34:B37, and the sample workbook's results in rows 20 to 22.
    const CExportBlockLayout whole{layouts[kSummaryBlock].sheet, "A1", 37, 2};
    if (!ReadBlock(workbook, whole, block)) {
        failedSheet = whole.sheet;
        return false;
    }
    for (int i = 0; i < 4; ++i)
        summary.floorAreas[i] = VariantToDouble(block.At(33 + i, 1));
    summary.envelopeArea = LabelledNumber(block, 19, "外皮面積の合計");
    summary.meanTransmittance = LabelledNumber(block, 21, "外皮平均熱貫流率");
    return true;
}

std::string FormatEnvelopeSummary(const CEnvelopeSummary& summary) {
    std::string text;
    char line[256];
    for (const CEnvelopeSheetSummary& sheet : summary.sheets) {
        const bool bridges = sheet.sheet == ExportBlockLayouts()[kBridgeBlock].sheet;
        std::snprintf(line, sizeof line, "%s: %d %s, %s %.3f %s\n", sheet.sheet.c_str(), sheet.rows,
                      sheet.rows == 1 ? "row" : "rows", bridges ? "length" : "area", sheet.total,
                      bridges ? "m" : "m2");
        text += line;
    }
    std::snprintf(line, sizeof line,
                  "floor areas: main rooms %.3f m2, other rooms %.3f m2, non-living %.3f m2, "
                  "total %.3f m2\n",
                  summary.floorAreas[0], summary.floorAreas[1], summary.floorAreas[2],
                  summary.floorAreas[3]);
    text += line;
    if (summary.envelopeArea) {
        std::snprintf(line, sizeof line, "envelope area: %.3f m2\n", *summary.envelopeArea);
        text += line;
    }
    if (summary.meanTransmittance) {
        std::snprintf(line, sizeof line, "UA: %.4f W/(m2K)\n", *summary.meanTransmittance);
        text += line;
    }
    return text;
}
