// The viewport: world to pixel and back exactly as the plan's mapping is defined, the scroll
// steps and their bounds, and zooming about the centre of what is visible.
#include <gtest/gtest.h>

#include "framework/Viewport.h"

namespace {

// A 20 m × 10 m world from (-5, 2) on a 200 × 100 drawing: 0.1 m a pixel each way.
CViewport MakeViewport(CSize client = CSize(50, 40)) {
    CViewport viewport;
    viewport.SetDrawing(CRealRect(-5.0, 2.0, 15.0, 12.0), CSize(200, 100));
    viewport.SetClientSize(client);
    return viewport;
}

TEST(Viewport, MapsWorldToPixelWithTheBottomRowAtTheLowestY) {
    const CViewport viewport = MakeViewport();
    struct Case {
        const char* name;
        CRealPoint world;
        CPoint pixel;
    } cases[] = {
        {"lower-left corner: bottom row", {-5.0, 2.0}, {0, 99}},
        {"upper-right corner: one past the last row", {15.0, 12.0}, {200, -1}},
        {"inside a pixel: cut down", {-4.96, 2.04}, {0, 99}},
        {"just past a pixel's edge", {-4.89, 2.11}, {1, 98}},
        // (-5.04 - -5) / 0.1 = -0.4: cut toward zero gives column 0, not -1.
        {"left of the world: toward zero", {-5.04, 1.96}, {0, 99}},
        {"further left", {-5.15, 1.85}, {-1, 100}},
        {"the middle", {5.0, 7.0}, {100, 49}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewport.WorldToPixel(c.world), c.pixel) << c.name;
}

TEST(Viewport, PixelToWorldAndBackStayWithinOnePixel) {
    const CViewport viewport = MakeViewport();
    const CRealPoint corner = viewport.PixelToWorld(CPoint(0, 99));
    EXPECT_DOUBLE_EQ(corner.x, -5.0);
    EXPECT_DOUBLE_EQ(corner.y, 2.0);
    const CRealPoint top = viewport.PixelToWorld(CPoint(10, 0));
    EXPECT_DOUBLE_EQ(top.x, -4.0);
    EXPECT_NEAR(top.y, 11.9, 1e-12);  // (100 - 0 - 1) × 0.1 + 2
    for (int px = 0; px < 200; px += 7) {
        for (int py = 0; py < 100; py += 9) {
            const CPoint back = viewport.WorldToPixel(viewport.PixelToWorld(CPoint(px, py)));
            EXPECT_LE(std::abs(back.x - px), 1) << px << "," << py;
            EXPECT_LE(std::abs(back.y - py), 1) << px << "," << py;
        }
    }
    CViewport scrolled = MakeViewport();
    scrolled.ScrollTo(CPoint(30, 20));
    const CRealPoint atWindowOrigin = scrolled.ClientToWorld(CPoint(0, 0));
    EXPECT_EQ(scrolled.WorldToPixel(atWindowOrigin), CPoint(30, 20));
    // An image starting at drawing pixel (30, 20) sees the drawing's rectangle shifted back.
    EXPECT_EQ(scrolled.GetDeviceRect(CPoint(30, 20)), CRect(-30, -20, 170, 80));
}

TEST(Viewport, ScrollStepsKeepTheirBounds) {
    struct Case {
        CSize total;
        CSize page;
        CSize line;
    } cases[] = {
        {{50, 99}, {10, 10}, {2, 2}},            // small: the lower bounds
        {{1000, 700}, {100, 70}, {5, 3}},        // a tenth and a two-hundredth
        {{15000, 3999}, {1500, 399}, {20, 19}},  // large: the line stops at 20
    };
    for (const Case& c : cases) {
        const CScrollSizes sizes = CViewport::ScrollSizesFor(c.total);
        EXPECT_EQ(sizes.total, c.total);
        EXPECT_EQ(sizes.page, c.page) << c.total.cx;
        EXPECT_EQ(sizes.line, c.line) << c.total.cx;
    }
}

TEST(Viewport, ScrollIsClampedAndTheVisibleWorldFollowsIt) {
    CViewport viewport = MakeViewport();
    EXPECT_EQ(viewport.GetMaxScrollPosition(), CPoint(150, 60));
    EXPECT_EQ(viewport.ScrollTo(CPoint(500, -4)), CPoint(150, 0));
    viewport.ScrollTo(CPoint(100, 30));
    const CRealRect visible = viewport.GetVisibleWorld();
    EXPECT_DOUBLE_EQ(visible.x1, 5.0);
    EXPECT_DOUBLE_EQ(visible.x2, 10.0);
    EXPECT_NEAR(visible.y1, 2.0 + 29 * 0.1, 1e-12);  // pixel row 70: (100 - 70 - 1) × 0.1 + 2
    EXPECT_NEAR(visible.y2, 2.0 + 69 * 0.1, 1e-12);  // pixel row 30
    // A larger window needs less scrolling: the position is clamped again.
    viewport.SetClientSize(CSize(190, 90));
    EXPECT_EQ(viewport.GetScrollPosition(), CPoint(10, 10));
}

TEST(Viewport, ZoomKeepsTheVisibleCentreInTheMiddle) {
    CViewport viewport = MakeViewport();
    viewport.ScrollTo(CPoint(40, 30));
    const CRealPoint centre = viewport.GetVisibleCentre();
    viewport.ZoomAboutCentre(CSize(400, 200), 200.0);
    EXPECT_EQ(viewport.GetZoom(), 200.0);
    EXPECT_EQ(viewport.GetDrawingSize(), CSize(400, 200));
    const CRealPoint after = viewport.GetVisibleCentre();
    EXPECT_NEAR(after.x, centre.x, 0.05 + 1e-9);  // within one pixel of the new drawing
    EXPECT_NEAR(after.y, centre.y, 0.05 + 1e-9);
    // Near an edge the scroll range wins: zooming out to the first size clamps to 0.
    viewport.ScrollTo(CPoint(0, 0));
    viewport.ZoomAboutCentre(CSize(200, 100), 100.0);
    EXPECT_EQ(viewport.GetScrollPosition(), CPoint(0, 0));
    viewport.CentreOn(CRealPoint(14.9, 2.1));  // the lower-right corner
    EXPECT_EQ(viewport.GetScrollPosition(), viewport.GetMaxScrollPosition());
}

}  // namespace
