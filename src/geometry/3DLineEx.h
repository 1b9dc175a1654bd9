// A segment drawn with its own pen, raster operation, line width and arrow heads: guide lines
// and dimension arrows.
#pragma once

#include <cstdint>

#include "drawing/PenEx.h"
#include "framework/DrawContext.h"
#include "geometry/3DLine.h"

class C3DLineEx : public C3DLine {
    DECLARE_SERIAL(C3DLineEx)
public:
    static constexpr std::uint32_t kSchema = 1;

    // Arrow flags.
    static constexpr std::int32_t arrowAtEnd = 1;
    static constexpr std::int32_t arrowAtStart = 2;
    static constexpr std::int32_t arrowFilled = 4;

    CPenEx m_pen;
    std::int32_t m_nDrawMode = R2_COPYPEN;
    std::int32_t m_nArrowFlags = 0;
    double m_dArrowLength = 0.0;  // metres
    double m_dArrowAngle = 0.0;   // radians, half the opening of a head
    double m_dLineWidth = 0.0;    // metres, turned into pixels when drawn
    // Selected in the plan view (1); held in memory only.
    std::int32_t m_nSelected = 0;

    C3DLineEx() = default;
    C3DLineEx(const C3DLineEx&) = default;
    C3DLineEx& operator=(const C3DLineEx&) = default;

    // Takes the line part from `line` (resets it when null) and the drawing attributes.
    void Set(const C3DLine* line, const CPenEx& pen, std::int32_t drawMode, std::int32_t arrowFlags,
             double arrowLength, double arrowAngle, double lineWidth);
    void Reset();

    // Draws the segment and its arrow heads; nothing for a segment shorter than
    // GEOMETRY_EPSILON.
    void Draw(CDrawContext* dc, const CRect& deviceRect, const CRealRect& worldRect) const;
    using C3DLine::Draw;

    void Serialize(CArchive& ar) override;

private:
    void DrawArrowHead(CDrawContext& dc, const C3DPoint& tip, const C3DPoint& tail, const CPen& pen,
                       const CBrush& brush, const CRect& deviceRect,
                       const CRealRect& worldRect) const;
};
