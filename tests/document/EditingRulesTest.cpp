// Placing, changing, deleting and cutting elements through the document's editing rules.
#include <gtest/gtest.h>

#include <cmath>

#include "document/EditingTestSupport.h"
#include "document/ElementEditor.h"

namespace {

// Every test starts with level 0 at 2.5 m and with the scripted UI and element editor installed.
// Each scope member is declared after the object it refers to, so it is built after that object
// and destroyed before it.
class EditingRules : public ::testing::Test {
protected:
    EditingRules() { AddLevel(doc, 2.5); }

    CLevelCollection& Level() { return *doc.GetLevel(0); }

    CTamselCadDoc doc;
    CScriptedUiServices ui;
    CScopedUiServices scope{ui};
    CScriptedElementEditor editor;
    CScopedElementEditor editorScope{editor};
};

// The host search runs before the opening dialog. A window with no wall in its plane is refused
// with a stop box that has only OK, and the editor never shows a dialog.
TEST_F(EditingRules, WindowWithoutHostIsRefusedBeforeItsDialog) {
    AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0);
    // In the plane x = 10: no wall stands there.
    auto window = NewWallWindow(doc, 10.0, 1.0, 10.0, 2.0, 1.0, 2.0);
    EXPECT_EQ(doc.CheckNewElement(0, window.get(), MessageBoxOwner::mainWindow), 0);
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    const auto& box = ui.MessageBoxes()[0].request;
    EXPECT_EQ(box.text,
              "窓(ID:1,LEVEL:0) は依存すべき要素を特定できません。\r\n"
              "この 窓 は作成できません。");
    EXPECT_EQ(box.icon, MessageBoxIcon::stop);
    EXPECT_EQ(box.buttons, MessageBoxButtons::ok);
    EXPECT_TRUE(editor.Dialogs().empty());
}

TEST_F(EditingRules, WindowOnWallTakesTheWallAsHostAfterItsDialog) {
    AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0);
    CBuildingElement& wall = AddWall(doc, 0, 6.0, 0.0, 6.0, 4.0);
    // The window lies in the plane x = 6, so only the second wall can host it, not the first.
    auto window = NewWallWindow(doc, 6.0, 1.0, 6.0, 2.0, 1.0, 2.0);
    // The scripted dialog accepts and sets m_dCanopyY1. CheckNewElement keeps that value on the
    // element.
    editor.Answer(true, [](CBuildingElement& e) { e.m_dCanopyY1 = 0.5; });
    ASSERT_EQ(doc.CheckNewElement(0, window.get(), MessageBoxOwner::mainWindow), 1)
        << ::testing::PrintToString(BoxTexts(ui));
    EXPECT_EQ(window->m_nDependKind, ELEMENT_KIND_WALL);
    EXPECT_EQ(window->m_nDependId, wall.m_nId);
    EXPECT_EQ(window->m_dCanopyY1, 0.5);  // the dialog's values were taken
    ASSERT_EQ(editor.Dialogs().size(), 1u);
    EXPECT_EQ(editor.Dialogs()[0].request.dialog, ElementDialog::opening);

    // Cancelling the dialog refuses the window, without a message.
    auto second = NewWallWindow(doc, 6.0, 3.0, 6.0, 3.5, 1.0, 2.0);
    // A cancelled dialog makes CheckNewElement return 0, and no message box is shown.
    editor.Answer(false);
    EXPECT_EQ(doc.CheckNewElement(0, second.get(), MessageBoxOwner::mainWindow), 0);
    EXPECT_TRUE(ui.MessageBoxes().empty());
}

// The flat rectangle drawn at z = 0 is laid onto the roof plane. For example, vertex (2, 1) goes
// to z = 1.5 + 0.25 × 1 = 1.75, and vertex (3, 3) goes to 2.25.
TEST_F(EditingRules, WindowOnSlopedRoofLiesOnTheRoofPlane) {
    // Rises 1 m over 4 m towards +y: z = 1.5 + 0.25 y.
    CBuildingElement& roof = AddRoof(doc, 0, {{0, 0, 1.5}, {6, 0, 1.5}, {6, 4, 2.5}, {0, 4, 2.5}});
    auto window = NewElement(doc, ELEMENT_KIND_WINDOW);
    window->m_nDependKind = ELEMENT_KIND_ROOF;
    SetRectangle(*window, 2.0, 1.0, 3.0, 3.0, 0.0);
    editor.Answer(true);
    ASSERT_EQ(doc.CheckNewElement(0, window.get(), MessageBoxOwner::mainWindow), 1)
        << ::testing::PrintToString(BoxTexts(ui));
    EXPECT_EQ(window->m_nDependId, roof.m_nId);
    for (int i = 0; i < window->m_polygon.GetCount(); ++i) {
        const C3DPoint& p = *window->m_polygon.GetPoint(i);
        EXPECT_NEAR(p.z, 1.5 + 0.25 * p.y, 1e-12) << "vertex " << i;
    }
}

// The tools draw a door or window off a wall as two clicks, the first side of its rectangle; the
// dialog makes the rectangle. Its roof is found from the middle of the drawn side.
TEST_F(EditingRules, WindowDrawnOnARoofWithTwoClicksFindsItsRoofBeforeItsDialog) {
    CBuildingElement& roof = AddRoof(doc, 0, {{0, 0, 1.5}, {6, 0, 1.5}, {6, 4, 2.5}, {0, 4, 2.5}});
    auto window = NewElement(doc, ELEMENT_KIND_WINDOW);
    window->m_nDependKind = ELEMENT_KIND_ROOF;
    window->m_polygon.Reset();
    window->m_polygon.AddPoint(2.0, 1.0, 0.0);
    window->m_polygon.AddPoint(3.0, 1.0, 0.0);
    // When the dialog opens, its two points already carry roof heights, (2, 1) giving 1.75. The
    // scripted dialog then replaces them with the whole rectangle on the plane, as the real dialog
    // would.
    editor.Answer(true, [](CBuildingElement& e) {
        ASSERT_EQ(e.m_polygon.GetCount(), 2);
        EXPECT_NEAR(e.m_polygon.GetPoint(0)->z, 1.75, 1e-12);  // laid onto the roof
        const auto z = [](double y) { return 1.5 + 0.25 * y; };
        e.m_polygon.Reset();
        for (const auto& [x, y] : {Corner{2, 1}, Corner{3, 1}, Corner{3, 2}, Corner{2, 2}})
            e.m_polygon.AddPoint(x, y, z(y));
    });
    ASSERT_EQ(doc.CheckNewElement(0, window.get(), MessageBoxOwner::mainWindow), 1)
        << ::testing::PrintToString(BoxTexts(ui));
    EXPECT_EQ(window->m_nDependId, roof.m_nId);
    EXPECT_EQ(editor.Dialogs().size(), 1u);
}

// The new wall overlaps the first one between x = 2 and x = 4. It takes ID 2 because the placed
// wall holds ID 1, and the refusal text names both walls and the rule broken.
TEST_F(EditingRules, NewElementClashingWithTheLevelIsRefusedWithItsCheckText) {
    AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0);
    auto wall = NewElement(doc, ELEMENT_KIND_WALL);
    SetUpright(*wall, 2.0, 0.0, 4.0, 0.0, 0.0, 2.5);  // on the first wall
    EXPECT_EQ(doc.CheckNewElement(0, wall.get(), MessageBoxOwner::mainWindow), 0);
    ASSERT_EQ(ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.text,
              "壁・基礎(ID:2,LEVEL:0) は 壁・基礎(ID:1,LEVEL:0) と重合しています。\r\n"
              "壁・基礎 と 壁・基礎 の重合は禁止です。\r\nこの 壁・基礎 は作成できません。");
}

// CheckChange refuses an established element and an element that has dependents. CheckShapeChange
// lets the established wall pass but refuses the host. Hence three boxes: one for the established
// wall and two for the host.
TEST_F(EditingRules, OnlyNewElementsWithoutDependentsMayChange) {
    CBuildingElement& established = AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0, ELEMENT_EDIT_ESTABLISHED);
    CBuildingElement& host = AddWall(doc, 0, 6.0, 0.0, 6.0, 4.0);
    auto window = NewWallWindow(doc, 6.0, 1.0, 6.0, 2.0, 1.0, 2.0);
    // Place skips CheckNewElement, so the host ID is set by hand.
    window->m_nDependId = host.m_nId;
    Place(doc, 0, std::move(window));
    // free holds the proposed new state of plain, as a separate copy passed next to the original.
    CBuildingElement free;  // a change of an unrelated new wall
    CBuildingElement& plain = AddWall(doc, 0, 0.0, 4.0, 0.0, 0.0);
    free.CopyFrom(&plain);

    EXPECT_EQ(doc.CheckChange(0, &established, &established, MessageBoxOwner::mainWindow), 0);
    EXPECT_EQ(doc.CheckChange(0, &host, &host, MessageBoxOwner::mainWindow), 0);
    EXPECT_EQ(doc.CheckChange(0, &plain, &free, MessageBoxOwner::mainWindow), 1);
    // The shape change has no edit-state rule but the same dependency rule.
    EXPECT_EQ(doc.CheckShapeChange(0, &established, &established, MessageBoxOwner::mainWindow), 1);
    EXPECT_EQ(doc.CheckShapeChange(0, &host, &host, MessageBoxOwner::mainWindow), 0);
    EXPECT_EQ(BoxTexts(ui),
              (std::vector<std::string>{
                  "壁・基礎(ID:1,LEVEL:0) は新規要素ではありません。\r\nこの 壁・基礎 を変更する"
                  "ことは出来ません。",
                  "壁・基礎(ID:2,LEVEL:0) に依存する 窓(ID:1,LEVEL:0) があります。\r\nこの 壁・"
                  "基礎 は変更できません。",
                  "壁・基礎(ID:2,LEVEL:0) に依存する 窓(ID:1,LEVEL:0) があります。\r\nこの 壁・"
                  "基礎 は変更できません。"}));
}

// A wall with two windows on it.
class WallWithWindows : public EditingRules {
protected:
    // The wall takes wall ID 1, and the two windows take window IDs 1 and 2, at x 1–2 and x 4–5.
    WallWithWindows() : wall(AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0)) {
        for (double x : {1.0, 4.0}) {
            auto window = NewWallWindow(doc, x, 0.0, x + 1.0, 0.0, 1.0, 2.0);
            window->m_nDependId = wall.m_nId;
            Place(doc, 0, std::move(window));
        }
    }
    CBuildingElement& wall;
};

// One answer is queued for each box ConfirmDelete shows, and the second box names window 2.
// DeleteElement then counts 3, the wall and both windows, and empties the level.
TEST_F(WallWithWindows, YesToEveryQuestionDeletesTheWallAndItsWindows) {
    ui.AnswerMessageBox(MessageBoxResult::yes);
    ui.AnswerMessageBox(MessageBoxResult::yes);
    ASSERT_EQ(doc.ConfirmDelete(0, &wall, MessageBoxOwner::mainWindow), 1);
    EXPECT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui.MessageBoxes()[1].request.text,
              "壁・基礎(ID:1,LEVEL:0) に依存する 窓(ID:2,LEVEL:0) があります。\r\nこの 壁・基礎 "
              "を削除するにはこの 窓 も削除しなければなりません。\r\n一緒に削除しますか？");
    EXPECT_EQ(ui.MessageBoxes()[1].request.icon, MessageBoxIcon::question);
    EXPECT_EQ(doc.DeleteElement(0, &wall, MessageBoxOwner::mainWindow), 3);
    EXPECT_TRUE(Level().m_elements.empty());
    EXPECT_TRUE(doc.IsModified());
}

// Answering no to the second box cancels the whole delete: all three elements stay and the
// document is not marked modified.
TEST_F(WallWithWindows, NoAtTheSecondQuestionDeletesNothing) {
    ui.AnswerMessageBox(MessageBoxResult::yes);
    ui.AnswerMessageBox(MessageBoxResult::no);
    EXPECT_EQ(doc.ConfirmDelete(0, &wall, MessageBoxOwner::mainWindow), 0);
    EXPECT_EQ(Level().m_elements.size(), 3u);
    EXPECT_FALSE(doc.IsModified());
}

// The established wall and the first window are withdrawn and kept. The second window is still new
// and is removed, which leaves 2 elements.
TEST_F(WallWithWindows, EstablishedElementsAreWithdrawnAndKept) {
    wall.m_nEditState = ELEMENT_EDIT_ESTABLISHED;
    Level().m_elements[1]->m_nEditState = ELEMENT_EDIT_ESTABLISHED;
    EXPECT_EQ(doc.DeleteElement(0, &wall, MessageBoxOwner::mainWindow), 3);
    ASSERT_EQ(Level().m_elements.size(), 2u);  // the new window is gone, the rest withdrawn
    for (const auto& e : Level().m_elements)
        EXPECT_EQ(e->m_nEditState, ELEMENT_EDIT_WITHDRAWN) << e->Describe();
    // Deleting again finds nothing left to delete.
    EXPECT_EQ(doc.DeleteElement(0, &wall, MessageBoxOwner::mainWindow), 0);
}

// A wall split into two pieces, with a window on the second piece.
class SplitWall : public EditingRules {
protected:
    // The parent wall takes ID 1 and its pieces take 2 (x 0–3) and 3 (x 3–6). The window hangs on
    // piece 3. The floor matches the parent ID but is of another kind, so the pieces are matched
    // within the wall kind.
    SplitWall() : parent(AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0)) {
        parent.m_nSplitState = ELEMENT_SPLIT_PARENT;
        for (auto [x0, x1] : {std::pair{0.0, 3.0}, {3.0, 6.0}}) {
            CBuildingElement& piece = AddWall(doc, 0, x0, 0.0, x1, 0.0);
            piece.m_nSplitState = ELEMENT_SPLIT_CHILD;
            piece.m_nSplitParentId = parent.m_nId;
            pieces.push_back(&piece);
        }
        auto window = NewWallWindow(doc, 4.0, 0.0, 5.0, 0.0, 1.0, 2.0);
        window->m_nDependId = pieces[1]->m_nId;
        Place(doc, 0, std::move(window));
        // A floor whose parent ID has the parent wall's number: not a piece of the wall.
        CBuildingElement& floor = AddFloor(doc, 0, ELEMENT_KIND_FLOOR, 0.0, 0.0, 1.0, 1.0);
        floor.m_nSplitState = ELEMENT_SPLIT_CHILD;
        floor.m_nSplitParentId = parent.m_nId;
        otherKind = &floor;
    }
    CBuildingElement& parent;
    std::vector<CBuildingElement*> pieces;
    CBuildingElement* otherKind = nullptr;
};

// A split piece is refused before any question is asked, with one stop message naming it.
TEST_F(SplitWall, PiecesCannotBeDeletedByHand) {
    EXPECT_EQ(doc.ConfirmDelete(0, pieces[0], MessageBoxOwner::mainWindow), 0);
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"壁・基礎(ID:2,LEVEL:0) は分割子要素です。"
                                                     "\r\nこの 壁・基礎 は削除できません。"});
}

// The only question names the window on piece 3. The delete counts 4: the parent, two pieces and
// the window, leaving the floor alone on the level.
TEST_F(SplitWall, DeletingTheParentTakesEveryPieceAndWhatHangsOnThem) {
    ui.AnswerMessageBox(MessageBoxResult::yes);
    ASSERT_EQ(doc.ConfirmDelete(0, &parent, MessageBoxOwner::mainWindow), 1);
    EXPECT_EQ(BoxTexts(ui),
              std::vector<std::string>{
                  "壁・基礎(ID:1,LEVEL:0) の分割子要素 壁・基礎(ID:3,LEVEL:0) に依存する "
                  "窓(ID:1,LEVEL:0) があります。\r\nこの 壁・基礎 を削除するにはこの 窓 も削除し"
                  "なければなりません。\r\n一緒に削除しますか？"});
    EXPECT_EQ(doc.DeleteElement(0, &parent, MessageBoxOwner::mainWindow), 4);
    ASSERT_EQ(Level().m_elements.size(), 1u);
    EXPECT_EQ(Level().m_elements[0].get(), otherKind);
}

TEST_F(SplitWall, ParentPassesItsTypeAndSpecToItsOwnPiecesOnly) {
    parent.m_nSubKind = WALL_TYPE_FOUNDATION;
    parent.m_thermal.m_nPart = 101;
    parent.m_thermal.m_nSpecNo = 7;
    parent.m_bHasThermalSpec = 1;
    // The count 2 is the two wall pieces; the floor keeps its own kind and spec.
    EXPECT_EQ(doc.PropagateToSplitPieces(0, &parent, MessageBoxOwner::mainWindow), 2);
    for (CBuildingElement* piece : pieces) {
        EXPECT_EQ(piece->m_nSubKind, WALL_TYPE_FOUNDATION);
        EXPECT_EQ(piece->m_thermal.m_nSpecNo, 7);
        EXPECT_EQ(piece->m_bHasThermalSpec, 1);
    }
    EXPECT_EQ(otherKind->m_nKind, ELEMENT_KIND_FLOOR);
    EXPECT_EQ(otherKind->m_thermal.m_nSpecNo, 0);
    EXPECT_TRUE(doc.IsModified());
}

// Walls cut along a drawn path.
TEST_F(EditingRules, CutAlongAPathMakesWallsOfTheLevelHeightAndMovesOpenings) {
    CBuildingElement& wall = AddWall(doc, 0, 0.0, 0.0, 9.0, 0.0);
    wall.m_strName = "南壁";
    AddWall(doc, 0, 0.0, 5.0, 9.0, 5.0, ELEMENT_EDIT_ESTABLISHED);  // crossed, but established
    auto window = NewWallWindow(doc, 7.0, 0.0, 8.0, 0.0, 1.0, 2.0);
    window->m_nDependId = wall.m_nId;
    CBuildingElement& opening = Place(doc, 0, std::move(window));
    // The path crosses the southern wall at x = 3 and x = 6, and it crosses the established wall
    // at y = 5 as well.
    C3DPolyline path;  // crosses the wall at x = 3 and x = 6
    path.AddPoint(3.0, -1.0, 0.0);
    path.AddPoint(3.0, 6.0, 0.0);
    path.AddPoint(6.0, 6.0, 0.0);
    path.AddPoint(6.0, -1.0, 0.0);

    EXPECT_EQ(doc.SplitWallsAlongLine(0, path), 2);  // three pieces for one wall
    // The established wall, the window and three pieces make 5 elements. The original new wall is
    // gone, while the established one stays uncut.
    ASSERT_EQ(Level().m_elements.size(), 5u);
    // Pieces follow the established wall and the window, in order along the wall.
    const double xs[][2] = {{0.0, 3.0}, {3.0, 6.0}, {6.0, 9.0}};
    for (int i = 0; i < 3; ++i) {
        const CBuildingElement& piece = *Level().m_elements[2 + i];
        EXPECT_EQ(piece.m_strName, "南壁-" + std::to_string(i + 1));
        // The pieces are numbered 3, 4 and 5 because walls 1 and 2 still held their IDs while the
        // pieces were being made.
        EXPECT_EQ(piece.m_nId, 3 + i);  // IDs 1 and 2 were in use while the pieces were made
        // Each piece is 3 m long and as high as the level, 3 × 2.5 = 7.5 m².
        EXPECT_NEAR(piece.m_dArea, 3.0 * 2.5, 1e-9);
        EXPECT_NEAR(piece.m_polygon.GetPoint(0)->x, xs[i][0], 1e-12);
        EXPECT_NEAR(piece.m_polygon.GetPoint(1)->x, xs[i][1], 1e-12);
        EXPECT_EQ(piece.m_strError, "");
    }
    // The window spans x 7–8, which falls in the third piece (x 6–9, ID 5).
    EXPECT_EQ(opening.m_nDependId, 5);  // the third piece carries it
    EXPECT_EQ(CountKind(Level(), ELEMENT_KIND_WALL), 4);
}

// The cut at x = 3 falls inside the window's span of 2.5 to 3.5, so the wall is refused with a
// message and the level keeps its 2 elements.
TEST_F(EditingRules, CutThroughAnOpeningIsRefusedAndChangesNothing) {
    CBuildingElement& wall = AddWall(doc, 0, 0.0, 0.0, 9.0, 0.0);
    auto window = NewWallWindow(doc, 2.5, 0.0, 3.5, 0.0, 1.0, 2.0);
    window->m_nDependId = wall.m_nId;
    Place(doc, 0, std::move(window));
    C3DPolyline path;
    path.AddPoint(3.0, -1.0, 0.0);
    path.AddPoint(3.0, 1.0, 0.0);
    EXPECT_EQ(doc.SplitWallsAlongLine(0, path), 0);
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                                "壁・基礎(ID:1,LEVEL:0) に依存する 窓(ID:1,LEVEL:0) が分割位置に"
                                "掛かっています。\r\nこの 壁・基礎 は分割できません。"});
    ASSERT_EQ(Level().m_elements.size(), 2u);
    EXPECT_EQ(Level().m_elements[0].get(), &wall);
    // Level 3 does not exist, which gives -1 rather than 0.
    EXPECT_EQ(doc.SplitWallsAlongLine(3, path), -1);
}

// The space is 4 m by 3 m, and an existing wall covers x 0–2 of its south edge. Only the uncovered
// parts get walls: 2 + 3 + 4 + 3 = 12 m in four walls.
TEST_F(EditingRules, SpaceGetsWallsWhereNoneStandAndOneFloor) {
    CBuildingElement& space = AddSpace(doc, 0, 0.0, 0.0, 4.0, 3.0);
    AddWall(doc, 0, 0.0, 0.0, 2.0, 0.0);  // half of the south edge
    EXPECT_EQ(doc.GenerateWallsForSpace(0, &space, MessageBoxOwner::mainWindow), 4)
        << ::testing::PrintToString(BoxTexts(ui));
    // The rest of the south edge, 2 m, and the three other edges.
    double length = 0.0;
    // Index 0 holds the space and index 1 the first wall, so the generated walls start at index 2.
    // Each wall's area is its length times the 2.5 m level height.
    for (std::size_t i = 2; i < Level().m_elements.size(); ++i) {
        const CBuildingElement& wall = *Level().m_elements[i];
        EXPECT_EQ(wall.m_strError, "");
        EXPECT_NEAR(wall.m_dArea, wall.m_widthLine.Length() * 2.5, 1e-9);
        length += wall.m_widthLine.Length();
    }
    EXPECT_NEAR(length, 2.0 + 3.0 + 4.0 + 3.0, 1e-9);
    // Every edge now has a wall, so a second call makes none.
    EXPECT_EQ(doc.GenerateWallsForSpace(0, &space, MessageBoxOwner::mainWindow), 0);

    // A single floor covers the space, 4 × 3 = 12 m², and a second call makes no more.
    EXPECT_EQ(doc.GenerateFloorsForSpace(0, &space, MessageBoxOwner::mainWindow), 1);
    EXPECT_NEAR(Level().m_elements.back()->m_dArea, 12.0, 1e-9);
    EXPECT_EQ(doc.GenerateFloorsForSpace(0, &space, MessageBoxOwner::mainWindow), 0);

    // Passing a wall where a space is expected gives -1. It is reported through the error-report
    // sink, which CRecordedReports captures, rather than through a message box.
    CRecordedReports reports;
    EXPECT_EQ(
        doc.GenerateWallsForSpace(0, Level().m_elements[1].get(), MessageBoxOwner::mainWindow), -1);
    EXPECT_EQ(reports.Messages(),
              std::vector<std::string>{"空間 として指定された要素は 壁・基礎 です。"});
}

}  // namespace
