#include "DibPalette.h"

#include <cstring>

#include "framework/Archive.h"

IMPLEMENT_SERIAL(CDibPalette, CObject, VERSIONABLE_SCHEMA | CDibPalette::kSchema)

bool CDibPalette::CreateDefault(int count) {
    std::vector<PALETTEENTRY> entries = DefaultPaletteEntries(count);
    if (entries.empty())
        return false;
    return Create(LOGPALETTE{LOGPALETTE::kVersion, std::move(entries)});
}

bool CDibPalette::Create(const LOGPALETTE& logicalPalette) {
    const std::vector<PALETTEENTRY>& entries = logicalPalette.palPalEntry;
    if (entries.empty() || entries.size() > kMaxEntries)
        return false;
    std::vector<COLORREF> colors;
    colors.reserve(entries.size());
    for (const PALETTEENTRY& entry : entries)
        colors.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    m_logPalette = logicalPalette;
    m_colors = std::move(colors);
    return true;
}

void CDibPalette::Free() {
    m_logPalette = LOGPALETTE{};
    m_colors.clear();
}

int CDibPalette::GetColors(std::span<RGBQUAD> out) const {
    if (out.empty() || !HasPalette() || out.size() < m_colors.size())
        return -1;
    for (std::size_t i = 0; i < m_colors.size(); ++i) {
        const PALETTEENTRY& entry = m_logPalette.palPalEntry[i];
        out[i] = RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
    }
    return static_cast<int>(m_colors.size());
}

void CDibPalette::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CDibPalette", kSchema);
        if (!HasPalette())
            return;
        const std::vector<PALETTEENTRY>& entries = m_logPalette.palPalEntry;
        ar << m_logPalette.palVersion << static_cast<std::uint16_t>(entries.size());
        ar.Write(entries.data(), entries.size() * sizeof(PALETTEENTRY));
        return;
    }
    ar.ReadClassHeader("CDibPalette", kSchema, kSchema);
    LOGPALETTE read;
    std::uint16_t count = 0;
    ar >> read.palVersion >> count;
    std::string bytes = ar.ReadBytes(std::size_t{count} * sizeof(PALETTEENTRY));
    if (count == 0) {
        Free();
        return;
    }
    read.palPalEntry.resize(count);
    std::memcpy(read.palPalEntry.data(), bytes.data(), bytes.size());
    Create(read);
}
