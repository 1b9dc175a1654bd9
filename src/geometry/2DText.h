// A text label placed at a model point: room names, element numbers, notes. Its size is in
// model units, so it grows and shrinks with the drawing.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/FontEx.h"
#include "framework/ColorRef.h"
#include "framework/DrawContext.h"
#include "framework/RealPoint.h"
#include "geometry/3DPoint.h"
#include "geometry/3DPolyline.h"

class CArchive;

class C2DTextEx {
public:
    static constexpr std::uint32_t kSchema = 1;

    C3DPoint m_position;
    std::string m_strText;
    CFontEx m_font;
    COLORREF m_crTextColor = PALETTERGB(0, 0, 0);
    COLORREF m_crBackColor = PALETTERGB(255, 255, 255);
    std::int32_t m_nDrawMode = R2_COPYPEN;
    std::int32_t m_nBackgroundMode = TRANSPARENT;
    // Text alignment flags (TA_*): where the position lies on the text's box.
    std::int32_t m_nAlignment = 0;
    // Kept and copied with the text; nothing here reads them. The string keeps the file's bytes.
    std::int32_t m_nReserved = 0;
    std::string m_strReserved;
    std::uint32_t m_dwReserved = 0;

    void Reset() { *this = C2DTextEx(); }

    // The text's box in model units as four points from the position: right and down for a
    // left-top text, moved by the alignment, turned by the font's escapement. The extent is
    // measured on `dc` with the font at 100 units high. False when dc or outPolyline is absent
    // or the font has no positive world height.
    bool GetOutline(CDrawContext* dc, C3DPolyline* outPolyline) const;
    // The plan extent of the outline; the empty rectangle at the position when there is none.
    CRealRect GetBounds2D(CDrawContext* dc) const;

    // Draws the text at its mapped position in the font made for the view, with the text's
    // colours and modes; every setting is restored. Nothing for empty text or no text colour.
    void Draw(CDrawContext* dc, const CRect& deviceRect, const CRealRect& worldRect) const;

    void Serialize(CArchive& ar);
};
