// The plan's edit commands on a real project: deleting what is selected or everything on the
// level after the question, the array copy of a guide line (and its refusal for a line of no
// length), the tool items' counts and the context menu per state.
#include <gtest/gtest.h>

#include <numbers>

#include "document/AuxiliaryEditor.h"
#include "document/EditingTestSupport.h"
#include "framework/ScriptedUiServices.h"
#include "views/CommandIds.h"
#include "views/PlanEditCommands.h"

namespace {

// One level with two walls and one guide line; `wall` and `guide` point at the first wall and at
// the line.
class PlanEditCommands : public ::testing::Test {
protected:
    PlanEditCommands() {
        AddLevel(doc, 2.8, "1階");
        // The first wall runs 6 m along the x axis.
        wall = &AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0);
        AddWall(doc, 0, 6.0, 0.0, 6.0, 4.0);
        auto line = doc.CreateGuideLine();
        // The qualified call uses the base line's Set. The guide runs from (0, 5) to (4, 5), 4 m
        // long, and keeps its own tag.
        line->C3DLine::Set(0.0, 5.0, 0.0, 4.0, 5.0, 0.0, line->m_nTag);
        doc.GetLevel(0)->m_guideLines.push_back(std::move(line));
        // The pointer stays valid after later push_backs, because the vector holds unique_ptrs and
        // the line itself never moves.
        guide = doc.GetLevel(0)->m_guideLines.back().get();
    }

    CTamselCadDoc doc;
    CScriptedUiServices ui;
    // Sends this fixture's message boxes to `ui`; it is declared after `ui`, so it goes first.
    CScopedUiServices scope{ui};
    CBuildingElement* wall = nullptr;
    C3DLineEx* guide = nullptr;
};

TEST_F(PlanEditCommands, DeletesTheSelectionOrTheWholeLevelAfterTheQuestion) {
    wall->m_nSelected = 1;
    guide->m_nSelected = 1;
    // Answering no leaves both elements in place and returns false.
    ui.AnswerMessageBox(MessageBoxResult::no);
    EXPECT_FALSE(DeleteSelected(doc, 0));
    EXPECT_EQ(doc.GetLevel(0)->m_elements.size(), 2u);
    ui.AnswerMessageBox(MessageBoxResult::yes);
    EXPECT_TRUE(DeleteSelected(doc, 0));
    ASSERT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text,
              "選択されている要素を削除します。\nよろしいですか？");
    EXPECT_EQ(ui.MessageBoxes()[0].request.caption, "選択要素の削除");
    EXPECT_EQ(doc.GetLevel(0)->m_elements.size(), 1u);  // a new wall is destroyed
    EXPECT_TRUE(doc.GetLevel(0)->m_guideLines.empty());
    EXPECT_TRUE(doc.IsModified());

    // Deleting the whole level asks its own question before emptying the level.
    ui.AnswerMessageBox(MessageBoxResult::yes);
    EXPECT_TRUE(DeleteAllOnLevel(doc, 0));
    EXPECT_EQ(ui.MessageBoxes().back().request.caption, "層内全要素の削除");
    EXPECT_TRUE(doc.GetLevel(0)->m_elements.empty());
    EXPECT_TRUE(ui.Mismatches().empty());
}

TEST_F(PlanEditCommands, ArrayCopiesFollowTheTurnedDirectionAndRefuseALineOfNoLength) {
    CArrayCopyParameters parameters;
    // A quarter turn from the line's direction, so the copies step along +y: 5.91 and then 6.82.
    parameters.m_dDirection = std::numbers::pi / 2.0;  // square to the line
    parameters.m_dSpacing = 0.91;
    parameters.m_nCount = 2;
    // The return value is the number of copies made; with nothing selected it is 0 and no question
    // is asked.
    EXPECT_EQ(ArrayCopySelectedGuideLine(doc, 0, parameters), 0);  // nothing selected
    guide->m_nSelected = 1;
    EXPECT_EQ(ArrayCopySelectedGuideLine(doc, 0, parameters), 2);
    const auto& lines = doc.GetLevel(0)->m_guideLines;
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_NEAR(lines[k]->m_start.x, 0.0, 1e-12);
        EXPECT_NEAR(lines[k]->m_start.y, 5.0 + 0.91 * k, 1e-12);
        EXPECT_NEAR(lines[k]->m_end.x, 4.0, 1e-12);
        // The copies get tags 2 and 3 and are not selected.
        EXPECT_EQ(lines[k]->m_nTag, k + 1);
        EXPECT_EQ(lines[k]->m_nSelected, 0);
    }

    // A line of no length, as an older file may hold one.
    for (auto& line : doc.GetLevel(0)->m_guideLines)
        line->m_nSelected = 0;
    guide->m_end = guide->m_start;
    guide->m_nSelected = 1;
    // A line whose start and end coincide is refused with one message and adds no copies.
    EXPECT_EQ(ArrayCopySelectedGuideLine(doc, 0, parameters), 0);
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, "補助線の始点と終点が一致しています。");
    EXPECT_EQ(doc.GetLevel(0)->m_guideLines.size(), 3u);
}

TEST_F(PlanEditCommands, ToolItemsCountTheirKindsAndTheMenuFollowsTheSelection) {
    struct Case {
        unsigned tool;
        const char* text;
    } cases[] = {
        {ID_TOOL_WALL, "壁・基礎  [2]"},
        {ID_TOOL_FLOOR, "床・天井・土間床  [0]"},
        {ID_TOOL_DOOR_WALL, "壁・基礎付け扉  [0]"},
        {ID_TOOL_WINDOW_ROOF, "屋根付け窓  [0]"},
        {ID_TOOL_SPACE_RECT, "空間(矩形)  [0]"},
        {ID_TOOL_GUIDE_LINE, "補助線  [1]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolMenuText(doc, 0, c.tool), c.text);

    // With both flags false and nothing selected, the menu holds only the cancel-tool item and the
    // three snap items.
    const CMenu plain = PlanContextMenu(doc, 0, false, false);
    EXPECT_EQ(plain.CommandIds(), (std::vector<unsigned>{ID_EDIT_CANCEL_TOOL, ID_SNAP_WALL,
                                                         ID_SNAP_GUIDE, ID_SNAP_GRID}));
    wall->m_nSelected = 1;
    const CMenu withWall = PlanContextMenu(doc, 0, false, true);
    EXPECT_EQ(withWall.GetItem(0).text, "壁・基礎のプロパティ(&P)");
    EXPECT_EQ(withWall.GetItem(1).text, "壁・基礎の削除(&D)");
    // With both flags true, the array copy item comes second.
    const CMenu withLine = PlanContextMenu(doc, 0, true, true);
    EXPECT_EQ(withLine.GetItem(1).id, ID_EDIT_ARRAY_COPY);
}

}  // namespace
