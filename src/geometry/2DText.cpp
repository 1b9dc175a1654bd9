/*
 * Measures, draws and stores text labels whose size is given in model units. The outline comes
 * from measuring the string on a device context with a copy of the font at a fixed height, scaling
 * that extent to the font's world height, placing the box by the alignment flags and turning it by
 * the escapement; the plan bounds are taken from that outline. Drawing maps the position, builds a
 * font scaled to the view, and sets then restores each device context setting.
 */
#include "2DText.h"

#include <cmath>
#include <numbers>

#include "framework/Archive.h"

namespace {

// Text heights are measured at this many logical units and scaled to the world height.
constexpr std::int32_t kMeasuringHeight = 100;
// Where the baseline lies below the top of the box, as a share of its height.
constexpr double kBaselineShare = 0.8;

}  // namespace

bool C2DTextEx::GetOutline(CDrawContext* dc, C3DPolyline* outPolyline) const {
    double worldHeight = m_font.m_dHeight;
    if (dc == nullptr || outPolyline == nullptr || !(worldHeight > 0.0))
        return false;

    // The measuring font keeps the model font's width-to-height ratio. Example: height 2.5 and
    // width 1.25 give lfWidth 100 * 1.25 / 2.5 = 50; no positive width gives 0. Escapement is
    // cleared so the extent is unrotated; the turn is applied to the outline afterwards.
    CFontEx measuring(m_font);
    measuring.m_logFont.lfHeight = kMeasuringHeight;
    measuring.m_logFont.lfWidth =
        m_font.m_dWidth > 0.0
            ? ClampToInt(std::trunc(kMeasuringHeight * m_font.m_dWidth / worldHeight))
            : 0;
    measuring.m_logFont.lfEscapement = 0;
    measuring.CreateObject();

    // Text mapping makes the extent come out in the font's own units; every setting is put back,
    // in reverse order, before the extent is used.
    int oldMapMode = dc->SetMapMode(MM_TEXT);
    std::uint32_t oldAlign = dc->SetTextAlign(static_cast<std::uint32_t>(m_nAlignment));
    HGDIOBJ oldFont = dc->SelectObject(measuring);
    CSize extent = dc->GetTextExtent(m_strText);
    if (oldFont)
        dc->SelectObject(oldFont);
    dc->SetTextAlign(oldAlign);
    if (oldMapMode != 0)
        dc->SetMapMode(oldMapMode);
    measuring.DeleteObject();

    // Example: height 2.5 m and an extent of 240 by 100 units give scale 0.025, so the box is 6 m
    // wide and 2.5 m high.
    double scale = worldHeight / kMeasuringHeight;
    double w = extent.cx * scale;
    double h = extent.cy * scale;
    double x = m_position.x;
    double y = m_position.y;
    double z = m_position.z;

    // The centre flag is tested as a whole before the right flag because, in the GDI values, it
    // contains the right flag's bit.
    if ((m_nAlignment & TA_CENTER) == TA_CENTER) {
        x -= w / 2.0;
    } else if (m_nAlignment & TA_RIGHT) {
        x -= w;
    }
    // World y grows upward, so the box top is y and its bottom y - h; a bottom-aligned position is
    // raised by the full height and a baseline position by 0.8 of it to reach the top.
    switch (m_nAlignment & TA_BASELINE) {
        case TA_TOP:
            break;
        case TA_BOTTOM:
            y += h;
            break;
        default:
            y += kBaselineShare * h;
            break;
    }
    // Corners run top-left, bottom-left, bottom-right, top-right.
    const C3DPoint corners[4] = {C3DPoint(x, y, z), C3DPoint(x, y - h, z),
                                 C3DPoint(x + w, y - h, z), C3DPoint(x + w, y, z)};
    outPolyline->SetPoints(corners, 4);
    // The escapement counts tenths of a degree counter-clockwise.
    double angle = m_font.m_logFont.lfEscapement * std::numbers::pi / 1800.0;
    outPolyline->RotateAboutVertical(m_position, angle);
    return true;
}

CRealRect C2DTextEx::GetBounds2D(CDrawContext* dc) const {
    C3DPolyline outline;
    if (!GetOutline(dc, &outline))
        return CRealRect(m_position.x, m_position.y, m_position.x, m_position.y);
    return outline.Bounds2D();
}

void C2DTextEx::Draw(CDrawContext* dc, const CRect& deviceRect, const CRealRect& worldRect) const {
    if (dc == nullptr || m_strText.empty() || m_crTextColor == CLR_NONE)
        return;
    // The font is rebuilt for this view's device and world rectangles on each draw, so the text
    // keeps its model size at any zoom.
    CPoint at = m_position.ToDevice(deviceRect, worldRect);
    CFontEx font(m_font);
    font.CreateScaled(deviceRect, worldRect);

    HGDIOBJ oldFont = dc->SelectObject(font);
    int oldMode = dc->SetROP2(m_nDrawMode);
    int oldBackground = dc->SetBkMode(m_nBackgroundMode);
    std::uint32_t oldAlign = dc->SetTextAlign(static_cast<std::uint32_t>(m_nAlignment));
    COLORREF oldTextColor = dc->SetTextColor(m_crTextColor);
    COLORREF oldBackColor = dc->SetBkColor(m_crBackColor);
    dc->TextOut(at.x, at.y, m_strText);
    dc->SetBkColor(oldBackColor);
    dc->SetTextColor(oldTextColor);
    dc->SetTextAlign(oldAlign);
    // A zero old mode or a missing old font means there was nothing to put back.
    if (oldBackground != 0)
        dc->SetBkMode(oldBackground);
    if (oldMode != 0)
        dc->SetROP2(oldMode);
    if (oldFont)
        dc->SelectObject(oldFont);
}

void C2DTextEx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C2DTextEx", kSchema);
        // This field order is the file layout; loading reads the same fields in the same order.
        m_position.Serialize(ar);
        ar << m_strText;
        m_font.Serialize(ar);
        ar << m_crTextColor << m_crBackColor << m_nDrawMode << m_nBackgroundMode << m_nAlignment
           << m_nReserved;
        ar.WriteRawString(m_strReserved);
        ar << m_dwReserved;
        return;
    }
    Reset();
    // Only the current schema is accepted; the reset above gives every field its default before
    // reading.
    ar.ReadClassHeader("C2DTextEx", kSchema, kSchema);
    m_position.Serialize(ar);
    ar >> m_strText;
    m_font.Serialize(ar);
    ar >> m_crTextColor >> m_crBackColor >> m_nDrawMode >> m_nBackgroundMode >> m_nAlignment >>
        m_nReserved;
    m_strReserved = ar.ReadRawString();
    ar >> m_dwReserved;
}
