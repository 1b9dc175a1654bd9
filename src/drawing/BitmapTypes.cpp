/*
 * Builds the built-in logical palettes of 2, 16 and 256 entries from fixed tables. The 256-entry
 * palette is filled in place: ten static colours at each end, a 6 x 6 x 6 cube from entry 16, and
 * black wherever none of these writes.
 */
#include "BitmapTypes.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<PALETTEENTRY, 16> kSixteenColours{{
    {0, 0, 0, 0},
    {128, 0, 0, 0},
    {0, 128, 0, 0},
    {128, 128, 0, 0},
    {0, 0, 128, 0},
    {128, 0, 128, 0},
    {0, 128, 128, 0},
    {192, 192, 192, 0},
    {128, 128, 128, 0},
    {255, 0, 0, 0},
    {0, 255, 0, 0},
    {255, 255, 0, 0},
    {0, 0, 255, 0},
    {255, 0, 255, 0},
    {0, 255, 255, 0},
    {255, 255, 255, 0},
}};

// The first and last ten entries of the 256-colour palette are the system's static colours.
constexpr std::array<PALETTEENTRY, 10> kFirstStaticColours{{
    {0, 0, 0, 0},
    {128, 0, 0, 0},
    {0, 128, 0, 0},
    {128, 128, 0, 0},
    {0, 0, 128, 0},
    {128, 0, 128, 0},
    {0, 128, 128, 0},
    {192, 192, 192, 0},
    {192, 220, 192, 0},
    {166, 202, 224, 0},
}};
constexpr std::array<PALETTEENTRY, 10> kLastStaticColours{{
    {255, 251, 224, 0},
    {160, 160, 164, 0},
    {128, 128, 128, 0},
    {255, 0, 0, 0},
    {0, 255, 0, 0},
    {255, 255, 0, 0},
    {0, 0, 255, 0},
    {255, 0, 255, 0},
    {0, 255, 255, 0},
    {255, 255, 255, 0},
}};

// The six intensities each channel of the cube takes; each combination of a red, a green and a
// blue level is one entry.
constexpr std::array<std::uint8_t, 6> kCubeLevels{0, 63, 103, 155, 204, 255};
constexpr std::size_t kCubeStart = 16;

}  // namespace

std::vector<PALETTEENTRY> DefaultPaletteEntries(int count) {
    switch (count) {
        case 2:
            return {{0, 0, 0, 0}, {255, 255, 255, 0}};
        case 16:
            return {kSixteenColours.begin(), kSixteenColours.end()};
        case 256: {
            std::vector<PALETTEENTRY> entries(256);  // black where nothing else is set
            std::copy(kFirstStaticColours.begin(), kFirstStaticColours.end(), entries.begin());
            for (std::size_t b = 0; b < kCubeLevels.size(); ++b) {
                for (std::size_t g = 0; g < kCubeLevels.size(); ++g) {
                    for (std::size_t r = 0; r < kCubeLevels.size(); ++r) {
                        // Red varies fastest, then green, then blue: r = 1, g = 2, b = 3 lands at
                        // 16 + 1 + 12 + 108 = 137 as {63, 103, 155}. The last cube entry is 231,
                        // so entries 10 to 15 and 232 to 245 stay black.
                        entries[kCubeStart + r + 6 * g + 36 * b] =
                            PALETTEENTRY{kCubeLevels[r], kCubeLevels[g], kCubeLevels[b], 0};
                    }
                }
            }
            // The last ten entries, 246 to 255.
            std::copy(kLastStaticColours.begin(), kLastStaticColours.end(), entries.end() - 10);
            return entries;
        }
        default:
            return {};
    }
}
