// The program's version, as the Windows build carried it in its version resource.
#pragma once

#include <cstdint>

inline constexpr const char* kProductName = "TamselCAD";
inline constexpr const char* kFileVersion = "1.4.0.0";
inline constexpr const char* kProductVersion = "1.4.0.0";

// The same versions as the four 16-bit parts of the version resource.
inline constexpr std::uint16_t kFileVersionParts[4] = {1, 4, 0, 0};
inline constexpr std::uint16_t kProductVersionParts[4] = {1, 4, 0, 0};

// The texts and the parts must not drift apart.
constexpr bool VersionTextMatchesParts(const char* text, const std::uint16_t (&parts)[4]) {
    for (int i = 0; i < 4; ++i) {
        unsigned value = 0;
        if (*text < '0' || *text > '9')
            return false;
        while (*text >= '0' && *text <= '9')
            value = value * 10 + static_cast<unsigned>(*text++ - '0');
        if (value != parts[i])
            return false;
        if (i < 3 && *text++ != '.')
            return false;
    }
    return *text == '\0';
}
static_assert(VersionTextMatchesParts(kFileVersion, kFileVersionParts));
static_assert(VersionTextMatchesParts(kProductVersion, kProductVersionParts));
