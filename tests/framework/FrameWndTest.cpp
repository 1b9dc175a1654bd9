// The frame window: menus from their model, command routing and update state, accelerators,
// status-bar prompts, posted messages, the title and the document template.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include "FrameTestSupport.h"
#include "QtTestApplication.h"
#include "framework/DocTemplate.h"
#include "framework/DrawContext.h"
#include "framework/FrameWnd.h"
#include "framework/MainWindow.h"
#include "framework/MessagePump.h"
#include "framework/RecentFileList.h"
#include "framework/ScriptedUiServices.h"
#include "framework/StatusBar.h"
#include "framework/StringTable.h"
#include "support/Profile.h"
#include "support/TempDirectory.h"

namespace {

// A "user" message code of the test's own; the framework gives codes no meaning.
constexpr int kShowLevel = 2;

// Writes each separator as "-", so a comparison also checks where the separators stand and not
// only the item texts.
QStringList Titles(const QList<QAction*>& actions) {
    QStringList titles;
    for (QAction* action : actions)
        titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return titles;
}

// Matches only items whose data holds a valid id. Items that open a submenu are skipped even when
// their data matches. An id that is not found gives null, so callers check the result before they
// use it.
QAction* ActionOf(QMenu& menu, unsigned id) {
    for (QAction* action : menu.actions()) {
        if (action->data().isValid() && action->data().toUInt() == id && !action->menu())
            return action;
    }
    return nullptr;
}

// Gives null for an index past the last menu-bar entry.
QMenu* TopMenu(QMainWindow& frame, int index) {
    const QList<QAction*> actions = frame.menuBar()->actions();
    return index < actions.size() ? actions[index]->menu() : nullptr;
}

// A frame with one active view on a document, and an application target after it.
struct FrameFixture {
    // Declared first, so the document outlives the frame and the view that point at it.
    CTestDocument document;
    CFrameWnd frame;
    // Allocated here and given to the frame by AddView in the constructor; the fixture never
    // deletes it.
    CTestView* view = new CTestView;
    CCommandTarget app;
    // Each handler appends its label, so the order of entries shows which target in the chain ran
    // each command.
    std::vector<std::string> ran;

    FrameFixture() {
        view->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
        view->SetDocument(&document);
        frame.AddView(view);
        frame.SetAppTarget(&app);
        frame.InitialUpdateFrame(&document);
    }
};

TEST(FrameMenus, TheMenuBarIsBuiltFromTheModelAndItemsTakeTheirStateWhenShown) {
    FrameFixture f;
    bool checked = true;
    // Command 10 is handled only by the view, so its update handler decides the item's check mark
    // and text.
    f.view->AddCommand(10, [&] { f.ran.push_back("view 10"); });
    f.view->AddUpdate(10, [&](CCmdUI& ui) {
        ui.SetCheck(checked ? 1 : 0);
        ui.SetText(checked ? "Ten checked" : "Ten");
    });
    // Command 13 is handled by both the document and the application; the expected "document 13"
    // below shows that the document is asked first.
    f.document.AddCommand(13, [&] { f.ran.push_back("document 13"); });
    f.app.AddCommand(11, [&] { f.ran.push_back("app 11"); });
    f.app.AddCommand(13, [&] { f.ran.push_back("app 13"); });

    CMenu menu;
    CMenu& file = menu.AppendPopup("ファイル(&F)");
    file.AppendItem(10, "Ten\tCtrl+T");
    file.AppendSeparator();
    CMenu& sub = file.AppendPopup("Sub");
    sub.AppendItem(11, "Eleven");
    sub.AppendItem(12, "Twelve");
    file.AppendItem(13, "Thirteen");
    f.frame.SetMenu(&menu);
    f.frame.DrawMenuBar();

    QMenuBar* bar = f.frame.menuBar();
    ASSERT_EQ(Titles(bar->actions()), QStringList{"ファイル(&F)"});
    QMenu* fileMenu = TopMenu(f.frame, 0);
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(Titles(fileMenu->actions()), (QStringList{"Ten\tCtrl+T", "-", "Sub", "Thirteen"}));

    // Emitting aboutToShow runs the update handlers, as opening the menu would.
    emit fileMenu->aboutToShow();
    QAction* ten = ActionOf(*fileMenu, 10);
    ASSERT_NE(ten, nullptr);
    EXPECT_TRUE(ten->isEnabled());
    EXPECT_TRUE(ten->isChecked());
    EXPECT_EQ(ten->text(), QStringLiteral("Ten checked"));
    // Index 2 is "Sub", which comes after "Ten" and the separator.
    QMenu* subMenu = fileMenu->actions()[2]->menu();
    ASSERT_NE(subMenu, nullptr);
    emit subMenu->aboutToShow();
    EXPECT_TRUE(ActionOf(*subMenu, 11)->isEnabled());
    EXPECT_FALSE(ActionOf(*subMenu, 12)->isEnabled());  // nobody handles it

    // The update handler reads `checked` each time the menu is shown, so emitting aboutToShow
    // again must pick up the new state.
    checked = false;
    emit fileMenu->aboutToShow();
    EXPECT_FALSE(ten->isChecked());
    EXPECT_EQ(ten->text(), QStringLiteral("Ten"));

    // Chosen items run once control is back in the event loop, along the chain.
    ten->trigger();
    ActionOf(*fileMenu, 13)->trigger();
    ActionOf(*subMenu, 11)->trigger();
    // Triggering only queues the commands; none has run before the event loop turns.
    EXPECT_TRUE(f.ran.empty());
    // Each command went to the first target in the chain that handles it: 10 to the view, 13 to
    // the document ahead of the application, and 11 to the application.
    ProcessEventsUntil([&] { return f.ran.size() == 3; });
    EXPECT_EQ(f.ran, (std::vector<std::string>{"view 10", "document 13", "app 11"}));

    // Rebuilt, not swapped: the same menu bar shows the changed model.
    menu.GetSubMenu(0)->DeleteItem(0);
    // Appending a second popup to the model adds a second top-level entry after DrawMenuBar.
    menu.AppendPopup("計画(&V)").AppendItem(24832, "断面計画(&S)");
    f.frame.DrawMenuBar();
    EXPECT_EQ(f.frame.menuBar(), bar);
    EXPECT_EQ(Titles(bar->actions()), (QStringList{"ファイル(&F)", "計画(&V)"}));
    // Deleting item 0 of the first popup removed "Ten", so that popup now starts with the
    // separator.
    EXPECT_EQ(Titles(TopMenu(f.frame, 0)->actions()), (QStringList{"-", "Sub", "Thirteen"}));
}

TEST(FrameMenus, TheDefaultMenuShowsUntilAViewSetsItsOwn) {
    FrameFixture f;
    CMenu frameMenu;
    frameMenu.AppendPopup("ヘルプ(&H)").AppendItem(57664, "バージョン情報");
    // The default menu shows at once, with no DrawMenuBar call needed.
    f.frame.SetDefaultMenu(frameMenu);
    EXPECT_EQ(Titles(f.frame.menuBar()->actions()), QStringList{"ヘルプ(&H)"});
    CMenu viewMenu;
    viewMenu.AppendPopup("ファイル(&F)");
    f.frame.SetMenu(&viewMenu);
    f.frame.DrawMenuBar();
    EXPECT_EQ(Titles(f.frame.menuBar()->actions()), QStringList{"ファイル(&F)"});
    // A null menu makes the frame fall back to the default menu.
    f.frame.SetMenu(nullptr);
    f.frame.DrawMenuBar();
    EXPECT_EQ(Titles(f.frame.menuBar()->actions()), QStringList{"ヘルプ(&H)"});
}

TEST(FrameMenus, AcceleratorsRunEnabledCommandsOnly) {
    FrameFixture f;
    bool enabled = true;
    f.app.AddCommand(57600, [&] { f.ran.push_back("new"); });
    f.app.AddUpdate(57600, [&](CCmdUI& ui) { ui.Enable(enabled); });
    // Ctrl+N is bound to command 57600, and the application's update handler gates it.
    f.frame.SetAccelerators({{QKeySequence(Qt::CTRL | Qt::Key_N), 57600}});
    f.frame.show();
    f.frame.activateWindow();
    // Key clicks reach only the active window, so the test waits for activation before pressing
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame));
    QTest::keyClick(&f.frame, Qt::Key_N, Qt::ControlModifier);
    // The second press comes after the update handler disables the command, so "new" must appear
    // only once.
    enabled = false;
    QTest::keyClick(&f.frame, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(f.ran, std::vector<std::string>{"new"});
}

TEST(FrameStatusBar, PanesPromptsAndTheIdleText) {
    SetStringResource(59137, "CAP");
    SetStringResource(59138, "NUM");
    // The text has two parts split by "\n". Only the part before the newline is expected as the
    // hover prompt.
    SetStringResource(24576, "現在の変更を放棄し、オリジナルファイルを再度読み込む\n再読込");
    FrameFixture f;
    f.frame.SetIdlePrompt("レディ");
    // The first pane is a separator, which holds the prompt and idle text. The other two panes
    // take their text from the string resources set above.
    ASSERT_TRUE(f.frame.CreateStatusBar({ID_SEPARATOR, 59137, 59138}));
    CStatusBar* bar = f.frame.GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetCount(), 3);
    EXPECT_EQ(bar->GetItemID(1), 59137u);
    EXPECT_EQ(bar->GetPaneText(2), "NUM");
    EXPECT_EQ(bar->GetPaneText(0), "レディ");

    CMenu menu;
    menu.AppendPopup("ファイル(&F)").AppendItem(24576, "再読込(&R)");
    f.frame.SetMenu(&menu);
    f.frame.DrawMenuBar();
    QMenu* file = TopMenu(f.frame, 0);
    // Hovering an item puts its prompt in pane 0, and hiding the menu restores the idle text.
    emit ActionOf(*file, 24576)->hovered();
    EXPECT_EQ(bar->GetPaneText(0), "現在の変更を放棄し、オリジナルファイルを再度読み込む");
    emit file->aboutToHide();
    EXPECT_EQ(bar->GetPaneText(0), "レディ");

    CFrameWnd other;
    EXPECT_FALSE(other.CreateStatusBar({ID_SEPARATOR, 61234}));  // an indicator without text
    // A failed creation leaves the frame with no status bar.
    EXPECT_EQ(other.GetStatusBar(), nullptr);
}

TEST(FrameTitle, DocumentTitleBeforeTheFrameTitle) {
    FrameFixture f;
    f.frame.SetFrameTitle("TamselCAD");
    f.document.SetTitle("Plan1");
    f.frame.UpdateFrameTitle();
    // The title is formed as document title, " - ", then frame title.
    EXPECT_EQ(f.frame.windowTitle(), QStringLiteral("Plan1 - TamselCAD"));
    CFrameWnd empty;
    empty.SetFrameTitle("TamselCAD");
    empty.UpdateFrameTitle();
    // With no document, only the frame title shows.
    EXPECT_EQ(empty.windowTitle(), QStringLiteral("TamselCAD"));
}

TEST(FramePostedMessages, ThePumpDeliversCommandsUserMessagesAndCloseRequests) {
    CMessageQueue queue;
    int rounds = 0;
    // The wake callback counts rounds, so the test can see that the pump was woken by the posts.
    CQtMessagePump pump(queue, [&] { ++rounds; });
    FrameFixture f;
    CScriptedUiServices ui;
    CScopedUiServices scope(ui);
    f.app.AddCommand(24832, [&] { f.ran.push_back("section"); });
    f.frame.show();

    queue.PostCommand(f.frame, 24832);
    queue.PostUserMessage(*f.view, kShowLevel, 7);
    EXPECT_TRUE(f.ran.empty());
    // Pending reaches 0 only after both posts have been dispatched from the event loop.
    ASSERT_TRUE(ProcessEventsUntil([&] { return queue.Pending() == 0; }));
    EXPECT_EQ(f.ran, std::vector<std::string>{"section"});
    // The test view records code 2 with parameter 7 as 2007.
    EXPECT_EQ(f.view->m_userMessages, std::vector<std::int64_t>{2007});
    EXPECT_GE(rounds, 1);

    // A close request asks the document; Cancel keeps the window, No lets it close.
    f.document.SetModifiedFlag(true);
    // The scripted Cancel answers the save prompt, so the close request is refused and the frame
    // stays visible.
    ui.AnswerMessageBox(MessageBoxResult::cancel);
    queue.PostMessage(f.frame, WM_CLOSE);
    ProcessEventsUntil([&] { return queue.Pending() == 0; });
    EXPECT_TRUE(f.frame.isVisible());
    ui.AnswerMessageBox(MessageBoxResult::no);
    queue.PostMessage(f.frame, WM_CLOSE);
    ProcessEventsUntil([&] { return queue.Pending() == 0; });
    EXPECT_FALSE(f.frame.isVisible());
    // The document is still modified, so each of the two close requests prompts once.
    EXPECT_EQ(ui.MessageBoxes().size(), 2u);
    // An empty mismatch list means each scripted answer met the kind of message box it was meant
    // for.
    EXPECT_TRUE(ui.Mismatches().empty());
}

TEST(FramePostedMessages, AFrameThatIsGoneIsNoLongerTheMainWindow) {
    GetMessageQueue().DispatchAll();  // nothing left over from other tests in this process
    auto frame = std::make_unique<CFrameWnd>();
    SetMainWindowTarget(frame.get());
    // Posting succeeds while the frame is still alive.
    EXPECT_TRUE(PostMainWindowCommand(24832));
    frame.reset();
    // Destroying the frame clears the main-window target.
    EXPECT_EQ(GetMainWindowTarget(), nullptr);
    EXPECT_FALSE(PostMainWindowClose());
    EXPECT_EQ(GetMessageQueue().DispatchAll(), 1u);  // the message to it is dropped
}

// The template with a frame whose title is "TamselCAD" and a test view.
struct TemplateFixture {
    // Declared before `scope` because members are built in order and `scope` refers to `ui`.
    CScriptedUiServices ui;
    CScopedUiServices scope{ui};
    // Both pointers are set by the factories below, so they always point to the most recently made
    // document and view.
    CTestDocument* document = nullptr;
    CTestView* view = nullptr;
    // Read when the document factory runs, not when the fixture is built, so a test can change it
    // before the first OpenDocumentFile.
    bool newSucceeds = true;
    // The newline-separated strings are checked by position. The test expects the empty second
    // field as the document name, the fourth field as the filter name, and the fifth as the
    // extension.
    CSingleDocTemplate docTemplate{
        "TamselCAD\n\nTamselCAD\nTamselCAD Document (*.tam)\n.tam\nTamselCAD.Document\n"
        "TamselCAD Document",
        [this] {
            auto made = std::make_unique<CTestDocument>();
            made->m_bNewSucceeds = newSucceeds;
            document = made.get();
            return made;
        },
        [] {
            auto frame = std::make_unique<CFrameWnd>();
            frame->SetFrameTitle("TamselCAD");
            return frame;
        },
        [this] { return view = new CTestView; }};
};

TEST(DocTemplate, TheFirstNewDocumentMakesFrameAndFirstView) {
    TemplateFixture t;
    EXPECT_EQ(t.docTemplate.GetDocString(CSingleDocTemplate::filterName),
              "TamselCAD Document (*.tam)");
    EXPECT_EQ(t.docTemplate.GetDocString(CSingleDocTemplate::filterExt), ".tam");
    EXPECT_EQ(t.docTemplate.GetDocString(CSingleDocTemplate::docName), "");
    // An empty path asks for a new document.
    CDocument* document = t.docTemplate.OpenDocumentFile("");
    ASSERT_NE(document, nullptr);
    CFrameWnd* frame = t.docTemplate.GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetActiveView(), t.view);
    // The template gives the first view the first-pane id.
    EXPECT_EQ(t.view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(t.view->GetDocument(), document);
    EXPECT_EQ(document->GetViews(), std::vector<CDocumentObserver*>{t.view});
    EXPECT_EQ(t.view->m_nInitialUpdates, 1);
    EXPECT_EQ(t.view->m_activations, std::vector<std::string>{"activate"});
    EXPECT_EQ(document->GetTitle(), "無題");
    // The new document's default title goes before the frame title.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - TamselCAD"));

    // The next new document reuses document, frame and view.
    ASSERT_EQ(t.docTemplate.OpenDocumentFile(""), document);
    EXPECT_EQ(t.docTemplate.GetFrame(), frame);
    // Initial update runs again for each new document.
    EXPECT_EQ(t.view->m_nInitialUpdates, 2);
    EXPECT_EQ(t.document->m_calls, (std::vector<std::string>{"new", "new"}));
}

TEST(DocTemplate, AFailedFirstDocumentLeavesNothingBehind) {
    TemplateFixture t;
    t.newSucceeds = false;
    // The document factory's failure makes OpenDocumentFile return null.
    EXPECT_EQ(t.docTemplate.OpenDocumentFile(""), nullptr);
    EXPECT_EQ(t.docTemplate.GetDocument(), nullptr);
    // The template keeps neither the document nor the frame after the failure.
    EXPECT_EQ(t.docTemplate.GetFrame(), nullptr);
}

TEST(DocTemplate, TheSavePromptDecidesWhetherTheDocumentIsReplaced) {
    TemplateFixture t;
    ASSERT_NE(t.docTemplate.OpenDocumentFile(""), nullptr);
    t.document->SetModifiedFlag(true);

    t.ui.AnswerMessageBox(MessageBoxResult::cancel);
    // Cancel at the save prompt aborts the open, leaving the document modified and its calls
    // unchanged.
    EXPECT_EQ(t.docTemplate.OpenDocumentFile("/tmp/b.tam"), nullptr);
    EXPECT_TRUE(t.document->IsModified());
    EXPECT_EQ(t.document->m_calls, std::vector<std::string>{"new"});

    t.ui.AnswerMessageBox(MessageBoxResult::yes);
    EXPECT_NE(t.docTemplate.OpenDocumentFile("/tmp/b.tam"), nullptr);
    // Answering Yes saves first, with an empty path because the document was new, then opens the
    // file.
    EXPECT_EQ(t.document->m_calls, (std::vector<std::string>{"new", "save ", "open /tmp/b.tam"}));
    EXPECT_EQ(t.document->GetPathName(), "/tmp/b.tam");
    // The title now uses the file name of the opened path.
    EXPECT_EQ(t.docTemplate.GetFrame()->windowTitle(), QStringLiteral("b.tam - TamselCAD"));
    ASSERT_EQ(t.ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(t.ui.MessageBoxes()[0].request.buttons, MessageBoxButtons::yesNoCancel);
    EXPECT_TRUE(t.ui.Mismatches().empty());
}

TEST(DocTemplate, AFailedOpenKeepsTheDocumentOrEmptiesWhatItSpoilt) {
    TemplateFixture t;
    ASSERT_NE(t.docTemplate.OpenDocumentFile("/tmp/a.tam"), nullptr);
    t.document->SetModifiedFlag(true);
    t.document->m_bOpenSucceeds = false;

    // Answered No: the changes stay unsaved, and a read that failed untouched keeps them.
    t.ui.AnswerMessageBox(MessageBoxResult::no);
    // The failed read did not touch the document, so it keeps its changes and its old path.
    EXPECT_EQ(t.docTemplate.OpenDocumentFile("/tmp/broken.tam"), nullptr);
    EXPECT_EQ(t.docTemplate.GetDocument(), t.document);
    EXPECT_TRUE(t.document->IsModified());
    EXPECT_EQ(t.document->GetPathName(), "/tmp/a.tam");

    // A read that failed half-way leaves an empty new document.
    t.document->m_bFailedOpenTouches = true;
    t.ui.AnswerMessageBox(MessageBoxResult::no);
    // The failed read did touch the document, so the template resets it to a new, unmodified,
    // untitled document.
    EXPECT_EQ(t.docTemplate.OpenDocumentFile("/tmp/broken.tam"), nullptr);
    EXPECT_FALSE(t.document->IsModified());
    EXPECT_EQ(t.document->GetPathName(), "");
    EXPECT_EQ(t.document->GetTitle(), "無題");
    EXPECT_EQ(t.document->m_calls.back(), "new");
}

TEST(RecentFiles, FourEntriesMostRecentFirstKeptInTheSettingsFile) {
    CTempDirectory dir;
    const std::string profile = dir / "Tamsel/TamselCAD.ini";  // its folder does not exist yet
    // The list holds at most four entries.
    CRecentFileList list(profile, 4);
    // Adding "/p/a.tam" again moves it to the front instead of duplicating it. Trace: [c,b,a]
    // becomes [a,c,b], then [d,a,c,b], then [e,d,a,c], with b dropped as the oldest.
    for (const char* path :
         {"/p/a.tam", "/p/b.tam", "/p/c.tam", "/p/a.tam", "/p/d.tam", "/p/e.tam"})
        list.Add(path);
    EXPECT_EQ(list.GetEntries(),
              (std::vector<std::string>{"/p/e.tam", "/p/d.tam", "/p/a.tam", "/p/c.tam"}));
    // Writing succeeds even though the settings file's folder has to be created first.
    ASSERT_TRUE(list.WriteList());
    std::string value;
    ProfileGetString(profile, "Recent File List", "File1", "", value, 300);
    // File1 holds the most recent entry.
    EXPECT_EQ(value, "/p/e.tam");

    CRecentFileList read(profile, 4);
    read.ReadList();
    EXPECT_EQ(read.GetEntries(), list.GetEntries());
    // Removing index 0 drops "/p/e.tam". Writing and reading back shows the removal persists.
    read.Remove(0);
    read.WriteList();
    CRecentFileList again(profile, 4);
    again.ReadList();
    EXPECT_EQ(again.GetEntries(), (std::vector<std::string>{"/p/d.tam", "/p/a.tam", "/p/c.tam"}));
}

}  // namespace
