#include "FormpilotSettings.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>

#include "support/TextEncoding.h"

namespace {

constexpr int kLongestSeconds = 86400;

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// The keys of one section of a CP932 INI file (names compared without letter case). This
// small reader serves only formpilot's own few settings.
std::map<std::string, std::string> ReadSection(const std::string& path,
                                               const std::string& section) {
    std::map<std::string, std::string> values;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return values;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string text = Cp932ToUtf8(bytes).text;
    const std::string wanted = Lower(section);
    bool inSection = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            inSection =
                close != std::string::npos && Lower(Trim(line.substr(1, close - 1))) == wanted;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos)
            continue;
        const std::string key = Lower(Trim(line.substr(0, equals)));
        values.emplace(key, Trim(line.substr(equals + 1)));  // the first of two equal keys counts
    }
    return values;
}

}  // namespace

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
    const std::map<std::string, std::string> values = ReadSection(iniPath, kSettingsSection);
    auto text = [&](const char* key, std::string& target) {
        const auto found = values.find(Lower(key));
        if (found != values.end() && !found->second.empty())
            target = found->second;
    };
    auto seconds = [&](const char* key, int& target) {
        const auto found = values.find(Lower(key));
        if (found == values.end() || found->second.empty())
            return true;
        if (ParseSeconds(found->second, target))
            return true;
        problem = iniPath + ": " + key + "=" + found->second +
                  " is not a number of seconds from 1 to " + std::to_string(kLongestSeconds);
        return false;
    };

    text("ServiceRoot", settings.serviceRoot);
    text("Chromium", settings.chromiumPath);
    text("Chromedriver", settings.chromedriverPath);
    const auto headless = values.find("headless");
    if (headless != values.end() && !headless->second.empty()) {
        if (headless->second != "0" && headless->second != "1") {
            problem = iniPath + ": Headless=" + headless->second + " is neither 0 nor 1";
            return false;
        }
        settings.headless = headless->second == "1";
    }
    return seconds("WaitSeconds", settings.waitSeconds) &&
           seconds("RunSeconds", settings.runSeconds);
}
