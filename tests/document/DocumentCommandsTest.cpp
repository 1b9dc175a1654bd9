// The questions before a project is closed, and the File commands.
#include <gtest/gtest.h>

#include <filesystem>

#include "document/DocumentTestSupport.h"
#include "framework/MainWindow.h"
#include "framework/MessageQueue.h"
#include "framework/ScriptedUiServices.h"
#include "support/FilePath.h"
#include "support/FileSystem.h"
#include "support/TempDirectory.h"

namespace {

// The main window as far as the document sees it: what was posted to it.
class CPostedLog : public CMessageTarget {
public:
    // Installs this log as the main-window target and keeps the one it replaced, so the destructor
    // can put it back.
    CPostedLog() : m_previous(SetMainWindowTarget(this)) {}
    ~CPostedLog() override {
        // The queue is cleared before the old target is restored, so a message this test posted
        // but never drained cannot reach that target later.
        GetMessageQueue().Clear();
        SetMainWindowTarget(m_previous);
    }
    void OnPostedMessage(CPostedMessage& message) override {
        // A command is logged by its command ID, taken from wParam, and any other message by its
        // own number; for example, a close request appears as WM_CLOSE.
        m_messages.push_back(message.message == WM_COMMAND ? static_cast<unsigned>(message.wParam)
                                                           : message.message);
    }
    // Returns only what is dispatched by this call, meaning messages posted since the last Drain;
    // earlier entries are dropped first.
    std::vector<unsigned> Drain() {
        m_messages.clear();
        GetMessageQueue().DispatchAll();
        return m_messages;
    }

private:
    CMessageTarget* m_previous;
    std::vector<unsigned> m_messages;
};

// Members are built in declaration order and destroyed in reverse. m_dir must come before
// m_module, which reads its path. The UI scope and the posted log must exist before m_doc and
// outlive it.
class DocumentCommands : public testing::Test {
protected:
    CTempDirectory m_dir;
    CScopedModuleFiles m_module{m_dir.Path()};
    CFakeWorkbookLink m_link;
    CRecordedReports m_reports;
    CScriptedUiServices m_ui;
    CScopedUiServices m_uiScope{m_ui};
    CPostedLog m_window;
    CTamselCadDoc m_doc;

    void SetUp() override {
        // Drain throws away anything that setting up the new document posted, so each test starts
        // with an empty log.
        ASSERT_TRUE(m_doc.OnNewDocument());
        m_window.Drain();
    }

    // Joins each box's caption and text with ": ". This is the form that kAskSave and
    // kAskUnchanged are written in.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_ui.MessageBoxes())
            texts.push_back(box.request.caption + ": " + box.request.text);
        return texts;
    }
    bool Run(unsigned id) { return m_doc.ExecuteCommand(id); }
};

constexpr const char* kAskSave =
    "建物設計ファイルの保存: ファイル内容は変更されています。\r\n保存しますか？";
constexpr const char* kAskUnchanged =
    "建物設計ファイルの保存: "
    "ファイル内容は変更されていません。\r\n内容を更新してもよろしいですか？";

TEST_F(DocumentCommands, ClosingAChangedProjectAsksToSave) {
    // Nothing is modified yet, so SaveModified returns true without showing a box.
    EXPECT_TRUE(m_doc.SaveModified());  // unchanged: no question
    EXPECT_TRUE(m_ui.MessageBoxes().empty());

    m_doc.SetModifiedFlag(true);
    // A scripted answer is queued before the call that shows its box. Here cancel makes
    // SaveModified refuse the close, and no lets the close go ahead without saving.
    m_ui.AnswerMessageBox(MessageBoxResult::cancel);
    EXPECT_FALSE(m_doc.SaveModified());
    m_ui.AnswerMessageBox(MessageBoxResult::no);
    EXPECT_TRUE(m_doc.SaveModified());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kAskSave, kAskSave}));
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.buttons, MessageBoxButtons::yesNoCancel);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, MessageBoxIcon::question);

    // Yes on an unnamed project asks for a name; cancelling it keeps the project open.
    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    // The file dialog is scripted to be cancelled, so even a yes does not lead to a save.
    m_ui.CancelFileDialog();
    EXPECT_FALSE(m_doc.SaveModified());
    const CFileDialogRequest& request = m_ui.FileDialogs().back().request;
    EXPECT_EQ(request.mode, CFileDialogRequest::Mode::save);
    // Never in the program's folder: no project saved yet, so in the home folder.
    EXPECT_EQ(request.initialPath, TrimTrailingChars(HomeDirectory(), "/") + "/新規建物.tam");
    EXPECT_EQ(request.filter, "TamselCAD建物データ (*.tam)|*.tam|All Files (*.*)|*.*||");
    EXPECT_TRUE(request.promptOverwrite && request.hideReadOnly);

    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    m_ui.AnswerFileDialog(m_dir / "家.tam");
    EXPECT_TRUE(m_doc.SaveModified());
    EXPECT_TRUE(std::filesystem::exists(m_dir / "家.tam"));
    EXPECT_EQ(m_doc.GetPathName(), m_dir / "家.tam");
    EXPECT_FALSE(m_doc.IsModified());

    // The next unnamed project is offered beside it.
    m_doc.SetPathName({});
    m_doc.SetModifiedFlag(true);
    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    m_ui.CancelFileDialog();
    EXPECT_FALSE(m_doc.SaveModified());
    // The suggested folder is now the folder of the last saved project, not the home folder.
    EXPECT_EQ(m_ui.FileDialogs().back().request.initialPath, m_dir / "新規建物.tam");
    EXPECT_TRUE(m_ui.Mismatches().empty());
}

TEST_F(DocumentCommands, SavingAnUnchangedProjectAsksFirst) {
    // The Save command stays disabled until the document has a path.
    CCmdUI save(ID_FILE_SAVE);
    m_doc.UpdateCommand(save);
    EXPECT_FALSE(save.IsEnabled());  // no file yet
    m_doc.SetPathName(m_dir / "a.tam");
    m_doc.UpdateCommand(save);
    EXPECT_TRUE(save.IsEnabled());

    // Answering no to saving an unchanged project leaves the file unwritten, and answering yes
    // writes it.
    m_ui.AnswerMessageBox(MessageBoxResult::no);
    Run(ID_FILE_SAVE);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "a.tam"));
    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    Run(ID_FILE_SAVE);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "a.tam"));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kAskUnchanged, kAskUnchanged}));

    // Save as proposes the current name and saves under the new one.
    m_doc.SetModifiedFlag(true);
    m_ui.AnswerFileDialog(m_dir / "b.tam");
    Run(ID_FILE_SAVE_AS);
    EXPECT_EQ(m_ui.FileDialogs().back().request.initialPath, m_dir / "a.tam");
    EXPECT_TRUE(std::filesystem::exists(m_dir / "b.tam"));
    EXPECT_EQ(m_doc.GetPathName(), m_dir / "b.tam");
    EXPECT_TRUE(m_window.Drain().empty());  // saving is no reason to close
}

TEST_F(DocumentCommands, SaveAndExitClosesOnlyAfterASave) {
    m_doc.SetModifiedFlag(true);
    // Cancelling the name dialog means no save happens, so no close is posted.
    m_ui.CancelFileDialog();
    Run(ID_FILE_SAVE_EXIT);
    EXPECT_TRUE(m_window.Drain().empty());

    // The fake workbook link is made to fail its export. Even a save under a chosen name then
    // posts no close.
    m_link.m_bExportSucceeds = false;
    m_ui.AnswerFileDialog(m_dir / "c.tam");
    Run(ID_FILE_SAVE_EXIT);
    EXPECT_TRUE(m_window.Drain().empty());  // the export failed: the window stays
    m_link.m_bExportSucceeds = true;
    Run(ID_FILE_SAVE_EXIT);
    EXPECT_EQ(m_window.Drain(), std::vector<unsigned>{WM_CLOSE});
}

TEST_F(DocumentCommands, DiscardAndReload) {
    // Reload of a project that has no file yet.
    Run(ID_FILE_RELOAD);
    // A project with no file yet cannot be reloaded: the box explains why and the command stops
    // there.
    ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "建物設計ファイルの再読込: 新規建物です。\r\n再読み込みできません。");

    m_doc.SetModifiedFlag(true);
    // Answering no to discarding changes keeps the window open. Answering yes clears the modified
    // flag and posts one close.
    m_ui.AnswerMessageBox(MessageBoxResult::no);
    Run(ID_FILE_DISCARD_EXIT);
    EXPECT_TRUE(m_window.Drain().empty());
    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    Run(ID_FILE_DISCARD_EXIT);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_window.Drain(), std::vector<unsigned>{WM_CLOSE});

    // A reload that fails closes the program without asking again.
    ASSERT_TRUE(m_doc.WriteProjectFile(m_dir / "r.tam"));
    m_doc.SetPathName(m_dir / "r.tam");
    // The file is removed after the path is set, so the reload's attempt to open it fails. The
    // failure is reported by file name and closes the program.
    std::filesystem::remove(m_dir / "r.tam");
    m_doc.SetModifiedFlag(true);
    m_ui.AnswerMessageBox(MessageBoxResult::yes);
    Run(ID_FILE_RELOAD);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_window.Drain(), std::vector<unsigned>{WM_CLOSE});
    EXPECT_EQ(m_reports.Messages().back(), "\"r.tam\"をオープンできません");
}

}  // namespace
