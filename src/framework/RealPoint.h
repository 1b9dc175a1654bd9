// Planar real values and the mapping between the model's coordinates (metres, y up) and a
// window's pixels (y down).
#pragma once

#include <utility>

#include "framework/DeviceTypes.h"

class CArchive;

struct CRealPoint {
    double x = 0.0;
    double y = 0.0;

    constexpr CRealPoint() = default;
    constexpr CRealPoint(double px, double py) : x(px), y(py) {}
    friend constexpr bool operator==(const CRealPoint&, const CRealPoint&) = default;

    void Serialize(CArchive& ar);
};

struct CRealSize {
    double cx = 0.0;
    double cy = 0.0;

    constexpr CRealSize() = default;
    constexpr CRealSize(double w, double h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const CRealSize&, const CRealSize&) = default;

    void Serialize(CArchive& ar);
};

// A real rectangle by two corners; a view's world window.
struct CRealRect {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;

    constexpr CRealRect() = default;
    constexpr CRealRect(double ax1, double ay1, double ax2, double ay2)
        : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}
    friend constexpr bool operator==(const CRealRect&, const CRealRect&) = default;

    double Width() const { return x2 - x1; }
    double Height() const { return y2 - y1; }

    // Puts the smaller coordinate first on each axis (a pair with a NaN stays as it is).
    void Normalize() {
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
    }
};

// World units per pixel on each axis. Inline: the drawing attributes use it without linking the
// geometry library, which in turn draws with them.
inline CRealSize GetScale(const CRect& deviceRect, const CRealRect& worldRect) {
    return CRealSize(worldRect.Width() / static_cast<double>(deviceRect.Width()),
                     worldRect.Height() / static_cast<double>(deviceRect.Height()));
}

// The pixel of a world point: x1 maps to the left column, y1 to the bottom row. Coordinates
// are cut toward zero; values beyond the int range (a degenerate window) are pinned to it.
CPoint WorldToDevice(const CRect& deviceRect, const CRealRect& worldRect, const CRealPoint& point);

// The world point of a pixel's corner.
CRealPoint DeviceToWorld(const CRect& deviceRect, const CRealRect& worldRect, const CPoint& point);
