// The auxiliary editor's installers and its scripted stand-in for tests.
#include <gtest/gtest.h>

#include "document/AuxiliaryEditor.h"
#include "geometry/3DLine.h"
#include "geometry/3DPoint.h"
#include "model/Grid.h"
#include "model/LevelCollection.h"

namespace {

TEST(AuxiliaryEditor, CancelsEveryDialogUntilOneIsInstalled) {
    // With no scope active, the editor returned answers every dialog with false. This test depends
    // on no other scope still being alive.
    CAuxiliaryEditor& editor = GetAuxiliaryEditor();
    CGrid grid;
    const COLORREF palette[] = {RGB(1, 2, 3)};
    CLevelCollection level;
    C3DPoint point(1.0, 2.0, 3.0);
    C3DLine line;
    CArrayCopyParameters copy;
    // Each call uses -3 as the unit mode. None of them changes its argument.
    EXPECT_FALSE(editor.EditGrid(grid, -3, palette));
    EXPECT_FALSE(editor.EditLevel(level, 0, -3));
    EXPECT_FALSE(editor.EditCoordinate(point, -3));
    EXPECT_FALSE(editor.EditGuideLine(line, -3));
    EXPECT_FALSE(editor.EditArrayCopy(copy, -3));
}

// Scopes nest like a stack. The innermost live scope's editor is the one returned, and ending it
// brings back the one outside.
TEST(AuxiliaryEditor, ScopedEditorIsAskedWhileItLives) {
    CScriptedAuxiliaryEditor outer;
    CScriptedAuxiliaryEditor inner;
    {
        CScopedAuxiliaryEditor outerScope(outer);
        {
            CScopedAuxiliaryEditor innerScope(inner);
            EXPECT_EQ(&GetAuxiliaryEditor(), &inner);
        }
        EXPECT_EQ(&GetAuxiliaryEditor(), &outer);
    }
    // Once both scopes have ended, the outer scripted editor is no longer the one returned.
    EXPECT_NE(&GetAuxiliaryEditor(), &outer);
}

// Answers are queued in order, each tagged with the dialog it expects. An edit function runs only
// when its answer confirms.
TEST(ScriptedAuxiliaryEditor, AppliesConfirmedEditsOnlyAndRecordsEveryRequest) {
    CScriptedAuxiliaryEditor editor;
    editor.AnswerLevel(true, [](CLevelCollection& level) { level.m_dHeight = 2.5; });
    editor.AnswerGrid(false, [](CGrid& grid) { grid.m_nDivX = 99; });
    editor.AnswerArrayCopy(true, [](CArrayCopyParameters& copy) { copy.m_nCount = 7; });
    // A confirming answer without an edit function: the dialog is accepted but changes nothing.
    editor.AnswerCoordinate(true);

    CLevelCollection level;
    EXPECT_TRUE(editor.EditLevel(level, 2, -3));
    EXPECT_DOUBLE_EQ(level.m_dHeight, 2.5);

    CGrid grid;
    const COLORREF palette[] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    EXPECT_FALSE(editor.EditGrid(grid, 0, palette));
    EXPECT_EQ(grid.m_nDivX, 10);  // a cancelled dialog changes nothing

    // An answer written for another dialog cancels this one and waits for its own.
    C3DLine line;
    // The guide-line request meets the array-copy answer at the head of the script. It is recorded
    // as a mismatch and cancelled, and the answer waits for the array-copy request.
    EXPECT_FALSE(editor.EditGuideLine(line, 0));
    CArrayCopyParameters copy;
    EXPECT_TRUE(editor.EditArrayCopy(copy, 0));
    EXPECT_EQ(copy.m_nCount, 7);

    C3DPoint point(1.0, 2.0, 3.0);
    EXPECT_TRUE(editor.EditCoordinate(point, 0));
    // The coordinate answer had no edit, so the point keeps y = 2.0.
    EXPECT_DOUBLE_EQ(point.y, 2.0);
    EXPECT_FALSE(editor.EditCoordinate(point, 0));  // the script is used up

    // Six requests are recorded: level, grid, guide line, array copy and two coordinates.
    // Cancelled and mismatched ones are counted too.
    ASSERT_EQ(editor.Dialogs().size(), 6u);
    const CScriptedAuxiliaryEditor::Record& first = editor.Dialogs()[0];
    EXPECT_EQ(first.dialog, AuxiliaryDialog::level);
    EXPECT_EQ(first.levelIndex, 2);
    EXPECT_EQ(first.unitMode, -3);
    EXPECT_TRUE(first.confirmed);
    // The grid record keeps only the palette's size, here 2.
    EXPECT_EQ(editor.Dialogs()[1].paletteSize, 2u);
    EXPECT_FALSE(editor.Dialogs()[1].confirmed);
    EXPECT_EQ(editor.Dialogs()[2].dialog, AuxiliaryDialog::guideLine);
    EXPECT_FALSE(editor.Dialogs()[2].confirmed);
    ASSERT_EQ(editor.Mismatches().size(), 2u);
    EXPECT_EQ(editor.Mismatches()[0],
              "the guide line dialog came where the script expected the array copy dialog");
    EXPECT_EQ(editor.Mismatches()[1], "no answer in the script for the coordinate dialog");
    // Every queued answer was used, including the grid answer that cancelled.
    EXPECT_EQ(editor.UnusedAnswers(), 0u);
}

}  // namespace
