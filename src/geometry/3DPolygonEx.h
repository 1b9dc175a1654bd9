// A polygon with the pens and brush the views paint it with: outline, fill and hatch.
#pragma once

#include <cstdint>

#include "drawing/BrushEx.h"
#include "drawing/PenEx.h"
#include "framework/DrawContext.h"
#include "geometry/3DPolygon.h"

class C3DPolygonEx : public C3DPolygon {
public:
    static constexpr std::uint32_t kSchema = 1;

    CPenEx m_outlinePen;
    CBrushEx m_fillBrush;
    CPenEx m_hatchPen;
    std::int32_t m_nDrawMode = R2_COPYPEN;
    std::int32_t m_nSpare = 0;  // not stored

    C3DPolygonEx() = default;
    C3DPolygonEx(const C3DPolygonEx&) = default;
    C3DPolygonEx& operator=(const C3DPolygonEx&) = default;

    void Reset();

    // Fills and outlines the polygon (alternate fill), then draws the hatch lines one pixel wide
    // with the hatch pen.
    void Draw(CDrawContext* dc, const CRect& deviceRect, const CRealRect& worldRect) const;
    using C3DPolygon::Draw;

    void Serialize(CArchive& ar) override;
};
