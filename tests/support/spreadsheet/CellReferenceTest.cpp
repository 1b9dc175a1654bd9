// A1-style references, their inverse and the block ranges built from them, at the bounds of an
// .xls worksheet.
#include <gtest/gtest.h>

#include "support/spreadsheet/CellReference.h"

namespace {

// Each case gives a zero-based column and row and the name expected for them. Column 26 wraps past
// Z to AA, and (255, 65535) is the last cell, IV65536. Column 256, row 65536 and any negative
// index are off the sheet, so they give an empty string rather than a clamped name.
TEST(CellReference, NamesCellsWithinTheWorksheet) {
    struct Case {
        int column, row;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "A1"},   {25, 9, "Z10"},          {26, 0, "AA1"}, {51, 0, "AZ1"},
        {52, 0, "BA1"}, {255, 65535, "IV65536"}, {256, 0, ""},   {-1, 0, ""},
        {0, -1, ""},    {0, 65536, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        EXPECT_EQ(CellReference(c.column, c.row), c.text);
    }
}

TEST(CellReference, ParsesWhatItWritesAndNothingElse) {
    // Every column up to kWorksheetColumns is written and parsed back at a one-, two- and
    // three-digit row and at the last row, so the writer and the parser must agree on every column
    // name.
    for (int column = 0; column < kWorksheetColumns; ++column) {
        for (int row : {0, 9, 99, 65535}) {
            ASSERT_EQ(ParseCellReference(CellReference(column, row)), (CellPosition{column, row}))
                << CellReference(column, row);
        }
    }
    struct Case {
        const char* text;
        CellPosition expected;
    };
    // A default CellPosition is the failure result. Letters match in either case and a leading
    // zero in the row is accepted. ZZ1 parses to column 26*26+26-1 = 701. Row 0, three letters,
    // too many digits, a sign, a space or a non-ASCII letter each fail.
    const CellPosition none{};
    const Case cases[] = {
        {"B12", {1, 11}},
        {"b12", {1, 11}},
        {"aB3", {27, 2}},
        {"A01", {0, 0}},
        {"ZZ1", {701, 0}},
        {"AB12345", {27, 12344}},
        {"12B", none},
        {"B12X", none},
        {"", none},
        {"A", none},
        {"A0", none},
        {"AAA1", none},
        {"A1234567", none},
        {"A-1", none},
        {"A 1", none},
        {"\xEF\xBC\xA1"
         "1",
         none},  // full-width A
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCellReference(c.text), c.expected);
    }
}

TEST(CellReference, BlockRangesStayOnTheWorksheet) {
    struct Case {
        const char* topLeft;
        int rows, columns;
        const char* range;
    };
    // The block is counted from its top-left cell. B2 with 3 rows and 4 columns ends at column
    // 1+4-1 = 4 (E) and row 2+3-1 = 4, giving B2:E4. These give an empty range: an end past
    // IV65536, a size of zero or less, an unparsable corner, or a size at the int maximum.
    const Case cases[] = {
        {"B2", 3, 4, "B2:E4"},
        {"A7", 100, 10, "A7:J106"},
        {"A7", 1000, 10, "A7:J1006"},
        {"B34", 4, 1, "B34:B37"},
        {"IV65536", 1, 1, "IV65536:IV65536"},
        {"IV1", 1, 2, ""},
        {"A65536", 2, 1, ""},
        {"B2", 0, 4, ""},
        {"B2", 3, -1, ""},
        {"X", 1, 1, ""},
        {"A1", 2147483647, 1, ""},
        {"A1", 1, 2147483647, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topLeft << " " << c.rows << "x" << c.columns);
        EXPECT_EQ(BlockReference(c.topLeft, c.rows, c.columns), c.range);
    }
}

}  // namespace
