/*
 * Adds drawing attributes to a segment: Draw turns the width in metres into a pixel width for a
 * copy of the pen, draws the shaft through C3DLine::Draw, then draws one head for each arrow flag
 * set. DrawArrowHead builds each head from a stretch of the segment turned about the vertical
 * through its tip. Serialize stores the base segment, the pen and the attributes in that order,
 * and m_nSelected is neither stored nor touched by Set or Reset.
 */
#include "3DLineEx.h"

#include <cmath>

#include "framework/Archive.h"
#include "framework/DrawContext.h"
#include "geometry/GeometryError.h"
#include "geometry/GeometryTolerance.h"

IMPLEMENT_SERIAL(C3DLineEx, C3DLine, VERSIONABLE_SCHEMA | C3DLineEx::kSchema)

void C3DLineEx::Set(const C3DLine* line, const CPenEx& pen, std::int32_t drawMode,
                    std::int32_t arrowFlags, double arrowLength, double arrowAngle,
                    double lineWidth) {
    if (line != nullptr) {
        // Copies only the C3DLine part: points, tag and label.
        C3DLine::operator=(*line);
    } else {
        C3DLine::Reset();
    }
    m_pen = pen;
    m_nDrawMode = drawMode;
    m_nArrowFlags = arrowFlags;
    m_dArrowLength = arrowLength;
    m_dArrowAngle = arrowAngle;
    m_dLineWidth = lineWidth;
}

void C3DLineEx::Reset() {
    C3DLine::Reset();
    m_pen.SetDefault();
    m_pen.DeleteObject();
    m_nDrawMode = R2_COPYPEN;
    m_nArrowFlags = 0;
    m_dArrowLength = 0.0;
    m_dArrowAngle = 0.0;
    m_dLineWidth = 0.0;
}

void C3DLineEx::Draw(CDrawContext* dc, const CRect& deviceRect, const CRealRect& worldRect) const {
    if (dc == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return;
    }
    if (Length() < GEOMETRY_EPSILON)
        return;

    CBrush brush;
    // A pen colour of CLR_NONE gives a hollow brush, so filled heads draw no fill; otherwise the
    // fill takes the pen's colour.
    if (m_pen.m_logPen.lopnColor == CLR_NONE) {
        brush.CreateStockObject(HOLLOW_BRUSH);
    } else {
        brush.CreateSolidBrush(m_pen.m_logPen.lopnColor);
    }

    int pixels = 1;
    double worldWidth = worldRect.Width();
    // One pixel more than the width scaled to the device: 800 device pixels across 200 m with a
    // 0.5 m width give 2 + 1 = 3, and a zero width or a world rectangle without width gives 1.
    if (worldWidth > 0.0) {
        pixels = ClampToInt(
            std::trunc(static_cast<double>(deviceRect.Width()) * m_dLineWidth / worldWidth) + 1.0);
    }
    // A copy, since Draw is const and m_pen keeps its own width.
    CPenEx pen(m_pen);
    pen.m_logPen.lopnWidth.x = pixels;
    pen.CreateObject();

    C3DLine::Draw(dc, &pen, m_nDrawMode, deviceRect, worldRect);
    if (m_nArrowFlags & arrowAtStart) {
        DrawArrowHead(*dc, m_start, m_end, pen, brush, deviceRect, worldRect);
    }
    if (m_nArrowFlags & arrowAtEnd) {
        DrawArrowHead(*dc, m_end, m_start, pen, brush, deviceRect, worldRect);
    }
}

void C3DLineEx::DrawArrowHead(CDrawContext& dc, const C3DPoint& tip, const C3DPoint& tail,
                              const CPen& pen, const CBrush& brush, const CRect& deviceRect,
                              const CRealRect& worldRect) const {
    C3DLine shaft;
    shaft.Set(tip, tail);
    // The stretch from tip toward tail, cut or stretched to the arrow length; its far end, turned
    // by plus and minus the half angle about the vertical through the tip, gives the two barb
    // ends.
    shaft.SetLength(m_dArrowLength, false);
    C3DPoint left = shaft.m_end;
    C3DPoint right = shaft.m_end;
    left.RotateAboutVertical(tip, m_dArrowAngle);
    right.RotateAboutVertical(tip, -m_dArrowAngle);

    if (!(m_nArrowFlags & arrowFilled)) {
        C3DLine(tip, left).Draw(&dc, &pen, m_nDrawMode, deviceRect, worldRect);
        C3DLine(tip, right).Draw(&dc, &pen, m_nDrawMode, deviceRect, worldRect);
        return;
    }
    const CPoint corners[3] = {tip.ToDevice(deviceRect, worldRect),
                               left.ToDevice(deviceRect, worldRect),
                               right.ToDevice(deviceRect, worldRect)};
    // Each device setting is saved here and restored in reverse order after the polygon is drawn.
    HGDIOBJ oldPen = dc.SelectObject(pen);
    HGDIOBJ oldBrush = dc.SelectObject(brush);
    int oldMode = dc.SetROP2(m_nDrawMode);
    int oldBackground = dc.SetBkMode(TRANSPARENT);
    int oldFill = dc.SetPolyFillMode(ALTERNATE);
    dc.Polygon(corners);
    if (oldFill != 0)
        dc.SetPolyFillMode(oldFill);
    if (oldBackground != 0)
        dc.SetBkMode(oldBackground);
    if (oldMode != 0)
        dc.SetROP2(oldMode);
    if (oldBrush)
        dc.SelectObject(oldBrush);
    if (oldPen)
        dc.SelectObject(oldPen);
}

void C3DLineEx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C3DLineEx", kSchema);
        C3DLine::Serialize(ar);
        m_pen.Serialize(ar);
        ar << m_nDrawMode << m_nArrowFlags << m_dArrowLength << m_dArrowAngle << m_dLineWidth;
        return;
    }
    Reset();
    ar.ReadClassHeader("C3DLineEx", kSchema, kSchema);
    C3DLine::Serialize(ar);
    m_pen.Serialize(ar);
    ar >> m_nDrawMode >> m_nArrowFlags >> m_dArrowLength >> m_dArrowAngle >> m_dLineWidth;
}
