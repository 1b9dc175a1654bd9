// The thermal-bridge list and the thermal-bridge dialog without their windows, and the sketch of
// the element's shape with its edge numbers.
#include <gtest/gtest.h>

#include "dialogs/ElementDialogIds.h"
#include "dialogs/ElementDialogTestSupport.h"
#include "dialogs/ElementSketch.h"
#include "dialogs/HeatBridgeDialogModel.h"
#include "dialogs/HeatBridgeListModel.h"

namespace {

using Row = std::vector<std::string>;

// Fixture shared by every test below. The test at 41 shows the bridge order after Validate: the
// four edge bridges come first as indexes 0 to 3, then the horizontal bars at 4 and the vertical
// bars at 5. The indexes used at 29, 33 and 139 depend on that order.
class HeatBridges : public ElementDialogTest {
protected:
    // A wall 4 m long and 2.5 m high with its four edge bridges, two horizontal bars and three
    // vertical bars, as its check measures them.
    HeatBridges() : wall(AddWall(doc, 0, 0.0, 0.0, 4.0, 0.0)) {
        // Only the two bar bridges are added by hand, with no length. After Validate the rows give
        // them 8 m and 7.5 m. That fits two horizontal bars × 4 m and three vertical bars × 2.5 m.
        for (auto [edge, bars] : {std::pair{CHeatBridge::kHorizontalBars, 2},
                                  std::pair{CHeatBridge::kVerticalBars, 3}}) {
            auto bridge = std::make_unique<CHeatBridge>();
            bridge->m_nEdge = edge;
            bridge->m_nBars = bars;
            wall.m_heatBridges.push_back(std::move(bridge));
        }
        // Validate returns 0 when the element passes its check, and otherwise leaves the reason in
        // m_strError. The streamed message makes a failure here readable.
        EXPECT_EQ(wall.Validate(), 0) << wall.m_strError;
        // Edge 0 gets RC, master 2 and a length factor of 1.5. Row 0 at 41 shows these values,
        // with the master's 0.90.
        CHeatBridge& bottom = *wall.m_heatBridges[0];
        bottom.m_nStructure = HEAT_BRIDGE_STRUCTURE_RC;
        bottom.m_nMasterNo = 2;
        bottom.m_dLengthFactor = 1.5;
        // Index 4 is the horizontal-bars bridge. It gets S and master 1, which shows as 0.35 in
        // row 4.
        CHeatBridge& horizontal = *wall.m_heatBridges[4];
        horizontal.m_nStructure = HEAT_BRIDGE_STRUCTURE_S;
        horizontal.m_nMasterNo = 1;
    }

    // Bound to the element that AddWall gives back from doc, so the tests read and change that
    // same element.
    CBuildingElement& wall;
};

TEST_F(HeatBridges, TheListShowsOneRowABridge) {
    CHeatBridgeListModel list(&doc, 0, &wall);
    EXPECT_EQ(list.Caption(), "壁・基礎の熱橋リスト");
    EXPECT_EQ(list.ElementLabel(), "壁・基礎(ID:1,LEVEL:0)");
    // Seven columns, matching the seven cells of each row below. Column 6 is right-aligned and 100
    // wide.
    ASSERT_EQ(CHeatBridgeListModel::Columns().size(), 7u);
    EXPECT_STREQ(CHeatBridgeListModel::Columns()[4].title, "熱橋部位");
    EXPECT_TRUE(CHeatBridgeListModel::Columns()[4].leftAligned);
    EXPECT_FALSE(CHeatBridgeListModel::Columns()[6].leftAligned);
    EXPECT_EQ(CHeatBridgeListModel::Columns()[6].width, 100);
    // Edges leave the bar count empty; a bridge without a master leaves its last three empty.
    EXPECT_EQ(list.Rows(), (std::vector<Row>{
                               {"0", "", "1.500", "4.00000", "RC", "2", "0.90"},
                               {"1", "", "1.000", "2.50000", "", "", ""},
                               {"2", "", "1.000", "4.00000", "", "", ""},
                               {"3", "", "1.000", "2.50000", "", "", ""},
                               {"横桟", "2", "1.000", "8.00000", "S", "1", "0.35"},
                               {"縦桟", "3", "1.000", "7.50000", "", "", ""},
                           }));
    // The unit mode changes after the list was built, and the length cell still follows it. So
    // Rows reads the document's unit on each call: 8 m becomes 8000.00, with two decimals instead
    // of five.
    doc.m_nUnitMode = -3;
    EXPECT_EQ(list.Rows()[4][3], "8000.00");
}

// Edits go to the list's own copy. Nothing reaches the wall until Ok, and Ok also clears every
// selection flag.
TEST_F(HeatBridges, OkWritesTheCopyBackWithoutSelections) {
    CHeatBridgeListModel list(&doc, 0, &wall);
    // Nothing is selected at first, so editing is off.
    EXPECT_FALSE(list.CanEditSelected());
    list.Select(1);
    EXPECT_TRUE(list.CanEditSelected());
    CHeatBridge changed = *list.Bridge(1);
    changed.m_nStructure = HEAT_BRIDGE_STRUCTURE_RC;
    changed.m_nMasterNo = 1;
    // Replace takes an index into the six bridges. Index 6 is one past the last, so it returns
    // false.
    ASSERT_TRUE(list.Replace(1, changed));
    EXPECT_FALSE(list.Replace(6, changed));
    EXPECT_EQ(wall.m_heatBridges[1]->m_nMasterNo, 0);  // not before OK
    // Selecting 7, which is past the rows, turns editing off again.
    list.Select(7);
    EXPECT_FALSE(list.CanEditSelected());
    // Row 1 is selected again before Ok. This makes the later check that every m_bSelected is
    // false prove that Ok clears them.
    list.Select(1);

    ASSERT_TRUE(list.Ok().IsAccepted());
    EXPECT_EQ(wall.m_heatBridges[1]->m_nStructure, HEAT_BRIDGE_STRUCTURE_RC);
    EXPECT_EQ(wall.m_heatBridges[1]->m_nMasterNo, 1);
    for (const auto& bridge : wall.m_heatBridges)
        EXPECT_FALSE(bridge->m_bSelected);
}

// With no bridges the list is empty, but Ok still writes back the whole copy. The copy was taken
// when the model was built.
TEST_F(HeatBridges, AnElementWithoutBridgesShowsAnEmptyListAndOkStillWritesItBack) {
    CBuildingElement& space = AddSpace(doc, 0, 0.0, 0.0, 4.0, 3.0);
    CHeatBridgeListModel list(&doc, 0, &space);
    EXPECT_EQ(list.Caption(), "空間の熱橋リスト");
    EXPECT_TRUE(list.Rows().empty());
    // This change is made on the live element after the copy was taken, so Ok overwrites it with
    // the copied name.
    space.m_strName = "changed meanwhile";
    ASSERT_TRUE(list.Ok().IsAccepted());
    EXPECT_EQ(space.m_strName, "空間#0001");  // the copy went back
}

TEST_F(HeatBridges, TheDialogShowsAnEdgeBridge) {
    // The last argument is the unit mode; 0 means metres, as the test at 126 shows by passing -3
    // for millimetres.
    CHeatBridgeDialogModel model(*wall.m_heatBridges[0], doc.m_heatBridgeMasters, 0);
    const CFieldForm& form = model.Form();
    EXPECT_EQ(form.Text(IDC_BRIDGE_EDGE_LABEL), "辺番号");
    EXPECT_EQ(form.Text(IDC_BRIDGE_EDGE), "0");
    // An edge bridge has no bar count, so the bars combo is disabled and nothing is chosen in it.
    EXPECT_FALSE(form.IsEnabled(IDC_BRIDGE_BARS));
    EXPECT_EQ(form.Choice(IDC_BRIDGE_BARS), -1);
    // Structure choices start with an empty entry. Choice 1 is RC, from the fixture.
    EXPECT_EQ(Items(form, IDC_BRIDGE_STRUCTURE), (std::vector<std::string>{"", "RC", "S"}));
    EXPECT_EQ(form.Choice(IDC_BRIDGE_STRUCTURE), 1);
    // Only the masters of the chosen structure are listed. Master number 2 sits at index 1.
    EXPECT_EQ(Items(form, IDC_BRIDGE_MASTER),
              (std::vector<std::string>{"1 : 0.60 : RC 外断熱 : スラブ",
                                        "2 : 0.90 : RC 内断熱 : スラブ"}));
    EXPECT_EQ(form.Choice(IDC_BRIDGE_MASTER), 1);
    EXPECT_EQ(form.Text(IDC_BRIDGE_FACTOR), "1.500");
    EXPECT_EQ(form.Text(IDC_BRIDGE_LENGTH), "4.00000");
    EXPECT_EQ(form.Text(IDC_BRIDGE_LENGTH_UNIT), "m");
    // The length is shown as static text, not as an edit box.
    EXPECT_EQ(form.At(IDC_BRIDGE_LENGTH).kind, ControlKind::staticText);

    // Another structure: its masters, the only one chosen by itself.
    model.Form().Choose(IDC_BRIDGE_STRUCTURE, 2);
    // StructureChanged must follow Choose, because that call refills the master list. The S
    // structure has one master, and that single master is chosen by itself at index 0.
    model.StructureChanged();
    EXPECT_EQ(Items(model.Form(), IDC_BRIDGE_MASTER),
              (std::vector<std::string>{"1 : 0.35 : S 柱 : "}));
    EXPECT_EQ(model.Form().Choice(IDC_BRIDGE_MASTER), 0);
    CDialogVerdict<CHeatBridge> verdict = model.Ok();
    ASSERT_TRUE(verdict.IsAccepted());
    EXPECT_EQ(verdict.Values().m_nStructure, HEAT_BRIDGE_STRUCTURE_S);
    EXPECT_EQ(verdict.Values().m_nMasterNo, 1);
    // The edge number is carried through unchanged into the values that Ok returns.
    EXPECT_EQ(verdict.Values().m_nEdge, 0);
}

TEST_F(HeatBridges, TheLengthIsShownNotTaken) {
    doc.m_nUnitMode = -3;
    CHeatBridgeDialogModel model(*wall.m_heatBridges[0], doc.m_heatBridgeMasters, -3);
    // 4 m is shown as 4000.00 because the model was given -3, the millimetre mode.
    EXPECT_EQ(model.Form().Text(IDC_BRIDGE_LENGTH), "4000.00");
    EXPECT_EQ(model.Form().Text(IDC_BRIDGE_LENGTH_UNIT), "mm");
    // The factor has no unit, so 0.8 is taken as typed.
    model.Form().SetText(IDC_BRIDGE_FACTOR, "0.8");
    CDialogVerdict<CHeatBridge> verdict = model.Ok();
    ASSERT_TRUE(verdict.IsAccepted());
    // m_dLength stays exactly 4.0. The displayed length is never parsed back, so no rounding
    // through the text can creep in.
    EXPECT_EQ(verdict.Values().m_dLength, 4.0);
    EXPECT_DOUBLE_EQ(verdict.Values().m_dLengthFactor, 0.8);
}

TEST_F(HeatBridges, TheDialogsChecksInOrder) {
    CHeatBridge bars = *wall.m_heatBridges[5];  // vertical bars, no master yet
    // A bar count of 0 leaves the bars combo unchosen (-1), so the first Ok fails on bars.
    bars.m_nBars = 0;
    {
        CHeatBridgeDialogModel model(bars, doc.m_heatBridgeMasters, 0);
        EXPECT_EQ(model.Form().Text(IDC_BRIDGE_EDGE_LABEL), "桟種類");
        EXPECT_EQ(model.Form().Text(IDC_BRIDGE_EDGE), "縦桟");
        EXPECT_TRUE(model.Form().IsEnabled(IDC_BRIDGE_BARS));
        EXPECT_EQ(model.Form().Choice(IDC_BRIDGE_BARS), -1);
        // RC is chosen and its masters are loaded. Then the master choice and the factor are
        // cleared, so all three checks fail.
        model.Form().Choose(IDC_BRIDGE_STRUCTURE, 1);
        model.StructureChanged();
        model.Form().Choose(IDC_BRIDGE_MASTER, -1);
        model.Form().SetText(IDC_BRIDGE_FACTOR, "");
        const struct {
            const char* message;
            int focus;
        } steps[] = {{"桟の数を入力してください。", IDC_BRIDGE_BARS},
                     {"仕様番号を選択してください。", IDC_BRIDGE_MASTER},
                     {"長さ係数を入力してください。", IDC_BRIDGE_FACTOR}};
        // Each Ok reports only the first field that fails, and focuses it. The loop fixes bars and
        // then master between calls, so the next check comes to light. The factor is fixed only
        // after the loop, at 168.
        for (const auto& step : steps) {
            CDialogVerdict<CHeatBridge> verdict = model.Ok();
            ASSERT_FALSE(verdict.IsAccepted());
            EXPECT_EQ(verdict.Refusal().text, step.message);
            EXPECT_EQ(verdict.Refusal().caption, "熱橋のプロパティ");
            EXPECT_EQ(verdict.Refusal().focusId, step.focus);
            // Bars choice 3 yields m_nBars 4 at 171, so the combo's index is the bar count minus
            // one.
            if (step.focus == IDC_BRIDGE_BARS)
                model.Form().Choose(IDC_BRIDGE_BARS, 3);
            else if (step.focus == IDC_BRIDGE_MASTER)
                model.Form().Choose(IDC_BRIDGE_MASTER, 0);
        }
        model.Form().SetText(IDC_BRIDGE_FACTOR, "1.25");
        CDialogVerdict<CHeatBridge> verdict = model.Ok();
        ASSERT_TRUE(verdict.IsAccepted());
        EXPECT_EQ(verdict.Values().m_nBars, 4);
        EXPECT_EQ(verdict.Values().m_nMasterNo, 1);
    }
    // The empty structure needs no master, and an empty coefficient keeps the old one.
    CHeatBridgeDialogModel model(*wall.m_heatBridges[0], doc.m_heatBridgeMasters, 0);
    // Choice 0 is the empty structure. StructureChanged then empties the master list, and Ok
    // accepts with master 0.
    model.Form().Choose(IDC_BRIDGE_STRUCTURE, 0);
    model.StructureChanged();
    EXPECT_TRUE(Items(model.Form(), IDC_BRIDGE_MASTER).empty());
    // Here an empty factor is accepted and the old 1.5 kept. Above, with RC on the bar bridge, the
    // same empty factor was refused.
    model.Form().SetText(IDC_BRIDGE_FACTOR, "");
    CDialogVerdict<CHeatBridge> verdict = model.Ok();
    ASSERT_TRUE(verdict.IsAccepted());
    EXPECT_EQ(verdict.Values().m_nStructure, HEAT_BRIDGE_STRUCTURE_NONE);
    EXPECT_EQ(verdict.Values().m_nMasterNo, 0);
    EXPECT_DOUBLE_EQ(verdict.Values().m_dLengthFactor, 1.5);
}

TEST_F(HeatBridges, TheSketchShowsAWallFromTheSideWithItsEdgeNumbers) {
    // 4 m by 2.5 m into 200 x 100 pixels less 10 on each side: 32 pixels a metre, centred.
    const CElementSketch sketch = SketchElement(wall, 200, 100, 10);
    ASSERT_EQ(sketch.outline.size(), 4u);
    // The y axis points down, so the wall's foot at z = 0 lies at y = 90 and its top at y = 10.
    const double expected[4][2] = {{36, 90}, {164, 90}, {164, 10}, {36, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(sketch.outline[i].x, expected[i][0], 1e-9) << i;
        EXPECT_NEAR(sketch.outline[i].y, expected[i][1], 1e-9) << i;
    }
    // Each of the four edges gets a label at its midpoint. Edge 1 is the right side: x 164, y (90
    // + 10) / 2 = 50.
    ASSERT_EQ(sketch.edges.size(), 4u);
    EXPECT_EQ(sketch.edges[1].text, "1");
    EXPECT_NEAR(sketch.edges[1].at.x, 164, 1e-9);
    EXPECT_NEAR(sketch.edges[1].at.y, 50, 1e-9);

    // A floor from above, north up.
    CBuildingElement& floor = AddFloor(doc, 0, ELEMENT_KIND_FLOOR, 0.0, 0.0, 2.0, 1.0);
    // A 2 × 1 floor in a 100 × 100 box with no margin gets a scale of min(50, 100) = 50. Its
    // 50-pixel height is centred from y 25 to 75. Point (2, 1) lands at the top right, at x 100, y
    // 25.
    const CElementSketch plan = SketchElement(floor, 100, 100, 0);
    EXPECT_NEAR(plan.outline[0].y, 75, 1e-9);  // (0, 0) at the bottom left
    EXPECT_NEAR(plan.outline[2].y, 25, 1e-9);
    EXPECT_NEAR(plan.outline[2].x, 100, 1e-9);

    // A default element has no polygon, so the sketch has no outline.
    CBuildingElement point;
    EXPECT_TRUE(SketchElement(point, 100, 100, 0).outline.empty());
}

}  // namespace
