// A view: the window that shows the document inside the frame. Every view of the program scrolls
// over a drawing of the world (metres, y up) whose mapping to pixels its viewport holds, takes
// commands while it is the active view, hears the document's update hints, receives posted
// messages and feeds its mouse and key events to an interaction handler.
//
// The drawing is never rendered whole: the off-screen image covers the visible part and a margin
// around it, so that its memory does not grow with the zoom. A paint only copies from the image;
// the view renders again (OnRender) only after InvalidateDrawing() or when a scroll brings into
// view what the image does not hold. What the window shows is pixel for pixel what a render of
// the whole drawing would show at that scroll position.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <vector>

#include "framework/ColorRef.h"
#include "framework/CommandTarget.h"
#include "framework/DeviceTypes.h"
#include "framework/Document.h"
#include "framework/MessageQueue.h"
#include "framework/ToolEvent.h"
#include "framework/Viewport.h"

class CDrawContext;
class CFrameWnd;
class CMenu;

// The control id of the view the frame shows.
inline constexpr int AFX_IDW_PANE_FIRST = 59648;

class CView : public QAbstractScrollArea,
              public CCommandTarget,
              public CDocumentObserver,
              public CMessageTarget {
public:
    // Pixels rendered beyond each edge of the window, so that short scrolls render nothing.
    static constexpr int kRenderMargin = 128;
    // Entries of the colour table the drawing is rendered with.
    static constexpr int kColorTableSize = 256;

    CView();
    ~CView() override;

    // Registers the view with `document` (null: none), leaving the previous one.
    void SetDocument(CDocument* document);
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    int GetDlgCtrlID() const { return m_nDlgCtrlID; }
    void SetDlgCtrlID(int id) { m_nDlgCtrlID = id; }

    // Called when the document is new or opened; by default an update with hint 0.
    virtual void OnInitialUpdate();
    // By default draws again.
    void OnUpdate(CDocumentObserver* sender, long hint, CObject* hintObject) override;
    // The frame tells the view that it becomes active (or stops being active).
    virtual void OnActivateView(bool activate, CView* activateView, CView* deactivateView);
    // The menu the view puts on the frame while it is active; null for the frame's own.
    virtual CMenu* GetViewMenu() { return nullptr; }

    // Commands posted to the view go along the frame's command chain; "user" messages go to
    // OnUserMessage; close requests close the frame.
    void OnPostedMessage(CPostedMessage& message) override;
    virtual void OnUserMessage(CPostedMessage& message);

    // Posts the "user" message with `code` to this view.
    void PostUserMessage(int code, std::int64_t lParam = 0);

    // The mapping of the drawing; change it through the calls below, which keep the scroll bars
    // and the picture in step.
    const CViewport& GetViewport() const { return m_viewport; }
    // The world the whole drawing shows and its size in pixels (at the current zoom); the
    // picture is rendered again.
    void SetDrawing(const CRealRect& world, CSize size, double zoom = 100.0);
    // A new size for the same world, keeping the centre of what is visible in the middle.
    void ZoomDrawing(CSize size, double zoom);
    CPoint GetScrollPosition() const { return m_viewport.GetScrollPosition(); }
    void ScrollToPosition(CPoint position);
    void CentreOn(const CRealPoint& point);
    // The visible area (right and bottom excluded), at the origin.
    CRect GetClientRect() const;

    // The colour table the drawing is rendered with (palette-relative and palette-index colours
    // resolve through it): exactly kColorTableSize entries, a shorter table padded with black, a
    // longer one cut. False, keeping the old table, for an empty one.
    bool SetColorTable(std::span<const COLORREF> entries);
    const std::vector<COLORREF>& GetColorTable() const { return m_colorTable; }
    // The table's colour at `index` (a background colour number); black outside the table.
    COLORREF GetTableColor(int index) const;

    // The picture must be rendered again (the drawing changed); the next paint does it.
    void InvalidateDrawing();
    // Renders the visible part and its margin now; false when the image cannot be made.
    bool RenderVisiblePart();
    // The rendered image and the drawing pixel its top-left corner shows.
    const QImage& GetOffscreen() const { return m_offscreen; }
    CPoint GetOffscreenOrigin() const { return m_offscreenOrigin; }
    // How often the picture was rendered (for tests of what a paint costs).
    int GetRenderCount() const { return m_nRenderCount; }
    void Invalidate();

    // The handler the events go to; null: none. Not owned.
    void SetInteractionHandler(CInteractionHandler* handler) { m_pHandler = handler; }
    virtual CInteractionHandler* GetInteractionHandler() const { return m_pHandler; }
    // Hands an event on, as the window does with every mouse and key event: first to the tool
    // tip, then to the interaction handler; after a consumed event OnEventConsumed runs. True
    // when the handler consumed it.
    bool DispatchToolEvent(const CToolEvent& event);
    // Shows `menu` as a context menu at `point` (window pixels); its command runs along the
    // frame's command chain. A view without a frame shows nothing.
    void ShowContextMenu(const CMenu& menu, CPoint point);
    // Tests see the menus instead of a window: the hook replaces the showing.
    void SetContextMenuHook(std::function<void(const CMenu&, CPoint)> hook) {
        m_contextMenuHook = std::move(hook);
    }

    // The event a mouse event at `point` (window pixels) makes, with its world point.
    CToolEvent MakeToolEvent(ToolEventKind kind, CPoint point, unsigned key = 0,
                             unsigned modifiers = 0) const;

protected:
    // Draws the whole drawing in drawing pixels; the context shows only the part the image
    // holds, with the colour table selected.
    virtual void OnRender(CDrawContext& dc);
    // Draws over the copied picture (markers that follow the cursor), in drawing pixels; the
    // interaction handler's feedback follows.
    virtual void OnDraw(CDrawContext& dc);
    // Sees every event before the handler (the tool tip's relay).
    virtual void RelayToolTip(const CToolEvent& /*event*/) {}
    virtual void OnEventConsumed(const CToolEvent& /*event*/) {}
    // The view was shown or hidden.
    virtual void OnShowWindow(bool show);
    virtual void OnSize(int cx, int cy);
    virtual void OnScrolled() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void UpdateScrollBars();
    // The part of the drawing the image must hold for the window to show what it shows.
    CRect VisibleDrawingRect() const;
    bool ImageHolds(const CRect& drawingRect) const;

    CDocument* m_pDocument = nullptr;
    int m_nDlgCtrlID = 0;
    CViewport m_viewport;
    std::vector<COLORREF> m_colorTable;
    QImage m_offscreen;
    CPoint m_offscreenOrigin;
    bool m_bPictureStale = true;
    bool m_bSyncingScrollBars = false;
    int m_nRenderCount = 0;
    CInteractionHandler* m_pHandler = nullptr;
    CPoint m_lastMousePoint;
    std::function<void(const CMenu&, CPoint)> m_contextMenuHook;  // where key events happen
};
