// The sample envelope-performance workbook: its lists, sheets, headings and formulas.
#pragma once

#include <string>

class CUnoWorkbookAutomation;

// Creates the workbook at `strPath` (replacing a file there) with `workbook`, which must not be
// attached yet, and saves it. False with the reason in `strError`.
bool WriteSampleWorkbook(CUnoWorkbookAutomation& workbook, const std::string& strPath,
                         std::string& strError);
