// formpilot's command line: the items the workbook passes (working directory, instruction file,
// result file, optionally "c"), and options that override the settings file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FormpilotSettings.h"

struct FormpilotCommandLine {
    std::vector<std::string> items;  // the arguments that are not options, in order
    std::optional<std::string> serviceRoot;
    std::optional<bool> headless;
    std::optional<int> waitSeconds;
    std::optional<int> runSeconds;
    std::optional<std::string> chromiumPath;
    std::optional<std::string> chromedriverPath;
    bool help = false;
    std::string error;  // what was wrong; empty when the line is usable

    // Arguments starting with "--" are options up to a lone "--"; everything else is an item,
    // taken whole (blanks included).
    static FormpilotCommandLine Parse(const std::vector<std::string>& arguments);

    void ApplyTo(FormpilotSettings& settings) const;
};

std::string FormpilotUsage(const std::string& programName);
