// The palette and colour-reference files: built-in values, when the files are read, when they
// are written, and what happens to damaged ones.
#include <gtest/gtest.h>

#include "document/PaletteAndColorRefs.h"
#include "framework/Archive.h"
#include "support/LogStamp.h"
#include "support/TempDirectory.h"
#include "support/TextEncoding.h"

namespace {

// Writes the value as two bytes, low byte first, the order the palette and colour-reference files
// use; U16(256) gives the byte 0x00 and then 0x01.
std::string U16(std::uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}
// Four bytes, low half first: U32(0x01000002) gives the bytes 02 00 00 01, which is the value
// PALETTEINDEX(2) has.
std::string U32(std::uint32_t value) {
    return U16(value & 0xFFFF) + U16(value >> 16);
}
// Serializes a palette built from the given LOGPALETTE through a storing archive, so the result is
// the exact bytes a palette file holds; tests write it as input and compare saved files against
// it.
std::string PaletteRecord(const LOGPALETTE& logPalette) {
    CDibPalette palette;
    palette.Create(logPalette);
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    palette.Serialize(ar);
    return bytes;
}

class PaletteAndColorRefsTest : public ::testing::Test {
protected:
    // Declared before m_paths, so the temporary directory exists before the paths are built from
    // it.
    CTempDirectory m_dir;
    // Each test gets its own palette, colour-reference and log path in a fresh directory; none of
    // the files exists until a test writes it.
    CPaletteFilePaths m_paths{m_dir / "TPalette.bin", m_dir / "TColorRef.bin", m_dir / "T.log"};

    // The log's lines so far, time stamps masked, read from its CP932 bytes.
    std::string Log() const { return MaskLogStamps(Cp932ToUtf8(ReadBytes(m_paths.log)).text); }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }
};

using Source = CPaletteAndColorRefs::Source;

// The first 49 roles each hold PALETTEINDEX of the listed entry, and every role from 49 to 255 is
// zero.
TEST_F(PaletteAndColorRefsTest, BuiltInColourRolesPointAtTheirPaletteEntries) {
    CPaletteAndColorRefs colors;
    colors.MakeDefaultColorRefs();
    const std::vector<COLORREF>& table = colors.GetColorRefs();
    ASSERT_EQ(table.size(), 256u);
    const std::uint16_t expected[49] = {
        0,   1,   2,   3, 4, 5,   6,   7,   8,   6,   102, 102, 248, 249, 250, 251, 252,
        253, 254, 255, 0, 0, 0,   249, 249, 249, 230, 230, 230, 0,   145, 0,   0,   217,
        0,   0,   224, 0, 0, 145, 159, 0,   217, 250, 0,   224, 0,   0,   188,
    };
    for (std::size_t role = 0; role < 49; ++role)
        EXPECT_EQ(table[role], PALETTEINDEX(expected[role])) << "role " << role;
    for (std::size_t role = 49; role < table.size(); ++role)
        ASSERT_EQ(table[role], 0u) << "role " << role;
}

// With neither file present, loading logs one line for each file and takes the built-in values;
// nothing is written until the save.
TEST_F(PaletteAndColorRefsTest, MissingFilesGiveDefaultsThatAreWrittenOnClose) {
    CPaletteAndColorRefs colors;
    colors.LoadPaletteAndColorRefs(m_paths);
    // Each log line starts with CR LF, so the log begins with one and ends without one.
    EXPECT_EQ(Log(), "\r\n[stamp] Use default palette.\r\n[stamp] Use default color reference.");
    EXPECT_FALSE(colors.IsPaletteFromFile());
    EXPECT_FALSE(colors.AreColorRefsFromFile());
    EXPECT_EQ(colors.GetPalette().GetEntryCount(), 256);
    EXPECT_EQ(colors.GetColorRefs().size(), 256u);
    EXPECT_FALSE(Exists(m_paths.palette));

    colors.SavePaletteAndColorRefs(m_paths);
    CDibPalette defaultPalette;
    defaultPalette.CreateDefault(256);
    // The saved palette equals, byte for byte, the record of a 256-entry default palette.
    EXPECT_EQ(ReadBytes(m_paths.palette), PaletteRecord(defaultPalette.GetLogPalette()));
    const std::string refs = ReadBytes(m_paths.colorReference);
    // A 2-byte count followed by 256 four-byte entries: 2 + 1024 = 1026 bytes.
    ASSERT_EQ(refs.size(), 2u + 256 * 4);
    EXPECT_EQ(refs.substr(0, 2 + 4 * 2), U16(256) + U32(0x01000000) + U32(0x01000001));
    // Role 48 sits at offset 2 + 4 × 48 = 194 and holds PALETTEINDEX(188), as in the built-in
    // table.
    EXPECT_EQ(refs.substr(2 + 4 * 48, 4), U32(PALETTEINDEX(188)));

    // The next project reads them and has nothing to say.
    const std::string logBefore = Log();
    CPaletteAndColorRefs next;
    next.LoadPaletteAndColorRefs(m_paths);
    // Files that were read add no line to the log.
    EXPECT_EQ(Log(), logBefore);
    EXPECT_TRUE(next.IsPaletteFromFile());
    EXPECT_TRUE(next.AreColorRefsFromFile());
    EXPECT_EQ(next.GetPalette().GetLogPalette(), colors.GetPalette().GetLogPalette());
    EXPECT_EQ(next.GetColorRefs(), colors.GetColorRefs());
}

TEST_F(PaletteAndColorRefsTest, FilesThatWereReadAreNeverWritten) {
    // A two-entry palette and a three-role table, both written before the load.
    const std::string palette = PaletteRecord(LOGPALETTE{0x300, {{1, 2, 3, 0}, {4, 5, 6, 0}}});
    const std::string refs = U16(3) + U32(0x01000002) + U32(0x01000001) + U32(0x01000000);
    WriteBytes(m_paths.palette, palette);
    WriteBytes(m_paths.colorReference, refs);

    CPaletteAndColorRefs colors;
    colors.LoadPaletteAndColorRefs(m_paths);
    // When both files are read without trouble, no log file is created at all.
    EXPECT_FALSE(Exists(m_paths.log));
    EXPECT_EQ(colors.GetPaletteEntries().size(), 2u);
    EXPECT_EQ(colors.GetPaletteEntries()[1], RGB(4, 5, 6));
    // Three roles in the file, three in the table; the views fall back for the others.
    ASSERT_EQ(colors.GetColorRefs().size(), 3u);
    // Role 0 is in the table, so its entry is returned and the fallback is not used.
    EXPECT_EQ(colors.GetColorRef(0, CLR_NONE), PALETTEINDEX(2));
    // Role 3 is one past the three-entry table, so the fallback comes back unchanged.
    EXPECT_EQ(colors.GetColorRef(3, PALETTERGB(1, 2, 3)), PALETTERGB(1, 2, 3));

    std::filesystem::remove(m_paths.palette);  // would be written again if it were owed
    colors.SavePaletteAndColorRefs(m_paths);
    EXPECT_FALSE(Exists(m_paths.palette));
    // The colour-reference file keeps the exact bytes it was written with.
    EXPECT_EQ(ReadBytes(m_paths.colorReference), refs);
}

TEST_F(PaletteAndColorRefsTest, ColourReferenceCountMayUseTheLongForm) {
    // A count of 0xFFFF marks the long form: a 32-bit count follows, here 2, then that many
    // four-byte entries.
    WriteBytes(m_paths.colorReference, U16(0xFFFF) + U32(2) + U32(7) + U32(8));
    CPaletteAndColorRefs colors;
    colors.LoadPaletteAndColorRefs(m_paths);
    EXPECT_EQ(colors.GetColorRefs(), (std::vector<COLORREF>{7, 8}));
    EXPECT_TRUE(colors.AreColorRefsFromFile());
}

// A damaged file is reported in the log and kept for the user to look at; the project goes on
// with the built-in values.
TEST_F(PaletteAndColorRefsTest, DamagedFilesAreLoggedLeftAloneAndReplacedByDefaults) {
    // A one-entry palette whose record the cases below cut or splice.
    const std::string goodPalette = PaletteRecord(LOGPALETTE{0x300, {{1, 2, 3, 0}}});
    struct Case {
        const char* name;
        std::string palette;
        std::string colorRefs;
    };
    // Palettes are damaged by cutting two bytes, emptying the file, replacing the first 12 bytes
    // (the length-prefixed class name), putting 2 in the four bytes after them, or giving a colour
    // count of 0; colour tables by a count of 5 with two entries, an empty file, a long-form count
    // cut short, a long-form count with no entries, or a count of 1 with half an entry.
    const Case cases[] = {
        {"cut short", goodPalette.substr(0, goodPalette.size() - 2), U16(5) + U32(1) + U32(2)},
        {"empty", "", ""},
        {"other class",
         "\x0b"
         "CDibPalettX" +
             goodPalette.substr(12),
         U16(0xFFFF) + U16(1)},
        {"newer schema", goodPalette.substr(0, 12) + U32(2) + goodPalette.substr(16),
         U16(0xFFFF) + U32(0xFFFFFFFF)},
        {"no colours", goodPalette.substr(0, 16) + U16(0x300) + U16(0), U16(1) + U16(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each case, so one case's files and log lines cannot show up in the next.
        CTempDirectory dir;
        CPaletteFilePaths paths{dir / "TPalette.bin", dir / "TColorRef.bin", dir / "T.log"};
        WriteBytes(paths.palette, c.palette);
        WriteBytes(paths.colorReference, c.colorRefs);

        CPaletteAndColorRefs colors;
        colors.LoadPaletteAndColorRefs(paths);
        // Both sources read as unusable, while the values in use are the 256-entry defaults.
        EXPECT_EQ(colors.GetPaletteSource(), Source::unusable);
        EXPECT_EQ(colors.GetColorRefsSource(), Source::unusable);
        EXPECT_EQ(colors.GetPalette().GetEntryCount(), 256);
        EXPECT_EQ(colors.GetColorRefs().size(), 256u);

        const std::string log = MaskLogStamps(Cp932ToUtf8(ReadBytes(paths.log)).text);
        // Each damaged file is named in the log by its full path in quotes.
        EXPECT_NE(log.find("The palette file \"" + paths.palette + "\""), std::string::npos) << log;
        EXPECT_NE(log.find("The color reference file \"" + paths.colorReference + "\""),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("Use default palette."), std::string::npos);
        EXPECT_NE(log.find("Use default color reference."), std::string::npos);

        // Damaged files are not overwritten with the defaults: both keep their exact bytes.
        colors.SavePaletteAndColorRefs(paths);
        EXPECT_EQ(ReadBytes(paths.palette), c.palette);
        EXPECT_EQ(ReadBytes(paths.colorReference), c.colorRefs);
        const std::string logAfter = MaskLogStamps(Cp932ToUtf8(ReadBytes(paths.log)).text);
        EXPECT_EQ(logAfter, log);  // not even a failed attempt to write
    }
}

TEST_F(PaletteAndColorRefsTest, UnreadableFilesAreLeftAlone) {
    std::filesystem::create_directory(m_paths.palette);  // exists, but cannot be read as a file
    CPaletteAndColorRefs colors;
    colors.LoadPaletteAndColorRefs(m_paths);
    EXPECT_EQ(colors.GetPaletteSource(), Source::unusable);
    // The colour-reference file is only missing, so it is handled as in the missing-files test.
    EXPECT_EQ(colors.GetColorRefsSource(), Source::missing);
    EXPECT_NE(Log().find("can not be read"), std::string::npos) << Log();
    colors.SavePaletteAndColorRefs(m_paths);
    // The directory is still there after the save, while the missing colour-reference file has
    // been written.
    EXPECT_TRUE(std::filesystem::is_directory(m_paths.palette));
    EXPECT_TRUE(Exists(m_paths.colorReference));
}

TEST_F(PaletteAndColorRefsTest, FailedWritesAreLoggedOnly) {
    // Both data files lie in a folder that does not exist; the log stays in the test directory so
    // Log() can read it.
    CPaletteFilePaths paths{m_dir / "gone/TPalette.bin", m_dir / "gone/TColorRef.bin", m_paths.log};
    CPaletteAndColorRefs colors;
    colors.LoadPaletteAndColorRefs(paths);
    colors.SavePaletteAndColorRefs(paths);
    // The load and the failed save each log one line per file, and neither call throws.
    EXPECT_EQ(Log(),
              "\r\n[stamp] Use default palette.\r\n[stamp] Use default color reference."
              "\r\n[stamp] Can not save palette.\r\n[stamp] Can not save color reference array.");
}

// A document that was reset but never loaded (a failed open) has nothing to write: writing
// then would put built-in values over files that were never looked at.
TEST_F(PaletteAndColorRefsTest, ResetDocumentWritesNothing) {
    CPaletteAndColorRefs colors;
    // A fresh object already holds a 256-entry palette but an empty colour table, and reports the
    // reset source.
    EXPECT_EQ(colors.GetPalette().GetEntryCount(), 256);
    EXPECT_TRUE(colors.GetColorRefs().empty());
    EXPECT_EQ(colors.GetPaletteSource(), Source::reset);
    colors.LoadPaletteAndColorRefs(m_paths);
    // Reset after a load that found no files drops the write that load would otherwise have owed.
    colors.Reset();
    EXPECT_TRUE(colors.GetColorRefs().empty());
    colors.SavePaletteAndColorRefs(m_paths);
    EXPECT_FALSE(Exists(m_paths.palette));
    EXPECT_FALSE(Exists(m_paths.colorReference));
}

TEST_F(PaletteAndColorRefsTest, DefaultRolesFitASmallPalette) {
    // Only the palette file exists, holding two entries.
    WriteBytes(m_paths.palette, PaletteRecord(LOGPALETTE{0x300, {{0, 0, 0, 0}, {9, 9, 9, 0}}}));
    CPaletteAndColorRefs colors;
    colors.LoadPaletteAndColorRefs(m_paths);
    // Here the table is sized kDefaultRoleCount; in the missing-files test, with no palette file
    // either, it had 256 roles.
    ASSERT_EQ(colors.GetColorRefs().size(), CPaletteAndColorRefs::kDefaultRoleCount);
    // Role 48 keeps PALETTEINDEX(188) although the palette that was read has only two entries.
    EXPECT_EQ(colors.GetColorRefs()[48], PALETTEINDEX(188));
}

}  // namespace
