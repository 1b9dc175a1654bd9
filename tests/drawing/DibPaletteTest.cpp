// The drawing palette: its built-in forms, its colour table and its archive record.
#include <gtest/gtest.h>

#include "drawing/BitmapTestSupport.h"
#include "drawing/DibPalette.h"
#include "framework/ArchiveTestSupport.h"

namespace {

// Only the 2-, 16- and 256-entry forms are built in; the 2-entry form is black followed by white.
TEST(DibPaletteTest, BuiltInPalettes) {
    CDibPalette palette;
    ASSERT_TRUE(palette.CreateDefault(2));
    EXPECT_EQ(palette.GetLogPalette().palPalEntry,
              (std::vector<PALETTEENTRY>{{0, 0, 0, 0}, {255, 255, 255, 0}}));

    ASSERT_TRUE(palette.CreateDefault(16));
    ASSERT_EQ(palette.GetEntryCount(), 16);
    EXPECT_EQ(palette.GetLogPalette().palPalEntry[3], (PALETTEENTRY{128, 128, 0, 0}));
    EXPECT_EQ(palette.GetLogPalette().palPalEntry[8], (PALETTEENTRY{128, 128, 128, 0}));
    EXPECT_EQ(palette.GetLogPalette().palPalEntry[13], (PALETTEENTRY{255, 0, 255, 0}));

    ASSERT_TRUE(palette.CreateDefault(256));
    ASSERT_EQ(palette.GetEntryCount(), 256);
    EXPECT_EQ(palette.GetLogPalette().palVersion, 0x300);
    struct Entry {
        int index;
        PALETTEENTRY colour;
    };
    // From index 16 the entries form a colour cube: entries 17, 22 and 52 show red stepping by 1,
    // green by 6 and blue by 36. So index 16 + 5 + 6·4 + 36·3 = 153 holds red level 5, green level
    // 4 and blue level 3, 231 holds the top level of all three, and 232 to 245 stay black.
    const Entry entries[] = {
        {0, {0, 0, 0, 0}},
        {7, {192, 192, 192, 0}},
        {8, {192, 220, 192, 0}},
        {9, {166, 202, 224, 0}},
        {10, {0, 0, 0, 0}},
        {15, {0, 0, 0, 0}},
        {16, {0, 0, 0, 0}},
        {17, {63, 0, 0, 0}},
        {22, {0, 63, 0, 0}},
        {52, {0, 0, 63, 0}},
        {16 + 5 + 6 * 4 + 36 * 3, {255, 204, 155, 0}},
        {231, {255, 255, 255, 0}},
        {232, {0, 0, 0, 0}},
        {245, {0, 0, 0, 0}},
        {246, {255, 251, 224, 0}},
        {247, {160, 160, 164, 0}},
        {248, {128, 128, 128, 0}},
        {249, {255, 0, 0, 0}},
        {252, {0, 0, 255, 0}},
        {255, {255, 255, 255, 0}},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(palette.GetLogPalette().palPalEntry[e.index], e.colour) << e.index;
    // GetEntries gives the same colours as colour values, so entry 249 (red 255) reads back as
    // RGB(255, 0, 0).
    EXPECT_EQ(palette.GetEntries()[249], RGB(255, 0, 0));
    for (const PALETTEENTRY& entry : palette.GetLogPalette().palPalEntry)
        EXPECT_EQ(entry.peFlags, 0);
}

TEST(DibPaletteTest, OtherSizesAndEmptyPalettesAreRefused) {
    CDibPalette palette;
    ASSERT_TRUE(palette.CreateDefault(16));
    // Every count other than 2, 16 or 256 fails, and each failure keeps the 16 entries made
    // before.
    for (int count : {0, 1, 3, 8, 255, 257})
        EXPECT_FALSE(palette.CreateDefault(count)) << count;
    // A table with no entries and one with kMaxEntries + 1 entries are refused in the same way.
    EXPECT_FALSE(palette.Create(LOGPALETTE{}));
    LOGPALETTE tooLarge;
    tooLarge.palPalEntry.resize(CDibPalette::kMaxEntries + 1);
    EXPECT_FALSE(palette.Create(tooLarge));
    EXPECT_EQ(palette.GetEntryCount(), 16);  // unchanged by the refusals

    // Free drops the whole table, so the entry count falls to 0.
    palette.Free();
    EXPECT_FALSE(palette.HasPalette());
    EXPECT_EQ(palette.GetEntryCount(), 0);
}

TEST(DibPaletteTest, ColourTableComesOutAsBlueGreenRed) {
    CDibPalette palette;
    std::vector<RGBQUAD> table(16);
    // GetColors returns -1 when there is no palette or when the span cannot hold every entry;
    // otherwise it returns the number of entries written.
    EXPECT_EQ(palette.GetColors(table), -1);  // no palette yet
    ASSERT_TRUE(palette.Create(LOGPALETTE{0x300, {{1, 2, 3, 4}, {5, 6, 7, 8}}}));
    EXPECT_EQ(palette.GetColors({}), -1);
    EXPECT_EQ(palette.GetColors(std::span(table).first(1)), -1);  // too small for both
    ASSERT_EQ(palette.GetColors(table), 2);
    // PALETTEENTRY holds red, green, blue, flags, while RGBQUAD holds blue, green, red, reserved.
    // So {1, 2, 3, 4} becomes {3, 2, 1, 0}, and the flag is dropped.
    EXPECT_EQ(table[0], (RGBQUAD{3, 2, 1, 0}));
    EXPECT_EQ(table[1], (RGBQUAD{7, 6, 5, 0}));
    // Slots past the entry count stay zero.
    EXPECT_EQ(table[2], RGBQUAD{});
}

TEST(DibPaletteTest, RecordBytes) {
    CDibPalette palette;
    ASSERT_TRUE(palette.CreateDefault(2));
    // The record is the class name after its length byte, schema 1, the palette version, the entry
    // count, and then four bytes per entry in red, green, blue, flags order.
    EXPECT_EQ(Hex(Store(palette)), Hex(Str("CDibPalette") + U32(1) + U16(0x300) + U16(2) +
                                       Bytes({0, 0, 0, 0, 255, 255, 255, 0})));
    palette.Free();
    // Without a palette, only the name and the schema are written.
    EXPECT_EQ(Hex(Store(palette)), Hex(Str("CDibPalette") + U32(1)));
}

TEST(DibPaletteTest, RoundTripKeepsVersionEntriesAndFlags) {
    CDibPalette original;
    ASSERT_TRUE(original.CreateDefault(256));
    CDibPalette copy;
    Load(copy, Store(original));
    EXPECT_EQ(copy.GetLogPalette(), original.GetLogPalette());
    EXPECT_EQ(copy.GetEntryCount(), 256);

    // Version 0x123 and the nonzero flags are not built-in values, so this shows that both are
    // stored and loaded exactly as given.
    LOGPALETTE unusual{0x123, {{1, 2, 3, 0x04}, {9, 8, 7, 0x01}}};
    ASSERT_TRUE(original.Create(unusual));
    Load(copy, Store(original));
    EXPECT_EQ(copy.GetLogPalette(), unusual);

    // A record of no entries leaves a palette without entries.
    Load(copy, Str("CDibPalette") + U32(1) + U16(0x300) + U16(0));
    EXPECT_FALSE(copy.HasPalette());
}

TEST(DibPaletteTest, DamagedRecordsRaiseArchiveErrorsAndChangeNothing) {
    const std::string good =
        Str("CDibPalette") + U32(1) + U16(0x300) + U16(2) + Bytes({0, 0, 0, 0, 255, 255, 255, 0});
    struct Case {
        const char* name;
        std::string bytes;
        int cause;
    };
    // substr(12) skips the length byte and the eleven name letters, and substr(16) also skips the
    // schema, so each of those cases changes a single field of the good record. A count of 0xFFFF
    // with no entries after it fails like a cut record.
    const Case cases[] = {
        {"other class", Str("CDibPalettf") + good.substr(12), CArchiveException::badClass},
        {"schema 0", Str("CDibPalette") + U32(0) + good.substr(16), CArchiveException::badSchema},
        {"schema 2", Str("CDibPalette") + U32(2) + good.substr(16), CArchiveException::badSchema},
        {"entries cut", good.substr(0, good.size() - 1), CArchiveException::endOfFile},
        {"count too large", Str("CDibPalette") + U32(1) + U16(0x300) + U16(0xFFFF),
         CArchiveException::endOfFile},
        {"header only", Str("CDibPalette") + U32(1), CArchiveException::endOfFile},
        {"empty", "", CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibPalette palette;
        ASSERT_TRUE(palette.CreateDefault(16));
        ExpectArchiveError([&] { Load(palette, c.bytes); }, c.cause);
        // After each failed load, the palette still has its 16 built-in entries.
        EXPECT_EQ(palette.GetEntryCount(), 16);
    }
}

}  // namespace
