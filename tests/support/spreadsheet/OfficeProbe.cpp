// A program that attaches to the shared office, creates a workbook and leaves it open, tells
// where its office is, and then ends in the way it is told: the lifetime tests check that no
// office, profile or lock outlives it.
//
//   office_probe MODE REPORT_FILE WORKBOOK
//   MODE: return  - returns from main with the shutdown guard in place
//         exit    - calls exit(), which runs no destructor
//         kill    - dies by SIGKILL
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "support/spreadsheet/OfficeProcess.h"
#include "support/spreadsheet/UnoWorkbookAutomation.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: office_probe return|exit|kill REPORT_FILE WORKBOOK\n";
        return 2;
    }
    const std::string mode = argv[1];
    COfficeShutdown shutdown;
    CUnoWorkbookAutomation wrapper;
    if (!wrapper.Attach()) {
        std::cerr << wrapper.LastError() << ": " << wrapper.LastErrorDetail() << "\n";
        return 1;
    }
    const COfficeProcess& office = COfficeProcess::Shared();
    {
        std::ofstream report(argv[2]);
        report << office.Pid() << "\n" << office.ProfileDir() << "\n";
    }
    if (!wrapper.CreateWorkbook(argv[3], {"S"})) {
        std::cerr << wrapper.LastErrorDetail() << "\n";
        return 1;
    }
    if (mode == "exit")
        std::exit(0);
    if (mode == "kill")
        raise(SIGKILL);
    return 0;
}
