// A view: the window that shows the document inside the frame. Every view of the program scrolls
// over a drawing it renders into an off-screen image, takes commands while it is the active view,
// hears the document's update hints and receives posted messages.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include "framework/CommandTarget.h"
#include "framework/DeviceTypes.h"
#include "framework/Document.h"
#include "framework/MessageQueue.h"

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

    // Posts the "user" message to this view.
    void PostUserMessage(UserMessage code, std::int64_t lParam = 0);

    // Scrolling, in pixels of the drawing.
    void SetScrollSizes(CSize total, CSize page, CSize line);
    CSize GetTotalSize() const { return m_totalSize; }
    CSize GetPageSize() const { return m_pageSize; }
    CSize GetLineSize() const { return m_lineSize; }
    CPoint GetScrollPosition() const;
    void ScrollToPosition(CPoint position);
    // The visible area (right and bottom excluded), at the origin.
    CRect GetClientRect() const;

    // The off-screen image the view renders into; the visible part is what the view paints.
    bool CreateOffscreen(CSize size);
    QImage& GetOffscreen() { return m_offscreen; }
    const QImage& GetOffscreen() const { return m_offscreen; }
    void Invalidate();

protected:
    // Draws over the copied image (rubber bands, crosses), in drawing coordinates.
    virtual void OnDraw(CDrawContext& dc);
    // The view was shown or hidden.
    virtual void OnShowWindow(bool show);
    virtual void OnSize(int cx, int cy);
    virtual void OnScrolled() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateScrollBars();

    CDocument* m_pDocument = nullptr;
    int m_nDlgCtrlID = 0;
    CSize m_totalSize;
    CSize m_pageSize;
    CSize m_lineSize;
    QImage m_offscreen;
};
