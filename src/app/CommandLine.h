// What the command line asks the program to do.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { openDesktop, version, help, invalid };

    Action action = Action::openDesktop;
    std::string projectPath;  // the project to open, as the user typed it
    std::string error;        // for Action::invalid: what was wrong

    static CommandLine Parse(const std::vector<std::string>& arguments);

    // The project path as the user meant it: a relative path is taken from `startDirectory`, the
    // directory the program was started from (start-up changes the current directory). Empty when
    // no project was named.
    std::string ProjectPathFrom(const std::string& startDirectory) const;
};

// The usage text printed by --help and after a command-line error.
std::string UsageText(const std::string& programName);
