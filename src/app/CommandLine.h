// What the command line asks the program to do.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Action {
        openDesktop,
        version,
        help,
        invalid,
        // Batch commands: no display, no dialogs.
        dump,             // --dump FILE.tam
        check,            // --check FILE.tam
        upgrade,          // --upgrade IN.tam OUT.tam
        save,             // --save FILE.tam --workbook BOOK.xls [--out OUT.tam]
        importWorkbook,   // --import-workbook BOOK.xls
    };

    Action action = Action::openDesktop;
    std::string projectPath;   // the project to open or to work on, as the user typed it
    std::string outputPath;    // --upgrade's OUT.tam, --save's --out
    std::string workbookPath;  // --workbook BOOK.xls, or the book of --import-workbook
    bool answerYes = false;    // --yes: questions are answered Yes instead of No
    std::string error;         // for Action::invalid: what was wrong

    static CommandLine Parse(const std::vector<std::string>& arguments);

    bool IsBatch() const;

    // The path as the user meant it: a relative path is taken from `startDirectory`, the
    // directory the program was started from (start-up changes the current directory). Empty
    // when the path is empty.
    static std::string PathFrom(const std::string& path, const std::string& startDirectory);
    std::string ProjectPathFrom(const std::string& startDirectory) const {
        return PathFrom(projectPath, startDirectory);
    }
};

// The usage text printed by --help and after a command-line error.
std::string UsageText(const std::string& programName);
