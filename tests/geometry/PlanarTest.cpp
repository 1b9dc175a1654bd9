// Planar values and the world-to-pixel mapping of the views.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/RealPoint.h"

namespace {

TEST(WorldToDevice, MapsTheWorldWindowOntoPixelsWithYDown) {
    const CRect device(0, 0, 100, 50);
    const CRealRect world(0, 0, 10, 5);
    struct Case {
        CRealPoint world;
        CPoint device;
    };
    for (const Case& c : {
             Case{{10, 5}, {100, -1}},
             Case{{0, 0}, {0, 49}},  // y1 is the bottom row
             Case{{0.05, 0}, {0, 49}},
             Case{{-0.05, 0}, {0, 49}},  // cut toward zero, not down
             Case{{-0.15, 0.25}, {-1, 47}},
             Case{{5, 2.5}, {50, 24}},
         }) {
        EXPECT_EQ(WorldToDevice(device, world, c.world), c.device)
            << c.world.x << ", " << c.world.y;
    }
    // An offset device rectangle: left is added, the top only through the height.
    EXPECT_EQ(WorldToDevice(CRect(10, 20, 110, 70), world, CRealPoint(0, 0)), CPoint(10, 69));
}

TEST(WorldToDevice, DegenerateWindowsGivePinnedPixelsNotUndefinedOnes) {
    // A world window without width makes the scale zero: every x is infinitely far, the
    // window's own edge is 0 / 0.
    const CRect device(0, 0, 100, 50);
    const CRealRect flat(3, 0, 3, 5);
    EXPECT_EQ(WorldToDevice(device, flat, CRealPoint(4, 0)).x, INT32_MAX);
    EXPECT_EQ(WorldToDevice(device, flat, CRealPoint(2, 0)).x, INT32_MIN);
    EXPECT_EQ(WorldToDevice(device, flat, CRealPoint(3, 0)).x, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(WorldToDevice(device, CRealRect(0, 0, 10, 5), CRealPoint(nan, nan)), CPoint(0, 0));
    // Far beyond the int range at an extreme zoom.
    EXPECT_EQ(WorldToDevice(device, CRealRect(0, 0, 1e-300, 5), CRealPoint(1e10, 0)).x, INT32_MAX);
}

TEST(DeviceToWorld, InvertsThePixelMapping) {
    const CRect device(0, 0, 100, 50);
    const CRealRect world(0, 0, 10, 5);
    struct Case {
        CPoint device;
        CRealPoint world;
    };
    for (const Case& c :
         {Case{{0, 49}, {0, 0}}, Case{{100, -1}, {10, 5}}, Case{{50, 24}, {5, 2.5}}}) {
        CRealPoint p = DeviceToWorld(device, world, c.device);
        EXPECT_NEAR(p.x, c.world.x, 1e-12);
        EXPECT_NEAR(p.y, c.world.y, 1e-12);
    }
    // The rectangle's top is not added back: only the height counts.
    CRealPoint shifted = DeviceToWorld(CRect(10, 20, 110, 70), world, CPoint(10, 49));
    EXPECT_NEAR(shifted.x, 0.0, 1e-12);
    EXPECT_NEAR(shifted.y, 0.0, 1e-12);
}

TEST(RealRect, NormalizeSwapsReversedPairsOnly) {
    struct Case {
        CRealRect in;
        CRealRect out;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{{5, 7, 1, 2}, {1, 2, 5, 7}}, Case{{1, 7, 5, 2}, {1, 2, 5, 7}},
                          Case{{1, 2, 5, 7}, {1, 2, 5, 7}}}) {
        CRealRect r = c.in;
        r.Normalize();
        EXPECT_EQ(r, c.out);
    }
    CRealRect withNan(nan, 7, 1, 2);
    withNan.Normalize();
    EXPECT_TRUE(std::isnan(withNan.x1));
    EXPECT_EQ(withNan.x2, 1);
    EXPECT_EQ(withNan.y1, 2);
}

TEST(GetScale, IsWorldUnitsPerPixel) {
    CRealSize scale = GetScale(CRect(0, 0, 200, 50), CRealRect(-1, 0, 3, 10));
    EXPECT_DOUBLE_EQ(scale.cx, 0.02);
    EXPECT_DOUBLE_EQ(scale.cy, 0.2);
}

}  // namespace
