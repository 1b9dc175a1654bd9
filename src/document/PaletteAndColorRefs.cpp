/*
 * Loads the installation's palette and colour-role table from their two settings files into
 * CPaletteAndColorRefs, falling back to built-in values. For each of the two it records where the
 * values came from. That source decides saving: only a value that is built in because its file was
 * missing gets written, through CreateNewFile, and from then on it counts as coming from the file.
 * The palette must be loaded before the colour references, because the built-in role table is
 * sized from the palette.
 */
#include "PaletteAndColorRefs.h"

#include <array>
#include <exception>

#include "framework/Archive.h"
#include "framework/ModuleInfo.h"
#include "support/FileSystem.h"
#include "support/Log.h"
#include "support/NewFile.h"

namespace {

// Palette index of each colour role the built-in table sets.
constexpr std::array<std::uint16_t, CPaletteAndColorRefs::kDefaultRoleCount> kDefaultRoleIndices{
    0,   1,   2,   3,   4,   5,   6,   7,   8,    // 0-8
    6,                                            // 9
    102, 102,                                     // 10-11
    248, 249, 250, 251, 252, 253, 254, 255,       // 12-19
    0,   0,   0,                                  // 20-22
    249, 249, 249,                                // 23-25
    230, 230, 230,                                // 26-28
    0,   145, 0,   0,   217, 0,   0,   224,       // 29-36
    0,   0,   145, 159, 0,   217, 250, 0,   224,  // 37-45
    0,   0,   188,                                // 46-48
};

// Reads the file; false when there is none or it cannot be read, `missing` telling which.
bool ReadSettingsFile(const std::string& path, std::string& bytes, bool& missing) {
    // An empty path counts as missing, so nothing is read and no "can not be read" entry is
    // logged. Otherwise ReadWholeFile decides whether the file was missing.
    missing = path.empty();
    return !path.empty() && ReadWholeFile(path, bytes, &missing);
}

void LogUnusableFile(const std::string& log, const char* what, const std::string& path,
                     const std::string& reason) {
    std::string text =
        std::string("The ") + what + " file \"" + path + "\" " + reason + "; it is left as it is.";
    LogErrorEntry(log, __FILE__, __LINE__, text);
}

// Writes the layout LoadColorRefs reads: the count in the archive's count encoding, then each
// COLORREF.
std::string StoreColorRefs(const std::vector<COLORREF>& colorRefs) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    ar.WriteCount(colorRefs.size());
    for (COLORREF color : colorRefs)
        ar << color;
    return bytes;
}

}  // namespace

CPaletteFilePaths CPaletteFilePaths::FromModuleInfo() {
    const tmcFileInfo& info = GetModuleInfo();
    return CPaletteFilePaths{info.colorPalette, info.colorReference, info.logFile};
}

void CPaletteAndColorRefs::Reset() {
    m_palette.CreateDefault(kDefaultPaletteSize);
    m_colorRefs.clear();
    // Both sources are reset, so a save before the next load writes nothing.
    m_paletteSource = Source::reset;
    m_colorRefsSource = Source::reset;
}

void CPaletteAndColorRefs::LoadPaletteAndColorRefs(const CPaletteFilePaths& paths) {
    // The palette first: the built-in colour-role table is as long as the palette.
    LoadPalette(paths.palette, paths.log);
    LoadColorRefs(paths.colorReference, paths.log);
}

void CPaletteAndColorRefs::LoadPalette(const std::string& path, const std::string& log) {
    std::string bytes;
    bool missing = false;
    if (ReadSettingsFile(path, bytes, missing)) {
        try {
            CArchive ar(CArchive::load, bytes);
            ar.SetFileName(path);
            CDibPalette palette;
            palette.Serialize(ar);
            // A palette record that reads without error but holds no colours is treated as
            // unusable.
            if (palette.HasPalette()) {
                m_palette = palette;
                m_paletteSource = Source::file;
                return;
            }
            LogUnusableFile(log, "palette", path, "holds no colours");
        } catch (const CArchiveException& error) {
            LogUnusableFile(log, "palette", path, "is damaged (" + error.GetErrorMessage() + ")");
        }
    } else if (!missing) {
        LogUnusableFile(log, "palette", path, "can not be read");
    }
    // Each failed path ends here. missing is true only for an empty path or an absent file. A read
    // failure or an archive exception gives Source::unusable, and then the existing file is never
    // overwritten on close.
    LogPrintf(log, 1, "Use default palette.");
    m_palette.CreateDefault(kDefaultPaletteSize);
    m_paletteSource = missing ? Source::missing : Source::unusable;
}

void CPaletteAndColorRefs::LoadColorRefs(const std::string& path, const std::string& log) {
    std::string bytes;
    bool missing = false;
    if (ReadSettingsFile(path, bytes, missing)) {
        try {
            CArchive ar(CArchive::load, bytes);
            ar.SetFileName(path);
            // Entries are read into a local vector and assigned only after the whole loop. An
            // exception on any entry leaves the previous table untouched. A count of zero is
            // accepted: the table is empty and GetColorRef returns its fallback.
            std::vector<COLORREF> colorRefs(ar.ReadCount(sizeof(COLORREF)));
            for (COLORREF& color : colorRefs)
                ar >> color;
            m_colorRefs = std::move(colorRefs);
            m_colorRefsSource = Source::file;
            return;
        } catch (const CArchiveException& error) {
            LogUnusableFile(log, "color reference", path,
                            "is damaged (" + error.GetErrorMessage() + ")");
        }
    } else if (!missing) {
        LogUnusableFile(log, "color reference", path, "can not be read");
    }
    LogPrintf(log, 1, "Use default color reference.");
    MakeDefaultColorRefs();
    m_colorRefsSource = missing ? Source::missing : Source::unusable;
}

void CPaletteAndColorRefs::MakeDefaultColorRefs() {
    // A 16-entry palette gives a table raised to 49 entries. A 256-entry palette, or no palette at
    // all, gives 256 entries, where roles 0 to 48 are set and the rest stay 0.
    std::size_t size = m_palette.HasPalette() ? static_cast<std::size_t>(m_palette.GetEntryCount())
                                              : kDefaultPaletteSize;
    // Every role gets its colour even with a palette smaller than the role table; an index past
    // the palette's end draws black.
    if (size < kDefaultRoleCount)
        size = kDefaultRoleCount;
    m_colorRefs.assign(size, 0);
    for (std::size_t role = 0; role < kDefaultRoleIndices.size(); ++role)
        m_colorRefs[role] = PALETTEINDEX(kDefaultRoleIndices[role]);
}

void CPaletteAndColorRefs::SavePaletteAndColorRefs(const CPaletteFilePaths& paths) {
    // The palette is written only when its file was missing, the palette has entries and a path is
    // known. If CreateNewFile fails the source stays missing, so a later save tries again.
    if (m_paletteSource == Source::missing && m_palette.HasPalette() && !paths.palette.empty()) {
        std::string bytes;
        CArchive ar(CArchive::store, bytes);
        m_palette.Serialize(ar);
        if (CreateNewFile(paths.palette, bytes))
            m_paletteSource = Source::file;
        else
            LogPrintf(paths.log, 1, "Can not save palette.");
    }
    // An empty table is not written, and its file stays missing.
    if (m_colorRefsSource == Source::missing && !m_colorRefs.empty() &&
        !paths.colorReference.empty()) {
        if (CreateNewFile(paths.colorReference, StoreColorRefs(m_colorRefs)))
            m_colorRefsSource = Source::file;
        else
            LogPrintf(paths.log, 1, "Can not save color reference array.");
    }
}
