// Undo and redo of what a person does to a project, each action run through the code the
// program runs for it (the tools' events, the edit and level commands, the dialogs' OK, the
// save's check): taken back, the project is what it was before, taken forward again what it
// was after, however many elements the action touched.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

#include "document/AuxiliaryEditor.h"
#include "document/EditingTestSupport.h"
#include "document/ElementEditor.h"
#include "document/ProjectState.h"
#include "framework/ScriptedUiServices.h"
#include "views/CommandIds.h"
#include "views/LevelCommands.h"
#include "views/PlanEditCommands.h"
#include "views/PlanGridPointPicker.h"
#include "views/PlanTool.h"
#include "views/PlanToolTestHost.h"

namespace {

// The actions of the table below reach the fixture through a reference to it.
class UndoRedo : public ::testing::Test {
public:
    UndoRedo() { StartProject(); }

    // The grid of a new project, two levels, a wall and a guide line on level 1; the history
    // starts here.
    void StartProject() {
        doc.DeleteContents();
        doc.m_grid.SetDefaults();
        AddLevel(doc, 0.5, "床下");
        AddLevel(doc, 2.8, "1階");
        wall = &AddWall(doc, 1, 0.0, 0.0, 6.0, 0.0);
        auto line = doc.CreateGuideLine();
        line->C3DLine::Set(0.0, 8.0, 0.0, 4.0, 8.0, 0.0, line->m_nTag);
        doc.GetLevel(1)->m_guideLines.push_back(std::move(line));
        doc.ResetEditHistory();
        doc.SetModifiedFlag(false);
    }

    static CToolEvent At(ToolEventKind kind, double x, double y) {
        CToolEvent e;
        e.kind = kind;
        e.world = CRealPoint(x, y);
        return e;
    }
    void Draw(unsigned toolId, std::initializer_list<Corner> clicks) {
        std::unique_ptr<CPlanTool> tool = MakePlanTool(host, toolId);
        ASSERT_NE(tool, nullptr);
        for (const Corner& c : clicks) {
            tool->HandleEvent(At(ToolEventKind::mouseMove, c.first, c.second));
            tool->HandleEvent(At(ToolEventKind::leftUp, c.first, c.second));
        }
    }

    CTamselCadDoc doc;
    CScriptedUiServices ui;
    CScopedUiServices uiScope{ui};
    CScriptedElementEditor dialogs;
    CScopedElementEditor dialogScope{dialogs};
    CScriptedAuxiliaryEditor auxiliary;
    CScopedAuxiliaryEditor auxiliaryScope{auxiliary};
    CTestToolHost host{doc};
    CBuildingElement* wall = nullptr;
};

TEST_F(UndoRedo, EveryActionIsOneStepBackAndForward) {
    struct Case {
        const char* step;
        std::function<void(UndoRedo&)> act;
    };
    const Case cases[] = {
        {"壁・基礎の作成",
         [](UndoRedo& t) {
             t.Draw(ID_TOOL_WALL, {{0.0, 3.0}, {6.0, 3.0}});
         }},
        // The space, its four walls and its floor.
        {"空間(矩形)の作成",
         [](UndoRedo& t) {
             t.dialogs.Answer(true, [](CBuildingElement& space) { space.m_strName = "居間"; });
             t.Draw(ID_TOOL_SPACE_RECT, {{10.0, 0.0}, {15.0, 4.0}});
             EXPECT_EQ(CountKind(*t.doc.GetLevel(1), ELEMENT_KIND_WALL), 5);
         }},
        {"壁・基礎のプロパティ",
         [](UndoRedo& t) {
             t.dialogs.Answer(true, [](CBuildingElement& e) { e.m_strName = "北壁"; });
             EXPECT_TRUE(EditElementProperties(t.doc, 1, *t.wall));
         }},
        {"削除",
         [](UndoRedo& t) {
             t.wall->m_nSelected = 1;
             t.ui.AnswerMessageBox(MessageBoxResult::yes);
             EXPECT_TRUE(DeleteSelected(t.doc, 1));
         }},
        {"この層の要素を全て削除",
         [](UndoRedo& t) {
             t.ui.AnswerMessageBox(MessageBoxResult::yes);
             EXPECT_TRUE(DeleteAllOnLevel(t.doc, 1));
         }},
        {"層の挿入",
         [](UndoRedo& t) {
             SelectLevel(t.doc, 1);
             t.ui.AnswerMessageBox(MessageBoxResult::yes);  // elements exist: go on anyway
             t.auxiliary.AnswerLevel(true, [](CLevelCollection& lv) { lv.m_dHeight = 1.2; });
             EXPECT_TRUE(RunLevelCommand(t.doc, ID_LEVEL_INSERT));
             EXPECT_EQ(t.doc.GetLevelCount(), 3);
         }},
        {"グリッド基準点の変更",
         [](UndoRedo& t) {
             CPlanGridPointPicker picker(t.host);
             picker.HandleEvent(At(ToolEventKind::leftUp, 2.5, 1.5));
         }},
        {"補助線の作成",
         [](UndoRedo& t) {
             t.Draw(ID_TOOL_GUIDE_LINE, {{0.0, 9.0}, {5.0, 9.0}});
         }},
        {"補助線の配列複写",
         [](UndoRedo& t) {
             t.doc.GetLevel(1)->m_guideLines[0]->m_nSelected = 1;
             CArrayCopyParameters copies;
             copies.m_nCount = 3;
             copies.m_dSpacing = 1.0;
             copies.m_dDirection = std::numbers::pi / 2;
             EXPECT_EQ(ArrayCopySelectedGuideLine(t.doc, 1, copies), 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        StartProject();
        CTamselCadDoc& d = doc;

        const std::string before = ModelState(d);
        c.act(*this);
        const std::string after = ModelState(d);
        ASSERT_NE(before, after);
        EXPECT_TRUE(d.IsModified());
        EXPECT_EQ(d.GetEditHistory().UndoCount(), 1u);
        EXPECT_EQ(d.GetEditHistory().UndoName(), c.step);

        d.SetModifiedFlag(false);
        ASSERT_TRUE(d.UndoEdit());
        const std::string undone = ModelState(d);
        EXPECT_TRUE(undone == before) << FirstDifference(undone, before);
        EXPECT_TRUE(d.IsModified());
        EXPECT_EQ(d.GetEditHistory().RedoName(), c.step);
        ASSERT_TRUE(d.RedoEdit());
        const std::string redone = ModelState(d);
        EXPECT_TRUE(redone == after) << FirstDifference(redone, after);
        EXPECT_FALSE(d.RedoEdit());
        EXPECT_EQ(ui.UnusedAnswers(), 0u);
        EXPECT_EQ(dialogs.UnusedAnswers(), 0u);
        EXPECT_EQ(auxiliary.UnusedAnswers(), 0u);
    }
}

}  // namespace
