/*
 * Draws the section as a stack of level bands that starts at ground height 0, each band as tall as
 * its level, and maps points back to levels in the same way. Drawing and hit testing both add up
 * the heights from level 0, so a band runs from the sum of the heights below it to that sum plus
 * its own height. DrawSection paints in two passes: first the white background and the marked
 * levels' fills, then, with a black pen, the ground line and each level's top line with its
 * labels. The second pass therefore lies over the fills.
 */
#include "views/SectionDrawing.h"

#include <cstdio>
#include <string>

#include "document/TamselCadDoc.h"
#include "geometry/2DText.h"
#include "geometry/GeometryTolerance.h"

namespace {

constexpr double kGroundLeft = -5.0;
constexpr double kGroundRight = 15.0;
constexpr double kLabelDrop = 0.15;  // labels sit this far below their line
constexpr double kLabelX = 4.2;      // heights are written right of the bands
constexpr double kNameX = 0.1;       // names inside the bands

// The sum of every level's height, which is the top of the stack above the ground.
double TotalHeight(const CTamselCadDoc& document) {
    double total = 0.0;
    for (int i = 0; i < document.GetLevelCount(); ++i)
        total += document.GetLevel(i)->m_dHeight;
    return total;
}

// Formats one number into a 64-byte buffer; snprintf cuts off any longer text.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Labels are 0.3 m tall in world units and are anchored at their top left corner.
void DrawLabel(CDrawContext& dc, const CViewport& viewport, double x, double y,
               const std::string& text) {
    C2DTextEx label;
    label.m_position = C3DPoint(x, y, 0.0);
    label.m_strText = text;
    label.m_font.m_dHeight = 0.3;
    label.m_nAlignment = static_cast<std::int32_t>(TA_LEFT | TA_TOP);  // hangs below its line
    label.Draw(&dc, viewport.GetDrawingRect(), viewport.GetWorld());
}

void DrawLine(CDrawContext& dc, const CViewport& viewport, double x1, double y, double x2) {
    dc.MoveTo(viewport.WorldToPixel(CRealPoint(x1, y)));
    dc.LineTo(viewport.WorldToPixel(CRealPoint(x2, y)));
}

}  // namespace

CRealRect SectionArea(const CTamselCadDoc& document) {
    // For example, levels of 3 m and 2.5 m give a rectangle that spans x from -2 to 7 and y from
    // -2 to 7.5.
    return CRealRect(-2.0, -2.0, 7.0, TotalHeight(document) + 2.0);
}

void DrawSection(const CTamselCadDoc& document, const CViewport& viewport, CDrawContext& dc) {
    dc.FillSolidRect(viewport.GetDrawingRect(), PALETTERGB(255, 255, 255));
    double base = 0.0;
    for (int i = 0; i < document.GetLevelCount(); ++i) {
        const CLevelCollection& level = *document.GetLevel(i);
        // Only marked levels get a fill, but the loop still adds every height so that the bands
        // above stay in place.
        if (level.IsMarked()) {
            // Right and bottom edges are left out of a filled rectangle, as of every rectangle.
            const CPoint topLeft = viewport.WorldToPixel(CRealPoint(0.0, base + level.m_dHeight));
            const CPoint bottomRight = viewport.WorldToPixel(CRealPoint(kSectionBandWidth, base));
            dc.FillSolidRect(CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y),
                             PALETTERGB(192, 192, 255));
        }
        base += level.m_dHeight;
    }

    CPen black;
    black.CreatePen(PS_SOLID, 1, PALETTERGB(0, 0, 0));
    CSelectObjectScope pen(dc, black.GetSafeHandle());
    // Unit mode -3 gives two decimals; any other mode gives five.
    const bool millimetres = document.m_nUnitMode == -3;
    DrawLine(dc, viewport, kGroundLeft, 0.0, kGroundRight);
    DrawLabel(dc, viewport, kLabelX, -kLabelDrop, millimetres ? "0.00" : "0.00000");
    base = 0.0;
    for (int i = 0; i < document.GetLevelCount(); ++i) {
        const CLevelCollection& level = *document.GetLevel(i);
        const double top = base + level.m_dHeight;
        DrawLine(dc, viewport, 0.0, top, kSectionBandWidth);
        // The name buffer is 600 bytes, and snprintf truncates a longer label.
        char name[600];
        std::snprintf(name, sizeof name, millimetres ? "↓%s  高さ:%.02f" : "↓%s  高さ:%.05f",
                      level.m_strName.c_str(), level.m_dHeight);
        DrawLabel(dc, viewport, kNameX, top - kLabelDrop, name);
        DrawLabel(dc, viewport, kLabelX, top - kLabelDrop,
                  Format(millimetres ? "%.02f" : "%.05f", top));
        base = top;
    }
}

int HitTestLevel(const CTamselCadDoc& document, const CRealPoint& point) {
    // Outside the band's width no level is hit, whatever the height.
    if (point.x < -GEOMETRY_EPSILON || point.x > kSectionBandWidth + GEOMETRY_EPSILON)
        return -1;
    double base = 0.0;
    for (int i = 0; i < document.GetLevelCount(); ++i) {
        const double top = base + document.GetLevel(i)->m_dHeight;
        // This can hold only on the first pass, for a point below the ground: every later base is
        // the previous top, which the point is already known to lie above.
        if (point.y < base - GEOMETRY_EPSILON)
            return -1;
        // Bands are tested from the bottom up, so a point on a shared boundary, within the slack,
        // goes to the lower level. For example, with heights 3 and 2.5, y = 3 gives level 0, y =
        // 3.1 gives level 1 and y = 5.6 gives -1.
        if (point.y <= top + GEOMETRY_EPSILON)
            return i;
        base = top;
    }
    return -1;
}
