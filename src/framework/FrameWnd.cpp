/*
 * Runs the top-level window. A QStackedWidget holds the views, the frame owns them, and the pane
 * with id AFX_IDW_PANE_FIRST is the one shown. Menus, accelerators and posted messages all end in
 * OnCommand, which sends a command id through a CCommandRouter along the chain active view,
 * document, frame, application target. The frame then refreshes its title. Qt menus are rebuilt
 * from a CMenu model. Each item's enabled, checked and text state is asked of the same chain when
 * its menu opens. Hovering an item shows its prompt in the status bar.
 */
#include "FrameWnd.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>

#include "framework/MainWindow.h"
#include "framework/StatusBar.h"
#include "framework/StringTable.h"
#include "framework/View.h"

namespace {

// This property stores each action's text as written in the model, so UpdateMenuItems can put it
// back when a command gives no text of its own.
const char* const kModelText = "tamselModelText";

void DeleteMenusLater(QMenuBar& bar) {
    // The menus may be in the middle of delivering a signal: they go once control returns to the
    // event loop.
    const QList<QAction*> actions = bar.actions();
    // Clearing the bar first takes every entry off it at once. Each submenu is deleted later. An
    // action is deleted only when the bar owns it; actions owned elsewhere are left alone.
    bar.clear();
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu())
            menu->deleteLater();
        else if (action->parent() == &bar)
            action->deleteLater();
    }
}

}  // namespace

CFrameWnd::CFrameWnd() : m_pViewStack(new QStackedWidget(this)) {
    setCentralWidget(m_pViewStack);
    // Until SetMenu is called, the frame shows its own default menu model.
    m_pMenu = &m_defaultMenu;
}

CFrameWnd::~CFrameWnd() {
    // Nothing may post to a main window that is gone.
    if (GetMainWindowTarget() == this)
        SetMainWindowTarget(nullptr);
    // The views leave their document before the frame's members go.
    m_pActiveView = nullptr;
    // Resetting the active view first keeps anything that runs during view destruction from
    // reaching a view that is already gone.
    for (CView* view : GetViews())
        delete view;
}

void CFrameWnd::AddView(CView* view) {
    // Null or already-added views are ignored, so adding twice cannot insert a view twice.
    if (view == nullptr || m_pViewStack->indexOf(view) >= 0)
        return;
    m_pViewStack->addWidget(view);
}

CView* CFrameWnd::FindView(int ctrlId) const {
    for (CView* view : GetViews()) {
        if (view->GetDlgCtrlID() == ctrlId)
            return view;
    }
    return nullptr;
}

std::vector<CView*> CFrameWnd::GetViews() const {
    std::vector<CView*> views;
    for (int i = 0; i < m_pViewStack->count(); ++i) {
        if (auto* view = dynamic_cast<CView*>(m_pViewStack->widget(i)))
            views.push_back(view);
    }
    return views;
}

void CFrameWnd::SetActiveView(CView* view) {
    CView* previous = m_pActiveView;
    if (previous == view)
        return;
    m_pActiveView = view;
    // The old view is told before the new one, and both calls get the same (new, old) pair. Focus
    // moves only when there is a new view.
    if (previous != nullptr)
        previous->OnActivateView(false, view, previous);
    if (view != nullptr) {
        view->OnActivateView(true, view, previous);
        view->setFocus();
    }
}

void CFrameWnd::RecalcLayout() {
    if (CView* shown = FindView(AFX_IDW_PANE_FIRST))
        m_pViewStack->setCurrentWidget(shown);
}

CDocument* CFrameWnd::GetActiveDocument() const {
    if (m_pActiveView != nullptr && m_pActiveView->GetDocument() != nullptr)
        return m_pActiveView->GetDocument();
    // With no active view, or one without a document, the document the frame was given is used.
    return m_pDocument;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document) {
    m_pDocument = document;
    // An earlier active view is kept; otherwise the first pane becomes active.
    if (m_pActiveView == nullptr)
        SetActiveView(FindView(AFX_IDW_PANE_FIRST));
    RecalcLayout();
    for (CView* view : GetViews()) {
        // Only views showing this document get their initial update.
        if (view->GetDocument() == document)
            view->OnInitialUpdate();
    }
    UpdateFrameTitle();
}

void CFrameWnd::SetDefaultMenu(CMenu menu) {
    // This is checked before the move, because the bar needs rebuilding only if the default model
    // is the one on screen.
    const bool showingDefault = m_pMenu == &m_defaultMenu;
    m_defaultMenu = std::move(menu);
    if (showingDefault)
        DrawMenuBar();
}

void CFrameWnd::SetMenu(CMenu* menu) {
    // A null menu falls back to the default model. Nothing is redrawn here; DrawMenuBar must be
    // called to show the change.
    m_pMenu = menu != nullptr ? menu : &m_defaultMenu;
}

void CFrameWnd::DrawMenuBar() {
    QMenuBar* bar = menuBar();
    DeleteMenusLater(*bar);
    const CMenu& model = *m_pMenu;
    for (std::size_t i = 0; i < model.GetItemCount(); ++i) {
        const CMenu::Item& item = model.GetItem(i);
        const QString text = QString::fromStdString(item.text);
        // At the top level only popups and commands are added; separators are skipped.
        if (item.kind == CMenu::ItemKind::popup) {
            auto* menu = new QMenu(text, bar);
            BuildMenu(*menu, *item.popup);
            bar->addMenu(menu);
        } else if (item.kind == CMenu::ItemKind::command) {
            QAction* action = bar->addAction(text);
            const unsigned id = item.id;
            action->setData(id);
            action->setProperty(kModelText, text);
            // The connection is queued so the command runs after the menu has closed, as with the
            // items in BuildMenu.
            QObject::connect(
                action, &QAction::triggered, this, [this, id] { OnCommand(id); },
                Qt::QueuedConnection);
        }
    }
}

void CFrameWnd::BuildMenu(QMenu& target, const CMenu& model) {
    // States are refreshed each time the menu is about to show. Closing the menu puts the idle
    // prompt back.
    QObject::connect(&target, &QMenu::aboutToShow, this,
                     [this, &target] { UpdateMenuItems(target); });
    QObject::connect(&target, &QMenu::aboutToHide, this, [this] { ShowPrompt(0); });
    for (std::size_t i = 0; i < model.GetItemCount(); ++i) {
        const CMenu::Item& item = model.GetItem(i);
        const QString text = QString::fromStdString(item.text);
        switch (item.kind) {
            case CMenu::ItemKind::separator:
                target.addSeparator();
                break;
            case CMenu::ItemKind::popup: {
                QMenu* sub = target.addMenu(text);
                BuildMenu(*sub, *item.popup);
                break;
            }
            case CMenu::ItemKind::command: {
                QAction* action = target.addAction(text);
                const unsigned id = item.id;
                action->setData(id);
                action->setProperty(kModelText, text);
                // The command runs once the menu has closed: it may rebuild this very menu.
                QObject::connect(
                    action, &QAction::triggered, this, [this, id] { OnCommand(id); },
                    Qt::QueuedConnection);
                // Hovering shows the command's prompt. ShowPrompt falls back to the idle prompt
                // when the command has none.
                QObject::connect(action, &QAction::hovered, this, [this, id] { ShowPrompt(id); });
                break;
            }
        }
    }
}

void CFrameWnd::TrackPopupMenu(const CMenu& model, const QPoint& globalPosition) {
    QMenu menu(this);
    BuildMenu(menu, model);
    // exec blocks until the menu closes. Because the item connections are queued, the chosen
    // command runs after this local menu is gone.
    menu.exec(globalPosition);
}

void CFrameWnd::UpdateMenuItems(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        // Separators, submenu entries and actions without a command id in their data are left as
        // they are.
        if (action->isSeparator() || action->menu() != nullptr || !action->data().isValid())
            continue;
        const CCmdUI state = QueryCommandState(action->data().toUInt());
        action->setEnabled(state.IsEnabled());
        // An item becomes checkable only while its check state is nonzero.
        action->setCheckable(state.GetCheck() != 0);
        action->setChecked(state.GetCheck() != 0);
        action->setText(state.GetText() ? QString::fromStdString(*state.GetText())
                                        : action->property(kModelText).toString());
    }
}

std::vector<CCommandTarget*> CFrameWnd::GetCommandChain() const {
    CDocument* document = GetActiveDocument();
    // The order decides who handles a command first: the view, then the document, the frame and
    // the application. Entries with no object set are null.
    return {m_pActiveView, document, const_cast<CFrameWnd*>(this), m_pAppTarget};
}

CCmdUI CFrameWnd::QueryCommandState(unsigned id) const {
    CCommandRouter router;
    router.SetChain(GetCommandChain());
    return router.QueryState(id);
}

bool CFrameWnd::OnCommand(unsigned id) {
    // A command may close and destroy the frame. The QPointer then becomes null and the idle
    // refresh is skipped.
    QPointer<CFrameWnd> self(this);
    CCommandRouter router;
    router.SetChain(GetCommandChain());
    const bool ran = router.Execute(id);
    if (self)
        OnIdleUpdate();
    return ran;
}

void CFrameWnd::SetAccelerators(const std::vector<CAccelerator>& table) {
    // The old shortcuts are deleted first, so a new table replaces the old one rather than adding
    // to it.
    for (QObject* shortcut : m_accelerators)
        delete shortcut;
    m_accelerators.clear();
    for (const CAccelerator& accelerator : table) {
        auto* shortcut = new QShortcut(accelerator.key, this);
        // The shortcut fires only while this window is active.
        shortcut->setContext(Qt::WindowShortcut);
        const unsigned id = accelerator.id;
        QObject::connect(shortcut, &QShortcut::activated, this, [this, id] { OnCommand(id); });
        m_accelerators.push_back(shortcut);
    }
}

void CFrameWnd::OnIdleUpdate() {
    UpdateFrameTitle();
}

bool CFrameWnd::CreateStatusBar(const std::vector<unsigned>& indicators) {
    auto* bar = new CStatusBar(this);
    const bool ok = bar->SetIndicators(indicators);
    // If the indicators are refused, the new bar is discarded and any earlier status bar stays.
    if (!ok) {
        delete bar;
        return false;
    }
    setStatusBar(bar);
    m_pStatusBar = bar;
    ShowPrompt(0);
    return true;
}

void CFrameWnd::SetMessageText(const std::string& text) {
    if (m_pStatusBar != nullptr)
        m_pStatusBar->SetPaneText(0, text);
}

void CFrameWnd::ShowPrompt(unsigned id) {
    // Id 0 means the idle prompt.
    SetMessageText(id == 0 ? m_strIdlePrompt : LoadPromptString(id));
}

void CFrameWnd::UpdateFrameTitle() {
    OnUpdateFrameTitle(true);
}

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle) {
    CDocument* document = GetActiveDocument();
    std::string title = m_strTitle;
    if (addToTitle && document != nullptr)
        title = document->GetTitle() + " - " + title;
    const QString text = QString::fromStdString(title);
    // The title is set only when it changes.
    if (windowTitle() != text)
        setWindowTitle(text);
}

void CFrameWnd::OnPostedMessage(CPostedMessage& message) {
    switch (message.message) {
        case WM_COMMAND:
            // For a command message, wParam carries the command id.
            OnCommand(static_cast<unsigned>(message.wParam));
            break;
        case WM_CLOSE:
            close();
            break;
        case WM_USER:
            OnUserMessage(message);
            break;
        default:
            break;
    }
}

void CFrameWnd::OnUserMessage(CPostedMessage& /*message*/) {}

bool CFrameWnd::OnClose() {
    CDocument* document = GetActiveDocument();
    // With no document the frame closes; otherwise the document's SaveModified decides.
    return document == nullptr || document->SaveModified();
}

void CFrameWnd::closeEvent(QCloseEvent* event) {
    if (OnClose())
        event->accept();
    else
        event->ignore();
}
