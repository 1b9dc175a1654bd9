/*
 * Turns the program's arguments into a CommandLine in one pass over options and their operands,
 * then checks which options may go together. Any error returns the invalid action together with a
 * message. The file also resolves a relative path against the start directory and builds the usage
 * text.
 */
#include "CommandLine.h"

#include <cstddef>
#include <filesystem>

namespace {

struct CommandOption {
    const char* name;
    CommandLine::Action action;
    int operands;  // file names that follow the option
};

// Only --upgrade takes two operands, its input and its output.
constexpr CommandOption kCommands[] = {
    {"--dump", CommandLine::Action::dump, 1},
    {"--check", CommandLine::Action::check, 1},
    {"--upgrade", CommandLine::Action::upgrade, 2},
    {"--save", CommandLine::Action::save, 1},
    {"--import-workbook", CommandLine::Action::importWorkbook, 1},
};

// Every parse error goes through here, so an invalid result carries only the action and the
// message.
CommandLine Invalid(std::string error) {
    CommandLine result;
    result.action = CommandLine::Action::invalid;
    result.error = std::move(error);
    return result;
}

}  // namespace

// --version and --help set the action without stopping the loop, so later arguments are still read
// and can still fail. Once the loop ends, those two actions skip every combination check.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    bool commandSeen = false;
    bool outSeen = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The operand of an option; a missing one or another option in its place is an error.
        auto operand = [&](std::string& into) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1][0] == '-')
                return false;
            into = arguments[++i];
            return true;
        };

        const CommandOption* command = nullptr;
        for (const CommandOption& candidate : kCommands)
            if (argument == candidate.name)
                command = &candidate;

        if (argument == "--version") {
            result.action = Action::version;
        } else if (argument == "--help" || argument == "-h") {
            result.action = Action::help;
        } else if (command != nullptr) {
            if (commandSeen)
                return Invalid("only one command at a time: " + argument);
            commandSeen = true;
            result.action = command->action;
            // The first operand of --import-workbook is the workbook path; every other command's
            // first operand is the project path.
            std::string& first = command->action == Action::importWorkbook ? result.workbookPath
                                                                           : result.projectPath;
            if (!operand(first))
                return Invalid(argument + " needs a file name");
            if (command->operands == 2 && !operand(result.outputPath))
                return Invalid(argument + " needs an input and an output file name");
        } else if (argument == "--workbook") {
            if (!operand(result.workbookPath))
                return Invalid("--workbook needs a file name");
        } else if (argument == "--out") {
            if (!operand(result.outputPath))
                return Invalid("--out needs a file name");
            outSeen = true;
        } else if (argument == "--yes") {
            result.answerYes = true;
        } else if (!argument.empty() && argument[0] == '-') {
            return Invalid("unknown option: " + argument);
        } else if (result.projectPath.empty() && !commandSeen) {
            result.projectPath = argument;
        } else {
            return Invalid("unexpected argument: " + argument);
        }
    }
    if (result.action == Action::version || result.action == Action::help)
        return result;
    if (result.action == Action::save && result.workbookPath.empty())
        return Invalid("--save needs --workbook BOOK.xls");
    if (outSeen && result.action != Action::save)
        return Invalid("--out goes with --save only");
    // --yes is accepted only with --save or --check.
    if (result.answerYes && result.action != Action::save && result.action != Action::check)
        return Invalid("--yes goes with --save or --check only");
    if (!result.workbookPath.empty() && result.action == Action::openDesktop &&
        result.projectPath.empty())
        return Invalid("--workbook needs a project file to open");
    // --workbook is accepted only when opening the desktop program, with --save or with
    // --import-workbook.
    if (!result.workbookPath.empty() && result.action != Action::openDesktop &&
        result.action != Action::save && result.action != Action::importWorkbook)
        return Invalid("--workbook does not go with this command");
    return result;
}

// These are exactly the five actions that RunBatchCommand dispatches.
bool CommandLine::IsBatch() const {
    return action == Action::dump || action == Action::check || action == Action::upgrade ||
           action == Action::save || action == Action::importWorkbook;
}

// lexically_normal works on the text alone, without touching the file system. For example,
// "a/../b.tam" started from "/start" becomes "/start/b.tam". An absolute path, or an empty start
// directory, is only normalized.
std::string CommandLine::PathFrom(const std::string& path, const std::string& startDirectory) {
    if (path.empty())
        return {};
    std::filesystem::path fsPath(path);
    if (fsPath.is_absolute() || startDirectory.empty())
        return fsPath.lexically_normal().string();
    return (std::filesystem::path(startDirectory) / fsPath).lexically_normal().string();
}

// Lists every form of the command line, then one line for each option.
std::string UsageText(const std::string& programName) {
    std::string usage = "usage: " + programName + " [FILE.tam [--workbook BOOK.xls]]\n";
    usage += "       " + programName + " --dump FILE.tam\n";
    usage += "       " + programName + " --check FILE.tam [--yes]\n";
    usage += "       " + programName + " --upgrade IN.tam OUT.tam\n";
    usage +=
        "       " + programName + " --save FILE.tam --workbook BOOK.xls [--out OUT.tam] [--yes]\n";
    usage += "       " + programName + " --import-workbook BOOK.xls\n";
    usage += "       " + programName + " --version | --help\n";
    usage +=
        "\n"
        "FILE.tam             open this project in the desktop program\n"
        "--workbook BOOK.xls  the envelope workbook to use, without asking\n"
        "--dump               print the project as JSON\n"
        "--check              run the building check and correction, print every message\n"
        "--upgrade            read a project of any version, write it in the current one\n"
        "--save               check, write the project (to --out when given) and export into\n"
        "                     the workbook, then print a summary of the quantities\n"
        "--import-workbook    print the thermal specs and bridge masters of a workbook as JSON\n"
        "--yes                answer Yes to the questions a batch command meets (else No)\n"
        "--version            print the program's version\n"
        "--help               print this text\n";
    return usage;
}
