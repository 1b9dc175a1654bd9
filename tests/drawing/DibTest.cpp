// Packed bitmaps: their layout, their headers and the off-screen copy the views draw into.
#include <gtest/gtest.h>

#include <cstring>

#include "drawing/Dib.h"
#include "drawing/DibSection.h"

namespace {

// Turns the built-in palette entries into colour-table order (blue, green, red, reserved 0), the
// table a newly created bitmap is expected to carry.
std::vector<RGBQUAD> DefaultTable(int count) {
    std::vector<RGBQUAD> table;
    for (const PALETTEENTRY& entry : DefaultPaletteEntries(count))
        table.push_back(RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0});
    return table;
}

// The header's raw bytes followed by each mask as four bytes in host order. For example, three
// masks give 40 + 12 = 52 bytes.
std::vector<std::uint8_t> HeaderBytes(const BITMAPINFOHEADER& header,
                                      std::initializer_list<std::uint32_t> masks = {}) {
    std::vector<std::uint8_t> bytes(sizeof header + 4 * masks.size());
    std::memcpy(bytes.data(), &header, sizeof header);
    std::size_t offset = sizeof header;
    for (std::uint32_t mask : masks) {
        std::memcpy(bytes.data() + offset, &mask, 4);
        offset += 4;
    }
    return bytes;
}

// Sets only size, depth and compression. Every other field keeps what the default constructor
// gives, which the cases below treat as a valid 40-byte header with no image size and no colour
// count.
BITMAPINFOHEADER InfoHeader(std::int32_t width, std::int32_t height, int bits,
                            std::uint32_t compression = BI_RGB) {
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = static_cast<std::uint16_t>(bits);
    header.biCompression = compression;
    return header;
}

// A row is width times bits, rounded up to whole bytes and then to a multiple of four. For
// example, 33 one-bit pixels need 5 bytes, padded to 8, and 3 pixels of 24 bits need 9 bytes,
// padded to 12.
TEST(DibTest, RowsArePaddedToFourBytes) {
    struct Case {
        std::int64_t width;
        int bits;
        std::uint64_t rowBytes;
    };
    const Case cases[] = {{3, 24, 12}, {5, 1, 4},  {2, 4, 4},  {4, 8, 4},
                          {5, 8, 8},   {33, 1, 8}, {3, 16, 8}, {1, 32, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(CDib::RowBytes(c.width, c.bits), c.rowBytes) << c.width << "x" << c.bits;
    // A negative height counts by its size: 7 rows of 12 bytes make 84.
    EXPECT_EQ(CDib::ImageSize(3, -7, 24), 84u);
}

// A negative height makes a top-down bitmap. Its header is 40 bytes plus 256 table entries of 4
// bytes (1064). Each row of 100 pixels needs no padding, so 50 rows make 5000 pixel bytes, and the
// whole block is 6064 bytes.
TEST(DibTest, TopDownEightBitBitmapGetsTheDefaultTableAndZeroPixels) {
    CDib dib;
    ASSERT_TRUE(dib.Create(100, -50, 8));
    EXPECT_TRUE(dib.IsTopDown());
    EXPECT_EQ(dib.Size(), CSize(100, 50));
    EXPECT_EQ(dib.Rect(), CRect(0, 0, 100, 50));
    EXPECT_EQ(dib.GetColorTable(), DefaultTable(256));
    EXPECT_EQ(CDib::HeaderSize(dib.GetInfo()), 40u + 1024u);
    ASSERT_EQ(dib.Bits().size(), 5000u);
    EXPECT_TRUE(std::all_of(dib.Bits().begin(), dib.Bits().end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(dib.GetInfoSize(), 40u + 1024u + 5000u);
    EXPECT_TRUE(CDib::IsValidHeader(dib.GetInfo()));
    EXPECT_TRUE(CDib::IsCompleteBlock(dib.GetInfo()));
}

TEST(DibTest, EachDepthGetsItsTableOrMasks) {
    struct Case {
        int bits;
        std::uint32_t colors;
        std::vector<std::uint32_t> masks;
    };
    // Depths up to 8 get a full table of 2^bits entries. 16 and 32 bits get no table but three
    // masks stored after the 40-byte header (5-5-5 for 16 bits, 8-8-8 for 32). 24 bits gets
    // neither.
    const Case cases[] = {
        {1, 2, {}},   {4, 16, {}},
        {8, 256, {}}, {16, 0, {0x7C00, 0x03E0, 0x001F}},
        {24, 0, {}},  {32, 0, {0xFF0000, 0x00FF00, 0x0000FF}},
    };
    for (const Case& c : cases) {
        CDib dib;
        ASSERT_TRUE(dib.Create(4, 3, c.bits)) << c.bits;
        EXPECT_FALSE(dib.IsTopDown());
        EXPECT_EQ(CDib::ColorCount(dib.GetInfo()), c.colors) << c.bits;
        EXPECT_EQ(dib.GetColorTable().size(), c.colors) << c.bits;
        std::vector<std::uint32_t> masks(c.masks.size());
        for (std::size_t i = 0; i < masks.size(); ++i)
            std::memcpy(&masks[i], dib.GetInfo().data() + 40 + 4 * i, 4);
        EXPECT_EQ(masks, c.masks) << c.bits;
        // The pixel block is the 3 rows times the padded row width; for example, 4 one-bit pixels
        // still take a 4-byte row.
        EXPECT_EQ(dib.Bits().size(), 3 * CDib::RowBytes(4, c.bits)) << c.bits;
        EXPECT_TRUE(CDib::IsValidHeader(dib.GetInfo())) << c.bits;
    }
}

TEST(DibTest, GivenColourTableIsUsedAndAShortOneIsFilledWithBlack) {
    const RGBQUAD red{0, 0, 255, 0};
    const RGBQUAD given[] = {red, red, red};
    CDib dib;
    // Only three colours are given for a 4-bit bitmap, so entries 3 to 15 of its 16-entry table
    // are black.
    ASSERT_TRUE(dib.Create(8, 8, 4, given));
    std::vector<RGBQUAD> table = dib.GetColorTable();
    ASSERT_EQ(table.size(), 16u);
    EXPECT_EQ(table[2], red);
    EXPECT_EQ(table[3], RGBQUAD{});
    EXPECT_EQ(table[15], RGBQUAD{});
}

TEST(DibTest, RefusesWhatIsNoBitmap) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        int bits;
    };
    // Widths and heights of size 1 or 0, a negative width, depths 0, 2 and 64, and a height of
    // INT32_MIN are all refused. So is 65536 by 65536 at 4 bytes a pixel, which is 2^34 bytes.
    const Case cases[] =
        {
            {1, 10, 24},       {10, 10, 2},        {10, 1, 8},  {10, -1, 8},
            {0, 0, 8},         {-5, 10, 8},        {10, 10, 0}, {10, 10, 64},
            {2, INT32_MIN, 8}, {65536, 65536, 32},  // more than a 32-bit block size: refused before
                                                    // any allocation
        };
    for (const Case& c : cases) {
        CDib dib;
        // A bitmap is created first so that the test can show a refused Create does not leave it
        // behind.
        ASSERT_TRUE(dib.Create(4, 4, 8));
        EXPECT_FALSE(dib.Create(c.width, c.height, c.bits)) << c.width << "x" << c.height;
        EXPECT_TRUE(dib.IsEmpty());  // the earlier bitmap is gone all the same
        EXPECT_EQ(dib.Width(), 0);
        EXPECT_TRUE(dib.Bits().empty());
    }
}

TEST(DibTest, ValidatesHeaders) {
    BITMAPINFOHEADER sized = InfoHeader(5, 3, 8);
    // 5 eight-bit pixels pad to an 8-byte row, so 3 rows make 24 bytes; the value 15 contradicts
    // this, so that header is refused.
    sized.biSizeImage = 24;
    BITMAPINFOHEADER wrongSize = sized;
    wrongSize.biSizeImage = 15;
    BITMAPINFOHEADER twoPlanes = InfoHeader(5, 3, 8);
    twoPlanes.biPlanes = 2;
    BITMAPINFOHEADER oddSize = InfoHeader(5, 3, 8);
    oddSize.biSize = 20;
    BITMAPCOREHEADER core{12, 2, 2, 1, 24};
    BITMAPCOREHEADER core16{12, 2, 2, 1, 16};
    auto coreBytes = [](const BITMAPCOREHEADER& header) {
        std::vector<std::uint8_t> bytes(sizeof header);
        std::memcpy(bytes.data(), &header, sizeof header);
        return bytes;
    };
    std::vector<std::uint8_t> truncated = HeaderBytes(InfoHeader(5, 3, 8));
    // One byte short of the 40-byte header.
    truncated.resize(39);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool valid;
    };
    // Bit fields are accepted for 16 bits but not 24. Masks must not share bits: 0x1FF00 and
    // 0xFF0000 both have bit 16 set. A bit-field header with no masks after it is refused, and the
    // short core header takes 24 bits but not 16.
    const Case cases[] = {
        {"8 bits, no image size", HeaderBytes(InfoHeader(5, 3, 8)), true},
        {"8 bits, image size given", HeaderBytes(sized), true},
        {"wrong image size", HeaderBytes(wrongSize), false},
        {"top-down", HeaderBytes(InfoHeader(2, -2, 1)), true},
        {"width 1", HeaderBytes(InfoHeader(1, 3, 8)), false},
        {"height -1", HeaderBytes(InfoHeader(3, -1, 8)), false},
        {"two planes", HeaderBytes(twoPlanes), false},
        {"2 bits", HeaderBytes(InfoHeader(5, 3, 2)), false},
        {"run-length compression", HeaderBytes(InfoHeader(5, 3, 8, 1)), false},
        {"bit fields, 16 bits",
         HeaderBytes(InfoHeader(5, 3, 16, BI_BITFIELDS), {0xF800, 0x07E0, 0x1F}), true},
        {"bit fields, 24 bits",
         HeaderBytes(InfoHeader(5, 3, 24, BI_BITFIELDS), {0xFF0000, 0xFF00, 0xFF}), false},
        {"overlapping masks",
         HeaderBytes(InfoHeader(5, 3, 32, BI_BITFIELDS), {0xFF0000, 0x1FF00, 0xFF}), false},
        {"masks missing", HeaderBytes(InfoHeader(5, 3, 32, BI_BITFIELDS)), false},
        {"header size 20", HeaderBytes(oddSize), false},
        {"truncated header", truncated, false},
        {"core, 24 bits", coreBytes(core), true},
        {"core, 16 bits", coreBytes(core16), false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDib::IsValidHeader(c.bytes), c.valid) << c.name;
}

TEST(DibTest, ColourCountsAndHeaderSizes) {
    BITMAPINFOHEADER fiveColours = InfoHeader(5, 3, 8);
    fiveColours.biClrUsed = 5;
    BITMAPCOREHEADER core{12, 2, 2, 1, 4};
    std::vector<std::uint8_t> coreBytes(sizeof core);
    std::memcpy(coreBytes.data(), &core, sizeof core);

    // biClrUsed overrides the depth's 256 colours, so 5 entries of 4 bytes follow the header.
    EXPECT_EQ(CDib::ColorCount(HeaderBytes(fiveColours)), 5u);
    EXPECT_EQ(CDib::HeaderSize(HeaderBytes(fiveColours)), 40u + 20u);
    EXPECT_EQ(CDib::ColorCount(HeaderBytes(InfoHeader(5, 3, 24))), 0u);
    EXPECT_EQ(CDib::HeaderSize(HeaderBytes(InfoHeader(5, 3, 24))), 40u);
    // The 12 mask bytes are counted only when the compression says bit fields.
    EXPECT_EQ(CDib::HeaderSize(HeaderBytes(InfoHeader(5, 3, 16, BI_BITFIELDS))), 52u);
    EXPECT_EQ(CDib::HeaderSize(HeaderBytes(InfoHeader(5, 3, 16))), 40u);
    EXPECT_EQ(CDib::ColorCount(coreBytes), 16u);
    // A core header's 4 bits give 16 colours of 3 bytes each, so 12 + 48 bytes.
    EXPECT_EQ(CDib::HeaderSize(coreBytes), 12u + 48u);
    EXPECT_EQ(CDib::HeaderSize({}), 0u);
}

TEST(DibTest, IncompleteBlocksAreNotBitmaps) {
    CDib dib;
    ASSERT_TRUE(dib.Create(5, 3, 8));
    std::vector<std::uint8_t> block(dib.GetInfo().begin(), dib.GetInfo().end());
    EXPECT_TRUE(CDib::IsCompleteBlock(block));
    // Dropping the last pixel byte keeps the header valid but makes the block shorter than the
    // header says.
    block.pop_back();
    EXPECT_TRUE(CDib::IsValidHeader(block));
    EXPECT_FALSE(CDib::IsCompleteBlock(block));
}

// Row 0 is the top of the picture: the last stored row of a bottom-up bitmap, the first of a
// top-down one.
TEST(DibTest, ScanLinesCountFromTheTop) {
    for (std::int32_t height : {3, -3}) {
        CDib dib;
        ASSERT_TRUE(dib.Create(4, height, 8));
        dib.ScanLine(0)[1] = 7;
        // Rows of 4 eight-bit pixels are 4 bytes. With height 3, row 0 is stored row 2, so pixel 1
        // sits at byte 2·4 + 1 = 9; with height -3 it sits at byte 1.
        const std::size_t storedRow = height > 0 ? 2 : 0;
        EXPECT_EQ(dib.Bits()[storedRow * 4 + 1], 7) << height;
        // Rows outside 0 to height − 1 give an empty span, not an error.
        EXPECT_TRUE(dib.ScanLine(3).empty());
        EXPECT_TRUE(dib.ScanLine(-1).empty());

        // The section keeps the bitmap's orientation, so its row 0 is the same picture row.
        CDibSection section;
        ASSERT_TRUE(section.Create(dib));
        EXPECT_EQ(section.ScanLine(0)[1], 7) << height;
        EXPECT_EQ(section.IsTopDown(), height < 0);
    }
}

TEST(DibTest, SectionCopiesHeaderTableAndPixels) {
    CDib dib;
    ASSERT_TRUE(dib.Create(10, 6, 8));
    dib.Bits()[5] = 42;
    CDibSection section;
    ASSERT_TRUE(section.Create(dib));
    EXPECT_EQ(section.Size(), CSize(10, 6));
    EXPECT_EQ(section.BitCount(), 8);
    // 10 eight-bit pixels are padded to 12 bytes, so 6 rows make 72 bytes of pixels.
    EXPECT_EQ(section.RowBytes(), 12u);
    ASSERT_EQ(section.GetHeader().size(), 40u + 1024u);
    EXPECT_TRUE(
        std::equal(section.GetHeader().begin(), section.GetHeader().end(), dib.GetInfo().begin()));
    ASSERT_EQ(section.GetBits().size(), 72u);
    EXPECT_EQ(section.GetBits()[5], 42);
    dib.Bits()[5] = 0;  // a copy, not a view of the bitmap
    EXPECT_EQ(section.GetBits()[5], 42);

    CDib empty;
    // Creating from an empty bitmap fails and also clears the copy made before.
    EXPECT_FALSE(section.Create(empty));
    EXPECT_FALSE(section.HasBitmap());
    EXPECT_TRUE(section.GetBits().empty());
}

TEST(DibTest, ClassesAreRegisteredForTheArchive) {
    for (const char* name : {"CDib", "CDibPalette", "CDibSection"}) {
        const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
        ASSERT_NE(runtimeClass, nullptr) << name;
        // Schema 1 is the value each record carries after its class name.
        EXPECT_EQ(runtimeClass->m_wSchema, VERSIONABLE_SCHEMA | 1) << name;
        std::unique_ptr<CObject> object = runtimeClass->CreateObject();
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetRuntimeClass(), runtimeClass) << name;
    }
}

}  // namespace
