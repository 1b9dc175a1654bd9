#include "View.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "framework/FrameWnd.h"
#include "framework/MainWindow.h"
#include "framework/QtDrawContext.h"

CView::CView() {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
}

CView::~CView() {
    SetDocument(nullptr);
}

void CView::SetDocument(CDocument* document) {
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
    m_pDocument = document;
    if (m_pDocument != nullptr)
        m_pDocument->AddView(this);
}

CFrameWnd* CView::GetParentFrame() const {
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
    Invalidate();
}

void CView::OnActivateView(bool /*activate*/, CView* /*activateView*/, CView* /*deactivateView*/) {}

void CView::OnPostedMessage(CPostedMessage& message) {
    CFrameWnd* frame = GetParentFrame();
    switch (message.message) {
        case WM_COMMAND: {
            // A command posted to a view goes to the view first, then along the frame's chain.
            CCommandRouter router;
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

void CView::PostUserMessage(UserMessage code, std::int64_t lParam) {
    GetMessageQueue().PostUserMessage(*this, code, lParam);
}

void CView::SetScrollSizes(CSize total, CSize page, CSize line) {
    m_totalSize = CSize(std::max(total.cx, 0), std::max(total.cy, 0));
    m_pageSize = page;
    m_lineSize = line;
    UpdateScrollBars();
}

void CView::UpdateScrollBars() {
    const QSize area = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(0, m_totalSize.cx - area.width()));
    v->setRange(0, std::max(0, m_totalSize.cy - area.height()));
    h->setPageStep(m_pageSize.cx > 0 ? m_pageSize.cx : std::max(area.width(), 1));
    v->setPageStep(m_pageSize.cy > 0 ? m_pageSize.cy : std::max(area.height(), 1));
    h->setSingleStep(std::max(m_lineSize.cx, 1));
    v->setSingleStep(std::max(m_lineSize.cy, 1));
}

CPoint CView::GetScrollPosition() const {
    return CPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CView::ScrollToPosition(CPoint position) {
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
}

CRect CView::GetClientRect() const {
    const QSize area = viewport()->size();
    return CRect(0, 0, area.width(), area.height());
}

bool CView::CreateOffscreen(CSize size) {
    if (size.cx <= 0 || size.cy <= 0) {
        m_offscreen = QImage();
        return false;
    }
    m_offscreen = QImage(size.cx, size.cy, QImage::Format_RGB32);
    if (m_offscreen.isNull())
        return false;
    m_offscreen.fill(Qt::white);
    return true;
}

void CView::Invalidate() {
    viewport()->update();
}

void CView::OnDraw(CDrawContext& /*dc*/) {}

void CView::OnShowWindow(bool /*show*/) {}

void CView::OnSize(int /*cx*/, int /*cy*/) {}

void CView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().base());
    const CPoint scroll = GetScrollPosition();
    if (!m_offscreen.isNull()) {
        // Only the visible part of the rendered drawing is copied.
        const QRect source = dirty.translated(scroll.x, scroll.y) & m_offscreen.rect();
        if (!source.isEmpty())
            painter.drawImage(source.translated(-scroll.x, -scroll.y), m_offscreen, source);
    }
    painter.translate(-scroll.x, -scroll.y);
    CQtDrawContext dc(painter);
    OnDraw(dc);
}

void CView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    OnSize(viewport()->width(), viewport()->height());
}

void CView::scrollContentsBy(int /*dx*/, int /*dy*/) {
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
