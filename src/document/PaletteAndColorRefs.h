// The palette and the colour-role table the views draw with.
//
// Both belong to the installation, not to a project: every new or opened project reads them from
// their two settings files, and falls back to the built-in ones when a file is missing. A missing
// file is written from the built-in values when the project is closed, so that it exists from
// then on. A file that exists is never written: one that cannot be read or is damaged is logged
// and left for the user to look at, and the built-in values serve meanwhile.
//
// Palette file: the archive record of a CDibPalette. Colour-reference file: the entry count in
// the archive's count encoding, then the entries as 32-bit little-endian colour references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "drawing/DibPalette.h"
#include "framework/ColorRef.h"

// Where the two files and the log are.
struct CPaletteFilePaths {
    std::string palette;
    std::string colorReference;
    std::string log;

    // The running program's files (its palette, colour-reference and log paths).
    static CPaletteFilePaths FromModuleInfo();
};

class CPaletteAndColorRefs {
public:
    static constexpr int kDefaultPaletteSize = 256;
    // The roles the built-in table sets; it always has at least this many entries.
    static constexpr std::size_t kDefaultRoleCount = 49;

    // Where each of the two came from.
    enum class Source {
        reset,     // not loaded since the last reset: never written
        file,      // read from its file
        missing,   // built in, its file missing: written on close
        unusable,  // built in, its file unreadable or damaged: the file is left alone
    };

    CPaletteAndColorRefs() { Reset(); }

    // The state of a reset document: the built-in palette of 256 entries, an empty colour-role
    // table, nothing read and nothing to write.
    void Reset();

    // Reads both files, for a new or an opened project. Never fails: whatever cannot be read is
    // logged and replaced by the built-in values.
    void LoadPaletteAndColorRefs(const CPaletteFilePaths& paths);
    void LoadPaletteAndColorRefs() { LoadPaletteAndColorRefs(CPaletteFilePaths::FromModuleInfo()); }

    // Part of closing the project: writes each of the two that came from the built-in values
    // because its file was missing. A file that cannot be written is logged; the close goes on.
    void SavePaletteAndColorRefs(const CPaletteFilePaths& paths);
    void SavePaletteAndColorRefs() { SavePaletteAndColorRefs(CPaletteFilePaths::FromModuleInfo()); }

    // The built-in colour-role table: one entry a palette entry (256 without a palette), at
    // least kDefaultRoleCount, roles 0 to 48 set to their palette indices, the rest 0.
    void MakeDefaultColorRefs();

    const CDibPalette& GetPalette() const { return m_palette; }
    // The palette as drawing contexts select it.
    std::span<const COLORREF> GetPaletteEntries() const { return m_palette.GetEntries(); }
    const std::vector<COLORREF>& GetColorRefs() const { return m_colorRefs; }
    // The colour of `role`; `fallback` when the table has no entry for it (a colour-reference
    // file may hold fewer roles than the views use).
    COLORREF GetColorRef(std::size_t role, COLORREF fallback) const {
        return role < m_colorRefs.size() ? m_colorRefs[role] : fallback;
    }

    Source GetPaletteSource() const { return m_paletteSource; }
    Source GetColorRefsSource() const { return m_colorRefsSource; }
    bool IsPaletteFromFile() const { return m_paletteSource == Source::file; }
    bool AreColorRefsFromFile() const { return m_colorRefsSource == Source::file; }

private:
    void LoadPalette(const std::string& path, const std::string& log);
    void LoadColorRefs(const std::string& path, const std::string& log);

    CDibPalette m_palette;
    std::vector<COLORREF> m_colorRefs;
    Source m_paletteSource = Source::reset;
    Source m_colorRefsSource = Source::reset;
};
