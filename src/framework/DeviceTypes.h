// Integer device geometry: the pixel points, sizes and rectangles that drawing contexts take,
// and the one safe way to turn a real number into a device integer.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    constexpr CSize() = default;
    constexpr CSize(std::int32_t w, std::int32_t h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

// A pixel rectangle; right and bottom lie just outside it.
struct CRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
        : left(l), top(t), right(r), bottom(b) {}

    // Widths of rectangles near the ends of the int range do not fit an int.
    constexpr std::int64_t Width() const { return std::int64_t{right} - left; }
    constexpr std::int64_t Height() const { return std::int64_t{bottom} - top; }
    constexpr bool IsRectEmpty() const { return Width() <= 0 || Height() <= 0; }
    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

// Converting NaN or a double outside the int range to int is undefined behaviour, and such values
// do arise from empty windows and extreme zooms. They are cut toward zero and pinned to the int
// range; NaN becomes 0.
inline std::int32_t ClampToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (value <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}
