// The project's edit history around saving and opening: the check before saving is one step
// that can be taken back after the save, air volumes included; new, open and reload start the
// history again; the history keeps its newest steps.
#include <gtest/gtest.h>

#include "document/EditingTestSupport.h"
#include "document/ProjectState.h"
#include "support/TempDirectory.h"

namespace {

// Members are built in declaration order: directory, module files in it, workbook link, scripted
// UI and its scope. The document is built after the scope is installed and destroyed before the
// scope ends.
class ProjectEditHistory : public testing::Test {
protected:
    CTempDirectory m_dir;
    CScopedModuleFiles m_module{m_dir.Path()};
    CFakeWorkbookLink m_link;
    CScriptedUiServices m_ui;
    CScopedUiServices m_uiScope{m_ui};
    CTamselCadDoc m_doc;
};

TEST_F(ProjectEditHistory, TheCheckBeforeSavingIsOneStepBackAfterTheSave) {
    m_doc.m_grid.SetDefaults();
    m_doc.m_strWorkbookPath = m_link.m_strChoice;
    AddLevel(m_doc, 2.5);
    // A 10 m by 5 m space on a 2.5 m level: 10 × 5 × 2.5 = 125 m³ once the check computes its
    // volume.
    AddSpace(m_doc, 0, 20.0, 0.0, 30.0, 5.0);
    // This wall and the next cross at (4, 2); the check cuts each there, which gives the four
    // walls counted below.
    AddWall(m_doc, 0, -5.0, 2.0, 15.0, 2.0);
    AddWall(m_doc, 0, 4.0, -5.0, 4.0, 10.0);
    // Clears the steps made while building the model, so the check during the save is the only
    // step.
    m_doc.ResetEditHistory();
    const std::string before = ModelState(m_doc);

    ASSERT_TRUE(m_doc.OnSaveDocument(m_dir / "house.tam"))
        << testing::PrintToString(BoxTexts(m_ui));
    EXPECT_FALSE(m_doc.IsModified());
    const std::string after = ModelState(m_doc);
    EXPECT_EQ(CountKind(*m_doc.GetLevel(0), ELEMENT_KIND_WALL), 4);  // the crossing walls cut
    EXPECT_DOUBLE_EQ(m_doc.GetLevel(0)->m_elements[0]->m_dVolume, 125.0);
    EXPECT_EQ(m_doc.GetEditHistory().UndoCount(), 1u);
    EXPECT_EQ(m_doc.GetEditHistory().UndoName(), "保存前のチェック");

    ASSERT_TRUE(m_doc.UndoEdit());
    EXPECT_TRUE(m_doc.IsModified());  // what is shown is no longer what was saved
    const std::string undone = ModelState(m_doc);
    EXPECT_TRUE(undone == before) << FirstDifference(undone, before);
    ASSERT_TRUE(m_doc.RedoEdit());
    const std::string redone = ModelState(m_doc);
    EXPECT_TRUE(redone == after) << FirstDifference(redone, after);
    EXPECT_DOUBLE_EQ(m_doc.GetLevel(0)->m_elements[0]->m_dVolume, 125.0);

    // Saved again with nothing to correct: no step.
    ASSERT_TRUE(m_doc.OnSaveDocument(m_dir / "house.tam"));
    EXPECT_EQ(m_doc.GetEditHistory().UndoCount(), 1u);
    EXPECT_FALSE(m_doc.GetEditHistory().CanRedo());
}

TEST_F(ProjectEditHistory, NewOpenAndReloadStartTheHistoryAgain) {
    const auto change = [this] {
        AddLevel(m_doc, 2.5);
        EXPECT_TRUE(m_doc.CommitEdit("層の追加"));
        EXPECT_TRUE(m_doc.GetEditHistory().CanUndo());
    };
    // A new project has three levels; the change adds a fourth, and that is what gets saved.
    ASSERT_TRUE(m_doc.OnNewDocument());
    change();
    ASSERT_TRUE(m_doc.OnSaveDocument(m_dir / "house.tam"));

    ASSERT_TRUE(m_doc.OnNewDocument());
    EXPECT_FALSE(m_doc.GetEditHistory().CanUndo());
    change();
    // Opening the saved file drops the step made since New and reads back the four levels.
    ASSERT_TRUE(m_doc.OnOpenDocument(m_dir / "house.tam"));
    m_doc.SetPathName(m_dir / "house.tam");
    EXPECT_FALSE(m_doc.GetEditHistory().CanUndo());
    EXPECT_EQ(m_doc.GetLevelCount(), 4);
    change();
    m_ui.AnswerMessageBox(MessageBoxResult::yes);  // discard the change
    m_doc.ExecuteCommand(ID_FILE_RELOAD);
    EXPECT_FALSE(m_doc.GetEditHistory().CanUndo());
    EXPECT_FALSE(m_doc.GetEditHistory().CanRedo());
    EXPECT_EQ(m_doc.GetLevelCount(), 4);
    // The reload's question used up the single scripted answer.
    EXPECT_EQ(m_ui.UnusedAnswers(), 0u);
}

TEST_F(ProjectEditHistory, TheOldestStepsGoAndTheMenuNamesTheNewest) {
    AddLevel(m_doc, 2.5);
    m_doc.ResetEditHistory();
    // 105 steps, each renaming level 0 and committing; the history keeps only the newest 100, so
    // steps 1 to 5 drop out.
    for (int i = 1; i <= 105; ++i) {
        m_doc.GetLevel(0)->m_strName = "層" + std::to_string(i);
        ASSERT_TRUE(m_doc.CommitEdit("名前" + std::to_string(i)));
    }
    EXPECT_EQ(m_doc.GetEditHistory().UndoCount(), 100u);
    CCmdUI undo(ID_EDIT_UNDO);
    ASSERT_TRUE(m_doc.UpdateCommand(undo));
    EXPECT_TRUE(undo.IsEnabled());
    EXPECT_EQ(undo.GetText().value_or(""), "元に戻す: 名前105(&U)\tCtrl+Z");
    while (m_doc.UndoEdit()) {
    }
    EXPECT_EQ(m_doc.GetLevel(0)->m_strName, "層5");  // steps 1 to 5 went
    CCmdUI redo(ID_EDIT_REDO);
    ASSERT_TRUE(m_doc.UpdateCommand(redo));
    // After everything is undone, redo names step 6, the oldest step still kept.
    EXPECT_EQ(redo.GetText().value_or(""), "やり直し: 名前6(&R)\tCtrl+Y");
    CCmdUI none(ID_EDIT_UNDO);
    ASSERT_TRUE(m_doc.UpdateCommand(none));
    EXPECT_FALSE(none.IsEnabled());
    EXPECT_FALSE(none.GetText().has_value());  // the item's own text
}

}  // namespace
