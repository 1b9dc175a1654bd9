// make_sample_workbook: writes the sample envelope-performance workbook (examples/
// HullPerformanceBook.xls) through LibreOffice.
//
//   make_sample_workbook OUTPUT.xls
//
// or `cmake --build <build> --target sample_workbook`, which rewrites the workbook in examples/.
//
// The workbook has the three lists TamselCAD reads (window U and η values, U values of the other
// envelope parts, linear thermal transmittances of thermal bridges), the nine sheets TamselCAD
// fills on every save, and the formulas that turn those rows into the envelope calculation: per
// row the area (net of the openings it hosts) and the heat loss area × U × H, where H is the
// temperature-difference factor of the row's outer side, or ψ × length × H for a thermal bridge;
// on the summary sheet the total envelope area, the total heat loss and their quotient, the mean
// thermal transmittance UA.
//
// Only functions an .xls workbook knows are used (SUMIF, SUMPRODUCT, VLOOKUP, ISERROR), so the
// workbook calculates the same in any spreadsheet application.
#include <cstdio>
#include <string>
#include <vector>

#include "SampleWorkbook.h"
#include "support/spreadsheet/OfficeProcess.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.xls\n", argv[0]);
        return 2;
    }
    COfficeShutdown officeShutdown;
    CUnoWorkbookAutomation workbook;
    std::string error;
    if (!WriteSampleWorkbook(workbook, argv[1], error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    std::printf("%s written\n", argv[1]);
    return 0;
}
