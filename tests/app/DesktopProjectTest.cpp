// The project document in the desktop program, on Qt's off-screen platform: the File commands
// reach it from the frame, the window's close asks it, the level menus list its levels, and
// what it owns is written when the program ends.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <filesystem>

#include "DesktopTestSupport.h"
#include "app/DesktopApp.h"
#include "app/DesktopDoc.h"
#include "app/ScreenshotHarness.h"
#include "app/TamselCadApp.h"
#include "document/DocumentTestSupport.h"
#include "document/EditingTestSupport.h"
#include "framework/QtTestApplication.h"
#include "framework/QtUiServices.h"
#include "framework/RecentFileList.h"
#include "framework/StatusBar.h"
#include "support/FilePath.h"
#include "support/FileSystem.h"
#include "views/CommandIds.h"
#include "views/MainFrame.h"

namespace {

const std::string kFileHeader =
    std::string("\x0D") + "CTamselCadDoc" + std::string("\x05\0\0\0", 4);

class DesktopProjectTest : public DesktopAppTest {
protected:
    void Start(const std::string& project = {}) {
        m_app = std::make_unique<CTamselCadApp>(Bin("Foo"));
        m_desktop = std::make_unique<CTamselCadDesktop>(
            *m_app, [] { return std::make_unique<CDesktopDoc>(); }, false);
        ASSERT_TRUE(m_desktop->InitInstance(project));
        m_pFrame = m_desktop->GetMainFrame();
        m_pDoc = dynamic_cast<CDesktopDoc*>(m_desktop->GetDocTemplate()->GetDocument());
        ASSERT_NE(m_pDoc, nullptr);
        ProcessEventsUntil([] { return GetMessageQueue().Pending() == 0; });
    }
    void Stop() {
        m_desktop.reset();
        m_app.reset();
    }
    void TearDown() override {
        Stop();
        DesktopAppTest::TearDown();
    }
    bool Enabled(unsigned id) const { return m_pFrame->QueryCommandState(id).IsEnabled(); }
    const CMessageBoxRequest& LastBox() const { return m_ui.MessageBoxes().back().request; }

    // Saves the new project under `path` through Save As.
    void SaveAs(const std::string& path) {
        if (!m_pDoc->IsModified())
            m_ui.AnswerMessageBox(MessageBoxResult::yes);
        m_ui.AnswerFileDialog(path);
        ASSERT_TRUE(m_pFrame->OnCommand(ID_FILE_SAVE_AS));
    }

    CFakeWorkbookLink m_link;
    std::unique_ptr<CTamselCadApp> m_app;
    std::unique_ptr<CTamselCadDesktop> m_desktop;
    CMainFrame* m_pFrame = nullptr;
    CDesktopDoc* m_pDoc = nullptr;
};

TEST_F(DesktopProjectTest, SaveAsWritesTheProjectAndEnablesSaveAndReload) {
    Start();
    // A new project has no file yet: nothing to reload or save in place; no printing at all.
    struct {
        unsigned id;
        bool enabled;
    } const before[] = {
        {ID_FILE_RELOAD, false},        {ID_FILE_SAVE, false},        {ID_FILE_SAVE_AS, true},
        {ID_FILE_DISCARD_EXIT, true},   {ID_FILE_SAVE_EXIT, true},    {ID_FILE_PRINT, false},
        {ID_FILE_PRINT_PREVIEW, false}, {ID_FILE_PRINT_SETUP, false},
    };
    for (const auto& item : before)
        EXPECT_EQ(Enabled(item.id), item.enabled) << item.id;
    EXPECT_FALSE(m_pFrame->OnCommand(ID_FILE_SAVE));
    EXPECT_FALSE(m_pFrame->OnCommand(ID_FILE_PRINT));

    // An unchanged project asks before it is written.
    const std::string project = m_dir / "house.tam";
    SaveAs(project);
    ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(LastBox().text,
              "ファイル内容は変更されていません。\r\n内容を更新してもよろしいですか？");
    EXPECT_EQ(LastBox().buttons, MessageBoxButtons::yesNo);
    ASSERT_EQ(m_ui.FileDialogs().size(), 1u);
    const CFileDialogRequest& asked = m_ui.FileDialogs()[0].request;
    EXPECT_EQ(asked.mode, CFileDialogRequest::Mode::save);
    EXPECT_EQ(asked.initialPath, TrimTrailingChars(HomeDirectory(), "/") + "/新規建物.tam");
    EXPECT_EQ(asked.defaultExtension, "tam");
    EXPECT_TRUE(asked.promptOverwrite);

    EXPECT_EQ(ReadBytes(project).substr(0, kFileHeader.size()), kFileHeader);
    EXPECT_EQ(m_link.m_nExports, 1);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->GetPathName(), project);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("house.tam - TamselCAD - Ver.1.4.0"));
    EXPECT_EQ(m_desktop->GetRecentFiles()->GetEntries(), std::vector<std::string>{project});
    EXPECT_TRUE(Enabled(ID_FILE_RELOAD));
    EXPECT_TRUE(Enabled(ID_FILE_SAVE));

    // Save writes a changed project in place without asking.
    m_pDoc->m_strText = "changed";
    m_pDoc->SetModifiedFlag(true);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_SAVE));
    EXPECT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_NE(ReadBytes(project).find("changed"), std::string::npos);
    EXPECT_EQ(m_link.m_nExports, 2);
    EXPECT_TRUE(m_ui.Mismatches().empty());
}

TEST_F(DesktopProjectTest, ReloadReadsTheFileAgainAfterAsking) {
    Start();
    // Without a file the document says it cannot reload (the menu item is disabled meanwhile).
    EXPECT_TRUE(m_pDoc->ExecuteCommand(ID_FILE_RELOAD));
    ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(LastBox().text, "新規建物です。\r\n再読み込みできません。");
    EXPECT_EQ(LastBox().caption, "建物設計ファイルの再読込");

    const std::string project = m_dir / "house.tam";
    SaveAs(project);
    AddLevel(*m_pDoc, 3.0, "屋根裏");
    m_pDoc->SetModifiedFlag(true);

    // No keeps the changes; Yes reads the file again, workbook included.
    m_ui.AnswerMessageBox(MessageBoxResult::no);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_RELOAD));
    EXPECT_EQ(LastBox().text,
              "ファイル内容は変更されています。\r\n内容を放棄してもよろしいですか？");
    EXPECT_EQ(m_pDoc->GetLevelCount(), 4);
    EXPECT_TRUE(m_pDoc->IsModified());

    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_RELOAD));
    EXPECT_EQ(m_pDoc->GetLevelCount(), 3);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_link.m_chooseStarts.back(), project);
    EXPECT_EQ(m_link.m_imports.size(), 2u);
    EXPECT_TRUE(m_pFrame->isVisible());
    EXPECT_TRUE(m_ui.Mismatches().empty());
}

TEST_F(DesktopProjectTest, ClosingAChangedProjectAsksAndCancelKeepsTheWindow) {
    Start();
    m_pDoc->SetModifiedFlag(true);
    m_ui.AnswerMessageBox(MessageBoxResult::cancel);
    EXPECT_FALSE(m_pFrame->close());
    EXPECT_TRUE(m_pFrame->isVisible());
    EXPECT_TRUE(m_pDoc->IsModified());
    ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(LastBox().text, "ファイル内容は変更されています。\r\n保存しますか？");
    EXPECT_EQ(LastBox().caption, "建物設計ファイルの保存");
    EXPECT_EQ(LastBox().buttons, MessageBoxButtons::yesNoCancel);
    EXPECT_EQ(LastBox().icon, MessageBoxIcon::question);

    // Yes on a project without a file asks for one, saves there, and lets the window close.
    const std::string project = m_dir / "saved.tam";
    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    m_ui.AnswerFileDialog(project);
    EXPECT_TRUE(m_pFrame->close());
    EXPECT_FALSE(m_pFrame->isVisible());
    EXPECT_EQ(ReadBytes(project).substr(0, kFileHeader.size()), kFileHeader);
    EXPECT_EQ(m_link.m_nExports, 1);
    EXPECT_TRUE(m_ui.Mismatches().empty());
}

TEST_F(DesktopProjectTest, NewAsksBeforeItReplacesAChangedProject) {
    Start();
    AddLevel(*m_pDoc);
    m_pDoc->SetModifiedFlag(true);
    m_ui.AnswerMessageBox(MessageBoxResult::cancel);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_NEW));
    EXPECT_EQ(m_pDoc->GetLevelCount(), 4);
    EXPECT_EQ(m_link.m_imports.size(), 1u);

    m_ui.AnswerMessageBox(MessageBoxResult::no);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_NEW));
    EXPECT_EQ(m_pDoc->GetLevelCount(), 3);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_link.m_imports.size(), 2u);
    EXPECT_EQ(m_ui.MessageBoxes().size(), 2u);
}

TEST_F(DesktopProjectTest, ADamagedProjectFromTheMenuLeavesANewProject) {
    Start();
    const std::string good = m_dir / "good.tam";
    SaveAs(good);
    const std::string damaged = m_dir / "damaged.tam";
    WriteBytes(damaged, kFileHeader.substr(0, 9));
    m_ui.AnswerFileDialog(damaged);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_OPEN));

    // The reader's error was shown; in place of the lost project stands a new one, with its
    // workbook asked for again, and the damaged file stays out of the recent files.
    ASSERT_EQ(m_ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(LastBox().icon, MessageBoxIcon::stop);
    EXPECT_NE(LastBox().text.find("damaged.tam"), std::string::npos) << LastBox().text;
    EXPECT_EQ(m_pDoc->GetPathName(), "");
    EXPECT_EQ(m_pDoc->GetLevelCount(), 3);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_link.m_imports.size(), 2u);
    EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("無題 - TamselCAD - Ver.1.4.0"));
    EXPECT_EQ(m_desktop->GetRecentFiles()->GetEntries(), std::vector<std::string>{good});
    EXPECT_FALSE(Enabled(ID_FILE_RELOAD));
}

TEST_F(DesktopProjectTest, DiscardAndExitClosesWithoutSaving) {
    Start();
    m_pDoc->SetModifiedFlag(true);
    m_ui.AnswerMessageBox(MessageBoxResult::no);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_DISCARD_EXIT));
    EXPECT_TRUE(m_pDoc->IsModified());

    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    EXPECT_TRUE(m_pFrame->OnCommand(ID_FILE_DISCARD_EXIT));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !m_pFrame->isVisible(); }));
    // The close asked nothing more and nothing was written.
    EXPECT_EQ(m_ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(LastBox().caption, "建物設計ファイルの放棄");
    EXPECT_EQ(m_link.m_nExports, 0);
}

TEST_F(DesktopProjectTest, TheEndWritesThePaletteFilesThatWereMissing) {
    Start();
    EXPECT_FALSE(std::filesystem::exists(Bin("FooPalette.bin")));
    EXPECT_FALSE(std::filesystem::exists(Bin("FooColorRef.bin")));
    EXPECT_TRUE(m_pFrame->close());
    m_desktop->ExitInstance();
    EXPECT_TRUE(std::filesystem::exists(Bin("FooPalette.bin")));
    EXPECT_TRUE(std::filesystem::exists(Bin("FooColorRef.bin")));
}

// The display tests' picture writes the changed project to a copy, never over the file it was
// opened from (under any name), and the window then closes without asking.
TEST_F(DesktopProjectTest, TheScreenshotCopyNeverReplacesTheOpenedFile) {
    Start();
    const std::string project = m_dir / "house.tam";
    SaveAs(project);
    const std::string saved = ReadBytes(project);
    std::filesystem::create_symlink(project, m_dir / "alias.tam");
    AddLevel(*m_pDoc, 3.0, "屋根裏");
    m_pDoc->SetModifiedFlag(true);
    for (const std::string& same : {project, m_dir / "bin/../house.tam", m_dir / "alias.tam"}) {
        EXPECT_FALSE(WriteProjectCopyAndDropChanges(*m_pFrame, same)) << same;
        EXPECT_EQ(ReadBytes(project), saved) << same;
    }
    const std::string copy = m_dir / "copy.tam";
    EXPECT_TRUE(WriteProjectCopyAndDropChanges(*m_pFrame, copy));
    CTamselCadDoc written;
    ASSERT_TRUE(written.ReadProjectFile(copy));
    EXPECT_EQ(written.GetLevelCount(), 4);
    EXPECT_FALSE(m_pDoc->IsModified());
    const std::size_t boxes = m_ui.MessageBoxes().size();
    EXPECT_TRUE(m_pFrame->close());
    EXPECT_EQ(m_ui.MessageBoxes().size(), boxes);
    EXPECT_TRUE(m_ui.Mismatches().empty());
}

TEST_F(DesktopProjectTest, LevelItemsCountTheElementsOfEachLevel) {
    Start();
    m_pDoc->GetLevel(1)->m_strName = "二階";
    CLevelCollection& level = *m_pDoc->GetLevel(1);
    AddElement(level, 1000, 1);
    AddElement(level, 100, 1).m_nSplitState = 1;  // a split parent counts once
    AddElement(level, 100, 2).m_nSplitState = 2;  // its piece does not
    AddElement(level, 100, 3).m_nEditState = 2;   // nor does a withdrawn wall
    const CCmdUI state = m_pFrame->QueryCommandState(ID_VIEW_PLAN_FIRST + 1);
    ASSERT_TRUE(state.GetText().has_value());
    EXPECT_EQ(*state.GetText(), "二階(&1)  [2]");
    EXPECT_EQ(*m_pFrame->QueryCommandState(ID_VIEW_PLAN_FIRST).GetText(), "(&0)  [0]");
    // A level the project lacks keeps the menu's own text.
    EXPECT_FALSE(m_pFrame->QueryCommandState(ID_VIEW_PLAN_FIRST + 3).GetText().has_value());
}

TEST_F(DesktopProjectTest, TheStatusBarComesBackAsItWasLeft) {
    Start();
    ASSERT_NE(m_pFrame->GetStatusBar(), nullptr);
    EXPECT_FALSE(m_pFrame->GetStatusBar()->isHidden());
    EXPECT_TRUE(m_pFrame->OnCommand(ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(m_pFrame->close());
    Stop();

    Start();
    EXPECT_TRUE(m_pFrame->GetStatusBar()->isHidden());
    EXPECT_EQ(m_pFrame->QueryCommandState(ID_VIEW_STATUS_BAR).GetCheck(), 0);
}

// Answers from the script, but pauses as the program does, through its Qt services, and times
// those pauses.
class CQtPausingScriptedUi : public CScriptedUiServices {
public:
    void Pause(int milliseconds) override {
        CScriptedUiServices::Pause(milliseconds);
        ++pauses;
        QElapsedTimer elapsed;
        elapsed.start();
        m_qt.Pause(milliseconds);
        pausedMs += static_cast<double>(elapsed.nsecsElapsed()) / 1e6;
    }

    int pauses = 0;
    double pausedMs = 0.0;

private:
    CQtUiServices m_qt;
};

// A save shows its progress line by line, and the windows repaint after each line; but a line
// costs no idle wait: a pause ends as soon as nothing is left to repaint. Idling 10 ms after
// each of the nearly thousand lines of this house would take ten seconds; the pauses together
// must take less than half of that, however busy the machine.
TEST_F(DesktopProjectTest, ASaveRepaintsAfterEachProgressLineWithoutIdling) {
    Start();
    CQtPausingScriptedUi ui;
    CScopedUiServices scope(ui);
    for (int level = 0; level < m_pDoc->GetLevelCount(); ++level) {
        m_pDoc->GetLevel(level)->m_dHeight = 2.5;
        // A row of rooms, each a space, its floor and three walls.
        for (int r = 0; r < 13; ++r) {
            const double x0 = r * 4.0, x1 = x0 + 4.0;
            AddSpace(*m_pDoc, level, x0, 0.0, x1, 3.0);
            AddFloor(*m_pDoc, level, ELEMENT_KIND_FLOOR, x0, 0.0, x1, 3.0);
            AddWall(*m_pDoc, level, x0, 0.0, x1, 0.0);
            AddWall(*m_pDoc, level, x1, 3.0, x0, 3.0);
            AddWall(*m_pDoc, level, x0, 3.0, x0, 0.0);
        }
    }
    m_pDoc->SetModifiedFlag(true);
    bool saving = false;
    bool repaintedWhileSaving = false;
    QTimer::singleShot(0, [&] { repaintedWhileSaving = saving; });

    const std::string project = m_dir / "rooms.tam";
    ui.AnswerFileDialog(project);
    saving = true;
    ASSERT_TRUE(m_pFrame->OnCommand(ID_FILE_SAVE_AS));
    saving = false;

    EXPECT_FALSE(m_pDoc->IsModified()) << ::testing::PrintToString(BoxTexts(ui));
    EXPECT_EQ(m_link.m_nExports, 1);
    EXPECT_TRUE(repaintedWhileSaving);
    EXPECT_GE(ui.pauses, 900);
    EXPECT_LT(ui.pausedMs, ui.pauses * 10.0 / 2.0);
    EXPECT_TRUE(ui.Mismatches().empty());
}

}  // namespace
