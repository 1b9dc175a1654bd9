// Colour references: 32-bit values 0x00BBGGRR whose top byte says how the colour is found.
//
// The drawings use palette-relative colours (top byte 0x02: the nearest entry of the palette in
// use) and the colour-role table holds palette-index references (top byte 0x01: an entry by its
// index). A plain RGB value has top byte 0. The all-ones value means "no colour".
#pragma once

#include <cstdint>
#include <span>

using COLORREF = std::uint32_t;

inline constexpr COLORREF CLR_NONE = 0xFFFFFFFFu;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return COLORREF{r} | (COLORREF{g} << 8) | (COLORREF{b} << 16);
}
constexpr COLORREF PALETTERGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0x02000000u | RGB(r, g, b);
}
constexpr COLORREF PALETTEINDEX(std::uint16_t index) {
    return 0x01000000u | index;
}

constexpr std::uint8_t GetRValue(COLORREF color) {
    return color & 0xFF;
}
constexpr std::uint8_t GetGValue(COLORREF color) {
    return (color >> 8) & 0xFF;
}
constexpr std::uint8_t GetBValue(COLORREF color) {
    return (color >> 16) & 0xFF;
}

constexpr bool IsPaletteIndex(COLORREF color) {
    return (color >> 24) == 0x01;
}
constexpr bool IsPaletteRgb(COLORREF color) {
    return (color >> 24) == 0x02;
}

// The plain RGB colour (top byte 0) that `color` stands for with `palette` (plain RGB entries)
// in use: a palette index picks its entry (black when the index lies outside the palette); a
// palette-relative colour picks the nearest entry, the first of equally near ones (its own RGB
// when there is no palette); anything else gives its low three bytes.
COLORREF ResolveColorRef(COLORREF color, std::span<const COLORREF> palette);

// Index of the palette entry nearest to the RGB part of `color`; -1 for an empty palette.
int NearestPaletteIndex(std::span<const COLORREF> palette, COLORREF color);
