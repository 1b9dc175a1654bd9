// The grid dialog's model: the fields it shows, the order and texts of OK's refusals, the radius
// that the style enables, and the colour numbers of the palette.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialogs/GridDialogModel.h"

namespace {

// The palette's entries by index: 0 black, 1 red, 2 blue, 3 silver.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kSilver = RGB(192, 192, 192);
const std::vector<COLORREF> kPalette = {kBlack, kRed, kBlue, kSilver};

constexpr int kMetres = 0;
constexpr int kMillimetres = -3;

// The pitch range appended to each pitch message. It depends on the unit mode.
const std::string kMetreRange = "(0.001000～100.000000)";
const std::string kMillimetreRange = "(1.000000～100000.000000)";

// The default grid: lines, pitch 0.455, 10 divisions, radius 3, silver grid, blue axes.
CGrid DefaultGrid() {
    return CGrid();
}

using Edits = std::map<int, std::string>;

// Edits are written in map order, by control id, before one OK. The order does not matter because
// OK reads every field only afterwards.
CDialogVerdict<CGrid> RunOk(CGridDialogModel& model, const Edits& edits) {
    for (const auto& [id, text] : edits)
        model.Form().SetText(id, text);
    return model.Ok();
}

TEST(GridDialogModel, ShowsTheGridInTheDocumentsUnit) {
    CGrid grid = DefaultGrid();
    grid.m_origin = CRealPoint(1.5, -2.25);
    grid.m_nDivX = 4;
    grid.m_bShowYAxis = 0;

    // The Y axis is hidden, so its box shows unchecked. The "lines" style is list item 2.
    CGridDialogModel metres(grid, kMetres, kPalette);
    const CFieldForm& form = metres.Form();
    EXPECT_EQ(form.At(IDC_GRID_SHOW).check, BST_CHECKED);
    EXPECT_EQ(form.At(IDC_GRID_SHOW_Y_AXIS).check, BST_UNCHECKED);
    EXPECT_EQ(form.At(IDC_GRID_STYLE).items,
              (std::vector<std::string>{"なし", "点", "線", "矩形", "丸"}));
    EXPECT_EQ(form.Choice(IDC_GRID_STYLE), 2);
    EXPECT_EQ(form.Text(IDC_GRID_PITCH_X), "0.45500");
    EXPECT_EQ(form.Text(IDC_GRID_ORIGIN_X), "1.50000");
    EXPECT_EQ(form.Text(IDC_GRID_ORIGIN_Y), "-2.25000");
    EXPECT_EQ(form.Text(IDC_GRID_DIV_X), "4");
    EXPECT_EQ(form.Text(IDC_GRID_RADIUS), "3");
    // Palette-relative silver and blue are the palette's entries 3 and 2.
    EXPECT_EQ(form.Text(IDC_GRID_COLOR), "3");
    EXPECT_EQ(form.Text(IDC_GRID_X_AXIS_COLOR), "2");
    EXPECT_EQ(form.Text(IDC_GRID_Y_AXIS_COLOR), "2");

    CGridDialogModel millimetres(grid, kMillimetres, kPalette);
    // Millimetres show two decimals: 0.455 becomes 455.00 and -2.25 becomes -2250.00.
    EXPECT_EQ(millimetres.Form().Text(IDC_GRID_PITCH_Y), "455.00");
    EXPECT_EQ(millimetres.Form().Text(IDC_GRID_ORIGIN_Y), "-2250.00");
}

TEST(GridDialogModel, TheStyleEnablesTheRadiusForMarksOnly) {
    CGridDialogModel model(DefaultGrid(), kMetres, kPalette);
    EXPECT_FALSE(model.Form().IsEnabled(IDC_GRID_RADIUS));     // lines
    // Only the marks use a radius: dot, rectangle and circle.
    const bool expected[] = {false, true, false, true, true};  // none, dot, line, rect, circle
    for (int index = 0; index < CGrid::StyleCount(); ++index) {
        model.ChooseStyle(index);
        EXPECT_EQ(model.Form().IsEnabled(IDC_GRID_RADIUS), expected[index]) << index;
    }
    // -1 selects no style, which also disables the radius.
    model.ChooseStyle(-1);
    EXPECT_FALSE(model.Form().IsEnabled(IDC_GRID_RADIUS));
}

// Every field wrong at once; putting them right one by one shows the checks' order, each with
// its own message and field.
TEST(GridDialogModel, OkChecksTheFieldsInOrder) {
    CGridDialogModel model(DefaultGrid(), kMetres, kPalette);
    // With no style chosen the radius is disabled, so it is enabled by hand to make its check take
    // part in the order.
    model.ChooseStyle(-1);
    model.Form().EnableControl(IDC_GRID_RADIUS, true);
    const Edits wrong = {
        {IDC_GRID_COLOR, "x"},    {IDC_GRID_RADIUS, "0"},       {IDC_GRID_ORIGIN_X, "x"},
        {IDC_GRID_ORIGIN_Y, "x"}, {IDC_GRID_X_AXIS_COLOR, "x"}, {IDC_GRID_Y_AXIS_COLOR, "x"},
        {IDC_GRID_DIV_Y, "101"},  {IDC_GRID_DIV_X, "101"},      {IDC_GRID_PITCH_Y, "0"},
        {IDC_GRID_PITCH_X, "0"},
    };
    // The result is ignored: this OK only fills in the wrong values.
    RunOk(model, wrong);

    struct Step {
        int field;
        const char* fix;
        std::string message;
    };
    // The checks run in this order: style, colour, radius, X origin, Y origin, X-axis colour,
    // Y-axis colour, Y divisions, X divisions, Y pitch, X pitch. Each fix lies inside its field's
    // range, for example radius 5 within 1–10.
    const Step steps[] = {
        {IDC_GRID_STYLE, nullptr, "有効なスタイルを選んでください"},
        {IDC_GRID_COLOR, "1", "色を正しく指定してください"},
        {IDC_GRID_RADIUS, "5", "1～10の範囲で指定してください"},
        {IDC_GRID_ORIGIN_X, "0", "Ｘ基準座標を正しく入力してください"},
        {IDC_GRID_ORIGIN_Y, "0", "Ｙ基準座標を正しく入力してください\n(0.001～100.0)"},
        {IDC_GRID_X_AXIS_COLOR, "0", "Ｘ基準軸色を正しく指定してください"},
        {IDC_GRID_Y_AXIS_COLOR, "0", "Ｙ基準軸色を正しく指定してください"},
        {IDC_GRID_DIV_Y, "5", "Ｙ分割数を正しく入力してください\n(0～100)"},
        {IDC_GRID_DIV_X, "5", "Ｘ分割数を正しく入力してください\n(0～100)"},
        {IDC_GRID_PITCH_Y, "1", "Ｙピッチを正しく入力してください\n" + kMetreRange},
        {IDC_GRID_PITCH_X, "1", "Ｘピッチを正しく入力してください\n" + kMetreRange},
    };
    for (const Step& step : steps) {
        CDialogVerdict<CGrid> verdict = model.Ok();
        ASSERT_FALSE(verdict.IsAccepted()) << step.message;
        EXPECT_EQ(verdict.Refusal().text, step.message);
        EXPECT_EQ(verdict.Refusal().focusId, step.field) << step.message;
        EXPECT_EQ(verdict.Refusal().caption, "グリッドプロパティ");
        EXPECT_EQ(verdict.Refusal().icon, MessageBoxIcon::exclamation);
        // The style has no text to fix, so dots are chosen instead.
        if (step.fix == nullptr)
            model.ChooseStyle(1);  // dots: the radius stays enabled
        else
            model.Form().SetText(step.field, step.fix);
    }
    // With every field fixed, the same model accepts.
    ASSERT_TRUE(model.Ok().IsAccepted());
}

struct FieldCase {
    const char* name;
    int unitMode;
    int field;
    std::string text;
    bool accepted;
    std::string message;  // when refused
};

TEST(GridDialogModel, FieldEdges) {
    // Pitch messages put the unit's range on a second line.
    const std::string pitchX = "Ｘピッチを正しく入力してください\n";
    const std::string pitchY = "Ｙピッチを正しく入力してください\n";
    const FieldCase cases[] = {
        // A pitch of 100 m lies in the range but makes no grid: refused with the range's text.
        {"pitch 100 m", kMetres, IDC_GRID_PITCH_X, "100", false, pitchX + kMetreRange},
        {"pitch 100.0 m", kMetres, IDC_GRID_PITCH_Y, "100.0", false, pitchY + kMetreRange},
        {"pitch 100000 mm", kMillimetres, IDC_GRID_PITCH_X, "100000", false,
         pitchX + kMillimetreRange},
        {"pitch just below 100 m", kMetres, IDC_GRID_PITCH_X, "99.99999", true, ""},
        {"pitch just below 100000 mm", kMillimetres, IDC_GRID_PITCH_X, "99999.99", true, ""},
        {"pitch 0.001 m", kMetres, IDC_GRID_PITCH_X, "0.001", true, ""},
        {"pitch below 0.001 m", kMetres, IDC_GRID_PITCH_X, "0.00099", false, pitchX + kMetreRange},
        {"pitch 1 mm", kMillimetres, IDC_GRID_PITCH_Y, "1", true, ""},
        {"pitch 0.5 mm", kMillimetres, IDC_GRID_PITCH_Y, "0.5", false, pitchY + kMillimetreRange},
        {"pitch nan", kMetres, IDC_GRID_PITCH_X, "nan", false, pitchX + kMetreRange},
        {"pitch 1e999", kMetres, IDC_GRID_PITCH_X, "1e999", false, pitchX + kMetreRange},
        {"pitch hex", kMetres, IDC_GRID_PITCH_X, "0x10", false, pitchX + kMetreRange},
        {"pitch with unit", kMetres, IDC_GRID_PITCH_X, "1m", false, pitchX + kMetreRange},
        // The reference coordinates have no range, whatever the Y message says.
        {"origin far away", kMetres, IDC_GRID_ORIGIN_Y, "-12345.5", true, ""},
        {"origin inf", kMetres, IDC_GRID_ORIGIN_Y, "inf", false,
         "Ｙ基準座標を正しく入力してください\n(0.001～100.0)"},
        {"origin empty", kMetres, IDC_GRID_ORIGIN_X, "", false,
         "Ｘ基準座標を正しく入力してください"},
        // Whole numbers as the field helpers read them: hexadecimal, octal, trailing text.
        {"divisions 0", kMetres, IDC_GRID_DIV_X, "0", true, ""},
        {"divisions 100", kMetres, IDC_GRID_DIV_Y, "100", true, ""},
        {"divisions -1", kMetres, IDC_GRID_DIV_Y, "-1", false,
         "Ｙ分割数を正しく入力してください\n(0～100)"},
        {"divisions hex", kMetres, IDC_GRID_DIV_X, "0x64", true, ""},
        {"divisions 0x65", kMetres, IDC_GRID_DIV_X, "0x65", false,
         "Ｘ分割数を正しく入力してください\n(0～100)"},
        {"divisions trailing text", kMetres, IDC_GRID_DIV_X, "12abc", true, ""},
        {"colour beyond the palette", kMetres, IDC_GRID_COLOR, "4", false,
         "色を正しく指定してください"},
        {"colour negative", kMetres, IDC_GRID_COLOR, "-1", false, "色を正しく指定してください"},
        {"colour octal", kMetres, IDC_GRID_X_AXIS_COLOR, "01", true, ""},
        {"colour words", kMetres, IDC_GRID_Y_AXIS_COLOR, "blue", false,
         "Ｙ基準軸色を正しく指定してください"},
    };
    // Each case edits one field of a fresh default grid. An accepted grid must also pass IsValid.
    for (const FieldCase& k : cases) {
        SCOPED_TRACE(k.name);
        CGridDialogModel model(DefaultGrid(), k.unitMode, kPalette);
        CDialogVerdict<CGrid> verdict = RunOk(model, {{k.field, k.text}});
        ASSERT_EQ(verdict.IsAccepted(), k.accepted)
            << (verdict.IsAccepted() ? "" : verdict.Refusal().text);
        if (k.accepted) {
            EXPECT_TRUE(verdict.Values().IsValid());
        } else {
            EXPECT_EQ(verdict.Refusal().text, k.message);
            EXPECT_EQ(verdict.Refusal().focusId, k.field);
        }
    }
}

TEST(GridDialogModel, RadiusIsCheckedOnlyWhileEnabled) {
    struct Case {
        int style;
        std::string radius;
        bool accepted;
        std::int32_t stored;
    };
    // Styles 1, 3 and 4 enable the radius: 1 and 10 are kept, while 0, 11 and "x" are refused.
    // Styles 2 and 0 disable it, so whatever is typed is ignored and the default radius 3 stays.
    const Case cases[] = {
        {1, "1", true, 1},  {1, "10", true, 10}, {1, "0", false, 0}, {1, "11", false, 0},
        {3, "x", false, 0}, {4, "7", true, 7},   {2, "0", true, 3},  {0, "99", true, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        SCOPED_TRACE(k.radius);
        CGridDialogModel model(DefaultGrid(), kMetres, kPalette);
        model.ChooseStyle(k.style);
        CDialogVerdict<CGrid> verdict = RunOk(model, {{IDC_GRID_RADIUS, k.radius}});
        ASSERT_EQ(verdict.IsAccepted(), k.accepted);
        if (k.accepted) {
            EXPECT_EQ(verdict.Values().m_nRadius, k.stored);
            // The chosen list index is stored as its style code.
            EXPECT_EQ(verdict.Values().m_nStyle, CGrid::StyleCode(k.style));
        } else {
            EXPECT_EQ(verdict.Refusal().text, "1～10の範囲で指定してください");
            EXPECT_EQ(verdict.Refusal().focusId, IDC_GRID_RADIUS);
        }
    }
}

TEST(GridDialogModel, AcceptedGridHoldsTheEnteredValues) {
    CGridDialogModel model(DefaultGrid(), kMillimetres, kPalette);
    // Show and the X axis are unchecked. The Y axis keeps its default, shown.
    model.Form().SetChecked(IDC_GRID_SHOW, BST_UNCHECKED);
    model.Form().SetChecked(IDC_GRID_SHOW_X_AXIS, BST_UNCHECKED);
    model.ChooseStyle(4);
    // In millimetres: 1500 becomes 1.5 m, -250.5 becomes -0.2505, 910 becomes 0.91 and 2800
    // becomes 2.8.
    CDialogVerdict<CGrid> verdict = RunOk(model, {
                                                     {IDC_GRID_RADIUS, "6"},
                                                     {IDC_GRID_ORIGIN_X, "1500"},
                                                     {IDC_GRID_ORIGIN_Y, "-250.5"},
                                                     {IDC_GRID_PITCH_X, "910"},
                                                     {IDC_GRID_PITCH_Y, "2800"},
                                                     {IDC_GRID_DIV_X, "0"},
                                                     {IDC_GRID_DIV_Y, "7"},
                                                 });
    ASSERT_TRUE(verdict.IsAccepted());
    const CGrid& grid = verdict.Values();
    EXPECT_EQ(grid.m_bShow, 0);
    EXPECT_EQ(grid.m_bShowXAxis, 0);
    EXPECT_EQ(grid.m_bShowYAxis, 1);
    EXPECT_EQ(grid.m_nStyle, GRID_STYLE_CIRCLE);
    EXPECT_EQ(grid.m_nRadius, 6);
    EXPECT_DOUBLE_EQ(grid.m_origin.x, 1.5);
    EXPECT_DOUBLE_EQ(grid.m_origin.y, -0.2505);
    EXPECT_DOUBLE_EQ(grid.m_pitch.cx, 0.91);
    EXPECT_DOUBLE_EQ(grid.m_pitch.cy, 2.8);
    // 0 divisions are taken as one, so that the grid still draws and snaps.
    EXPECT_EQ(grid.m_nDivX, 1);
    EXPECT_EQ(grid.m_nDivY, 7);
    EXPECT_TRUE(grid.IsValid());
}

TEST(GridDialogModel, ColourNumbersStandForPaletteEntries) {
    CGrid grid = DefaultGrid();
    // PALETTERGB marks a palette-relative colour. The number shown is the nearest entry's.
    grid.m_crGrid = PALETTERGB(190, 190, 190);  // not in the palette: nearest is silver, 3
    // The X axis refers to entry 1 by index and shows "1".
    grid.m_crXAxis = PALETTEINDEX(1);
    grid.m_crYAxis = PALETTERGB(0, 0, 250);  // nearest is blue, 2

    // Left alone, every colour reference stays exactly as it was.
    {
        CGridDialogModel model(grid, kMetres, kPalette);
        EXPECT_EQ(model.Form().Text(IDC_GRID_COLOR), "3");
        EXPECT_EQ(model.Form().Text(IDC_GRID_X_AXIS_COLOR), "1");
        CDialogVerdict<CGrid> verdict = model.Ok();
        ASSERT_TRUE(verdict.IsAccepted());
        EXPECT_EQ(verdict.Values().m_crGrid, PALETTERGB(190, 190, 190));
        EXPECT_EQ(verdict.Values().m_crXAxis, PALETTEINDEX(1));
        EXPECT_EQ(verdict.Values().m_crYAxis, PALETTERGB(0, 0, 250));
    }
    // Another number: that entry's colour, palette-relative as every drawing colour.
    {
        CGridDialogModel model(grid, kMetres, kPalette);
        // "0x0" reads as entry 0. A changed number is stored as PALETTERGB of that entry's colour,
        // even where the old value was a PALETTEINDEX.
        CDialogVerdict<CGrid> verdict = RunOk(
            model,
            {{IDC_GRID_COLOR, "1"}, {IDC_GRID_X_AXIS_COLOR, "0x0"}, {IDC_GRID_Y_AXIS_COLOR, "3"}});
        ASSERT_TRUE(verdict.IsAccepted());
        EXPECT_EQ(verdict.Values().m_crGrid, PALETTERGB(255, 0, 0));
        EXPECT_EQ(verdict.Values().m_crXAxis, PALETTERGB(0, 0, 0));
        EXPECT_EQ(verdict.Values().m_crYAxis, PALETTERGB(192, 192, 192));
    }
}

TEST(GridDialogModel, ColourChooserAnswersBecomeTheNearestEntrysNumber) {
    CGridDialogModel model(DefaultGrid(), kMetres, kPalette);
    // The text is read like the colour fields, with hex accepted. Out-of-range, negative or empty
    // text gives no colour.
    EXPECT_EQ(model.ColorOfNumber("2"), kBlue);
    EXPECT_EQ(model.ColorOfNumber("0x3"), kSilver);
    EXPECT_EQ(model.ColorOfNumber("4"), std::nullopt);
    EXPECT_EQ(model.ColorOfNumber("-1"), std::nullopt);
    EXPECT_EQ(model.ColorOfNumber(""), std::nullopt);

    // The chooser's colour becomes the nearest entry's number: (250, 10, 10) gives red, 1, and
    // (20, 20, 20) gives black, 0.
    model.SetChosenColor(IDC_GRID_COLOR, RGB(250, 10, 10));
    EXPECT_EQ(model.Form().Text(IDC_GRID_COLOR), "1");
    model.SetChosenColor(IDC_GRID_Y_AXIS_COLOR, RGB(20, 20, 20));
    EXPECT_EQ(model.Form().Text(IDC_GRID_Y_AXIS_COLOR), "0");
    CDialogVerdict<CGrid> verdict = model.Ok();
    ASSERT_TRUE(verdict.IsAccepted());
    EXPECT_EQ(verdict.Values().m_crGrid, PALETTERGB(255, 0, 0));
    EXPECT_EQ(verdict.Values().m_crYAxis, PALETTERGB(0, 0, 0));

    // Without a palette there is nothing to choose from: the fields stay.
    CGridDialogModel bare(DefaultGrid(), kMetres, {});
    const std::string before = bare.Form().Text(IDC_GRID_COLOR);
    bare.SetChosenColor(IDC_GRID_COLOR, kRed);
    EXPECT_EQ(bare.Form().Text(IDC_GRID_COLOR), before);
    // The colour fields were left as shown, so OK still accepts without a palette.
    EXPECT_TRUE(bare.Ok().IsAccepted());
}

}  // namespace
