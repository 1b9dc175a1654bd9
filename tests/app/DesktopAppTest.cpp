// The window side of the start and the application's commands, on Qt's off-screen platform.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <climits>
#include <cstdlib>

#include "app/AboutBox.h"
#include "app/DesktopApp.h"
#include "app/PlaceholderDoc.h"
#include "app/TamselCadApp.h"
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

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// Environment variables set for one test and put back afterwards.
class CScopedEnvironment {
public:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old != nullptr, old != nullptr ? old : ""});
        ::setenv(name, value.c_str(), 1);
    }
    ~CScopedEnvironment() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                ::setenv(it->name, it->value.c_str(), 1);
            else
                ::unsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

// The program "Foo" in a scratch folder, with its own runtime and configuration folders.
class DesktopAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedDirectory = CurrentDirectory();
        ::mkdir((m_dir / "bin").c_str(), 0755);
        ::mkdir((m_dir / "runtime").c_str(), 0700);
        m_environment.Set("XDG_RUNTIME_DIR", m_dir / "runtime");
        m_environment.Set("XDG_CONFIG_HOME", m_dir / "config");
    }
    void TearDown() override {
        GetMessageQueue().Clear();
        EXPECT_EQ(::chdir(m_savedDirectory.c_str()), 0);
    }

    std::string Bin(const std::string& name) { return m_dir / ("bin/" + name); }
    std::string FrameworkProfile() { return m_dir / "config/Tamsel/TamselCAD.ini"; }

    CTempDirectory m_dir;
    CScopedEnvironment m_environment;
    std::string m_savedDirectory;
    CScriptedUiServices m_ui;
    CScopedUiServices m_scope{m_ui};
};

TEST_F(DesktopAppTest, StartsOnAnEmptyDocumentInTheSectionView) {
    std::string old(2000000, 'x');
    WriteBytes(Bin("Foo.log"), old);
    CTamselCadApp app(Bin("Foo"));
    CTamselCadDesktop desktop(
        app, [] { return std::make_unique<CPlaceholderDoc>(); }, false);
    ASSERT_TRUE(desktop.InitInstance(""));

    // The log was cut to its last 65,536 bytes at the instance's start.
    EXPECT_LE(ReadBytes(Bin("Foo.log")).size(), 65536u);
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
    EXPECT_EQ(titles, (QStringList{"ファイル(&F)", "計画(&V)"}));
    EXPECT_TRUE(m_ui.MessageBoxes().empty());

    // Closing writes the placement beside the program; the end is clean.
    frame->move(30, 40);
    EXPECT_TRUE(frame->close());
    std::string left;
    ProfileGetString(Bin("FooLayout.ini"), "MainFrame", "WP_rcNormalPositionLeft", "", left, 20);
    EXPECT_EQ(left, "30");
    EXPECT_EQ(desktop.ExitInstance(), 0);
    EXPECT_EQ(GetMainWindowTarget(), nullptr);
}

TEST_F(DesktopAppTest, AProjectThatCannotBeOpenedEndsTheStart) {
    CTamselCadApp app(Bin("Foo"));
    CTamselCadDesktop desktop(
        app, [] { return std::make_unique<CPlaceholderDoc>(); }, false);
    const std::string project = m_dir / "house.tam";
    EXPECT_FALSE(desktop.InitInstance(project));
    EXPECT_EQ(desktop.GetMainFrame(), nullptr);
    EXPECT_EQ(GetMainWindowTarget(), nullptr);
    // The failure was shown (stop icon) and written to the log.
    ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, MessageBoxIcon::stop);
    EXPECT_NE(m_ui.MessageBoxes()[0].request.text.find(project), std::string::npos);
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
