// The section view: which level a point hits, the level commands with their questions and the
// level dialog, the labels in both unit modes, and clicks through the view's event seam.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/AuxiliaryEditor.h"
#include "document/EditingTestSupport.h"
#include "framework/QtTestApplication.h"
#include "framework/RecordingDrawContext.h"
#include "framework/ScriptedUiServices.h"
#include "views/LevelCommands.h"
#include "views/SectionDrawing.h"
#include "views/ViewSection.h"

namespace {

// Three storeys: 3.0 m, 2.5 m and 2.0 m, their tops at 3.0, 5.5 and 7.5 m.
class SectionTest : public ::testing::Test {
protected:
    // Levels are added bottom up, so index 0 is the lowest storey.
    SectionTest() {
        AddLevel(doc, 3.0, "1階");
        AddLevel(doc, 2.5, "2階");
        AddLevel(doc, 2.0, "小屋裏");
    }

    // After every command, each level must carry its own index as its number, so inserts and
    // deletes are checked for renumbering.
    std::vector<std::string> LevelNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < doc.GetLevelCount(); ++i) {
            EXPECT_EQ(doc.GetLevel(i)->m_nNumber, i) << "renumbered";
            names.push_back(doc.GetLevel(i)->m_strName);
        }
        return names;
    }

    CTamselCadDoc doc;
    CScriptedUiServices ui;
    CScopedUiServices uiScope{ui};
    CScriptedAuxiliaryEditor dialogs;
    CScopedAuxiliaryEditor dialogScope{dialogs};
};

TEST_F(SectionTest, HitTestTakesTheBandsWithTheirToleranceAndTheLowerLevelOnABoundary) {
    struct Case {
        double x, y;
        int level;
    } cases[] = {
        {2.0, 1.0, 0},   {4.0000000001, 1.0, 0}, {-0.0000000001, 1.0, 0}, {4.1, 1.0, -1},
        {-0.1, 1.0, -1}, {2.0, 3.0, 0},          {2.0, 3.0000000001, 0},  {2.0, 3.0001, 1},
        {2.0, 7.5, 2},   {2.0, 7.5001, -1},      {2.0, -0.0000000001, 0}, {2.0, -0.01, -1},
    };
    // The bands run from x = 0 to 4. The cases bound the tolerance between 1e-10 and 0.1 across,
    // and between 1e-10 and 1e-4 up. A point exactly on y = 3.0 goes to the lower level.
    for (const Case& c : cases)
        EXPECT_EQ(HitTestLevel(doc, CRealPoint(c.x, c.y)), c.level) << c.x << ", " << c.y;
}

TEST_F(SectionTest, WithoutElementsLevelsChangeWithoutAQuestion) {
    // The callback sees the dialog's level and names it; the true answer accepts it.
    dialogs.AnswerLevel(true, [](CLevelCollection& level) {
        EXPECT_EQ(level.m_dHeight, kNewLevelHeight);  // the dialog opens on 2.0 m
        level.m_strName = "塔屋";
    });
    EXPECT_TRUE(RunLevelCommand(doc, ID_LEVEL_ADD_TOP));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    // Adding on top opens the dialog for index 3, one past the three existing levels.
    EXPECT_EQ(dialogs.Dialogs()[0].levelIndex, 3);
    EXPECT_TRUE(ui.MessageBoxes().empty());
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"1階", "2階", "小屋裏", "塔屋"}));
    EXPECT_TRUE(doc.IsModified());

    // Insert, delete and properties need a selected level.
    EXPECT_FALSE(RunLevelCommand(doc, ID_LEVEL_INSERT));
    SelectLevel(doc, 1);
    dialogs.AnswerLevel(false);  // a cancelled dialog adds nothing
    EXPECT_FALSE(RunLevelCommand(doc, ID_LEVEL_INSERT));
    dialogs.AnswerLevel(true, [](CLevelCollection& level) { level.m_strName = "中2階"; });
    EXPECT_TRUE(RunLevelCommand(doc, ID_LEVEL_INSERT));
    // Insert puts the new level at the selected index and moves 2階 and the levels above it up by
    // one.
    EXPECT_EQ(dialogs.Dialogs().back().levelIndex, 1);
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"1階", "中2階", "2階", "小屋裏", "塔屋"}));
    SelectLevel(doc, 4);
    // Index 4 is 塔屋, the level added on top before the insert.
    EXPECT_TRUE(RunLevelCommand(doc, ID_LEVEL_DELETE));
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"1階", "中2階", "2階", "小屋裏"}));
    EXPECT_TRUE(ui.Mismatches().empty());
    EXPECT_TRUE(dialogs.Mismatches().empty());
}

TEST_F(SectionTest, WithElementsEachCommandWarnsFirstAndNoKeepsTheLevels) {
    AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0);
    SelectLevel(doc, 0);
    struct Case {
        unsigned id;
        const char* text;
        const char* caption;
    } cases[] = {
        {ID_LEVEL_ADD_TOP,
         "建物要素が既に存在しています。\nこのため、層追加は積算結果に重大な影響を与えます。\n\n"
         "層追加を実行しますか？",
         "層の追加"},
        {ID_LEVEL_INSERT,
         "建物要素が既に存在しています。\nこのため、層挿入は積算結果に重大な影響を与えます。\n\n"
         "層挿入を実行しますか？",
         "層の挿入"},
        {ID_LEVEL_DELETE,
         "建物要素が既に存在しています。\nこのため、層削除は積算結果に重大な影響を与えます。\n\n"
         "層削除を実行しますか？",
         "層の削除"},
        {ID_LEVEL_PROPERTIES,
         "建物要素が既に存在しています。\nこのため、層プロパティの変更は積算結果に重大な影響を"
         "与えます。\n\n層プロパティ変更を実行しますか？",
         "層プロパティの変更"},
    };
    for (const Case& c : cases) {
        // A No answer is scripted before each command runs, and the command must return false
        // after showing its warning.
        ui.AnswerMessageBox(MessageBoxResult::no);
        EXPECT_FALSE(RunLevelCommand(doc, c.id));
        ASSERT_FALSE(ui.MessageBoxes().empty());
        const CMessageBoxRequest& box = ui.MessageBoxes().back().request;
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(box.icon, MessageBoxIcon::warning);
        EXPECT_EQ(box.buttons, MessageBoxButtons::yesNo);
    }
    // No command reached its dialog, and all three levels remain.
    EXPECT_EQ(doc.GetLevelCount(), 3);
    EXPECT_TRUE(dialogs.Dialogs().empty());

    // Yes deletes the level with its wall.
    ui.AnswerMessageBox(MessageBoxResult::yes);
    // Deleting the selected level 0 removes its wall as well, leaving the two upper levels
    // renumbered from 0.
    EXPECT_TRUE(RunLevelCommand(doc, ID_LEVEL_DELETE));
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"2階", "小屋裏"}));
    EXPECT_FALSE(doc.HasElements(-1));
    // The palette's values go through the same question (none now: no elements left).
    SelectLevel(doc, 1);
    EXPECT_TRUE(ApplyLevelValues(doc, 2.7, 1));
    EXPECT_EQ(doc.GetLevel(1)->m_dHeight, 2.7);
    EXPECT_EQ(doc.GetLevel(1)->m_bFloorArea, 1);
}

TEST_F(SectionTest, AProjectWithoutLevelsSurvivesAndTakesANewOneOnTop) {
    // Deleting index 0 three times empties the project, with the level selected again before each
    // delete.
    for (int i = 0; i < 3; ++i) {
        SelectLevel(doc, 0);
        EXPECT_TRUE(RunLevelCommand(doc, ID_LEVEL_DELETE));
    }
    EXPECT_EQ(doc.GetLevelCount(), 0);
    EXPECT_EQ(SelectedLevel(doc), -1);
    EXPECT_FALSE(RunLevelCommand(doc, ID_LEVEL_DELETE));  // nothing selected, nothing to delete
    EXPECT_EQ(HitTestLevel(doc, CRealPoint(2.0, 0.0)), -1);
    CRecordingDrawContext dc;
    CViewport viewport;
    viewport.SetDrawing(SectionArea(doc), CSize(450, 300));
    // An empty project still draws, in the area SectionArea gives for no levels.
    DrawSection(doc, viewport, dc);  // the ground line only
    dialogs.AnswerLevel(true, [](CLevelCollection& level) { level.m_strName = "1階"; });
    // Adding on top also works from zero levels.
    EXPECT_TRUE(RunLevelCommand(doc, ID_LEVEL_ADD_TOP));
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"1階"}));
}

TEST_F(SectionTest, LabelsShowTheHeightsInBothUnitModes) {
    CViewport viewport;
    viewport.SetDrawing(SectionArea(doc), CSize(450, 575));
    struct Case {
        int unitMode;
        std::vector<std::string> texts;
    } cases[] = {
        {-3,
         {"0.00", "↓1階  高さ:3.00", "3.00", "↓2階  高さ:2.50", "5.50", "↓小屋裏  高さ:2.00",
          "7.50"}},
        {0,
         {"0.00000", "↓1階  高さ:3.00000", "3.00000", "↓2階  高さ:2.50000", "5.50000",
          "↓小屋裏  高さ:2.00000", "7.50000"}},
    };
    for (const Case& c : cases) {
        // The same document is drawn twice: unit mode -3 gives two decimals and 0 gives five. The
        // texts run bottom up, each level's label between the heights of its bottom and top.
        doc.m_nUnitMode = c.unitMode;
        CRecordingDrawContext dc;
        DrawSection(doc, viewport, dc);
        std::vector<std::string> texts;
        for (const CDrawRecord& r : dc.Records())
            if (r.call == DrawCall::textOut)
                texts.push_back(r.text);
        EXPECT_EQ(texts, c.texts) << c.unitMode;
    }
    // Around the bands, x 0 to 4 and heights 0 to 7.5, the area adds 2 m to the left, below and
    // above, and 3 m to the right.
    EXPECT_EQ(SectionArea(doc), CRealRect(-2.0, -2.0, 7.0, 9.5));
}

TEST_F(SectionTest, TheSelectedBandIsFilledPaleBlue) {
    CViewport viewport;
    viewport.SetDrawing(CRealRect(-2.0, -2.0, 7.0, 9.5), CSize(900, 1150));  // 0.01 m a pixel
    SelectLevel(doc, 1);
    CRecordingDrawContext dc;
    DrawSection(doc, viewport, dc);
    std::vector<CRect> bands;
    for (const CDrawRecord& r : dc.Records())
        if (r.call == DrawCall::fillSolidRect && r.value == PALETTERGB(192, 192, 255))
            bands.push_back(r.rect);
    // Level 1 runs from 3.0 to 5.5 m: rows 1150 - 1 - 750 = 399 down to 1149 - 500 = 649.
    ASSERT_EQ(bands.size(), 1u);
    // Columns: (0 + 2) × 100 = 200 and (4 + 2) × 100 = 600.
    EXPECT_NEAR(bands[0].left, 200, 1);
    EXPECT_NEAR(bands[0].right, 600, 1);
    EXPECT_NEAR(bands[0].top, 399, 1);
    EXPECT_NEAR(bands[0].bottom, 649, 1);
}

TEST_F(SectionTest, ClicksSelectTheLevelAndTheRightOneShowsItsMenu) {
    CViewSection view;
    view.resize(300, 300);
    view.SetDocument(&doc);
    view.OnInitialUpdate();
    std::vector<std::vector<unsigned>> menus;
    view.SetContextMenuHook([&](const CMenu& menu, CPoint) { menus.push_back(menu.CommandIds()); });

    // A click at the world point (2.0, 4.0) lies on level 1.
    const CPoint onLevel1 = view.GetViewport().WorldToPixel(CRealPoint(2.0, 4.0));
    // The event takes client pixels, so the scroll offset is subtracted from the viewport pixel of
    // the world point.
    const CPoint scroll = view.GetScrollPosition();
    const CPoint client(onLevel1.x - scroll.x, onLevel1.y - scroll.y);
    EXPECT_TRUE(view.DispatchToolEvent(view.MakeToolEvent(ToolEventKind::leftUp, client)));
    EXPECT_EQ(view.GetSelectedLevel(), 1);
    // The right click on level 1 keeps it selected and records the full menu as menus[0].
    EXPECT_TRUE(view.DispatchToolEvent(view.MakeToolEvent(ToolEventKind::rightUp, client)));
    // Beside the bands nothing is selected and only "add on top" is offered.
    const CPoint beside = view.GetViewport().WorldToPixel(CRealPoint(6.0, 4.0));
    // x = 6 lies right of the bands, which end at 4, so this right click clears the selection and
    // gets the short menu.
    EXPECT_TRUE(view.DispatchToolEvent(view.MakeToolEvent(
        ToolEventKind::rightUp, CPoint(beside.x - scroll.x, beside.y - scroll.y))));
    EXPECT_EQ(view.GetSelectedLevel(), -1);
    // The section view does not consume Escape: the dispatch returns false.
    EXPECT_FALSE(view.DispatchToolEvent(view.MakeToolEvent(ToolEventKind::keyDown, client, 27)));
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0], (std::vector<unsigned>{ID_LEVEL_INSERT, ID_LEVEL_DELETE, ID_LEVEL_ADD_TOP,
                                               ID_LEVEL_PROPERTIES}));
    EXPECT_EQ(menus[1], (std::vector<unsigned>{ID_LEVEL_ADD_TOP}));
    // The document is detached before the view is destroyed at the end of the test.
    view.SetDocument(nullptr);
}

}  // namespace
