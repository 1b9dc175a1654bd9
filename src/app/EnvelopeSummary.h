// What a saved workbook holds after the export, read back from it: the rows of every output
// block with their total area (or bridge length), the floor areas, and the results the
// workbook's own formulas computed from them where the workbook has the sample's summary.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CWorkbookAutomation;

struct CEnvelopeSheetSummary {
    std::string sheet;
    int rows = 0;
    double total = 0.0;  // m² for the element sheets, m for the bridges
};

struct CEnvelopeSummary {
    std::vector<CEnvelopeSheetSummary> sheets;
    double floorAreas[4] = {0.0, 0.0, 0.0, 0.0};  // B34 to B37
    std::optional<double> envelopeArea;           // ΣA, when the workbook computes it
    std::optional<double> meanTransmittance;      // UA
};

// Reads the summary from the workbook open in `workbook`. False with the sheet in `failedSheet`
// when a block cannot be read.
bool ReadEnvelopeSummary(CWorkbookAutomation& workbook, CEnvelopeSummary& summary,
                         std::string& failedSheet);

// The summary as printed lines.
std::string FormatEnvelopeSummary(const CEnvelopeSummary& summary);
