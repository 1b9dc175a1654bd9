/*
 * C3DPolygonEx adds to the base polygon an outline pen, a fill brush, a hatch pen and a raster
 * draw mode. Draw makes device objects from copies of the stored pen and brush settings on each
 * call. It fills and outlines through the base Draw, then strokes each hatch line with the hatch
 * pen. Serialize writes the base polygon first, then the pens, the brush and the mode, and reads
 * them back in the same order after Reset.
 */
#include "3DPolygonEx.h"

#include "framework/Archive.h"
#include "geometry/3DLineEx.h"
#include "geometry/GeometryError.h"

void C3DPolygonEx::Reset() {
    C3DPolygon::Reset();
    // SetDefault clears the settings and DeleteObject releases any device handle, for each of the
    // three.
    m_outlinePen.SetDefault();
    m_outlinePen.DeleteObject();
    m_fillBrush.SetDefault();
    m_fillBrush.DeleteObject();
    m_hatchPen.SetDefault();
    m_hatchPen.DeleteObject();
    m_nDrawMode = R2_COPYPEN;
    m_nSpare = 0;
}

void C3DPolygonEx::Draw(CDrawContext* dc, const CRect& deviceRect,
                        const CRealRect& worldRect) const {
    if (dc == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return;
    }
    // Device objects made for this drawing only, released when it ends.
    CPenEx outlinePen(m_outlinePen);
    CBrushEx fillBrush(m_fillBrush);
    CPenEx hatchPen(m_hatchPen);
    outlinePen.CreateObject();
    fillBrush.CreateObject();
    hatchPen.CreateObject();

    // The fill mode is always ALTERNATE here; only the draw mode comes from the object.
    C3DPolygon::Draw(dc, &outlinePen, &fillBrush, m_nDrawMode, ALTERNATE, deviceRect, worldRect);
    C3DLineEx hatch;
    for (const auto& line : m_hatchLines) {
        // One line object is reused, with each hatch line's geometry and the hatch pen set before
        // it draws.
        hatch.Set(line.get(), hatchPen, m_nDrawMode, 0, 0.0, 0.0, 0.0);
        hatch.Draw(dc, deviceRect, worldRect);
    }
}

void C3DPolygonEx::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("C3DPolygonEx", kSchema);
        C3DPolygon::Serialize(ar);
        m_outlinePen.Serialize(ar);
        m_fillBrush.Serialize(ar);
        m_hatchPen.Serialize(ar);
        ar << m_nDrawMode;
        return;
    }
    // m_nSpare is not in the archive, so Reset leaves it at 0 after a load.
    Reset();
    // kSchema is passed as both the lowest and the highest schema to read.
    ar.ReadClassHeader("C3DPolygonEx", kSchema, kSchema);
    C3DPolygon::Serialize(ar);
    m_outlinePen.Serialize(ar);
    m_fillBrush.Serialize(ar);
    m_hatchPen.Serialize(ar);
    ar >> m_nDrawMode;
}
