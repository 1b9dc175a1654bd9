// Drawing the polygon through a drawing context.
#include <exception>
#include <vector>

#include "framework/DrawContext.h"
#include "framework/Report.h"
#include "geometry/3DPolygon.h"
#include "geometry/GeometryError.h"

// Maps each vertex from worldRect to deviceRect and draws them as one closed polygon. A missing
// pen is replaced by the stock null pen and a missing brush by the hollow brush, so either alone
// still draws.
void C3DPolygon::Draw(CDrawContext* dc, const CPen* pen, const CBrush* brush, int drawMode,
                      int fillMode, const CRect& deviceRect, const CRealRect& worldRect) const {
    if (dc == nullptr) {
        REPORT_INVALID_ARGUMENTS();
        return;
    }
    // With neither a pen nor a brush there is nothing to draw, and fewer than two vertices make no
    // outline.
    if ((pen == nullptr && brush == nullptr) || GetCount() < 2)
        return;
    try {
        std::vector<CPoint> corners;
        corners.reserve(m_points.size());
        for (const auto& point : m_points)
            corners.push_back(point->ToDevice(deviceRect, worldRect));

        HGDIOBJ penObject = pen != nullptr ? pen->GetSafeHandle() : GetStockObject(NULL_PEN);
        HGDIOBJ brushObject =
            brush != nullptr ? brush->GetSafeHandle() : GetStockObject(HOLLOW_BRUSH);
        CSelectObjectScope penScope(*dc, penObject);
        CSelectObjectScope brushScope(*dc, brushObject);
        int oldMode = dc->SetROP2(drawMode);
        int oldBackground = dc->SetBkMode(TRANSPARENT);
        int oldFill = dc->SetPolyFillMode(fillMode);
        dc->Polygon(corners);
        // A zero return means the set call failed, so there is no earlier mode to put back; the
        // modes are restored in the reverse order of setting.
        if (oldFill != 0)
            dc->SetPolyFillMode(oldFill);
        if (oldBackground != 0)
            dc->SetBkMode(oldBackground);
        if (oldMode != 0)
            dc->SetROP2(oldMode);
    } catch (const std::exception& error) {
        // Exceptions from mapping or drawing are reported here and not passed to the caller.
        ReportException(__FILE__, __LINE__, error);
    }
}
