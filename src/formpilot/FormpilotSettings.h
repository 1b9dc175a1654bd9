// formpilot's settings: an INI file beside the executable, named after it (formpilot.ini), and
// command-line options that override it.
//
//   [Settings]
//   ServiceRoot=https://example.org   (default: scheme, host and port of the start address)
//   Headless=1                        (default 0: a visible browser when a display is present)
//   WaitSeconds=60                    (longest wait for one page)
//   RunSeconds=600                    (longest whole run)
//   Chromium=/usr/bin/chromium
//   Chromedriver=/usr/bin/chromedriver
#pragma once

#include <string>

struct FormpilotSettings {
    std::string serviceRoot;
    bool headless = false;
    int waitSeconds = 60;
    int runSeconds = 600;
    std::string chromiumPath = "/usr/bin/chromium";
    std::string chromedriverPath = "/usr/bin/chromedriver";
};

inline constexpr const char* kSettingsSection = "Settings";

// Reads `iniPath` over the defaults in `settings`. A missing file or key keeps the default.
// False, with `problem` saying which, when a value is not usable.
bool LoadFormpilotSettings(const std::string& iniPath, FormpilotSettings& settings,
                           std::string& problem);

// True when `text` is a whole number of seconds from 1 to 86,400.
bool ParseSeconds(const std::string& text, int& seconds);
