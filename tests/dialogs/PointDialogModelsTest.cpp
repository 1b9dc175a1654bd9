// The coordinate and guide-line dialogs' models: numbers only, millimetres converted, the label
// taken and the tags kept, and no guide line without length.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dialogs/CoordinateDialogModel.h"
#include "dialogs/GuideLineDialogModel.h"
#include "geometry/3DLine.h"
#include "geometry/3DPoint.h"

namespace {

// These are the unit modes the dialogs take: 0 shows and reads metres, and -3 millimetres.
constexpr int kMetres = 0;
constexpr int kMillimetres = -3;

TEST(CoordinateDialogModel, ShowsTheVertexAndTakesLabelAndCoordinates) {
    // The fourth argument is the tag, which the dialog shows as the ID. The fifth is the label,
    // which fills the name field.
    C3DPoint point(1.5, -0.25, 3.0, 12, "P");
    CCoordinateDialogModel model(point, kMillimetres);
    EXPECT_EQ(model.Form().Text(IDC_COORD_ID), "12");
    EXPECT_EQ(model.Form().Text(IDC_COORD_NAME), "P");
    EXPECT_EQ(model.Form().Text(IDC_COORD_X), "1500.00");
    EXPECT_EQ(model.Form().Text(IDC_COORD_Y), "-250.00");
    EXPECT_EQ(model.Form().Text(IDC_COORD_Z), "3000.00");

    // Only the name, X and Z change. Y keeps its shown -250.00 mm, which reads back as -0.25 m,
    // and the exponent form -1e3 mm for Z is accepted and becomes -1.0 m.
    model.Form().SetText(IDC_COORD_NAME, "頂点");
    model.Form().SetText(IDC_COORD_X, "910");
    model.Form().SetText(IDC_COORD_Z, "-1e3");
    CDialogVerdict<CCoordinateValues> verdict = model.Ok();
    ASSERT_TRUE(verdict.IsAccepted());
    verdict.Values().ApplyTo(point);
    EXPECT_DOUBLE_EQ(point.x, 0.91);
    EXPECT_DOUBLE_EQ(point.y, -0.25);
    EXPECT_DOUBLE_EQ(point.z, -1.0);
    EXPECT_EQ(point.m_strLabel, "頂点");
    // The ID field is only shown, so the point keeps tag 12 after ApplyTo.
    EXPECT_EQ(point.m_nTag, 12);
}

TEST(CoordinateDialogModel, EachCoordinateMustBeANumber) {
    struct Case {
        int field;
        const char* text;
        const char* message;
    };
    // Each of these texts is refused as a number: nan, 1e999 (which overflows), hexadecimal 0x1
    // and an empty field. The refusal names the coordinate and puts the focus on that field.
    const Case cases[] = {
        {IDC_COORD_X, "nan", "Ｘ座標を正しく入力してください。"},
        {IDC_COORD_Y, "1e999", "Ｙ座標を正しく入力してください。"},
        {IDC_COORD_Z, "0x1", "Ｚ座標を正しく入力してください。"},
        {IDC_COORD_X, "", "Ｘ座標を正しく入力してください。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // Each case gets a fresh model, so only the one edited field is wrong.
        CCoordinateDialogModel model(C3DPoint(), kMetres);
        model.Form().SetText(k.field, k.text);
        CDialogVerdict<CCoordinateValues> verdict = model.Ok();
        ASSERT_FALSE(verdict.IsAccepted());
        EXPECT_EQ(verdict.Refusal().text, k.message);
        EXPECT_EQ(verdict.Refusal().caption, "座標のプロパティ");
        EXPECT_EQ(verdict.Refusal().focusId, k.field);
    }
}

// Builds a flat line with tag 5. Its ends carry their own tags 1 and 2 and labels s and e, so the
// tests can see that the ends survive an edit unchanged apart from their coordinates.
C3DLine Line(double x1, double y1, double x2, double y2) {
    C3DLine line(C3DPoint(x1, y1, 0.0, 1, "s"), C3DPoint(x2, y2, 0.0, 2, "e"), 5, "補助線");
    return line;
}

TEST(GuideLineDialogModel, ShowsTheLineAndTakesLabelAndEnds) {
    C3DLine line = Line(0.0, 0.0, 1.0, 0.0);
    CGuideLineDialogModel model(line, kMetres);
    EXPECT_EQ(model.Form().Text(IDC_GUIDE_ID), "5");
    EXPECT_EQ(model.Form().Text(IDC_GUIDE_NAME), "補助線");
    EXPECT_EQ(model.Form().Text(IDC_GUIDE_END_X), "1.00000");

    // Only the coordinates and the line's label come from the form. The line keeps tag 5, and each
    // end keeps its own tag and label.
    model.Form().SetText(IDC_GUIDE_NAME, "通り芯");
    model.Form().SetText(IDC_GUIDE_START_Y, "2.5");
    model.Form().SetText(IDC_GUIDE_END_Z, "3");
    CDialogVerdict<CGuideLineValues> verdict = model.Ok();
    ASSERT_TRUE(verdict.IsAccepted());
    verdict.Values().ApplyTo(line);
    EXPECT_EQ(line.m_strLabel, "通り芯");
    EXPECT_EQ(line.m_nTag, 5);
    EXPECT_DOUBLE_EQ(line.m_start.y, 2.5);
    EXPECT_DOUBLE_EQ(line.m_end.x, 1.0);
    EXPECT_DOUBLE_EQ(line.m_end.z, 3.0);
    EXPECT_EQ(line.m_start.m_nTag, 1);
    EXPECT_EQ(line.m_end.m_strLabel, "e");
}

TEST(GuideLineDialogModel, CoordinatesMustBeNumbersAndTheEndsApartInPlan) {
    const std::string together = "補助線の始点と終点が一致しています。";
    struct Case {
        const char* name;
        int unitMode;
        std::map<int, std::string> edits;
        bool accepted;
        std::string message;
        int focus;
    };
    // Every case starts from the line (0,0) to (1,0). Letters, inf, a comma decimal and nan are
    // each refused for their own field. Setting end X to 0 makes the ends meet in plan, and a
    // height difference alone does not help. A 1e-9 m gap still counts as meeting while 2e-9 m is
    // accepted, so the limit lies between them. In millimetres, 1 mm (0.001 m) is enough. Every
    // refusal for meeting ends puts the focus on end X.
    const Case cases[] = {
        {"start x",
         kMetres,
         {{IDC_GUIDE_START_X, "a"}},
         false,
         "始点のＸ座標を正しく入力してください。",
         IDC_GUIDE_START_X},
        {"start z",
         kMetres,
         {{IDC_GUIDE_START_Z, "inf"}},
         false,
         "始点のＺ座標を正しく入力してください。",
         IDC_GUIDE_START_Z},
        {"end y",
         kMetres,
         {{IDC_GUIDE_END_Y, "1,5"}},
         false,
         "終点のＹ座標を正しく入力してください。",
         IDC_GUIDE_END_Y},
        {"end z",
         kMetres,
         {{IDC_GUIDE_END_Z, "nan"}},
         false,
         "終点のＺ座標を正しく入力してください。",
         IDC_GUIDE_END_Z},
        {"same point", kMetres, {{IDC_GUIDE_END_X, "0"}}, false, together, IDC_GUIDE_END_X},
        {"apart only in height",
         kMetres,
         {{IDC_GUIDE_END_X, "0"}, {IDC_GUIDE_END_Z, "3"}},
         false,
         together,
         IDC_GUIDE_END_X},
        {"1e-9 apart",
         kMetres,
         {{IDC_GUIDE_END_X, "0.000000001"}},
         false,
         together,
         IDC_GUIDE_END_X},
        {"2e-9 apart",
         kMetres,
         {{IDC_GUIDE_END_X, "0"}, {IDC_GUIDE_END_Y, "0.000000002"}},
         true,
         "",
         0},
        {"1 mm apart", kMillimetres, {{IDC_GUIDE_END_X, "1"}}, true, "", 0},
        {"same point in mm",
         kMillimetres,
         {{IDC_GUIDE_END_X, "0.0"}},
         false,
         together,
         IDC_GUIDE_END_X},
        // The numbers are checked before the length.
        {"same point, bad z",
         kMetres,
         {{IDC_GUIDE_END_X, "0"}, {IDC_GUIDE_END_Z, "z"}},
         false,
         "終点のＺ座標を正しく入力してください。",
         IDC_GUIDE_END_Z},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets a fresh model on the same line, so only its own edits apply.
        CGuideLineDialogModel model(Line(0.0, 0.0, 1.0, 0.0), k.unitMode);
        for (const auto& [id, text] : k.edits)
            model.Form().SetText(id, text);
        CDialogVerdict<CGuideLineValues> verdict = model.Ok();
        ASSERT_EQ(verdict.IsAccepted(), k.accepted);
        if (!k.accepted) {
            EXPECT_EQ(verdict.Refusal().text, k.message);
            EXPECT_EQ(verdict.Refusal().caption, "補助線のプロパティ");
            // The model asks for the exclamation icon, which the Qt dialogs show as
            // QMessageBox::Warning.
            EXPECT_EQ(verdict.Refusal().icon, MessageBoxIcon::exclamation);
            EXPECT_EQ(verdict.Refusal().focusId, k.focus);
        }
    }
}

}  // namespace
