// Reading a log back as lines, with the time stamps checked and taken off.
#pragma once

#include <string>
#include <vector>

#include "support/LogStamp.h"

// The records of `bytes` (which begin with CR LF) without their stamps; a record whose stamp is
// missing or malformed comes back whole, prefixed with "UNSTAMPED: ".
inline std::vector<std::string> StampedLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        if (bytes.compare(start, 2, "\r\n") != 0) {
            lines.push_back("UNSEPARATED: " + bytes.substr(start));
            break;
        }
        start += 2;
        std::size_t end = bytes.find("\r\n", start);
        std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
        constexpr std::size_t prefixLength = 26;  // the stamp and one space
        bool stamped = IsLogStamp(line) && line.size() >= prefixLength && line[25] == ' ';
        lines.push_back(stamped ? line.substr(prefixLength) : "UNSTAMPED: " + line);
        if (end == std::string::npos)
            break;
        start = end;
    }
    return lines;
}

// The lines a start-up and an exit of the executable `title` in `directory` (ending in "/")
// write, in order.
inline std::vector<std::string> BannerLines(const std::string& directory,
                                            const std::string& title) {
    const std::string base = directory + title;
    return {
        "======================== " + title + " Begin. ========================",
        title + ":FileVersion     =1.4.0.0",
        title + ":ProductVersion  =1.4.0.0",
        "Module Directory = " + directory,
        "Module Profile = " + base + ".ini",
        "Layout Profile = " + base + "Layout.ini",
        "Color Palette = " + base + "Palette.bin",
        "Color Reference = " + base + "ColorRef.bin",
        "Graphic Library = " + base + "Glib.bin",
        "======================== " + title + " End. ========================",
    };
}
