// The paper-size table and the device-mode record it is read through.
#include <gtest/gtest.h>

#include "support/PaperSize.h"

namespace {

TEST(PaperSizeTest, OrientationDecidesWhichSideRunsAcross) {
    struct Case {
        int code;
        int orientation;
        PaperSizeMm expected;
    };
    const Case cases[] = {
        {9, DMORIENT_PORTRAIT, {210, 297}},  // A4
        {9, DMORIENT_LANDSCAPE, {297, 210}},
        {8, 0, {420, 297}},                     // any orientation but portrait is landscape
        {1, DMORIENT_PORTRAIT, {215, 279}},     // first row searched
        {41, DMORIENT_PORTRAIT, {215, 330}},    // last row
        {26, DMORIENT_LANDSCAPE, {1117, 863}},  // largest
        {4, DMORIENT_PORTRAIT, {431, 279}},     // stored shorter side first, swapped all the same
        {35, DMORIENT_LANDSCAPE, {125, 176}},
        {39, DMORIENT_PORTRAIT, {377, 279}},
        {0, DMORIENT_PORTRAIT, {0, 0}},
        {42, DMORIENT_PORTRAIT, {0, 0}},
        {99, DMORIENT_PORTRAIT, {0, 0}},
        {-9, DMORIENT_PORTRAIT, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaperSize(c.code, c.orientation), c.expected)
            << "code " << c.code << " orientation " << c.orientation;
    }
}

TEST(PaperSizeTest, EveryCodeFromOneToFortyOneIsKnown) {
    for (int code = 1; code <= 41; ++code) {
        PaperSizeMm size = PaperSize(code, DMORIENT_LANDSCAPE);
        EXPECT_GT(size.width, 0) << code;
        EXPECT_GT(size.height, 0) << code;
    }
}

TEST(PaperSizeTest, ReadsTheDeviceModeRecord) {
    EXPECT_EQ(PaperSizeOf({}), (PaperSizeMm{0, 0}));
    std::vector<std::uint8_t> devMode = MakeDevMode(9, DMORIENT_PORTRAIT);
    ASSERT_EQ(devMode.size(), kDevModeSize);
    EXPECT_EQ(devMode[kDevModePaperSizeOffset], 9);
    EXPECT_EQ(devMode[kDevModeOrientationOffset], 1);
    EXPECT_EQ(PaperSizeOf(devMode), (PaperSizeMm{210, 297}));
    EXPECT_EQ(PaperSizeOf(MakeDevMode(8, DMORIENT_LANDSCAPE)), (PaperSizeMm{420, 297}));
    // A record that ends before the paper code tells nothing.
    devMode.resize(kDevModePaperSizeOffset + 1);
    EXPECT_EQ(PaperSizeOf(devMode), (PaperSizeMm{0, 0}));
}

}  // namespace
