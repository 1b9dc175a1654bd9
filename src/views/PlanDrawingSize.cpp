/*
 * Sizes the plan's drawing in pixels and steps its zoom, as free functions with no shared state: a
 * starting size from the screen and frame measures, a request grown to the area's aspect, a check
 * that an 8-bit picture of a size fits a 32-bit byte count, and zoom steps clamped to 100 ... 800.
 */
#include "PlanDrawingSize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

CSize InitialPlanDrawingSize(CSize screen, const CPlanFrameMetrics& metrics) {
    // Example: a 1920 x 1080 screen with the default metrics (edges 2, caption and menu buttons 0)
    // gives 1920 - 20 - 4 = 1896 by 1080 - 4 - 20 = 1056.
    return CSize(screen.cx - 20 - 2 * metrics.edgeWidth, screen.cy - 2 * metrics.edgeHeight -
                                                             metrics.captionHeight - 20 -
                                                             3 * metrics.menuButtonHeight);
}

bool IsDrawableArea(const CRealRect& area) {
    const double width = area.Width();
    const double height = area.Height();
    return std::isfinite(width) && std::isfinite(height) && width > 0.0 && height > 0.0;
}

CSize FitDrawingToArea(CSize requested, const CRealRect& area) {
    if (!IsDrawableArea(area) || requested.cx <= 0 || requested.cy <= 0)
        return requested;
    // Example: an area 20 wide and 10 high has ratio 0.5; a request of 1000 x 800 asks 0.8, so the
    // width becomes trunc(800 / 0.5) = 1600, giving 1600 x 800. Equal ratios return the request
    // unchanged.
    const double areaRatio = area.Height() / area.Width();
    const double asked = static_cast<double>(requested.cy) / requested.cx;
    CSize size = requested;
    if (asked > areaRatio)
        size.cx = ClampToInt(std::trunc(requested.cy / areaRatio));
    else if (asked < areaRatio)
        size.cy = ClampToInt(std::trunc(requested.cx * areaRatio));
    return size;
}

bool IsDrawableSize(CSize size) {
    if (size.cx < 2 || size.cy < 2)
        return false;
    // An 8-bit row is padded to 4 bytes.
    const std::uint64_t row = (static_cast<std::uint64_t>(size.cx) + 3) / 4 * 4;
    // Example: a width of 10 pads to a 12-byte row. The product is formed in 64 bits, so a large
    // size cannot wrap before it is compared.
    return row * static_cast<std::uint64_t>(size.cy) <= 0xFFFFFFFFull;
}

double ClampPlanZoom(double zoom) {
    // A zoom read from a damaged project may be no number at all.
    if (std::isnan(zoom))
        return kPlanZoomMin;
    return std::clamp(zoom, kPlanZoomMin, kPlanZoomMax);
}

double PlanZoomIn(double zoom) {
    return ClampPlanZoom(zoom < 300.0 ? zoom + 50.0 : zoom + 100.0);
}

double PlanZoomOut(double zoom) {
    // The bounds mirror PlanZoomIn: 250 goes in to 300 and 300 goes out to 250, while 300 goes in
    // to 400 and 400 goes out to 300, so in and out retrace the same steps.
    return ClampPlanZoom(zoom <= 300.0 ? zoom - 50.0 : zoom - 100.0);
}
