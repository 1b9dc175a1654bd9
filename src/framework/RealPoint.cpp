/*
 * Serializes real points and sizes through one two-value helper with a class header. Also converts
 * between world coordinates, where y grows upward, and device pixels, where y grows downward,
 * using the scale GetScale gives for the two rectangles.
 */
#include "RealPoint.h"

#include <cmath>

#include "framework/Archive.h"

namespace {

template <class T>
void SerializePair(CArchive& ar, const char* className, T& first, T& second) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader(className, 1);
        ar << first << second;
    } else {
        ar.ReadClassHeader(className, 1, 1);
        ar >> first >> second;
    }
}

}  // namespace

void CRealPoint::Serialize(CArchive& ar) {
    SerializePair(ar, "CRealPoint", x, y);
}

void CRealSize::Serialize(CArchive& ar) {
    SerializePair(ar, "CRealSize", cx, cy);
}

CPoint WorldToDevice(const CRect& deviceRect, const CRealRect& worldRect, const CRealPoint& point) {
    CRealSize scale = GetScale(deviceRect, worldRect);
    double height = static_cast<double>(deviceRect.Height());
    // Whole-pixel arithmetic in double: exact for every int, and safe to clamp afterwards.
    double px = deviceRect.left + std::trunc((point.x - worldRect.x1) / scale.cx);
    // The y axis flips: with top 0 and height 100, a point at worldRect.y1 lands on row 99, the
    // bottom one. Truncation rounds toward zero.
    double py = deviceRect.top - std::trunc((point.y - worldRect.y1) / scale.cy) + height - 1.0;
    return CPoint(ClampToInt(px), ClampToInt(py));
}

CRealPoint DeviceToWorld(const CRect& deviceRect, const CRealRect& worldRect, const CPoint& point) {
    CRealSize scale = GetScale(deviceRect, worldRect);
    double height = static_cast<double>(deviceRect.Height());
    // The inverse, without truncation: row 99 of that rectangle maps back to worldRect.y1.
    return CRealPoint((point.x - static_cast<double>(deviceRect.left)) * scale.cx + worldRect.x1,
                      (height - point.y - 1.0) * scale.cy + worldRect.y1);
}
