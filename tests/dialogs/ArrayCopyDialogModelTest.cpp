// The array-copy dialog's model: the direction, spacing and count ranges with their edges, the
// conversions, and the eight direction buttons.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "dialogs/ArrayCopyDialogModel.h"
#include "dialogs/DirectionButtons.h"

namespace {

// Unit modes as the model takes them: 0 shows lengths in metres and -3 in millimetres, so a
// spacing of 0.455 m shows as "455.00".
constexpr int kMetres = 0;
constexpr int kMillimetres = -3;
constexpr double kPi = std::numbers::pi;

// The direction's refusal text, which shows its range with one decimal.
const std::string kDirection =
    "平行複写方向を正しく入力してください。(-180.0～180.0)\n"
    "平行複写方向とは基になる補助線の方向に対する角度です。";
const std::string kCount = "複写本数を正しく入力してください。\n(1～99)";

// The model takes radians and metres, so pi/2 shows as 90.00 degrees and 0.455 m shows as 0.45500,
// or as 455.00 in millimetres.
CArrayCopyParameters Start() {
    CArrayCopyParameters parameters;
    parameters.m_dDirection = kPi / 2.0;
    parameters.m_dSpacing = 0.455;
    parameters.m_nCount = 3;
    return parameters;
}

TEST(ArrayCopyDialogModel, ShowsTheParametersInDegreesAndTheDocumentsUnit) {
    CArrayCopyDialogModel metres(Start(), kMetres);
    EXPECT_EQ(metres.Form().Text(IDC_ARRAY_DIRECTION), "90.00");
    // Spacing shows five decimals in metres and two in millimetres.
    EXPECT_EQ(metres.Form().Text(IDC_ARRAY_SPACING), "0.45500");
    EXPECT_EQ(metres.Form().Text(IDC_ARRAY_COUNT), "3");
    CArrayCopyDialogModel millimetres(Start(), kMillimetres);
    EXPECT_EQ(millimetres.Form().Text(IDC_ARRAY_SPACING), "455.00");
}

TEST(ArrayCopyDialogModel, FieldEdges) {
    // The spacing range follows the unit: 0.001 to 100 m, which is 1 to 100000 when the document
    // counts in millimetres.
    const std::string metreSpacing =
        "平行複写間隔を正しく入力してください。\n(0.001000～100.000000)";
    const std::string millimetreSpacing =
        "平行複写間隔を正しく入力してください。\n(1.000000～100000.000000)";
    struct Case {
        const char* name;
        int unitMode;
        int field;
        std::string text;
        bool accepted;
        std::string message;
    };
    // Direction takes decimal text from -180 to 180 inclusive and refuses nan, overflow and hex.
    // Count reads whole numbers with hex prefixes and stops at trailing text: "2.5" reads 2,
    // "0x63" is 99 and accepted, "0x64" is 100 and refused, and a value past 32 bits is refused.
    const Case cases[] = {
        {"direction -180", kMetres, IDC_ARRAY_DIRECTION, "-180", true, ""},
        {"direction 180", kMetres, IDC_ARRAY_DIRECTION, "180", true, ""},
        {"direction 180.0001", kMetres, IDC_ARRAY_DIRECTION, "180.0001", false, kDirection},
        {"direction -180.5", kMetres, IDC_ARRAY_DIRECTION, "-180.5", false, kDirection},
        {"direction nan", kMetres, IDC_ARRAY_DIRECTION, "nan", false, kDirection},
        {"direction 1e999", kMetres, IDC_ARRAY_DIRECTION, "1e999", false, kDirection},
        {"direction hex", kMetres, IDC_ARRAY_DIRECTION, "0x10", false, kDirection},
        {"spacing 100 m", kMetres, IDC_ARRAY_SPACING, "100", true, ""},
        {"spacing 100.0001 m", kMetres, IDC_ARRAY_SPACING, "100.0001", false, metreSpacing},
        {"spacing 0 m", kMetres, IDC_ARRAY_SPACING, "0", false, metreSpacing},
        {"spacing 1 mm", kMillimetres, IDC_ARRAY_SPACING, "1", true, ""},
        {"spacing 0.5 mm", kMillimetres, IDC_ARRAY_SPACING, "0.5", false, millimetreSpacing},
        {"spacing -910 mm", kMillimetres, IDC_ARRAY_SPACING, "-910", false, millimetreSpacing},
        {"count 0", kMetres, IDC_ARRAY_COUNT, "0", false, kCount},
        {"count 100", kMetres, IDC_ARRAY_COUNT, "100", false, kCount},
        {"count 99", kMetres, IDC_ARRAY_COUNT, "99", true, ""},
        {"count 1", kMetres, IDC_ARRAY_COUNT, "1", true, ""},
        {"count empty", kMetres, IDC_ARRAY_COUNT, "", false, kCount},
        {"count 2.5 reads 2", kMetres, IDC_ARRAY_COUNT, "2.5", true, ""},
        {"count 0x63", kMetres, IDC_ARRAY_COUNT, "0x63", true, ""},
        {"count 0x64", kMetres, IDC_ARRAY_COUNT, "0x64", false, kCount},
        {"count beyond 32 bits", kMetres, IDC_ARRAY_COUNT, "4294967297", false, kCount},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh model for each case, so the two untouched fields keep their valid starting
        // values and only the edited field can cause the refusal.
        CArrayCopyDialogModel model(Start(), k.unitMode);
        model.Form().SetText(k.field, k.text);
        CDialogVerdict<CArrayCopyParameters> verdict = model.Ok();
        ASSERT_EQ(verdict.IsAccepted(), k.accepted);
        if (!k.accepted) {
            // Each refusal carries its own text, the dialog's shared caption and the exclamation
            // icon, and puts focus on the refused field.
            EXPECT_EQ(verdict.Refusal().text, k.message);
            EXPECT_EQ(verdict.Refusal().caption, "配列複写");
            EXPECT_EQ(verdict.Refusal().icon, MessageBoxIcon::exclamation);
            EXPECT_EQ(verdict.Refusal().focusId, k.field);
        }
    }
}

TEST(ArrayCopyDialogModel, OkConvertsToRadiansAndMetres) {
    struct Case {
        int unitMode;
        const char* direction;
        const char* spacing;
        const char* count;
        double radians;
        double metres;
        int copies;
    };
    // Degrees become radians (45 gives pi/4) and millimetres become metres (1820 gives 1.82).
    // Count "12abc" reads 12, and "010" reads as octal 8.
    const Case cases[] = {
        {kMetres, "-180", "0.91", "99", -kPi, 0.91, 99},
        {kMetres, "180", "100", "1", kPi, 100.0, 1},
        {kMillimetres, "45", "1820", "12abc", kPi / 4.0, 1.82, 12},
        {kMillimetres, "-90.5", "1", "010", -90.5 * kPi / 180.0, 0.001, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.direction);
        CArrayCopyDialogModel model(Start(), k.unitMode);
        model.Form().SetText(IDC_ARRAY_DIRECTION, k.direction);
        model.Form().SetText(IDC_ARRAY_SPACING, k.spacing);
        model.Form().SetText(IDC_ARRAY_COUNT, k.count);
        CDialogVerdict<CArrayCopyParameters> verdict = model.Ok();
        ASSERT_TRUE(verdict.IsAccepted());
        EXPECT_DOUBLE_EQ(verdict.Values().m_dDirection, k.radians);
        EXPECT_DOUBLE_EQ(verdict.Values().m_dSpacing, k.metres);
        EXPECT_EQ(verdict.Values().m_nCount, k.copies);
    }
}

// All three fields start wrong. Each OK reports only the first failing field, so fixing them one
// at a time shows the order: direction, spacing, count.
TEST(ArrayCopyDialogModel, ChecksDirectionThenSpacingThenCount) {
    CArrayCopyDialogModel model(Start(), kMetres);
    model.Form().SetText(IDC_ARRAY_DIRECTION, "181");
    model.Form().SetText(IDC_ARRAY_SPACING, "0");
    model.Form().SetText(IDC_ARRAY_COUNT, "0");
    EXPECT_EQ(model.Ok().Refusal().focusId, IDC_ARRAY_DIRECTION);
    model.Form().SetText(IDC_ARRAY_DIRECTION, "0");
    EXPECT_EQ(model.Ok().Refusal().focusId, IDC_ARRAY_SPACING);
    model.Form().SetText(IDC_ARRAY_SPACING, "1");
    EXPECT_EQ(model.Ok().Refusal().focusId, IDC_ARRAY_COUNT);
}

TEST(ArrayCopyDialogModel, DirectionButtonsWriteTheirAngles) {
    // Ids and angles as the dialog resources number them, laid out as a compass.
    struct Expected {
        int id;
        int degrees;
        const char* text;
        int row;
        int column;
    };
    // A 3×3 layout with row 0 on top. The middle cell (1, 1) has no button.
    const Expected buttons[] = {
        {8281, -45, "-45", 0, 0}, {8274, 0, "0", 0, 1},     {8275, 45, "45", 0, 2},
        {8280, -90, "-90", 1, 0}, {8276, 90, "90", 1, 2},   {8279, -135, "-135", 2, 0},
        {8278, 180, "180", 2, 1}, {8277, 135, "135", 2, 2},
    };
    CArrayCopyDialogModel model(Start(), kMetres);
    for (const Expected& k : buttons) {
        SCOPED_TRACE(k.id);
        const CDirectionButton* entry = nullptr;
        // Finds the table entry with this id. The last match wins, and a missing id fails the
        // ASSERT below.
        for (const CDirectionButton& button : kDirectionButtons) {
            if (button.id == k.id)
                entry = &button;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->row, k.row);
        EXPECT_EQ(entry->column, k.column);
        // Each button's label is its angle in degrees.
        EXPECT_EQ(model.Form().Text(k.id), k.text);

        // Resetting the direction before every press makes sure the text below comes from this
        // press and not from the previous button.
        model.Form().SetText(IDC_ARRAY_DIRECTION, "12.5");
        ASSERT_TRUE(model.PressDirectionButton(k.id));
        EXPECT_EQ(model.Form().Text(IDC_ARRAY_DIRECTION), k.text);
        CDialogVerdict<CArrayCopyParameters> verdict = model.Ok();
        ASSERT_TRUE(verdict.IsAccepted());
        // OK converts the button's degrees like typed text, so 180 gives pi.
        EXPECT_DOUBLE_EQ(verdict.Values().m_dDirection, k.degrees * kPi / 180.0);
    }
    // An id that names no direction button is refused and leaves the field alone: it still holds
    // "135" from the last button in the table.
    EXPECT_FALSE(model.PressDirectionButton(IDC_ARRAY_COUNT));
    EXPECT_EQ(model.Form().Text(IDC_ARRAY_DIRECTION), "135");
}

}  // namespace
