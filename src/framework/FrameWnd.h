// The frame window: the program's top-level window with the menu bar, the status bar and one
// view at a time.
//
// It routes every command along the chain active view, document, frame, application; shows the
// menu of the active view (rebuilding its menu bar from the view's menu model, with the state of
// each item asked for when its menu opens); runs its accelerators; shows command prompts in the
// status bar; builds its title; and asks the document before it closes.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

#include "framework/CommandTarget.h"
#include "framework/Document.h"
#include "framework/Menu.h"
#include "framework/MessageQueue.h"

class CStatusBar;
class CView;
class QMenu;
class QPoint;
class QStackedWidget;

// One key of an accelerator table and the command it gives.
struct CAccelerator {
    QKeySequence key;
    unsigned id;
};

class CFrameWnd : public QMainWindow, public CCommandTarget, public CMessageTarget {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Views. The frame owns the views added to it; the one with id AFX_IDW_PANE_FIRST is shown.
    void AddView(CView* view);
    CView* FindView(int ctrlId) const;
    std::vector<CView*> GetViews() const;
    CView* GetActiveView() const { return m_pActiveView; }
    // Makes `view` the active view (telling the old and the new one); null: none.
    void SetActiveView(CView* view);
    // Shows the view with id AFX_IDW_PANE_FIRST and hides the others.
    void RecalcLayout();

    // The document of the active view, or the one the frame was made for.
    CDocument* GetActiveDocument() const;
    void SetDocument(CDocument* document) { m_pDocument = document; }

    // Runs the first views' initial updates, makes the first view active, updates the title.
    void InitialUpdateFrame(CDocument* document);

    // Menus. The frame's own menu shows until a view puts its menu on the frame; the model must
    // live as long as it is set. DrawMenuBar rebuilds the menu bar from the model.
    void SetDefaultMenu(CMenu menu);
    CMenu& GetDefaultMenu() { return m_defaultMenu; }
    void SetMenu(CMenu* menu);
    CMenu* GetMenu() const { return m_pMenu; }
    void DrawMenuBar();
    // Applies the command states to the items of a menu built from the model (done whenever a
    // menu opens).
    void UpdateMenuItems(QMenu& menu);
    // Shows `model` as a context menu at `globalPosition` and returns once it closed; the command
    // chosen runs after that, along the command chain.
    void TrackPopupMenu(const CMenu& model, const QPoint& globalPosition);

    // Commands.
    void SetAppTarget(CCommandTarget* app) { m_pAppTarget = app; }
    CCommandTarget* GetAppTarget() const { return m_pAppTarget; }
    // The chain: active view, its document, the frame, the application.
    std::vector<CCommandTarget*> GetCommandChain() const;
    CCmdUI QueryCommandState(unsigned id) const;
    // Runs the command along the chain when it is enabled; false when nothing ran.
    bool OnCommand(unsigned id);
    void SetAccelerators(const std::vector<CAccelerator>& table);
    // What the frame refreshes after each command and posted message: the title.
    void OnIdleUpdate();

    // The status bar, once CreateStatusBar has made it.
    CStatusBar* GetStatusBar() const { return m_pStatusBar; }
    bool CreateStatusBar(const std::vector<unsigned>& indicators);
    // Shows `text` in the message pane.
    void SetMessageText(const std::string& text);
    // Shows the prompt of command `id` (the idle prompt for 0 or a command without one).
    void ShowPrompt(unsigned id);
    void SetIdlePrompt(std::string prompt) { m_strIdlePrompt = std::move(prompt); }

    // The title: the frame title, after the active document's title when `addToTitle`.
    void SetFrameTitle(std::string title) { m_strTitle = std::move(title); }
    const std::string& GetFrameTitle() const { return m_strTitle; }
    void UpdateFrameTitle();

    // Posted messages: commands run along the chain, close requests close the frame, "user"
    // messages go to OnUserMessage.
    void OnPostedMessage(CPostedMessage& message) override;

protected:
    virtual void OnUpdateFrameTitle(bool addToTitle);
    virtual void OnUserMessage(CPostedMessage& message);
    // Asked before the frame closes; by default the document is asked to save its changes.
    // False keeps the frame open.
    virtual bool OnClose();

    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu(QMenu& target, const CMenu& model);

    QStackedWidget* m_pViewStack;
    CView* m_pActiveView = nullptr;
    CDocument* m_pDocument = nullptr;
    CCommandTarget* m_pAppTarget = nullptr;
    CStatusBar* m_pStatusBar = nullptr;
    CMenu m_defaultMenu;
    CMenu* m_pMenu = nullptr;
    std::string m_strTitle;
    std::string m_strIdlePrompt;
    std::vector<QObject*> m_accelerators;
};
