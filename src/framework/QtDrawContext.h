// The drawing context on the screen: every call paints with a QPainter, on an off-screen QImage
// (the views render their drawings into one) or on a widget during its paint event.
//
// It draws the way the Windows program's drawings expect: no antialiasing; a line of a one-pixel
// pen stops just before its end point; rectangles and ellipses fit inside their box with its
// right and bottom edge left out; colours resolve through the selected palette; the raster
// operation applies to lines and outlined figures; text is placed by the text alignment and
// turned by the font's escapement.
#pragma once

#include <memory>

#include "framework/DrawContext.h"

class QImage;
class QPainter;
class QColor;
class QPen;
class QBrush;
class QFont;

class CQtDrawContext : public CDrawContext {
public:
    // Paints on `image`, which must stay alive and must have a 32-bit RGB format (the raster
    // operations need it); the context ends the painting when it is destroyed.
    explicit CQtDrawContext(QImage& image);
    // Paints with a painter the caller has begun; its transformation (a scroll offset) applies.
    explicit CQtDrawContext(QPainter& painter);
    ~CQtDrawContext() override;

    bool LineTo(CPoint point) override;
    bool Polyline(std::span<const CPoint> points) override;
    bool Polygon(std::span<const CPoint> points) override;
    bool Ellipse(const CRect& box) override;
    bool Rectangle(const CRect& box) override;
    bool SetPixel(CPoint point, COLORREF color) override;
    bool FillRect(const CRect& box, const HGDIOBJ& brush) override;
    bool FillSolidRect(const CRect& box, COLORREF color) override;
    bool TextOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    CSize GetTextExtent(std::string_view text) override;

private:
    QColor Color(COLORREF color) const;
    QPen CurrentPen() const;
    QBrush BrushOf(const HGDIOBJ& brush) const;
    QFont CurrentFont() const;
    // Sets the painter up for a line or outlined figure; false when the raster operation draws
    // nothing at all.
    bool PrepareFigure(bool withBrush);
    void PrepareFill();

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter;
};
