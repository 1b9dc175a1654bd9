// The level dialog's model: the height's range in either unit, and what OK gives the level.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/LevelDialogModel.h"
#include "model/LevelCollection.h"

namespace {

// These are the unit modes the model takes: 0 shows lengths in metres with five decimals, and -3
// in millimetres with two. For example, 2.8 m shows as 2.80000 or 2800.00.
constexpr int kMetres = 0;
constexpr int kMillimetres = -3;

TEST(LevelDialogModel, ShowsTheLevelInTheDocumentsUnit) {
    CLevelCollection level;
    level.m_nNumber = 1;
    level.m_strName = "2階";
    level.m_dHeight = 2.8;
    level.m_bFloorArea = 1;

    // The second argument is the index to show. It replaces the level's own m_nNumber of 1, which
    // is why "4" appears.
    CLevelDialogModel metres(level, 4, kMetres);
    EXPECT_EQ(metres.Form().Text(IDC_LEVEL_INDEX), "4");
    EXPECT_EQ(metres.Form().Text(IDC_LEVEL_NAME), "2階");
    EXPECT_EQ(metres.Form().Text(IDC_LEVEL_HEIGHT), "2.80000");
    // A nonzero m_bFloorArea shows as a checked box.
    EXPECT_EQ(metres.Form().At(IDC_LEVEL_FLOOR_AREA).check, BST_CHECKED);

    CLevelDialogModel millimetres(level, 4, kMillimetres);
    EXPECT_EQ(millimetres.Form().Text(IDC_LEVEL_HEIGHT), "2800.00");
}

TEST(LevelDialogModel, HeightMustLieInTheLengthRange) {
    const std::string metres = "層高さを正しく入力してください。\n(0.001000～100.000000)";
    const std::string millimetres = "層高さを正しく入力してください。\n(1.000000～100000.000000)";
    struct Case {
        int unitMode;
        const char* text;
        bool accepted;
        double height;  // metres, when accepted
    };
    // Both bounds are inclusive: 0.001 to 100 m, or 1 to 100000 mm. Surrounding spaces are
    // trimmed, and an exponent such as 1e1 is accepted. NaN, infinity, an overflowing 1e999, hex
    // and trailing letters are all refused.
    const Case cases[] = {
        {kMetres, "100.0", true, 100.0},
        {kMetres, "100.0001", false, 0},
        {kMetres, "0.001", true, 0.001},
        {kMetres, "0.0009999", false, 0},
        {kMetres, " 2.8 ", true, 2.8},
        {kMetres, "-1", false, 0},
        {kMillimetres, "1", true, 0.001},
        {kMillimetres, "0.5", false, 0},
        {kMillimetres, "100000", true, 100.0},
        {kMillimetres, "100000.01", false, 0},
        {kMillimetres, "2800", true, 2.8},
        // Only finite decimal numbers.
        {kMetres, "nan", false, 0},
        {kMetres, "inf", false, 0},
        {kMetres, "1e999", false, 0},
        {kMetres, "0x2", false, 0},
        {kMetres, "2.8m", false, 0},
        {kMetres, "", false, 0},
        {kMetres, "1e1", true, 10.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.text) + (k.unitMode == kMillimetres ? " mm" : " m"));
        CLevelCollection level;
        level.m_dHeight = 1.0;
        // A fresh level and model for each case, so no earlier case's text or verdict carries
        // over.
        CLevelDialogModel model(level, 0, k.unitMode);
        model.Form().SetText(IDC_LEVEL_HEIGHT, k.text);
        CDialogVerdict<CLevelValues> verdict = model.Ok();
        ASSERT_EQ(verdict.IsAccepted(), k.accepted);
        if (k.accepted) {
            EXPECT_DOUBLE_EQ(verdict.Values().m_dHeight, k.height);
        } else {
            // The refusal always quotes the range in the unit being typed, and puts focus on the
            // height field.
            EXPECT_EQ(verdict.Refusal().text, k.unitMode == kMillimetres ? millimetres : metres);
            EXPECT_EQ(verdict.Refusal().caption, "層プロパティ");
            EXPECT_EQ(verdict.Refusal().icon, MessageBoxIcon::exclamation);
            EXPECT_EQ(verdict.Refusal().focusId, IDC_LEVEL_HEIGHT);
        }
    }
}

TEST(LevelDialogModel, OkGivesTheLevelItsIndexNameHeightAndFlag) {
    CLevelCollection level;
    level.m_nNumber = 7;
    level.m_strName = "old";
    level.m_dHeight = 3.0;
    level.m_bFloorArea = 1;
    level.m_elements.push_back(std::make_unique<CBuildingElement>());

    // OK gives the level index 2, not the level's old 7.
    CLevelDialogModel model(level, 2, kMetres);
    model.Form().SetText(IDC_LEVEL_NAME, "屋根裏");
    model.Form().SetText(IDC_LEVEL_HEIGHT, "1.25");
    model.Form().SetChecked(IDC_LEVEL_FLOOR_AREA, BST_UNCHECKED);
    CDialogVerdict<CLevelValues> verdict = model.Ok();
    ASSERT_TRUE(verdict.IsAccepted());
    // The dialog worked on its fields: the level is unchanged until the values are applied.
    EXPECT_EQ(level.m_strName, "old");

    // ApplyTo writes only the index, name, height and flag. The level's elements stay as they
    // were, one of them.
    verdict.Values().ApplyTo(level);
    EXPECT_EQ(level.m_nNumber, 2);
    EXPECT_EQ(level.m_strName, "屋根裏");
    EXPECT_DOUBLE_EQ(level.m_dHeight, 1.25);
    EXPECT_EQ(level.m_bFloorArea, 0);
    EXPECT_EQ(level.m_elements.size(), 1u);
}

TEST(LevelDialogModel, NameIsCutTo260Cp932Bytes) {
    CLevelCollection level;
    level.m_dHeight = 1.0;
    CLevelDialogModel model(level, 0, kMetres);
    std::string name;
    // 131 characters × 2 bytes = 262 bytes in CP932.
    for (int i = 0; i < 131; ++i)
        name += "あ";  // two bytes each in CP932: 262 bytes
    model.Form().SetText(IDC_LEVEL_NAME, name);
    CDialogVerdict<CLevelValues> verdict = model.Ok();
    ASSERT_TRUE(verdict.IsAccepted());
    // The name is cut to 260 CP932 bytes, that is 130 whole characters. The expected value
    // measures "あ" in the string's own encoding, so the comparison holds whatever byte count the
    // source uses per character.
    EXPECT_EQ(verdict.Values().m_strName, name.substr(0, 130 * std::string("あ").size()));
}

}  // namespace
