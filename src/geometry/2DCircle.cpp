/*
 * Draws and stores plan circles. The base class maps the circle's bounding square through the
 * caller's device and world rectangles and draws it with a given pen, brush and raster operation;
 * the extended class carries those settings itself, turns its line width from metres into pixels
 * and hands over to the base drawing. Loading resets before reading, and the extended record
 * writes its own header ahead of the base record.
 */
#include "2DCircle.h"

#include <algorithm>
#include <cmath>

#include "framework/Archive.h"
#include "geometry/GeometryError.h"

void C2DCircle::Reset() {
    m_centre.Reset();
    m_dRadius = 0.0;
    m_nTag = 0;
    m_strLabel.clear();
}

void C2DCircle::Draw(CDrawContext* dc, const CPen* pen, const CBrush* brush, int drawMode,
                     const CRect& deviceRect, const CRealRect& worldRect) const {
    if (dc == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return;
    }
    if (pen == nullptr && brush == nullptr)
        return;
    // World y grows upward and device y downward, so the mapped corners are reordered into a
    // proper rectangle. Example: centre (5, 5), radius 1 maps (4, 4) and (6, 6); the first corner
    // lands lower on screen, with the larger device y.
    CPoint low = WorldToDevice(deviceRect, worldRect,
                               CRealPoint(m_centre.x - m_dRadius, m_centre.y - m_dRadius));
    CPoint high = WorldToDevice(deviceRect, worldRect,
                                CRealPoint(m_centre.x + m_dRadius, m_centre.y + m_dRadius));
    CRect box(std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
              std::max(low.y, high.y));

    CSelectObjectScope penScope(*dc,
                                pen != nullptr ? pen->GetSafeHandle() : GetStockObject(NULL_PEN));
    CSelectObjectScope brushScope(
        *dc, brush != nullptr ? brush->GetSafeHandle() : GetStockObject(HOLLOW_BRUSH));
    int oldMode = dc->SetROP2(drawMode);
    dc->Ellipse(box);
    // A zero old mode means no previous mode was reported, so none is put back.
    if (oldMode != 0)
        dc->SetROP2(oldMode);
}

void C2DCircle::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C2DCircle", kSchema);
        m_centre.Serialize(ar);
        ar << m_dRadius << m_nTag << m_strLabel;
        return;
    }
    // Qualified, so only the circle's own fields are cleared here.
    C2DCircle::Reset();
    std::uint32_t schema = ar.ReadClassHeader("C2DCircle", 1, kSchema);
    // Fields are read in the order each schema wrote them; for schema 1 the label keeps the empty
    // value from the reset.
    if (schema == 1) {
        ar >> m_nTag;
        m_centre.Serialize(ar);
        ar >> m_dRadius;
    } else {
        m_centre.Serialize(ar);
        ar >> m_dRadius >> m_nTag >> m_strLabel;
    }
}

void C2DCircleEx::Reset() {
    C2DCircle::Reset();
    m_pen.SetDefault();
    m_pen.DeleteObject();
    m_brush.SetDefault();
    m_brush.DeleteObject();
    m_nDrawMode = R2_COPYPEN;
    m_dLineWidth = 0.0;
}

void C2DCircleEx::Draw(CDrawContext* dc, const CRect& deviceRect,
                       const CRealRect& worldRect) const {
    if (dc == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return;
    }
    int pixels = 1;
    double worldWidth = worldRect.Width();
    if (worldWidth > 0.0) {
        pixels = ClampToInt(
            std::trunc(static_cast<double>(deviceRect.Width()) * m_dLineWidth / worldWidth) + 1.0);
    }
    // Copies, so the stored pen and brush keep their settings while this const method creates
    // drawing objects with the computed width.
    CPenEx pen(m_pen);
    pen.m_logPen.lopnWidth.x = pixels;
    pen.CreateObject();
    CBrushEx brush(m_brush);
    brush.CreateObject();
    C2DCircle::Draw(dc, &pen, &brush, m_nDrawMode, deviceRect, worldRect);
}

void C2DCircleEx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C2DCircleEx", kSchema);
        C2DCircle::Serialize(ar);
        m_pen.Serialize(ar);
        m_brush.Serialize(ar);
        ar << m_nDrawMode << m_dLineWidth;
        return;
    }
    Reset();
    // Only the current schema of the extended record is accepted; the base part then reads its own
    // header and schema.
    ar.ReadClassHeader("C2DCircleEx", kSchema, kSchema);
    C2DCircle::Serialize(ar);
    m_pen.Serialize(ar);
    m_brush.Serialize(ar);
    ar >> m_nDrawMode >> m_dLineWidth;
}
