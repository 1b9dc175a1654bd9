/*
 * Carries the GDI-style state in m_state over to a QPainter on every call. Lines and outlined
 * figures go through PrepareFigure, which picks the pen, brush, composition mode and background,
 * while fills set their own mode. Pens and brushes are rebuilt from their logical descriptions
 * each time. The context either owns a painter begun on a QImage, which it ends on destruction, or
 * borrows one the caller began.
 */
#include "QtDrawContext.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <vector>

#include "framework/FontFace.h"

namespace {

// Copy, black, white and any unlisted value draw with SourceOver, and black and white get their
// fixed colour in PrepareFigure instead. R2_NOP never gets here from PrepareFigure.
QPainter::CompositionMode CompositionFor(int rop2) {
    switch (rop2) {
        case R2_NOTCOPYPEN:
            return QPainter::RasterOp_NotSource;
        case R2_XORPEN:
            return QPainter::RasterOp_SourceXorDestination;
        case R2_NOTXORPEN:
            return QPainter::RasterOp_NotSourceXorDestination;
        case R2_NOT:
            return QPainter::RasterOp_NotDestination;
        case R2_MASKPEN:
            return QPainter::RasterOp_SourceAndDestination;
        case R2_MERGEPEN:
            return QPainter::RasterOp_SourceOrDestination;
        case R2_NOTMASKPEN:
            return QPainter::RasterOp_NotSourceOrNotDestination;
        case R2_NOTMERGEPEN:
            return QPainter::RasterOp_NotSourceAndNotDestination;
        case R2_MASKNOTPEN:
            return QPainter::RasterOp_NotSourceAndDestination;
        case R2_MASKPENNOT:
            return QPainter::RasterOp_SourceAndNotDestination;
        case R2_MERGENOTPEN:
            return QPainter::RasterOp_NotSourceOrDestination;
        case R2_MERGEPENNOT:
            return QPainter::RasterOp_SourceOrNotDestination;
        default:  // copy, black, white
            return QPainter::CompositionMode_SourceOver;
    }
}

// Any hatch value not listed, the diagonal cross among them, gives the diagonal cross pattern.
Qt::BrushStyle HatchStyle(std::uint32_t hatch) {
    switch (hatch) {
        case HS_HORIZONTAL:
            return Qt::HorPattern;
        case HS_VERTICAL:
            return Qt::VerPattern;
        case HS_FDIAGONAL:  // "\": downward from left to right
            return Qt::FDiagPattern;
        case HS_BDIAGONAL:  // "/"
            return Qt::BDiagPattern;
        case HS_CROSS:
            return Qt::CrossPattern;
        default:
            return Qt::DiagCrossPattern;
    }
}

// The subtraction is done in double so an extreme width cannot overflow int. A box 10 wide becomes
// a QRect 9 wide, which a one-pixel outline strokes over 10 columns.
QRect InnerRect(const CRect& box) {
    // The box's right and bottom edges lie outside the figure.
    const int width = ClampToInt(static_cast<double>(box.Width()) - 1);
    const int height = ClampToInt(static_cast<double>(box.Height()) - 1);
    return QRect(box.left, box.top, width, height);
}

// The box keeps its full width and height, so a fill covers one more column and row than
// InnerRect.
QRect FillArea(const CRect& box) {
    return QRect(box.left, box.top, ClampToInt(static_cast<double>(box.Width())),
                 ClampToInt(static_cast<double>(box.Height())));
}

std::vector<QPoint> ToQPoints(std::span<const CPoint> points) {
    std::vector<QPoint> result;
    result.reserve(points.size());
    for (const CPoint& p : points)
        result.emplace_back(p.x, p.y);
    return result;
}

}  // namespace

// m_ownPainter is declared before m_painter, so it is built first and m_painter can take its
// address. Reordering those members would leave m_painter null.
CQtDrawContext::CQtDrawContext(QImage& image)
    : m_ownPainter(std::make_unique<QPainter>(&image)), m_painter(m_ownPainter.get()) {
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, false);
}

// The context borrows this painter without ending it, and the hints set here stay on the painter
// afterwards.
CQtDrawContext::CQtDrawContext(QPainter& painter) : m_painter(&painter) {
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, false);
}

CQtDrawContext::~CQtDrawContext() {
    if (m_ownPainter)
        m_ownPainter->end();
}

// ResolveColor turns palette references into plain RGB first. The QColor is always fully opaque.
QColor CQtDrawContext::Color(COLORREF color) const {
    const COLORREF rgb = ResolveColor(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Widths 0 and 1 both give a cosmetic one-pixel pen, the only kind that keeps a dash style. Wider
// pens draw solid, with round caps and joins, up to 10000 pixels.
QPen CQtDrawContext::CurrentPen() const {
    const LOGPEN logPen = m_state.LogPen();
    if (logPen.lopnStyle == PS_NULL)
        return QPen(Qt::NoPen);
    QPen pen(Color(logPen.lopnColor));
    if (logPen.lopnWidth.x <= 1) {
        // A one-pixel line ends just before its end point, as the drawings expect when they
        // join segments; styles apply to such thin pens only.
        pen.setWidth(1);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        switch (logPen.lopnStyle) {
            case PS_DASH:
                pen.setStyle(Qt::DashLine);
                break;
            case PS_DOT:
                pen.setStyle(Qt::DotLine);
                break;
            case PS_DASHDOT:
                pen.setStyle(Qt::DashDotLine);
                break;
            case PS_DASHDOTDOT:
                pen.setStyle(Qt::DashDotDotLine);
                break;
            default:
                pen.setStyle(Qt::SolidLine);
                break;
        }
    } else {
        pen.setWidth(std::min(logPen.lopnWidth.x, 10000));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

// A failed lookup or a null brush gives no fill. A hatched brush keeps its pattern, and every
// other style fills solid with lbColor.
QBrush CQtDrawContext::BrushOf(const HGDIOBJ& brush) const {
    LOGBRUSH logBrush;
    if (!GetObject(brush, logBrush) || logBrush.lbStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    if (logBrush.lbStyle == BS_HATCHED)
        return QBrush(Color(logBrush.lbColor), HatchStyle(logBrush.lbHatch));
    return QBrush(Color(logBrush.lbColor));
}

QFont CQtDrawContext::CurrentFont() const {
    return FontFromLogFont(m_state.LogFont());
}

// Returns false only for R2_NOP, so callers skip drawing yet report success. The background is set
// because in opaque mode Qt fills the gaps of hatches and dashes with it.
bool CQtDrawContext::PrepareFigure(bool withBrush) {
    const int rop2 = m_state.rop2;
    if (rop2 == R2_NOP)
        return false;
    QPen pen = CurrentPen();
    QBrush brush = withBrush ? BrushOf(m_state.brush) : QBrush(Qt::NoBrush);
    if (rop2 == R2_BLACK || rop2 == R2_WHITE) {
        const QColor fixed = rop2 == R2_BLACK ? QColor(0, 0, 0) : QColor(255, 255, 255);
        if (pen.style() != Qt::NoPen)
            pen.setColor(fixed);
        if (brush.style() != Qt::NoBrush)
            brush.setColor(fixed);
    }
    m_painter->setCompositionMode(CompositionFor(rop2));
    m_painter->setPen(pen);
    m_painter->setBrush(brush);
    m_painter->setBackgroundMode(m_state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(QBrush(Color(m_state.bkColor)));
    return true;
}

void CQtDrawContext::PrepareFill() {
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->setPen(Qt::NoPen);
    m_painter->setBackgroundMode(m_state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter->setBackground(QBrush(Color(m_state.bkColor)));
}

bool CQtDrawContext::LineTo(CPoint point) {
    const CPoint from = m_state.position;
    // The position moves even when R2_NOP keeps the line from being drawn.
    m_state.position = point;
    if (!PrepareFigure(false))
        return true;
    m_painter->drawLine(QPoint(from.x, from.y), QPoint(point.x, point.y));
    return true;
}

bool CQtDrawContext::Polyline(std::span<const CPoint> points) {
    if (points.size() < 2)
        return false;
    if (!PrepareFigure(false))
        return true;
    const std::vector<QPoint> qpoints = ToQPoints(points);
    m_painter->drawPolyline(qpoints.data(), static_cast<int>(qpoints.size()));
    return true;
}

bool CQtDrawContext::Polygon(std::span<const CPoint> points) {
    if (points.size() < 2)
        return false;
    if (!PrepareFigure(true))
        return true;
    const std::vector<QPoint> qpoints = ToQPoints(points);
    m_painter->drawPolygon(qpoints.data(), static_cast<int>(qpoints.size()),
                           m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return true;
}

bool CQtDrawContext::Ellipse(const CRect& box) {
    if (!PrepareFigure(true))
        return true;
    m_painter->drawEllipse(InnerRect(box));
    return true;
}

bool CQtDrawContext::Rectangle(const CRect& box) {
    if (!PrepareFigure(true))
        return true;
    if (m_painter->pen().style() == Qt::NoPen) {
        // Without an outline the fill covers the box less its right and bottom edge.
        m_painter->fillRect(InnerRect(box), m_painter->brush());
        return true;
    }
    m_painter->drawRect(InnerRect(box));
    return true;
}

bool CQtDrawContext::SetPixel(CPoint point, COLORREF color) {
    // Source mode writes the colour exactly, whatever the raster operation. Every drawing call
    // sets its own mode, so this one does not carry over.
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->fillRect(QRect(point.x, point.y, 1, 1), Color(color));
    return true;
}

bool CQtDrawContext::FillRect(const CRect& box, const HGDIOBJ& brush) {
    LOGBRUSH logBrush;
    // Fails only when the brush cannot be read; a null brush succeeds without painting.
    if (!GetObject(brush, logBrush))
        return false;
    PrepareFill();
    const QBrush qbrush = BrushOf(brush);
    if (qbrush.style() != Qt::NoBrush)
        m_painter->fillRect(FillArea(box), qbrush);
    return true;
}

bool CQtDrawContext::FillSolidRect(const CRect& box, COLORREF color) {
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->fillRect(FillArea(box), Color(color));
    return true;
}

bool CQtDrawContext::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFont font = CurrentFont();
    const QFontMetrics metrics(font, m_painter->device());
    const int width = metrics.horizontalAdvance(qtext);
    const std::uint32_t align = m_state.textAlign;
    const bool updateCp = (align & TA_UPDATECP) != 0;
    CPoint reference = updateCp ? m_state.position : CPoint(x, y);

    int left = 0;
    // The mask keeps the horizontal bits. A 40-pixel text with TA_CENTER starts at -20, and with
    // TA_RIGHT at -40.
    switch (align & TA_CENTER) {
        case TA_RIGHT:
            left = -width;
            break;
        case TA_CENTER:
            left = -width / 2;
            break;
        default:
            break;
    }
    int baseline = metrics.ascent();  // TA_TOP: the box's top at the reference point
    // TA_BASELINE puts the baseline on the reference point, and TA_BOTTOM lifts it by the descent.
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        baseline = -metrics.descent();

    LOGFONTA logFont = m_state.LogFont();
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Translating first makes the rotation turn about the reference point, so the offsets run
    // along the turned text. An escapement of 900 rotates by -90 degrees, and the text reads
    // upward.
    m_painter->translate(reference.x, reference.y);
    // The escapement turns the text counter-clockwise, in tenths of a degree.
    if (logFont.lfEscapement != 0)
        m_painter->rotate(-logFont.lfEscapement / 10.0);
    if (m_state.bkMode == OPAQUE) {
        m_painter->fillRect(QRect(left, baseline - metrics.ascent(), width, metrics.height()),
                            Color(m_state.bkColor));
    }
    m_painter->setFont(font);
    m_painter->setPen(Color(m_state.textColor));
    m_painter->drawText(QPoint(left, baseline), qtext);
    m_painter->restore();

    // With TA_UPDATECP, left-aligned text 40 wide at x 100 leaves the position at 140, and
    // right-aligned text leaves it at 60. Centred text leaves it unchanged.
    if (updateCp) {
        if ((align & TA_CENTER) == TA_LEFT)
            m_state.position.x = reference.x + width;
        else if ((align & TA_CENTER) == TA_RIGHT)
            m_state.position.x = reference.x - width;
    }
    return true;
}

// Uses the same font and device as TextOut, so the extents match drawn widths. The height is the
// font's line height whatever the text.
CSize CQtDrawContext::GetTextExtent(std::string_view text) {
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(CurrentFont(), m_painter->device());
    return CSize(metrics.horizontalAdvance(qtext), metrics.height());
}
