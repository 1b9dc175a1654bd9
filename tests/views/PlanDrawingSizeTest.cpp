// The plan's drawing size: the steps of its zoom, the aspect it keeps, its size at 100 % and the
// sizes that can be drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "views/PlanDrawingSize.h"

namespace {

TEST(PlanZoom, StepsInAndOutClampedTo100To800) {
    struct Case {
        double from;
        double in;
        double out;
    };
    for (const Case c : {Case{100, 150, 100}, Case{250, 300, 200}, Case{300, 400, 250},
                         Case{350, 450, 250}, Case{750, 800, 650}, Case{800, 800, 700}}) {
        EXPECT_EQ(PlanZoomIn(c.from), c.in) << c.from;
        EXPECT_EQ(PlanZoomOut(c.from), c.out) << c.from;
    }
    EXPECT_EQ(ClampPlanZoom(50), 100);
    EXPECT_EQ(ClampPlanZoom(1e9), 800);
    EXPECT_EQ(ClampPlanZoom(std::nan("")), 100);
}

TEST(PlanDrawingSize, GrowsOneSideToTheAreasAspect) {
    // An area twice as high as wide: a 1000 x 700 request becomes 1000 x 2000.
    EXPECT_EQ(FitDrawingToArea(CSize(1000, 700), CRealRect(0, 0, 10, 20)), CSize(1000, 2000));
    // An area twice as wide as high: the width grows, 1000 x 700 becomes 1400 x 700.
    EXPECT_EQ(FitDrawingToArea(CSize(1000, 700), CRealRect(-5, 3, 15, 13)), CSize(1400, 700));
    // The same aspect stays; the cut is toward zero (700 / (3 / 7.0001) = 1633.35...).
    EXPECT_EQ(FitDrawingToArea(CSize(1000, 700), CRealRect(0, 0, 10, 7)), CSize(1000, 700));
    EXPECT_EQ(FitDrawingToArea(CSize(1000, 700), CRealRect(0, 0, 7.0001, 3)), CSize(1633, 700));
    // An area that cannot be drawn leaves the request as it was.
    EXPECT_EQ(FitDrawingToArea(CSize(1000, 700), CRealRect(0, 0, 0, 3)), CSize(1000, 700));
    EXPECT_EQ(FitDrawingToArea(CSize(1000, 700),
                               CRealRect(0, 0, std::numeric_limits<double>::infinity(), 3)),
              CSize(1000, 700));
    EXPECT_FALSE(IsDrawableArea(CRealRect(0, 0, std::nan(""), 1)));
    EXPECT_FALSE(IsDrawableArea(CRealRect(5, 0, 1, 1)));
}

TEST(PlanDrawingSize, AtHundredPercentTheScreenLessTheFrame) {
    CPlanFrameMetrics metrics;
    metrics.edgeWidth = 2;
    metrics.edgeHeight = 3;
    metrics.captionHeight = 19;
    metrics.menuButtonHeight = 18;
    // 1280 - 20 - 4; 1024 - 6 - 19 - 20 - 54.
    EXPECT_EQ(InitialPlanDrawingSize(CSize(1280, 1024), metrics), CSize(1256, 925));
}

TEST(PlanDrawingSize, DrawableSizes) {
    EXPECT_TRUE(IsDrawableSize(CSize(2, 2)));
    EXPECT_FALSE(IsDrawableSize(CSize(1, 500)));
    EXPECT_FALSE(IsDrawableSize(CSize(500, 0)));
    EXPECT_FALSE(IsDrawableSize(CSize(-3, 500)));
    // 800 % of a full-HD screen fits a 32-bit size; 70000 x 70000 does not.
    EXPECT_TRUE(IsDrawableSize(CSize(15360, 8640)));
    EXPECT_FALSE(IsDrawableSize(CSize(70000, 70000)));
}

}  // namespace
