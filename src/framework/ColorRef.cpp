/*
 * Turns colour references into plain RGB with a palette, choosing nearest entries by squared RGB
 * distance.
 */
#include "ColorRef.h"

int NearestPaletteIndex(std::span<const COLORREF> palette, COLORREF color) {
    int best = -1;
    long bestDistance = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        long dr = long{GetRValue(palette[i])} - GetRValue(color);
        long dg = long{GetGValue(palette[i])} - GetGValue(color);
        long db = long{GetBValue(palette[i])} - GetBValue(color);
        // Squared distance of the three channels; at most 3 × 255² = 195075, which fits a long.
        long distance = dr * dr + dg * dg + db * db;
        // Strict "less than" keeps the first of equally near entries, and an exact match ends the
        // search.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

COLORREF ResolveColorRef(COLORREF color, std::span<const COLORREF> palette) {
    if (IsPaletteIndex(color)) {
        // The low 16 bits are the index, so PALETTEINDEX(3) with a two-entry palette gives black.
        std::size_t index = color & 0xFFFF;
        return index < palette.size() ? palette[index] & 0xFFFFFF : RGB(0, 0, 0);
    }
    if (IsPaletteRgb(color)) {
        int index = NearestPaletteIndex(palette, color);
        // Entries are masked so a palette holding flagged values still yields top byte 0.
        return index >= 0 ? palette[index] & 0xFFFFFF : color & 0xFFFFFF;
    }
    return color & 0xFFFFFF;
}
