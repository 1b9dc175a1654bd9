/*
 * Turns the argument list into a FormpilotCommandLine and lays its options over the settings read
 * from the file. Parse sorts each argument into an item or an option and stops at the first bad
 * option with error set. ApplyTo then copies only the options that were given, so file settings
 * survive wherever the command line is silent. FormpilotUsage gives the matching help text.
 */
#include "FormpilotCommandLine.h"

namespace {

// "--name=value" gives value when the argument is that option.
bool OptionValue(const std::string& argument, const std::string& name, std::string& value) {
    // This is a prefix match only: "--chromium=" gives an empty value and still counts as given,
    // while "--chromiumx=1" does not match "chromium".
    const std::string prefix = "--" + name + "=";
    if (argument.compare(0, prefix.size(), prefix) != 0)
        return false;
    value = argument.substr(prefix.size());
    return true;
}

}  // namespace

FormpilotCommandLine FormpilotCommandLine::Parse(const std::vector<std::string>& arguments) {
    FormpilotCommandLine line;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // A single leading dash does not make an option, so "-h" becomes an item. After a lone
        // "--", even "--help" is an item.
        if (optionsEnded || argument.compare(0, 2, "--") != 0) {
            line.items.push_back(argument);
            continue;
        }
        std::string value;
        int seconds = 0;
        // Later options win over earlier ones; for example, "--headless --visible" leaves headless
        // false.
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            line.help = true;
        } else if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--visible") {
            line.headless = false;
        } else if (OptionValue(argument, "service-root", value)) {
            line.serviceRoot = value;
        } else if (OptionValue(argument, "chromium", value)) {
            line.chromiumPath = value;
        } else if (OptionValue(argument, "chromedriver", value)) {
            line.chromedriverPath = value;
        } else if (OptionValue(argument, "wait-seconds", value) ||
                   OptionValue(argument, "run-seconds", value)) {
            // The first bad value or unknown option returns at once. The items gathered so far are
            // kept, but the remaining arguments are never read.
            if (!ParseSeconds(value, seconds)) {
                line.error = argument + ": not a number of seconds from 1 to 86400";
                return line;
            }
            (argument[2] == 'w' ? line.waitSeconds : line.runSeconds) = seconds;
        } else {
            line.error = "unknown option: " + argument;
            return line;
        }
    }
    return line;
}

// Each optional is applied only when set. An empty "--service-root=" still replaces the file's
// ServiceRoot with an empty string.
void FormpilotCommandLine::ApplyTo(FormpilotSettings& settings) const {
    if (serviceRoot)
        settings.serviceRoot = *serviceRoot;
    if (headless)
        settings.headless = *headless;
    if (waitSeconds)
        settings.waitSeconds = *waitSeconds;
    if (runSeconds)
        settings.runSeconds = *runSeconds;
    if (chromiumPath)
        settings.chromiumPath = *chromiumPath;
    if (chromedriverPath)
        settings.chromedriverPath = *chromedriverPath;
}

// The synopsis lists the items in the order JobFromItems reads them: working directory,
// instruction file, result file, then the optional c.
std::string FormpilotUsage(const std::string& programName) {
    return "usage: " + programName +
           " [options] WORKDIR INSTRUCTIONS RESULT [c]\n"
           "\n"
           "Fills in the energy-calculation web service as INSTRUCTIONS (in WORKDIR) says and\n"
           "writes the service's result table to RESULT (in WORKDIR). With \"c\" the browser is\n"
           "closed at the end. Settings are read from formpilot.ini beside the program.\n"
           "\n"
           "options (they override the settings file):\n"
           "  --service-root=URL    scheme, host and port of the service\n"
           "  --headless            run the browser without a window\n"
           "  --visible             show the browser when a display is present\n"
           "  --wait-seconds=N      longest wait for one page\n"
           "  --run-seconds=N       longest whole run\n"
           "  --chromium=PATH       the browser program\n"
           "  --chromedriver=PATH   the browser's driver program\n"
           "  --help                print this text\n"
           "\n"
           "exit status: 0 result written, 1 failure, 2 usage or settings, 3 instruction file\n"
           "refused, 4 the service reported an error, 5 time limit passed, 6 interrupted\n";
}
