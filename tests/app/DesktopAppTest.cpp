// The window side of the start and the application's commands, on Qt's off-screen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>

#include "DesktopTestSupport.h"
#include "app/AboutBox.h"
#include "app/DesktopApp.h"
#include "app/DesktopDoc.h"
#include "app/TamselCadApp.h"
#include "dialogs/QtElementEditor.h"
#include "document/DocumentTestSupport.h"
#include "framework/FrameTestSupport.h"
#include "framework/MainWindow.h"
#include "framework/QtTestApplication.h"
#include "framework/RecentFileList.h"
#include "framework/ScriptedUiServices.h"
#include "framework/StatusBar.h"
#include "support/Profile.h"
#include "support/TempDirectory.h"
#include "views/CommandIds.h"
#include "views/MainFrame.h"
#include "views/ViewSection.h"

namespace {

// The project document with a workbook link that answers at once.
class DesktopStartTest : public DesktopAppTest {
protected:
    CFakeWorkbookLink m_link;
};

TEST_F(DesktopStartTest, InstallsTheQtElementDialogsWhileItLives) {
    CTamselCadApp app(Bin("Foo"));
    {
        CTamselCadDesktop desktop(app, [] { return std::make_unique<CDesktopDoc>(); });
        EXPECT_NE(dynamic_cast<CQtElementEditor*>(&GetElementEditor()), nullptr);
    }
    EXPECT_EQ(dynamic_cast<CQtElementEditor*>(&GetElementEditor()), nullptr);
}

TEST_F(DesktopStartTest, StartsOnAnEmptyDocumentInTheSectionView) {
    std::string old(2000000, '~');  // a byte no log line of the start writes
    WriteBytes(Bin("Foo.log"), old);
    CTamselCadApp app(Bin("Foo"));
    CTamselCadDesktop desktop(
        app, [] { return std::make_unique<CDesktopDoc>(); }, false);
    ASSERT_TRUE(desktop.InitInstance(""));

    // The log was cut to its last 65,536 bytes at the instance's start; the new project's lines
    // (the default palette in use) came after the cut.
    const std::string log = ReadBytes(Bin("Foo.log"));
    EXPECT_LE(log.find_last_of('~') + 1, 65536u);
    EXPECT_NE(log.find("Use default palette.", log.find_last_of('~')), std::string::npos);
    CMainFrame* frame = desktop.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(GetMainWindowTarget(), frame);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - TamselCAD - Ver.1.4.0"));
    ASSERT_NE(dynamic_cast<CViewSection*>(frame->GetActiveView()), nullptr);
    EXPECT_EQ(frame->GetActiveView()->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), "レディ");
    ProcessEventsUntil([] { return GetMessageQueue().Pending() == 0; });
    QStringList titles;
    for (QAction* action : frame->menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"ファイル(&F)", "計画(&V)", "編集(&E)"}));
    EXPECT_TRUE(m_ui.MessageBoxes().empty());
    // The new project took its workbook from the link; its three levels are listed.
    EXPECT_EQ(m_link.m_imports, std::vector<std::string>{m_link.m_strChoice});
    const CMenu* plans = frame->GetMenu()->GetSubMenu(1)->GetSubMenu(1);
    ASSERT_NE(plans, nullptr);
    EXPECT_EQ(plans->CommandIds(),
              (std::vector<unsigned>{ID_VIEW_PLAN_FIRST + 2, ID_VIEW_PLAN_FIRST + 1,
                                     ID_VIEW_PLAN_FIRST}));

    // Closing writes the placement beside the program; the end is clean.
    frame->move(30, 40);
    EXPECT_TRUE(frame->close());
    std::string left;
    ProfileGetString(Bin("FooLayout.ini"), "MainFrame", "WP_rcNormalPositionLeft", "", left, 20);
    EXPECT_EQ(left, "30");
    EXPECT_EQ(desktop.ExitInstance(), 0);
    EXPECT_EQ(GetMainWindowTarget(), nullptr);
}

TEST_F(DesktopStartTest, AProjectThatCannotBeOpenedEndsTheStart) {
    CTamselCadApp app(Bin("Foo"));
    CTamselCadDesktop desktop(
        app, [] { return std::make_unique<CDesktopDoc>(); }, false);
    const std::string project = m_dir / "house.tam";
    EXPECT_FALSE(desktop.InitInstance(project));
    EXPECT_EQ(desktop.GetMainFrame(), nullptr);
    EXPECT_EQ(GetMainWindowTarget(), nullptr);
    // The failure was shown (stop icon) and written to the log.
    ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, MessageBoxIcon::stop);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.text, "\"house.tam\"をオープンできません");
    EXPECT_NE(ReadBytes(Bin("Foo.log")).find("house.tam"), std::string::npos);
    CRecentFileList recent(FrameworkProfile(), 4);
    recent.ReadList();
    EXPECT_TRUE(recent.GetEntries().empty());
}

// The desktop on a document that writes down what it is asked.
class DesktopCommandsTest : public DesktopAppTest {
protected:
    void Start() {
        m_app = std::make_unique<CTamselCadApp>(Bin("Foo"));
        m_desktop = std::make_unique<CTamselCadDesktop>(
            *m_app,
            [this] {
                auto document = std::make_unique<CTestDocument>();
                m_pDocument = document.get();
                return document;
            },
            false);
        ASSERT_TRUE(m_desktop->InitInstance(""));
        m_pFrame = m_desktop->GetMainFrame();
        ProcessEventsUntil([] { return GetMessageQueue().Pending() == 0; });
    }
    void TearDown() override {
        m_desktop.reset();
        m_app.reset();
        DesktopAppTest::TearDown();
    }

    std::unique_ptr<CTamselCadApp> m_app;
    std::unique_ptr<CTamselCadDesktop> m_desktop;
    CTestDocument* m_pDocument = nullptr;
    CMainFrame* m_pFrame = nullptr;
};

TEST_F(DesktopCommandsTest, NewAsksToSaveAChangedDocumentFirst) {
    Start();
    m_pDocument->SetModifiedFlag(true);
    m_ui.AnswerMessageBox(MessageBoxResult::cancel);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_NEW));
    EXPECT_TRUE(m_pDocument->IsModified());
    EXPECT_EQ(m_pDocument->m_calls, std::vector<std::string>{"new"});

    m_ui.AnswerMessageBox(MessageBoxResult::no);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_NEW));
    EXPECT_FALSE(m_pDocument->IsModified());
    EXPECT_EQ(m_pDocument->m_calls, (std::vector<std::string>{"new", "new"}));
    EXPECT_EQ(m_ui.MessageBoxes().size(), 2u);
    EXPECT_TRUE(m_ui.Mismatches().empty());
}

TEST_F(DesktopCommandsTest, OpenGoesThroughTheChooserIntoTheRecentFiles) {
    Start();
    const std::string project = m_dir / "house.tam";
    m_ui.AnswerFileDialog(project);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_OPEN));
    ASSERT_EQ(m_ui.FileDialogs().size(), 1u);
    const CFileDialogRequest& asked = m_ui.FileDialogs()[0].request;
    EXPECT_EQ(asked.mode, CFileDialogRequest::Mode::open);
    EXPECT_EQ(asked.filter, "TamselCAD Document (*.tam)|*.tam|すべてのファイル (*.*)|*.*||");
    EXPECT_TRUE(asked.fileMustExist);
    EXPECT_EQ(m_pDocument->m_calls.back(), "open " + project);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("house.tam - TamselCAD - Ver.1.4.0"));

    // The list is kept in the framework's settings file and shown in the frame's own menu.
    CRecentFileList recent(FrameworkProfile(), 4);
    recent.ReadList();
    EXPECT_EQ(recent.GetEntries(), std::vector<std::string>{project});
    const CMenu* file = m_pFrame->GetDefaultMenu().GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    const CMenu::Item* item = file->FindCommand(ID_FILE_MRU_FILE1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, "&1 " + project);

    // The same file again is the document in place; a recent file that fails leaves the list.
    m_ui.AnswerFileDialog(project);
    m_pFrame->OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(m_pDocument->m_calls.size(), 2u);
    m_pDocument->m_bOpenSucceeds = false;
    m_pDocument->SetPathName("");
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_MRU_FILE1));
    EXPECT_TRUE(m_desktop->GetRecentFiles()->GetEntries().empty());
    EXPECT_FALSE(m_pFrame->QueryCommandState(ID_FILE_MRU_FILE1).IsEnabled());
    recent.ReadList();
    EXPECT_TRUE(recent.GetEntries().empty());
}

TEST_F(DesktopCommandsTest, AboutBoxAndExit) {
    Start();
    QString caption;
    QString version;
    WhenModalShown([&](QWidget& modal) {
        caption = modal.windowTitle();
        if (auto* about = dynamic_cast<CAboutDlg*>(&modal))
            version = about->GetVersionText();
        dynamic_cast<QDialog&>(modal).accept();
    });
    EXPECT_TRUE(m_pFrame->OnCommand(ID_APP_ABOUT));
    EXPECT_EQ(caption, QStringLiteral("バージョン情報(TamselCAD)"));
    EXPECT_EQ(version, QStringLiteral("TamselCAD Version 1, 4, 0, 0"));

    // Exit is a close request: the document is asked, and No lets the window close.
    m_pDocument->SetModifiedFlag(true);
    m_ui.AnswerMessageBox(MessageBoxResult::no);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_APP_EXIT));
    EXPECT_TRUE(m_pFrame->isVisible());  // posted, not yet delivered
    EXPECT_TRUE(ProcessEventsUntil([&] { return !m_pFrame->isVisible(); }));
    EXPECT_EQ(m_ui.MessageBoxes().size(), 1u);
}

}  // namespace
