#include "CommandLine.h"

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine result;
    for (const std::string& argument : arguments) {
        if (argument == "--version") {
            result.action = Action::version;
        } else if (argument == "--help" || argument == "-h") {
            result.action = Action::help;
        } else if (!argument.empty() && argument[0] == '-') {
            result.action = Action::invalid;
            result.error = "unknown option: " + argument;
            return result;
        } else if (result.projectPath.empty()) {
            result.projectPath = argument;
        } else {
            result.action = Action::invalid;
            result.error = "more than one project file: " + argument;
            return result;
        }
    }
    return result;
}

std::string UsageText(const std::string& programName) {
    return "usage: " + programName + " [FILE.tam]\n"
           "       " + programName + " --version\n"
           "       " + programName + " --help\n"
           "\n"
           "FILE.tam      open this project\n"
           "--version     print the program's version\n"
           "--help        print this text\n";
}
