#include "CommandLine.h"

#include <filesystem>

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

std::string CommandLine::ProjectPathFrom(const std::string& startDirectory) const {
    if (projectPath.empty())
        return {};
    std::filesystem::path path(projectPath);
    if (path.is_absolute() || startDirectory.empty())
        return path.lexically_normal().string();
    return (std::filesystem::path(startDirectory) / path).lexically_normal().string();
}

std::string UsageText(const std::string& programName) {
    std::string usage = "usage: " + programName + " [FILE.tam]\n";
    usage += "       " + programName + " --version\n";
    usage += "       " + programName + " --help\n";
    usage +=
        "\n"
        "FILE.tam      open this project\n"
        "--version     print the program's version\n"
        "--help        print this text\n";
    return usage;
}
