#include "app/EnvelopeSummary.h"

#include <cmath>
#include <cstdio>

#include "support/spreadsheet/CellBlock.h"
#include "support/spreadsheet/WorkbookAutomation.h"

namespace {

// The output blocks and where a row keeps the numbers its area is made of (zero-based columns;
// -1 for none). Lengths are in millimetres; the area is height × width, times the area ratio
// where the sheet carries one, and along the slope (rise per 10) where it carries one. Wall
// areas are gross: the openings in them are on their own sheets.
struct BlockLayout {
    const char* sheet;
    int rows;
    int columns;
    int ratio;
    int slope;
    int height;
    int width;
};

constexpr BlockLayout kBlocks[] = {
    {"屋根面積", 100, 10, 4, 5, 6, 7},
    {"天井面積", 100, 10, 4, 5, 6, 7},
    {"外壁面積", 100, 9, -1, -1, 5, 6},
    {"開口部（窓）面積", 100, 14, -1, -1, 6, 7},
    {"開口部（ドア）面積", 100, 10, -1, -1, 6, 7},
    {"床面積", 100, 10, 5, -1, 6, 7},
    {"基礎等", 100, 9, -1, -1, 5, 6},
};
constexpr const char* kBridgeSheet = "熱橋長";
constexpr int kBridgeRows = 1000;
constexpr int kBridgeLengthColumn = 7;  // mm
constexpr const char* kSummarySheet = "建物概要と計算結果";

bool IsEmpty(const CellValue& value) {
    return std::holds_alternative<std::monostate>(value) ||
           (std::holds_alternative<std::string>(value) && std::get<std::string>(value).empty());
}

bool ReadBlock(CWorkbookAutomation& workbook, const char* sheet, int rows, int columns,
               const char* topLeft, CCellBlock& block) {
    block = CCellBlock(rows, columns);
    return workbook.SelectSheet(sheet) && workbook.ReadRange(block, topLeft);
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
    CCellBlock block;
    for (const BlockLayout& layout : kBlocks) {
        if (!ReadBlock(workbook, layout.sheet, layout.rows, layout.columns, "A7", block)) {
            failedSheet = layout.sheet;
            return false;
        }
        CEnvelopeSheetSummary sheet{layout.sheet};
        for (int r = 0; r < block.Rows() && !IsEmpty(block.At(r, 0)); ++r) {
            ++sheet.rows;
            double area = VariantToDouble(block.At(r, layout.height)) *
                          VariantToDouble(block.At(r, layout.width)) / 1e6;
            if (layout.ratio >= 0)
                area *= VariantToDouble(block.At(r, layout.ratio));
            if (layout.slope >= 0)
                area *= std::hypot(1.0, VariantToDouble(block.At(r, layout.slope)) / 10.0);
            sheet.total += area;
        }
        summary.sheets.push_back(sheet);
    }
    if (!ReadBlock(workbook, kBridgeSheet, kBridgeRows, 10, "A7", block)) {
        failedSheet = kBridgeSheet;
        return false;
    }
    CEnvelopeSheetSummary bridges{kBridgeSheet};
    for (int r = 0; r < block.Rows() && !IsEmpty(block.At(r, 0)); ++r) {
        ++bridges.rows;
        bridges.total += VariantToDouble(block.At(r, kBridgeLengthColumn)) / 1000.0;
    }
    summary.sheets.push_back(bridges);

    // The floor areas B34:B37, and the sample workbook's results in rows 20 to 22.
    if (!ReadBlock(workbook, kSummarySheet, 37, 2, "A1", block)) {
        failedSheet = kSummarySheet;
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
        const bool bridges = sheet.sheet == kBridgeSheet;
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
