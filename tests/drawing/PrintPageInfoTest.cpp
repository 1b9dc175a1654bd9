// The printer page a document keeps: margins, paper size and its archive record.
#include <gtest/gtest.h>

#include "drawing/BitmapTestSupport.h"
#include "drawing/PrintPageInfo.h"
#include "framework/ArchiveTestSupport.h"

namespace {

std::string Margins(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return U32(left) + U32(top) + U32(right) + U32(bottom);
}

// A fresh page has no printer records and no paper size. Once a device mode is set, GetPaperSize
// reads the paper size from it. Free empties the printer records and also zeroes the margins, so
// SetDefaultMargins has to follow it to bring the margins back to 1000.
TEST(PrintPageInfoTest, StartsWithoutPrinterAndTenMillimetreMargins) {
    CPrintPageInfo page;
    EXPECT_TRUE(page.m_devMode.empty());
    EXPECT_TRUE(page.m_devNames.empty());
    // The default margins are 1000 on each side, which the test name gives as ten millimetres.
    EXPECT_EQ(page.m_rcMargins, CRect(1000, 1000, 1000, 1000));
    EXPECT_EQ(page.GetPaperSize(), (PaperSizeMm{0, 0}));

    page.m_devMode = MakeDevMode(9, DMORIENT_LANDSCAPE);
    // Landscape swaps the two sides: the same form 9 in portrait gives 210 by 297, as the
    // round-trip test shows.
    EXPECT_EQ(page.GetPaperSize(), (PaperSizeMm{297, 210}));
    page.Free();
    EXPECT_TRUE(page.m_devMode.empty());
    EXPECT_EQ(page.m_rcMargins, CRect());
    page.SetDefaultMargins();
    EXPECT_EQ(page.m_rcMargins, CRect(1000, 1000, 1000, 1000));
}

TEST(PrintPageInfoTest, RecordWithoutPrinterStoresSizesZero) {
    CPrintPageInfo page;
    page.m_dwDocumentValue = 0x01020304;
    const std::string bytes = Store(page);
    // Without printer records, the record holds the class name, schema 1, the document value, zero
    // lengths for the device mode and the device names, and then the margins.
    EXPECT_EQ(Hex(bytes), Hex(Str("CPrintPageInfo") + U32(1) + U32(0x01020304) + U32(0) + U32(0) +
                              Margins(1000, 1000, 1000, 1000)));
    CPrintPageInfo loaded;
    loaded.m_devMode = MakeDevMode(8, DMORIENT_PORTRAIT);  // replaced by the record's none
    Load(loaded, bytes);
    // Equality covers every field, so the device mode set above must have been replaced by the
    // record's empty one.
    EXPECT_EQ(loaded, page);
    EXPECT_TRUE(loaded.m_devMode.empty());
}

TEST(PrintPageInfoTest, RecordRoundTripWithPrinterRecords) {
    CPrintPageInfo page;
    page.m_devMode = MakeDevMode(9, DMORIENT_PORTRAIT);
    page.m_devNames = {8, 0, 9, 0, 10, 0, 0, 0, 'l', 'p', 0, 'x', 0, 0};
    // A negative margin and a zero margin are stored and read back unchanged.
    page.m_rcMargins = CRect(500, -1, 2540, 0);
    const std::string bytes = Store(page);
    // The sum is the class name (15), schema, document value, device-mode length, its 156 bytes,
    // device-names length, its 14 bytes, and 16 bytes of margins.
    EXPECT_EQ(bytes.size(), 15 + 4 + 4 + 4 + 156 + 4 + 14 + 16);
    EXPECT_EQ(bytes.substr(bytes.size() - 16), Margins(500, -1, 2540, 0));
    CPrintPageInfo loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded, page);
    EXPECT_EQ(loaded.GetPaperSize(), (PaperSizeMm{210, 297}));
}

TEST(PrintPageInfoTest, DamagedRecordsRaiseArchiveErrorsAndChangeNothing) {
    const std::string head = Str("CPrintPageInfo") + U32(1) + U32(0);
    struct Case {
        const char* name;
        std::string bytes;
        int cause;
    };
    // Each case breaks one part of the record: a class name one letter off, a schema other than 1,
    // a device-mode length far beyond the 200 bytes that follow, or margins one byte short.
    const Case cases[] = {
        {"other class", Str("CPrintPageInfx") + U32(1), CArchiveException::badClass},
        {"schema 0", Str("CPrintPageInfo") + U32(0), CArchiveException::badSchema},
        {"schema 2", Str("CPrintPageInfo") + U32(2), CArchiveException::badSchema},
        {"huge device mode", head + U32(0xFFFFFFF0) + std::string(200, '\0'),
         CArchiveException::endOfFile},
        {"margins cut", head + U32(0) + U32(0) + Margins(1, 2, 3, 4).substr(0, 15),
         CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPrintPageInfo page;
        page.m_devMode = MakeDevMode(8, DMORIENT_LANDSCAPE);
        // Comparing with this copy after each failed Load shows that a record which does not read
        // in full leaves the page as it was.
        const CPrintPageInfo before = page;
        ExpectArchiveError([&] { Load(page, c.bytes); }, c.cause);
        EXPECT_EQ(page, before);
    }
}

}  // namespace
