// The scripted UI services: answers come from the script in order, everything is recorded, and a
// question the script did not foresee gets the cautious answer and is listed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/ScriptedUiServices.h"

namespace {

using ::testing::ElementsAre;

// The script is a queue of answers taken in the order questions arrive, and OK-only boxes take
// none. Every box and chooser is recorded with its request, its answer and a sequence number
// shared by both kinds.
TEST(ScriptedUiServices, AnswersQuestionsFromTheScriptInOrder) {
    CScriptedUiServices ui;
    ui.AnswerMessageBox(MessageBoxResult::yes);
    ui.AnswerFileDialog("/tmp/新規建物.tam");
    ui.AnswerMessageBox(MessageBoxResult::cancel);
    ui.CancelFileDialog();

    EXPECT_TRUE(
        ui.AskYesNo("選択されている要素を削除します。\nよろしいですか？", "選択要素の削除"));
    ui.ShowStop("層3は存在しません。");  // OK boxes need no answer
    CFileDialogRequest save;
    save.mode = CFileDialogRequest::Mode::save;
    save.title = "保存";
    save.defaultExtension = "tam";
    EXPECT_EQ(ui.ChooseFile(save), std::optional<std::string>("/tmp/新規建物.tam"));
    EXPECT_EQ(ui.AskYesNoCancel("ファイル内容は変更されています。\r\n保存しますか？",
                                "建物設計ファイルの保存"),
              MessageBoxResult::cancel);
    // An empty request is an open chooser; the scripted cancel makes it return nullopt, and the
    // transcript records it as cancel.
    EXPECT_EQ(ui.ChooseFile({}), std::nullopt);

    EXPECT_TRUE(ui.Mismatches().empty());
    EXPECT_EQ(ui.UnusedAnswers(), 0u);
    ASSERT_EQ(ui.MessageBoxes().size(), 3u);
    const auto& stop = ui.MessageBoxes()[1].request;
    EXPECT_EQ(stop.text, "層3は存在しません。");
    EXPECT_EQ(stop.caption, "");
    EXPECT_EQ(stop.icon, MessageBoxIcon::stop);
    EXPECT_EQ(stop.buttons, MessageBoxButtons::ok);
    EXPECT_EQ(ui.MessageBoxes()[2].request.buttons, MessageBoxButtons::yesNoCancel);
    EXPECT_EQ(ui.FileDialogs()[0].request.defaultExtension, "tam");
    // Sequence numbers start at one and run across boxes and choosers together, so the chooser
    // that follows two boxes is 3.
    EXPECT_EQ(ui.FileDialogs()[0].sequence, 3);
    EXPECT_THAT(ui.Transcript(),
                ElementsAre("box question yesno [選択要素の削除] "
                            "選択されている要素を削除します。\nよろしいですか？ -> yes",
                            "box stop ok [] 層3は存在しません。 -> ok",
                            "file save [保存] -> /tmp/新規建物.tam",
                            "box question yesnocancel [建物設計ファイルの保存] "
                            "ファイル内容は変更されています。\r\n保存しますか？ -> cancel",
                            "file open [] -> cancel"));
}

// With no scripted answer, or with an answer of the wrong kind, yesNo gets no and yesNoCancel gets
// cancel, and each such question is added to Mismatches.
TEST(ScriptedUiServices, UnforeseenQuestionsGetTheCautiousAnswer) {
    CScriptedUiServices ui;
    EXPECT_FALSE(ui.AskYesNo("no script", "", MessageBoxIcon::warning));
    EXPECT_EQ(ui.AskYesNoCancel("no script"), MessageBoxResult::cancel);

    ui.AnswerFileDialog("/x");  // the next question is a box, not a chooser
    EXPECT_FALSE(ui.AskYesNo("wrong kind"));
    // The file answer did not suit the box, so it stays in the queue and counts as unused.
    EXPECT_EQ(ui.UnusedAnswers(), 1u);

    CScriptedUiServices other;
    other.AnswerMessageBox(MessageBoxResult::cancel);  // a Yes/No box has no Cancel
    EXPECT_FALSE(other.AskYesNo("question"));
    // Cancel is not a button of a Yes/No box, so the cautious no is recorded in its place.
    EXPECT_EQ(other.MessageBoxes()[0].answer, MessageBoxResult::no);
    EXPECT_EQ(other.Mismatches().size(), 1u);

    // Three for ui: the two boxes with no script and the box that met a file answer.
    EXPECT_EQ(ui.Mismatches().size(), 3u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.icon, MessageBoxIcon::warning);
}

// Progress windows are numbered from one, a line beyond the window's count is kept out of
// ProgressLines and the transcript, pauses add up their milliseconds, and the cursor is written
// only when the depth leaves zero and when it returns to it.
TEST(ScriptedUiServices, RecordsProgressPausesAndTheWaitCursor) {
    CScriptedUiServices ui;
    {
        CWaitCursor wait(ui);
        EXPECT_EQ(ui.WaitCursorDepth(), 1);
        auto progress = ui.OpenProgress(400, 4);
        EXPECT_EQ(ui.OpenProgressWindows(), 1);
        progress->SetLine(0, "外皮性能計算シートのロード");
        ui.Pause(10);
        progress->SetLine(1, "層 0");
        progress->SetLine(10, "beyond the last line");
        {
            CWaitCursor nested(ui);
            EXPECT_EQ(ui.WaitCursorDepth(), 2);
        }
        ui.Pause(10);
    }
    // Leaving the scope destroys the progress handle before the wait cursor, since it was declared
    // later, so the transcript shows the close before the normal cursor.
    EXPECT_EQ(ui.WaitCursorDepth(), 0);
    EXPECT_EQ(ui.OpenProgressWindows(), 0);
    EXPECT_EQ(ui.PausedMilliseconds(), 20);
    ASSERT_EQ(ui.ProgressLines().size(), 2u);
    EXPECT_EQ(ui.ProgressLines()[1].line, 1);
    EXPECT_EQ(ui.ProgressLines()[1].window, 1);
    EXPECT_THAT(ui.Transcript(), ElementsAre("cursor wait", "progress 1 open 400x4",
                                             "progress 1 line 0: 外皮性能計算シートのロード",
                                             "pause 10", "progress 1 line 1: 層 0", "pause 10",
                                             "progress 1 close", "cursor normal"));
    ui.EndWaitCursor();  // one end too many
    // The extra end is listed as a mismatch.
    EXPECT_EQ(ui.Mismatches().size(), 1u);
}

// CScopedUiServices installs the given services for GetUiServices while it lives and puts the
// previous ones back when it is destroyed.
TEST(UiServices, ScopedServicesReplaceTheConsoleDefault) {
    CScriptedUiServices ui;
    CUiServices* before = &GetUiServices();
    {
        CScopedUiServices scope(ui);
        GetUiServices().ShowExclamation("種類を選択してください。", "壁・基礎のプロパティ");
    }
    EXPECT_EQ(&GetUiServices(), before);
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.icon, MessageBoxIcon::exclamation);
}

}  // namespace
