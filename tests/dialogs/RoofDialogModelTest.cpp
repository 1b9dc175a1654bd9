// The roof's property dialog and the slope dialog of a drawn roof: the slope fields' checks in
// order with their messages, the plane they give the outline, and the level it must fit.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dialogs/ElementDialogIds.h"
#include "dialogs/ElementDialogTestSupport.h"
#include "dialogs/RoofDialogModel.h"
#include "dialogs/RoofSlopeDialogModel.h"

namespace {

constexpr const char* kRoofCaption = "屋根のプロパティ";
constexpr const char* kSlopeCaption = "屋根の傾斜パラメータ";

class RoofDialog : public ElementDialogTest {
protected:
    // On level 1 (2.8 high): rises 1 m over 4 m towards +y, so it falls towards the south.
    RoofDialog() : roof(AddRoof(doc, 1, {{0, 0, 1.75}, {6, 0, 1.75}, {6, 4, 2.75}, {0, 4, 2.75}})) {
        roof.m_thermal.CopyFrom(*doc.m_thermalSpecs[5]);
        roof.m_bHasThermalSpec = 1;
    }

    // Sets the three slope fields and presses OK.
    CElementOutcome Press(CElementFormModel& model, const char* start, const char* azimuth,
                          const char* slope) {
        model.Form().SetText(IDC_ROOF_START_HEIGHT, start);
        model.Form().SetText(IDC_ROOF_AZIMUTH, azimuth);
        model.Form().SetText(IDC_ROOF_SLOPE, slope);
        return model.Ok(questions.Ask());
    }

    CBuildingElement& roof;
};

TEST_F(RoofDialog, ShowsTheSlopeTheOutlineHas) {
    CRoofDialogModel model(&doc, 1, &roof, false);
    EXPECT_EQ(model.Caption(), kRoofCaption);
    EXPECT_FALSE(model.Form().Has(IDC_ELEMENT_TYPE));
    EXPECT_EQ(Items(model.Form(), IDC_ELEMENT_SPEC),
              (std::vector<std::string>{"1 : 0.30 : 屋根断熱 : PF 100"}));
    EXPECT_EQ(model.Form().Text(IDC_ROOF_START_HEIGHT), "1.75000");
    EXPECT_EQ(model.Form().Text(IDC_ROOF_AZIMUTH), "180.00");
    EXPECT_EQ(model.Form().Text(IDC_ROOF_SLOPE), "2.500");  // 1 m over 4 m
    EXPECT_EQ(model.Layout().compassBelow, IDC_ROOF_AZIMUTH);

    // The compass: -45, 0, 45 above, -90 and 90 beside, -135, 180, 135 below.
    const std::pair<int, const char*> buttons[] = {{8279, "-135"}, {8280, "-90"}, {8281, "-45"},
                                                   {8274, "0"},    {8275, "45"},  {8276, "90"},
                                                   {8277, "135"},  {8278, "180"}};
    for (const auto& [id, degrees] : buttons) {
        EXPECT_TRUE(model.PressButton(id));
        EXPECT_EQ(model.Form().Text(IDC_ROOF_AZIMUTH), degrees);
        EXPECT_EQ(model.Form().Text(id), degrees);
    }
    EXPECT_FALSE(model.PressButton(IDC_ROOF_SLOPE));
}

TEST_F(RoofDialog, SlopeFieldsAreCheckedInOrder) {
    const std::string outside =
        "始点の層相対高さが層高さ(0.000000～2.800000)の範囲外です。\r\nこのままでよろしいですか？";
    struct Case {
        const char* start;
        const char* azimuth;
        const char* slope;
        std::vector<bool> answers;
        const char* message;  // empty: back to the field without a box
        int focus;
    };
    const Case cases[] = {
        {"x", "0", "1", {}, "始点の層相対高さを正しく入力してください。", IDC_ROOF_START_HEIGHT},
        {"2.81", "x", "x", {false}, "", IDC_ROOF_START_HEIGHT},
        {"-0.01", "x", "x", {false}, "", IDC_ROOF_START_HEIGHT},
        // Yes keeps the start height; the azimuth is checked next.
        {"2.81",
         "180.01",
         "1",
         {true},
         "傾斜方位角を正しく入力してください。\n(-180.0～180.0)",
         IDC_ROOF_AZIMUTH},
        {"2",
         "-180.01",
         "1",
         {},
         "傾斜方位角を正しく入力してください。\n(-180.0～180.0)",
         IDC_ROOF_AZIMUTH},
        {"2",
         "-180",
         "-0.001",
         {},
         "傾斜量を正しく入力してください。\n(0.0～99999.0)",
         IDC_ROOF_SLOPE},
        {"2",
         "180",
         "100000",
         {},
         "傾斜量を正しく入力してください。\n(0.0～99999.0)",
         IDC_ROOF_SLOPE},
        // 99999 passes the slope check; so steep a roof cannot fit the level.
        {"2", "180", "99999", {}, "この層に納まりません。", IDC_ROOF_START_HEIGHT},
        // A start height kept by yes leaves the first vertex above the level.
        {"2.81", "0", "0.1", {true}, "この層に納まりません。", IDC_ROOF_START_HEIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.azimuth + " " + c.slope);
        CScriptedQuestions script;
        for (bool yes : c.answers)
            script.Answer(yes);
        CRoofDialogModel model(&doc, 1, &roof, false);
        model.Form().SetText(IDC_ROOF_START_HEIGHT, c.start);
        model.Form().SetText(IDC_ROOF_AZIMUTH, c.azimuth);
        model.Form().SetText(IDC_ROOF_SLOPE, c.slope);
        ExpectRefused(model.Ok(script.Ask()), c.message, kRoofCaption, c.focus);
        EXPECT_EQ(script.Asked(),
                  c.answers.empty() ? std::vector<std::string>{} : std::vector{outside});
        EXPECT_DOUBLE_EQ(roof.m_polygon.GetPoint(0)->z, 1.75);
    }
}

TEST_F(RoofDialog, TheRoofFallsTowardsItsAzimuth) {
    CRoofDialogModel model(&doc, 1, &roof, false);
    // From 2.5 m at (0, 0), down 2.5 m every 10 m towards the east.
    const CElementOutcome outcome = Press(model, "2.5", "90", "2.5");
    ASSERT_TRUE(outcome.IsAccepted()) << outcome.message.text;
    for (int i = 0; i < roof.m_polygon.GetCount(); ++i) {
        const C3DPoint& p = *roof.m_polygon.GetPoint(i);
        EXPECT_NEAR(p.z, 2.5 - 0.25 * p.x, 1e-12) << i;
    }
    EXPECT_DOUBLE_EQ(roof.m_dFacingAngle, std::numbers::pi / 2.0);
    roof.Validate();
    EXPECT_NEAR(roof.m_dAzimuth, std::numbers::pi / 2.0, 1e-12);
    EXPECT_TRUE(questions.Asked().empty());
}

TEST_F(RoofDialog, AFlatRoofIsKeptOnlyWhenTheUserSaysSo) {
    const std::string flat =
        "屋根の形状を示す多角形が水平になっています。\nこのままでよろしいですか？";
    {
        CRoofDialogModel model(&doc, 1, &roof, false);
        ExpectRefused(Press(model, "2.8", "0", "0"), "", kRoofCaption, IDC_ROOF_SLOPE);
        EXPECT_DOUBLE_EQ(roof.m_polygon.GetPoint(2)->z, 2.75);
    }
    questions.Answer(true);
    CRoofDialogModel model(&doc, 1, &roof, false);
    ASSERT_TRUE(Press(model, "2.8", "0", "0").IsAccepted());
    EXPECT_EQ(questions.Asked(), (std::vector<std::string>{flat, flat}));
    for (int i = 0; i < roof.m_polygon.GetCount(); ++i)
        EXPECT_DOUBLE_EQ(roof.m_polygon.GetPoint(i)->z, 2.8);
}

TEST_F(RoofDialog, StartHeightInMillimetresAndTheLevelInTheQuestion) {
    doc.m_nUnitMode = -3;
    CRoofDialogModel model(&doc, 1, &roof, false);
    EXPECT_EQ(model.Form().Text(IDC_ROOF_START_HEIGHT), "1750.00");
    ExpectRefused(Press(model, "2800.5", "0", "1"), "", kRoofCaption, IDC_ROOF_START_HEIGHT);
    EXPECT_EQ(questions.Asked(),
              (std::vector<std::string>{"始点の層相対高さが層高さ(0.000000～2800.000000)の範囲外"
                                        "です。\r\nこのままでよろしいですか？"}));
    // 2500 mm at the first vertex, falling south: the far side rises.
    ASSERT_TRUE(Press(model, "2500", "0", "0.5").IsAccepted());
    EXPECT_DOUBLE_EQ(roof.m_polygon.GetPoint(0)->z, 2.5);
    EXPECT_NEAR(roof.m_polygon.GetPoint(2)->z, 2.5 - 0.05 * 4.0, 1e-12);
}

TEST_F(RoofDialog, TheRoofSpecComesFirst) {
    CRoofDialogModel model(&doc, 1, &roof, false);
    model.Form().Choose(IDC_ELEMENT_SPEC, -1);
    ExpectRefused(Press(model, "x", "x", "x"), "屋根仕様番号を選択してください。", kRoofCaption,
                  IDC_ELEMENT_SPEC);
}

// The slope dialog of a roof being drawn: a copy that the placement applies.
TEST_F(RoofDialog, TheSlopeDialogLaysADrawnRoofOntoItsPlane) {
    auto drawn = NewElement(doc, ELEMENT_KIND_ROOF);
    SetRectangle(*drawn, 0.0, 0.0, 6.0, 4.0);
    CRoofSlopeDialogModel model(&doc, 1, drawn.get());
    EXPECT_EQ(model.Caption(), kSlopeCaption);
    EXPECT_EQ(model.Form().Choice(IDC_ELEMENT_SPEC), 0);  // the only roof transmittance entry
    EXPECT_EQ(model.Form().Text(IDC_ROOF_START_HEIGHT), "0.00000");
    EXPECT_TRUE(model.PressButton(8278));
    EXPECT_EQ(model.Form().Text(IDC_ROOF_AZIMUTH), "180");
    // Falls south from 1.8 m at (0, 0): the far side is higher.
    ASSERT_TRUE(Press(model, "1.8", "180", "2.5").IsAccepted());
    EXPECT_DOUBLE_EQ(drawn->m_polygon.GetPoint(0)->z, 1.8);
    EXPECT_NEAR(drawn->m_polygon.GetPoint(2)->z, 2.8, 1e-12);
    EXPECT_EQ(drawn->m_thermal.m_nPart, THERMAL_PART_ROOF);
    EXPECT_EQ(drawn->m_bHasThermalSpec, 1);
}

TEST_F(RoofDialog, TheSlopeDialogReportsAnOutlineWithoutPlaneOrCheck) {
    auto empty = NewElement(doc, ELEMENT_KIND_ROOF);
    empty->m_polygon.Reset();
    CRoofSlopeDialogModel none(&doc, 1, empty.get());
    ExpectRefused(Press(none, "1", "0", "1"), "平面方程式を算出できません。", kSlopeCaption,
                  IDC_ROOF_SLOPE);

    auto line = NewElement(doc, ELEMENT_KIND_ROOF);
    line->m_polygon.Reset();
    line->m_polygon.AddPoint(0.0, 0.0, 0.0);
    line->m_polygon.AddPoint(4.0, 0.0, 0.0);
    line->m_nLevel = 1;  // as the placement gives it
    CRoofSlopeDialogModel model(&doc, 1, line.get());
    ExpectRefused(Press(model, "1", "0", "1"), "屋根(ID:2,LEVEL:1) の多角形の形状が異常です。",
                  kSlopeCaption, IDC_ROOF_SLOPE);
    EXPECT_DOUBLE_EQ(line->m_polygon.GetPoint(0)->z, 0.0);  // the drawn roof is untouched
}

}  // namespace
