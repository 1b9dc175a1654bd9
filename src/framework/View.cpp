/*
 * Bridges the scroll area's events to the framework. Mouse and key events become tool events with
 * world points and go first to the tool-tip relay, then to the interaction handler. The scroll
 * bars and the viewport mapping are kept in step, with a flag that stops the bars' own signals
 * from feeding back. A paint renders the visible part and a margin into the off-screen image only
 * when it is stale or no longer covers the view, then copies the dirty area and draws overlays and
 * handler feedback in drawing pixels. Posted commands run along a chain that starts at the view.
 */
#include "View.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "framework/FrameWnd.h"
#include "framework/MainWindow.h"
#include "framework/QtDrawContext.h"

namespace {

// Only Shift and Control reach the tools; Alt and other modifiers are dropped.
unsigned ModifiersOf(const QInputEvent& event) {
    unsigned modifiers = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        modifiers |= MK_SHIFT;
    if (event.modifiers() & Qt::ControlModifier)
        modifiers |= MK_CONTROL;
    return modifiers;
}

// The virtual-key code of a key the tools know; 0 for the others.
unsigned VirtualKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            return 0;
    }
}

CPoint PointOf(const QMouseEvent& event) {
    // toPoint rounds the floating-point position to the nearest whole pixel.
    const QPoint p = event.position().toPoint();
    return CPoint(p.x(), p.y());
}

}  // namespace

// Mouse tracking makes moves arrive with no button held, so tools see the cursor between clicks;
// the background is not auto-filled because paintEvent fills the dirty area itself.
CView::CView() {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CView::~CView() {
    // Leaving the document here keeps it from holding a pointer to a destroyed view.
    SetDocument(nullptr);
}

// Leaves the old document before joining the new one; passing the current document removes and
// then adds the view again.
void CView::SetDocument(CDocument* document) {
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
    m_pDocument = document;
    if (m_pDocument != nullptr)
        m_pDocument->AddView(this);
}

CFrameWnd* CView::GetParentFrame() const {
    // Walks up the parents and returns the nearest one that is a frame; null when none is.
    for (QWidget* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CDocumentObserver* /*sender*/, long /*hint*/, CObject* /*hintObject*/) {
    InvalidateDrawing();
}

void CView::OnActivateView(bool /*activate*/, CView* /*activateView*/, CView* /*deactivateView*/) {}

void CView::OnPostedMessage(CPostedMessage& message) {
    CFrameWnd* frame = GetParentFrame();
    switch (message.message) {
        case WM_COMMAND: {
            // A command posted to a view goes to the view first, then along the frame's chain.
            CCommandRouter router;
            // The view, then its document, then the frame and its application target; without a
            // frame the last two entries are null.
            router.SetChain({this, m_pDocument, frame, frame ? frame->GetAppTarget() : nullptr});
            router.Execute(static_cast<unsigned>(message.wParam));
            if (frame != nullptr)
                frame->OnIdleUpdate();
            break;
        }
        case WM_USER:
            OnUserMessage(message);
            break;
        case WM_CLOSE:
            // A view that cannot go on asks to end the program (the document is asked to save).
            if (frame != nullptr)
                frame->close();
            break;
        default:
            break;
    }
}

void CView::OnUserMessage(CPostedMessage& /*message*/) {}

void CView::PostUserMessage(int code, std::int64_t lParam) {
    GetMessageQueue().PostUserMessage(*this, code, lParam);
}

void CView::SetDrawing(const CRealRect& world, CSize size, double zoom) {
    // The zoom is set before the drawing, and SetDrawing clamps the old scroll position into the
    // new size before the bars take the new range.
    m_viewport.SetZoom(zoom);
    m_viewport.SetDrawing(world, size);
    UpdateScrollBars();
    InvalidateDrawing();
}

void CView::ZoomDrawing(CSize size, double zoom) {
    m_viewport.ZoomAboutCentre(size, zoom);
    UpdateScrollBars();
    InvalidateDrawing();
}

// Only a repaint is asked for: the image is reused, and the paint renders again only if it no
// longer holds what is now visible.
void CView::ScrollToPosition(CPoint position) {
    m_viewport.ScrollTo(position);
    UpdateScrollBars();
    viewport()->update();
}

void CView::CentreOn(const CRealPoint& point) {
    m_viewport.CentreOn(point);
    UpdateScrollBars();
    viewport()->update();
}

void CView::UpdateScrollBars() {
    // The bars follow the viewport; their own change signals must not scroll it back.
    m_bSyncingScrollBars = true;
    const CScrollSizes sizes = m_viewport.GetScrollSizes();
    const CPoint most = m_viewport.GetMaxScrollPosition();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The range ends at size minus client: a 1000-pixel drawing in a 400-pixel window scrolls from
    // 0 to 600.
    h->setRange(0, most.x);
    v->setRange(0, most.y);
    h->setPageStep(sizes.page.cx);
    v->setPageStep(sizes.page.cy);
    h->setSingleStep(sizes.line.cx);
    v->setSingleStep(sizes.line.cy);
    // setValue may emit the bars' change signals; scrollContentsBy sees the flag and leaves the
    // viewport alone.
    h->setValue(m_viewport.GetScrollPosition().x);
    v->setValue(m_viewport.GetScrollPosition().y);
    m_bSyncingScrollBars = false;
}

CRect CView::GetClientRect() const {
    const QSize area = viewport()->size();
    return CRect(0, 0, area.width(), area.height());
}

bool CView::SetColorTable(std::span<const COLORREF> entries) {
    if (entries.empty())
        return false;
    // Three entries give 256, with entries 3 to 255 black; 300 entries keep the first 256.
    m_colorTable.assign(kColorTableSize, RGB(0, 0, 0));
    std::copy_n(entries.begin(), std::min<std::size_t>(entries.size(), kColorTableSize),
                m_colorTable.begin());
    InvalidateDrawing();
    return true;
}

COLORREF CView::GetTableColor(int index) const {
    if (index < 0 || index >= static_cast<int>(m_colorTable.size()))
        return RGB(0, 0, 0);
    // The mask keeps only the low 24 bits, so any flag byte above the RGB part never reaches
    // callers.
    return m_colorTable[static_cast<std::size_t>(index)] & 0xFFFFFF;
}

void CView::InvalidateDrawing() {
    m_bPictureStale = true;
    viewport()->update();
}

CRect CView::VisibleDrawingRect() const {
    // In drawing pixels: from the scroll position to scroll plus client size, right and bottom
    // excluded.
    const CPoint scroll = m_viewport.GetScrollPosition();
    const CSize client = m_viewport.GetClientSize();
    return CRect(scroll.x, scroll.y, scroll.x + client.cx, scroll.y + client.cy);
}

bool CView::ImageHolds(const CRect& drawingRect) const {
    if (m_offscreen.isNull())
        return false;
    const CRect drawing = m_viewport.GetDrawingRect();
    // Only the part that lies on the drawing needs to be held.
    const int left = std::max(drawingRect.left, drawing.left);
    const int top = std::max(drawingRect.top, drawing.top);
    const int right = std::min(drawingRect.right, drawing.right);
    const int bottom = std::min(drawingRect.bottom, drawing.bottom);
    // A window showing no part of the drawing counts as held, so it never forces a render.
    if (left >= right || top >= bottom)
        return true;
    // Held means the clipped rectangle lies wholly inside the image placed at its origin.
    return left >= m_offscreenOrigin.x && top >= m_offscreenOrigin.y &&
           right <= m_offscreenOrigin.x + m_offscreen.width() &&
           bottom <= m_offscreenOrigin.y + m_offscreen.height();
}

bool CView::RenderVisiblePart() {
    const CRect visible = VisibleDrawingRect();
    const CRect drawing = m_viewport.GetDrawingRect();
    // With visible x 300 to 700 on a 1000-pixel drawing the image spans 172 to 828; with visible 0
    // to 400 it spans 0 to 528, as the margin is cut at the drawing's edges.
    const int left = std::max(visible.left - kRenderMargin, drawing.left);
    const int top = std::max(visible.top - kRenderMargin, drawing.top);
    const int right = std::min(visible.right + kRenderMargin, drawing.right);
    const int bottom = std::min(visible.bottom + kRenderMargin, drawing.bottom);
    // The count rises and the stale mark clears on every call, even when nothing is rendered.
    ++m_nRenderCount;
    m_bPictureStale = false;
    if (left >= right || top >= bottom) {
        // Nothing of the drawing is visible: the image is dropped and a paint shows only the
        // background.
        m_offscreen = QImage();
        return true;
    }
    const QSize size(right - left, bottom - top);
    // The image is made anew only when its size changes; otherwise its old pixels stay until
    // OnRender draws over them.
    if (m_offscreen.size() != size)
        m_offscreen = QImage(size, QImage::Format_RGB32);
    if (m_offscreen.isNull())
        return false;
    m_offscreenOrigin = CPoint(left, top);
    QPainter painter(&m_offscreen);
    // Drawing pixel (left, top) lands on the image's (0, 0), so OnRender draws in drawing pixels
    // whatever the image covers.
    painter.translate(-left, -top);
    CQtDrawContext dc(painter);
    if (!m_colorTable.empty())
        dc.SelectPalette(m_colorTable);
    OnRender(dc);
    return true;
}

void CView::Invalidate() {
    viewport()->update();
}

void CView::OnRender(CDrawContext& dc) {
    const CRect drawing = m_viewport.GetDrawingRect();
    dc.FillSolidRect(drawing, RGB(255, 255, 255));
}

void CView::OnDraw(CDrawContext& /*dc*/) {}

// The tool tip sees every event, even when there is no handler; OnEventConsumed runs only after
// the handler consumed it.
bool CView::DispatchToolEvent(const CToolEvent& event) {
    RelayToolTip(event);
    CInteractionHandler* handler = GetInteractionHandler();
    if (handler == nullptr || !handler->HandleEvent(event))
        return false;
    OnEventConsumed(event);
    return true;
}

void CView::ShowContextMenu(const CMenu& menu, CPoint point) {
    // A set hook replaces the showing completely, with the point still in window pixels.
    if (m_contextMenuHook) {
        m_contextMenuHook(menu, point);
        return;
    }
    if (CFrameWnd* frame = GetParentFrame())
        frame->TrackPopupMenu(menu, viewport()->mapToGlobal(QPoint(point.x, point.y)));
}

CToolEvent CView::MakeToolEvent(ToolEventKind kind, CPoint point, unsigned key,
                                unsigned modifiers) const {
    CToolEvent event;
    event.kind = kind;
    event.point = point;
    // The world point comes from the viewport's ClientToWorld of the window point.
    event.world = m_viewport.ClientToWorld(point);
    event.key = key;
    event.modifiers = modifiers;
    return event;
}

void CView::OnShowWindow(bool /*show*/) {}

void CView::OnSize(int /*cx*/, int /*cy*/) {}

void CView::paintEvent(QPaintEvent* event) {
    // A paint renders only when the drawing changed or the scroll left the image; otherwise it
    // just copies.
    if (m_bPictureStale || !ImageHolds(VisibleDrawingRect()))
        RenderVisiblePart();
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    // The dirty area is filled first, so whatever the image does not cover shows the base colour.
    painter.fillRect(dirty, palette().base());
    const CPoint scroll = GetScrollPosition();
    if (!m_offscreen.isNull()) {
        // The image's pixel (x, y) is the drawing's (origin + x, origin + y); the window's pixel
        // (x, y) is the drawing's (scroll + x, scroll + y).
        const QRect image(m_offscreenOrigin.x - scroll.x, m_offscreenOrigin.y - scroll.y,
                          m_offscreen.width(), m_offscreen.height());
        const QRect target = dirty & image;
        if (!target.isEmpty())
            painter.drawImage(target, m_offscreen, target.translated(-image.topLeft()));
    }
    // Shifting by the scroll lets OnDraw and the handler's feedback draw in drawing pixels.
    painter.translate(-scroll.x, -scroll.y);
    CQtDrawContext dc(painter);
    if (!m_colorTable.empty())
        dc.SelectPalette(m_colorTable);
    OnDraw(dc);
    if (const CInteractionHandler* handler = GetInteractionHandler())
        handler->DrawFeedback(dc, m_viewport);
}

void CView::resizeEvent(QResizeEvent* event) {
    // The base class runs first so the viewport widget already has its new size; the new client
    // size re-clamps the scroll position before the bars and OnSize follow.
    QAbstractScrollArea::resizeEvent(event);
    m_viewport.SetClientSize(CSize(viewport()->width(), viewport()->height()));
    UpdateScrollBars();
    OnSize(viewport()->width(), viewport()->height());
}

// dx and dy are ignored: the viewport takes the bars' values directly, and changes the view made
// itself are skipped through the flag.
void CView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (m_bSyncingScrollBars)
        return;
    m_viewport.ScrollTo(CPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    viewport()->update();
    OnScrolled();
}

void CView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // A window system's own show (after the window was minimized) is not a show of the view.
    if (!event->spontaneous())
        OnShowWindow(true);
}

void CView::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    if (!event->spontaneous())
        OnShowWindow(false);
}

void CView::mouseMoveEvent(QMouseEvent* event) {
    // Key events have no position of their own; they use this last mouse point.
    m_lastMousePoint = PointOf(*event);
    DispatchToolEvent(
        MakeToolEvent(ToolEventKind::mouseMove, PointOf(*event), 0, ModifiersOf(*event)));
}

void CView::mousePressEvent(QMouseEvent* event) {
    // Other buttons are ignored, and a handled click takes the focus so that key events follow it.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    setFocus(Qt::MouseFocusReason);
    m_lastMousePoint = PointOf(*event);
    const auto kind =
        event->button() == Qt::LeftButton ? ToolEventKind::leftDown : ToolEventKind::rightDown;
    DispatchToolEvent(MakeToolEvent(kind, PointOf(*event), 0, ModifiersOf(*event)));
}

void CView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    const auto kind =
        event->button() == Qt::LeftButton ? ToolEventKind::leftUp : ToolEventKind::rightUp;
    DispatchToolEvent(MakeToolEvent(kind, PointOf(*event), 0, ModifiersOf(*event)));
}

void CView::keyPressEvent(QKeyEvent* event) {
    const CPoint cursor = m_lastMousePoint;
    const unsigned modifiers = ModifiersOf(*event);
    // Keys the tools do not know arrive with key code 0.
    bool consumed = DispatchToolEvent(
        MakeToolEvent(ToolEventKind::keyDown, cursor, VirtualKeyOf(event->key()), modifiers));
    // A typed character follows its key, as the window system's translation makes it.
    const QString text = event->text();
    // A key that types nothing, or a zero character, gives no character event.
    if (!text.isEmpty() && text.at(0).unicode() != 0) {
        consumed |= DispatchToolEvent(
            MakeToolEvent(ToolEventKind::character, cursor, text.at(0).unicode(), modifiers));
    }
    // Only keys nobody consumed reach the scroll area, so arrow and page keys still scroll when no
    // tool takes them.
    if (!consumed)
        QAbstractScrollArea::keyPressEvent(event);
}

void CView::keyReleaseEvent(QKeyEvent* event) {
    // A key release nobody consumed goes to the scroll area as well.
    if (!DispatchToolEvent(MakeToolEvent(ToolEventKind::keyUp, m_lastMousePoint,
                                         VirtualKeyOf(event->key()), ModifiersOf(*event))))
        QAbstractScrollArea::keyReleaseEvent(event);
}
