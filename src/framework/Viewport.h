// How a view maps the world it shows (metres, y up) to pixels (y down) and back, and which part
// of its drawing the window shows.
//
// The whole drawing is an image of GetDrawingSize() pixels showing the world rectangle
// GetWorld(); the window (client area) shows the part of it that starts at the scroll position.
// Views, their renders and their hit tests convert coordinates only through this class; it knows
// no toolkit.
#pragma once

#include "framework/DeviceTypes.h"
#include "framework/RealPoint.h"

// Scroll steps of a drawing, in pixels: the whole size, a page, a line.
struct CScrollSizes {
    CSize total;
    CSize page;
    CSize line;
};

class CViewport {
public:
    // The scroll steps of a drawing of `total` pixels: a page is a tenth of the size (at least
    // 10), a line a two-hundredth (from 2 to 20).
    static CScrollSizes ScrollSizesFor(CSize total);

    // The world rectangle the whole drawing shows and the drawing's size in pixels; the scroll
    // position is clamped to the new drawing.
    void SetDrawing(const CRealRect& world, CSize size);
    const CRealRect& GetWorld() const { return m_world; }
    CSize GetDrawingSize() const { return m_size; }
    CRect GetDrawingRect() const { return CRect(0, 0, m_size.cx, m_size.cy); }
    CScrollSizes GetScrollSizes() const { return ScrollSizesFor(m_size); }

    // Percent; the view decides what it means for the drawing's size.
    void SetZoom(double percent) { m_dZoom = percent; }
    double GetZoom() const { return m_dZoom; }

    // The window's size; the scroll position is clamped to it.
    void SetClientSize(CSize size);
    CSize GetClientSize() const { return m_client; }

    CPoint GetScrollPosition() const { return m_scroll; }
    // The largest scroll position: the drawing's size less the window's, at least 0.
    CPoint GetMaxScrollPosition() const;
    // Scrolls to `position` clamped to 0 ... the largest position; returns the position taken.
    CPoint ScrollTo(CPoint position);

    // A world point's pixel in the whole drawing: pixel x = trunc((x - x1) / (width / W)),
    // pixel y = H - 1 - trunc((y - y1) / (height / H)), cut toward zero; y = y1 lies on the
    // bottom row H - 1.
    CPoint WorldToPixel(const CRealPoint& point) const;
    // A drawing pixel's world point: x = px * width / W + x1, y = (H - py - 1) * height / H + y1.
    CRealPoint PixelToWorld(CPoint pixel) const;
    // A window point (the client area's top-left is 0, 0) in drawing pixels and in the world.
    CPoint ClientToPixel(CPoint client) const {
        return CPoint(client.x + m_scroll.x, client.y + m_scroll.y);
    }
    CRealPoint ClientToWorld(CPoint client) const { return PixelToWorld(ClientToPixel(client)); }

    // The drawing's rectangle as seen from an image whose top-left pixel is the drawing pixel
    // `origin`: what the world-to-device mappings of the figures take to draw part of the drawing.
    CRect GetDeviceRect(CPoint origin) const;

    // The world the window shows: the client rectangle, shifted by the scroll position, mapped
    // back, smaller coordinates first.
    CRealRect GetVisibleWorld() const;
    CRealPoint GetVisibleCentre() const;
    // Scrolls so that `point` lies in the middle of the window, as far as the scroll range allows.
    void CentreOn(const CRealPoint& point);
    // A new pixel size (and zoom) for the same world, keeping the centre of what is visible in
    // the middle of the window (as far as the scroll range allows).
    void ZoomAboutCentre(CSize size, double zoom);

private:
    CRealRect m_world{0.0, 0.0, 1.0, 1.0};
    CSize m_size{1, 1};
    CSize m_client{0, 0};
    CPoint m_scroll{0, 0};
    double m_dZoom = 100.0;
};
