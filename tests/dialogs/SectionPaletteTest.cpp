// The section palette's model: what it shows of the project in both unit modes, the spin that
// follows the height, and what "更新" makes of the fields — the level dialog's range check before
// anything reaches the project, and a refresh for a field that holds no number.
#include <gtest/gtest.h>

#include "dialogs/SectionPaletteModel.h"
#include "document/DocumentTestSupport.h"
#include "document/TamselCadDoc.h"

namespace {

class SectionPaletteTest : public ::testing::Test {
protected:
    SectionPaletteTest() {
        AddLevel(doc, 3.0, "1階");
        AddLevel(doc, 2.5, "2階");
        doc.GetLevel(1)->SetMark(1);
        doc.GetLevel(1)->m_bFloorArea = 1;
    }
    CTamselCadDoc doc;
    CSectionPaletteModel model;
};

TEST_F(SectionPaletteTest, ShowsTheSelectedLevelInEitherUnit) {
    doc.m_nUnitMode = -3;
    model.Refresh(&doc, true);
    const CFieldForm& form = model.Form();
    EXPECT_EQ(form.At(IDC_PALETTE_LEVEL).items, (std::vector<std::string>{"1階", "2階"}));
    EXPECT_EQ(form.Choice(IDC_PALETTE_LEVEL), 1);
    EXPECT_EQ(form.Text(IDC_LEVEL_HEIGHT), "2500.00");
    EXPECT_EQ(form.At(IDC_LEVEL_FLOOR_AREA).check, BST_CHECKED);
    EXPECT_EQ(model.GetSpinPosition(), 2500);
    EXPECT_FALSE(model.HasPendingEdits());

    doc.m_nUnitMode = 0;
    model.Refresh(&doc, true);
    EXPECT_EQ(form.Text(IDC_LEVEL_HEIGHT), "2.50000");

    // Without a selected level the fields are empty and disabled; without a shown view, all is.
    doc.GetLevel(1)->SetMark(0);
    model.Refresh(&doc, true);
    EXPECT_EQ(form.Text(IDC_LEVEL_HEIGHT), "");
    EXPECT_FALSE(form.IsEnabled(IDC_LEVEL_HEIGHT));
    EXPECT_TRUE(form.IsEnabled(IDC_SECTION_ADD_TOP));
    EXPECT_FALSE(form.IsEnabled(IDC_SECTION_DELETE));
    model.Refresh(&doc, false);
    EXPECT_FALSE(form.IsEnabled(IDC_SECTION_ADD_TOP));
    EXPECT_FALSE(form.IsEnabled(IDC_PALETTE_LEVEL));
}

TEST_F(SectionPaletteTest, EditsFollowTheSpinAndUpdateChecksTheHeight) {
    doc.m_nUnitMode = -3;
    model.Refresh(&doc, true);
    model.EditHeight("2800");
    EXPECT_EQ(model.GetSpinPosition(), 2800);
    EXPECT_TRUE(model.HasPendingEdits());
    model.Spin(2900);
    EXPECT_EQ(model.Form().Text(IDC_LEVEL_HEIGHT), "2900.00");

    struct Case {
        const char* text;
        CSectionPaletteModel::Outcome outcome;
        double metres;
    } cases[] = {
        {"2900", CSectionPaletteModel::Outcome::apply, 2.9},
        {"1", CSectionPaletteModel::Outcome::apply, 0.001},
        {"100000", CSectionPaletteModel::Outcome::apply, 100.0},
        {"0", CSectionPaletteModel::Outcome::refuse, 0.0},
        {"-2500", CSectionPaletteModel::Outcome::refuse, 0.0},
        {"1000000", CSectionPaletteModel::Outcome::refuse, 0.0},
        {"abc", CSectionPaletteModel::Outcome::refresh, 0.0},
        {"nan", CSectionPaletteModel::Outcome::refresh, 0.0},
    };
    for (const Case& c : cases) {
        model.EditHeight(c.text);
        model.EditFloorArea(false);
        const CSectionPaletteModel::UpdateResult result = model.Update();
        EXPECT_EQ(result.outcome, c.outcome) << c.text;
        if (c.outcome == CSectionPaletteModel::Outcome::apply) {
            EXPECT_DOUBLE_EQ(result.height, c.metres) << c.text;
            EXPECT_EQ(result.floorArea, 0);
        }
        if (c.outcome == CSectionPaletteModel::Outcome::refuse) {
            EXPECT_EQ(result.refusal.text,
                      "層高さを正しく入力してください。\n(1.000000～100000.000000)");
            EXPECT_EQ(result.refusal.caption, "断面計画ツール");
            EXPECT_EQ(result.refusal.focusId, IDC_LEVEL_HEIGHT);
        }
    }
}

}  // namespace
