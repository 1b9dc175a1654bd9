// A circle in the plan: the views' marks at wall ends and grid points.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/BrushEx.h"
#include "drawing/PenEx.h"
#include "framework/DrawContext.h"
#include "framework/RealPoint.h"
#include "geometry/3DPoint.h"

class CArchive;

class C2DCircle {
public:
    static constexpr std::uint32_t kSchema = 2;  // schema 1 had the tag first and no label

    C3DPoint m_centre;
    double m_dRadius = 0.0;  // metres
    std::int32_t m_nTag = 0;
    std::string m_strLabel;

    void Reset();

    // Draws the circle as the ellipse in its mapped bounding square, with the raster
    // operation; a missing pen is the stock null pen, a missing brush the stock hollow brush,
    // and nothing is drawn without both. Every selection is restored.
    void Draw(CDrawContext* dc, const CPen* pen, const CBrush* brush, int drawMode,
              const CRect& deviceRect, const CRealRect& worldRect) const;

    void Serialize(CArchive& ar);
};

// A circle with its own pen, brush, raster operation and line width.
class C2DCircleEx : public C2DCircle {
public:
    static constexpr std::uint32_t kSchema = 1;

    CPenEx m_pen;
    CBrushEx m_brush;
    std::int32_t m_nDrawMode = R2_COPYPEN;
    double m_dLineWidth = 0.0;  // metres, turned into pixels when drawn

    void Reset();

    void Draw(CDrawContext* dc, const CRect& deviceRect, const CRealRect& worldRect) const;
    using C2DCircle::Draw;

    void Serialize(CArchive& ar);
};
