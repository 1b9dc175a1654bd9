// The records of device-independent bitmaps and logical palettes, in the byte layout of the
// Windows graphics interface: packed bitmaps and palettes keep their meaning in files and in
// memory blocks shared with code written for that layout.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "bitmap and palette blocks are kept in their little-endian file layout");

// Compressions of an information header.
inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr std::uint32_t BI_BITFIELDS = 3;

// The header of a packed bitmap; a negative height means the rows run top-down.
struct BITMAPINFOHEADER {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = BI_RGB;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// The older, shorter header; its colour table has three bytes an entry.
struct BITMAPCOREHEADER {
    std::uint32_t bcSize = 12;
    std::uint16_t bcWidth = 0;
    std::uint16_t bcHeight = 0;
    std::uint16_t bcPlanes = 1;
    std::uint16_t bcBitCount = 0;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

// An entry of a bitmap's colour table.
struct RGBQUAD {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
    friend bool operator==(const RGBQUAD&, const RGBQUAD&) = default;
};
static_assert(sizeof(RGBQUAD) == 4);

// An entry of a logical palette.
struct PALETTEENTRY {
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;
    friend bool operator==(const PALETTEENTRY&, const PALETTEENTRY&) = default;
};
static_assert(sizeof(PALETTEENTRY) == 4);

// A logical palette: its version and its entries (at most 65,535, the count being 16 bits).
struct LOGPALETTE {
    static constexpr std::uint16_t kVersion = 0x300;

    std::uint16_t palVersion = kVersion;
    std::vector<PALETTEENTRY> palPalEntry;
    friend bool operator==(const LOGPALETTE&, const LOGPALETTE&) = default;
};

// The built-in palettes of 2, 16 and 256 entries (black and white; the sixteen standard colours;
// the static colours around a 6 x 6 x 6 colour cube). Empty for any other count.
std::vector<PALETTEENTRY> DefaultPaletteEntries(int count);
