// Cell values, the conversions the workbook exchange reads them with, and blocks of them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/spreadsheet/CellBlock.h"
#include "support/spreadsheet/CellValue.h"

namespace {

// Each case stores one alternative and states what all three conversions expect from it. Numbers
// truncate toward zero into int. Values outside int's range or not finite become 0. Text gives 0
// for both numbers even when it reads "12". Only text gives a non-empty string.
TEST(CellValue, ConvertsByKind) {
    struct Case {
        const char* what;
        CellValue value;
        int asInt;
        double asDouble;
        std::string asString;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"empty", CellValue{}, 0, 0.0, ""},
        {"integer", std::int32_t{-7}, -7, -7.0, ""},
        {"number", 2.9, 2, 2.9, ""},
        {"negative number truncates toward zero", -2.9, -2, -2.9, ""},
        {"largest int", 2147483647.9, 2147483647, 2147483647.9, ""},
        {"smallest int", -2147483648.0, std::numeric_limits<int>::min(), -2147483648.0, ""},
        {"beyond the int range", 1e10, 0, 1e10, ""},
        {"below the int range", -2147483649.0, 0, -2147483649.0, ""},
        {"infinity", inf, 0, inf, ""},
        {"text", std::string("12"), 0, 0.0, "12"},
        {"Japanese text", std::string("外壁"), 0, 0.0, "外壁"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VariantToInt(c.value), c.asInt);
        EXPECT_EQ(VariantToDouble(c.value), c.asDouble);
        EXPECT_EQ(VariantToString(c.value), c.asString);
    }
    // NaN is checked on its own because it never compares equal, so the table's EXPECT_EQ on
    // asDouble could not pass for it.
    EXPECT_EQ(VariantToInt(nan), 0);
    EXPECT_TRUE(std::isnan(VariantToDouble(nan)));
}

// A new block has its dimensions and every cell holds monostate. Clear resets each cell to
// monostate but keeps the dimensions, so the cleared block compares equal to a fresh 3x4 block.
TEST(CellBlock, KeepsItsSizeAndClearsToEmpty) {
    CCellBlock block(3, 4);
    EXPECT_EQ(block.Rows(), 3);
    EXPECT_EQ(block.Columns(), 4);
    EXPECT_FALSE(block.IsEmpty());
    block.At(0, 0) = 1.5;
    block.At(2, 3) = std::string("last");
    EXPECT_EQ(VariantToString(block.At(2, 3)), "last");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(block.At(1, 2)));
    block.Clear();
    EXPECT_EQ(block, CCellBlock(3, 4));

    // A zero or negative dimension in either place gives an empty block. Its Rows() times
    // Columns() is expected to be 0, so code that sizes loops from these values does no work.
    for (auto [rows, columns] : {std::pair{0, 4}, {3, 0}, {-1, 5}, {2, -3}}) {
        CCellBlock none(rows, columns);
        EXPECT_TRUE(none.IsEmpty());
        EXPECT_EQ(none.Rows() * none.Columns(), 0);
    }
}

}  // namespace
