/*
 * Reads the INI settings over the defaults and checks the number and flag values. ParseSeconds is
 * shared with the command-line parser. Each key is read separately, and an empty value keeps the
 * default.
 */
#include "FormpilotSettings.h"

#include <charconv>

#include "support/Profile.h"

namespace {

// One day in seconds, the upper bound for both time settings.
constexpr int kLongestSeconds = 86400;

constexpr std::size_t kValueSize = 2048;

// The key's text, empty when the file or the key is missing.
std::string ReadSetting(const std::string& iniPath, const char* key) {
    std::string value;
    ProfileGetString(iniPath, kSettingsSection, key, "", value, kValueSize);
    return value;
}

}  // namespace

// from_chars must consume the whole text, so " 60", "+60" and "60s" fail, as do 0 and 86401.
// seconds is written only on success, so the caller's value is left intact otherwise.
bool ParseSeconds(const std::string& text, int& seconds) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > kLongestSeconds) {
        return false;
    }
    seconds = value;
    return true;
}

bool LoadFormpilotSettings(const std::string& iniPath, FormpilotSettings& settings,
                           std::string& problem) {
    auto text = [&](const char* key, std::string& target) {
        const std::string value = ReadSetting(iniPath, key);
        if (!value.empty())
            target = value;
    };
    auto seconds = [&](const char* key, int& target) {
        const std::string value = ReadSetting(iniPath, key);
        // An empty value counts as missing and keeps the default.
        if (value.empty() || ParseSeconds(value, target))
            return true;
        problem = iniPath + ": " + key + "=" + value + " is not a number of seconds from 1 to " +
                  std::to_string(kLongestSeconds);
        return false;
    };

    text("ServiceRoot", settings.serviceRoot);
    text("Chromium", settings.chromiumPath);
    text("Chromedriver", settings.chromedriverPath);
    // Headless is checked before the time values. Only the first bad value found is reported,
    // since the early return and the && stop at the first failure.
    const std::string headless = ReadSetting(iniPath, "Headless");
    if (!headless.empty()) {
        if (headless != "0" && headless != "1") {
            problem = iniPath + ": Headless=" + headless + " is neither 0 nor 1";
            return false;
        }
        settings.headless = headless == "1";
    }
    return seconds("WaitSeconds", settings.waitSeconds) &&
           seconds("RunSeconds", settings.runSeconds);
}
