// The drawing palette of a document: a logical palette that drawing contexts select, and that
// the palette settings file stores as the record of this class.
//
// Record, schema 1: the class header, then the palette version (u16), the entry count (u16) and
// the entries as red, green, blue, flags bytes. A palette without entries writes the class
// header only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "drawing/BitmapTypes.h"
#include "framework/ColorRef.h"
#include "framework/Object.h"

class CDibPalette : public CObject {
    DECLARE_SERIAL(CDibPalette)
public:
    static constexpr std::uint32_t kSchema = 1;
    static constexpr std::size_t kMaxEntries = 0xFFFF;

    CDibPalette() = default;
    CDibPalette(const CDibPalette&) = default;
    CDibPalette& operator=(const CDibPalette&) = default;

    // The built-in palette of `count` entries (2, 16 or 256). False for any other count, which
    // leaves the palette as it was.
    bool CreateDefault(int count);
    // Makes the palette from `logicalPalette`. False, leaving the palette as it was, for a
    // palette of no entries or of more than kMaxEntries.
    bool Create(const LOGPALETTE& logicalPalette);
    void Free();

    bool HasPalette() const { return !m_logPalette.palPalEntry.empty(); }
    // Number of entries; 0 without a palette.
    int GetEntryCount() const { return static_cast<int>(m_colors.size()); }
    const LOGPALETTE& GetLogPalette() const { return m_logPalette; }
    // The entries as plain RGB colour references, the form drawing contexts select.
    std::span<const COLORREF> GetEntries() const { return m_colors; }

    // Copies the entries into `out` as bitmap colour-table entries (blue, green, red, 0).
    // Returns the number copied; -1 when `out` is empty, there is no palette, or `out` has room
    // for fewer entries than the palette holds.
    int GetColors(std::span<RGBQUAD> out) const;

    // Raises the archive error bad class for another record and bad schema for a schema other
    // than 1; the palette changes only when its record was read whole. A record of no entries
    // gives a palette without entries.
    void Serialize(CArchive& ar) override;

private:
    LOGPALETTE m_logPalette;
    std::vector<COLORREF> m_colors;  // the palette as drawing contexts use it
};
