/*
 * Maps the world rectangle onto a drawing of m_size pixels and tracks which part the client area
 * shows. Every change of drawing or client size clamps the scroll position into 0 to size minus
 * client, and zooming keeps the visible centre in place.
 */
#include "framework/Viewport.h"

#include <algorithm>

CScrollSizes CViewport::ScrollSizesFor(CSize total) {
    CScrollSizes sizes;
    sizes.total = total;
    // A 1000 by 50 drawing gets pages of 100 by 10 and lines of 5 by 2.
    sizes.page = CSize(std::max(total.cx / 10, 10), std::max(total.cy / 10, 10));
    sizes.line = CSize(std::clamp(total.cx / 200, 2, 20), std::clamp(total.cy / 200, 2, 20));
    return sizes;
}

void CViewport::SetDrawing(const CRealRect& world, CSize size) {
    m_world = world;
    m_size = CSize(std::max(size.cx, 0), std::max(size.cy, 0));
    ScrollTo(m_scroll);
}

void CViewport::SetClientSize(CSize size) {
    m_client = CSize(std::max(size.cx, 0), std::max(size.cy, 0));
    ScrollTo(m_scroll);
}

CPoint CViewport::GetMaxScrollPosition() const {
    // A drawing smaller than the client cannot scroll, so the most is 0.
    return CPoint(std::max(m_size.cx - m_client.cx, 0), std::max(m_size.cy - m_client.cy, 0));
}

CPoint CViewport::ScrollTo(CPoint position) {
    const CPoint most = GetMaxScrollPosition();
    m_scroll = CPoint(std::clamp(position.x, 0, most.x), std::clamp(position.y, 0, most.y));
    return m_scroll;
}

CPoint CViewport::WorldToPixel(const CRealPoint& point) const {
    return WorldToDevice(GetDrawingRect(), m_world, point);
}

CRealPoint CViewport::PixelToWorld(CPoint pixel) const {
    return DeviceToWorld(GetDrawingRect(), m_world, pixel);
}

CRect CViewport::GetDeviceRect(CPoint origin) const {
    // With origin (100, 50) a 400 by 300 drawing spans -100, -50 to 300, 250.
    return CRect(-origin.x, -origin.y, m_size.cx - origin.x, m_size.cy - origin.y);
}

CRealRect CViewport::GetVisibleWorld() const {
    const CRealPoint topLeft = PixelToWorld(m_scroll);
    const CRealPoint bottomRight =
        PixelToWorld(CPoint(m_scroll.x + m_client.cx, m_scroll.y + m_client.cy));
    CRealRect visible(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    // Pixel rows grow downward while world y may grow upward, so the corners are put in order.
    visible.Normalize();
    return visible;
}

CRealPoint CViewport::GetVisibleCentre() const {
    const CRealRect visible = GetVisibleWorld();
    return CRealPoint((visible.x1 + visible.x2) / 2.0, (visible.y1 + visible.y2) / 2.0);
}

void CViewport::CentreOn(const CRealPoint& point) {
    const CPoint pixel = WorldToPixel(point);
    // To centre world pixel (500, 300) in a 400 by 200 client the scroll becomes (300, 200), then
    // it is clamped.
    ScrollTo(CPoint(pixel.x - m_client.cx / 2, pixel.y - m_client.cy / 2));
}

void CViewport::ZoomAboutCentre(CSize size, double zoom) {
    // The centre is taken before the zoom and size change the mapping.
    const CRealPoint centre = GetVisibleCentre();
    m_dZoom = zoom;
    SetDrawing(m_world, size);
    CentreOn(centre);
}
