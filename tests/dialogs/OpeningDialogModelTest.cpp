// The door and window dialogs: the parameters of one being drawn and the properties of one that
// stands; captions and labels from the kind and host names, the size fields' checks, the
// outline they build and the host found at the opening's position.
#include <gtest/gtest.h>

#include <numbers>

#include "dialogs/ElementDialogIds.h"
#include "dialogs/ElementDialogTestSupport.h"
#include "dialogs/OpeningDialogModel.h"
#include "dialogs/OpeningParameterDialogModel.h"

namespace {

// Captions for a window hosted by a wall. The test at 535 shows the host part changing for a roof.
constexpr const char* kParameterCaption = "窓（壁・基礎付）のパラメータ";
constexpr const char* kPropertyCaption = "窓（壁・基礎付）のプロパティ";

// Collects the layout's row labels in display order, so tests can check which rows appear and
// under what names.
std::vector<std::string> RowLabels(const CElementFormModel& model) {
    std::vector<std::string> labels;
    for (const CLayoutRow& row : model.Layout().rows)
        labels.push_back(row.label);
    return labels;
}

bool HasLabel(const CElementFormModel& model, const std::string& label) {
    const std::vector<std::string> labels = RowLabels(model);
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

// Checks the count first, so the vertex loop never reads past the polygon. Then each vertex is
// compared in order to within 1e-12.
void ExpectOutline(const CBuildingElement& e, std::initializer_list<Vertex> expected) {
    ASSERT_EQ(e.m_polygon.GetCount(), static_cast<int>(expected.size()));
    int i = 0;
    for (const Vertex& v : expected) {
        const C3DPoint& p = *e.m_polygon.GetPoint(i);
        EXPECT_NEAR(p.x, v.x, 1e-12) << "vertex " << i;
        EXPECT_NEAR(p.y, v.y, 1e-12) << "vertex " << i;
        EXPECT_NEAR(p.z, v.z, 1e-12) << "vertex " << i;
        ++i;
    }
}

class OpeningDialog : public ElementDialogTest {
protected:
    // A wall along y = 0 facing south, on level 0 (2.5 high).
    OpeningDialog() : wall(AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0)) {
        wall.m_dFacingAngle = std::numbers::pi;
    }

    // A window drawn from (1, 0) to (2.2, 0), as the drawing tool hands it over.
    std::unique_ptr<CBuildingElement> DrawnWindow() {
        auto window = NewElement(doc, ELEMENT_KIND_WINDOW);
        window->m_polygon.Reset();
        window->m_polygon.AddPoint(1.0, 0.0, 0.0);
        window->m_polygon.AddPoint(2.2, 0.0, 0.0);
        window->m_nLevel = 0;
        return window;
    }

    CBuildingElement& wall;
};

TEST_F(OpeningDialog, TheParameterDialogStartsFromTheDrawnLine) {
    auto window = DrawnWindow();
    COpeningParameterDialogModel model(&doc, 0, window.get());
    const CFieldForm& form = model.Form();
    EXPECT_EQ(model.Caption(), kParameterCaption);
    EXPECT_EQ(RowLabels(model),
              (std::vector<std::string>{"始点座標", "終点座標", "種別", "仕様番号", "窓の幅",
                                        "窓の高さ", "上端の層相対高"}));
    EXPECT_EQ(form.Text(IDC_START_X), "1.00000");
    EXPECT_EQ(form.Text(IDC_END_X), "2.20000");
    // The end x is static text, so only the start point and the width are edited.
    EXPECT_EQ(form.At(IDC_END_X).kind, ControlKind::staticText);
    EXPECT_EQ(Items(form, IDC_ELEMENT_TYPE), (std::vector<std::string>{"窓"}));
    EXPECT_EQ(form.Choice(IDC_ELEMENT_TYPE), 0);
    // Windows show U and η.
    EXPECT_EQ(Items(form, IDC_ELEMENT_SPEC),
              (std::vector<std::string>{"1 : 2.33 : 0.51 : 樹脂サッシ"}));
    EXPECT_EQ(form.Choice(IDC_ELEMENT_SPEC), 0);
    // The width 1.2 comes from the drawn line, 2.2 − 1.0. The height of 1.1 and top edge of 2.0
    // come from defaults set outside this test.
    EXPECT_EQ(form.Text(IDC_OPENING_WIDTH), "1.20000");
    EXPECT_EQ(form.Text(IDC_OPENING_HEIGHT), "1.10000");
    EXPECT_EQ(form.Text(IDC_OPENING_EDGE), "2.00000");

    const CElementOutcome outcome = model.Ok(questions.Ask());
    ASSERT_TRUE(outcome.IsAccepted()) << outcome.message.text;
    // Ok turns the line into four vertices: bottom left, bottom right, top right, top left. The
    // bottom is the top edge minus the height, 2.0 − 1.1 = 0.9.
    ExpectOutline(*window, {{1.0, 0, 0.9}, {2.2, 0, 0.9}, {2.2, 0, 2.0}, {1.0, 0, 2.0}});
    // The host is found from the line lying on the wall, and its id is stored in m_nDependId.
    EXPECT_EQ(window->m_nDependId, wall.m_nId);
    EXPECT_DOUBLE_EQ(window->m_dFacingAngle, std::numbers::pi);
    EXPECT_EQ(window->m_thermal.m_nPart, THERMAL_PART_WINDOW);
    EXPECT_EQ(window->Validate(), 0) << window->m_strError;
}

TEST_F(OpeningDialog, ADoorsLabelsAndHeightInMillimetres) {
    doc.m_nUnitMode = -3;
    auto door = NewElement(doc, ELEMENT_KIND_DOOR);
    door->m_polygon.Reset();
    door->m_polygon.AddPoint(3.0, 0.0, 0.0);
    door->m_polygon.AddPoint(3.9, 0.0, 0.0);
    COpeningParameterDialogModel model(&doc, 0, door.get());
    EXPECT_EQ(model.Caption(), "扉（壁・基礎付）のパラメータ");
    EXPECT_TRUE(HasLabel(model, "扉の幅"));
    EXPECT_TRUE(HasLabel(model, "扉の高さ"));
    // 0.9 m is shown as 900.00 in millimetres, and the default height as 2000.00.
    EXPECT_EQ(model.Form().Text(IDC_OPENING_WIDTH), "900.00");
    EXPECT_EQ(model.Form().Text(IDC_OPENING_HEIGHT), "2000.00");
    // 2100 mm is the top at 2.1 m, so the bottom is 2.1 − 2.0 = 0.1, as the outline shows.
    model.Form().SetText(IDC_OPENING_EDGE, "2100");
    ASSERT_TRUE(model.Ok(questions.Ask()).IsAccepted());
    ExpectOutline(*door, {{3.0, 0, 0.1}, {3.9, 0, 0.1}, {3.9, 0, 2.1}, {3.0, 0, 2.1}});
    EXPECT_EQ(door->m_thermal.m_nPart, THERMAL_PART_DOOR);
}

TEST_F(OpeningDialog, TheParameterDialogsChecks) {
    const std::string range = "(0.001000～100.000000)";
    const std::string outside =
        "層相対高さが層高さ(0.000000～2.500000)の範囲外です。\r\nこのままでよろしいですか？";
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> fields;
        int type;  // -1: none chosen
        int spec;
        std::vector<bool> answers;
        std::string message;
        int focus;
    };
    // The checks run in the order of these cases. Case "height" empties both height and width, yet
    // is refused on height, so height is checked before width. Case "start on the end" gives the
    // line zero length. Case "off the wall" moves the start off y = 0, so no host is found and
    // focus is 0. Case "below the level" leaves the bottom at 2.0 − 2.1 = −0.1.
    const Case cases[] = {
        {"no type", {}, -1, -1, {}, "種別を選択してください。", IDC_ELEMENT_TYPE},
        {"no spec", {}, 0, -1, {}, "仕様番号を選択してください。", IDC_ELEMENT_SPEC},
        {"start x",
         {{IDC_START_X, "a"}},
         0,
         0,
         {},
         "始点座標を正しく入力してください。",
         IDC_START_X},
        {"start y",
         {{IDC_START_Y, ""}},
         0,
         0,
         {},
         "始点座標を正しく入力してください。",
         IDC_START_Y},
        {"start on the end",
         {{IDC_START_X, "2.2"}},
         0,
         0,
         {},
         "始点座標を正しく入力してください。",
         IDC_START_X},
        {"edge no number",
         {{IDC_OPENING_EDGE, "-"}},
         0,
         0,
         {},
         "層相対高さを正しく入力してください。\n(0.000000～2.500000)",
         IDC_OPENING_EDGE},
        {"edge above, no", {{IDC_OPENING_EDGE, "2.6"}}, 0, 0, {false}, "", IDC_OPENING_EDGE},
        {"edge above, yes",
         {{IDC_OPENING_EDGE, "2.6"}},
         0,
         0,
         {true},
         "この層に納まりません。",
         IDC_OPENING_EDGE},
        {"height",
         {{IDC_OPENING_HEIGHT, "0"}, {IDC_OPENING_WIDTH, "0"}},
         0,
         0,
         {},
         "高さを正しく入力してください。\n" + range,
         IDC_OPENING_HEIGHT},
        {"width",
         {{IDC_OPENING_WIDTH, "100.1"}},
         0,
         0,
         {},
         "幅を正しく入力してください。\n" + range,
         IDC_OPENING_WIDTH},
        {"below the level",
         {{IDC_OPENING_HEIGHT, "2.1"}},
         0,
         0,
         {},
         "この層に納まりません。",
         IDC_OPENING_EDGE},
        {"off the wall", {{IDC_START_Y, "1"}}, 0, 0, {}, "依存する要素が見つかりません。", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = DrawnWindow();
        COpeningParameterDialogModel model(&doc, 0, window.get());
        // Choose with -1 leaves the combo with nothing chosen.
        model.Form().Choose(IDC_ELEMENT_TYPE, c.type);
        model.Form().Choose(IDC_ELEMENT_SPEC, c.spec);
        for (const auto& [id, text] : c.fields)
            model.Form().SetText(id, text);
        // Each queued answer is used by one question. Asked records the texts of the questions
        // asked, so the check below shows the range question comes only in the two edge-above
        // cases.
        CScriptedQuestions script;
        for (bool yes : c.answers)
            script.Answer(yes);
        ExpectRefused(model.Ok(script.Ask()), c.message, kParameterCaption, c.focus);
        EXPECT_EQ(script.Asked(),
                  c.answers.empty() ? std::vector<std::string>{} : std::vector{outside});
        // A refused Ok leaves the drawn line as it was.
        EXPECT_EQ(window->m_polygon.GetCount(), 2);  // the drawn window is untouched
    }
}

TEST_F(OpeningDialog, AHostWhoseShapeIsUnknownIsNamed) {
    // A "roof" standing upright along x = 1.5 has no height at any point of its plan.
    AddRoof(doc, 0, {{1.5, -5, 0}, {1.5, 5, 0}, {1.5, 5, 2}, {1.5, -5, 2}});
    auto window = DrawnWindow();
    window->m_nDependKind = ELEMENT_KIND_ROOF;
    // The window now spans x 1.0 to 2.0, across the roof's line at x = 1.5.
    window->m_polygon.GetPoint(1)->x = 2.0;
    COpeningParameterDialogModel model(&doc, 0, window.get());
    EXPECT_EQ(model.Caption(), "窓（屋根付）のパラメータ");
    EXPECT_TRUE(HasLabel(model, "下端の層相対高"));
    // With a roof host the edge row takes another label and the edge field is disabled.
    EXPECT_FALSE(model.Form().IsEnabled(IDC_OPENING_EDGE));
    model.Form().SetText(IDC_OPENING_HEIGHT, "1");
    ExpectRefused(model.Ok(questions.Ask()), "依存する屋根(ID=1, LEVEL=0)の形状が把握できません。",
                  "窓（屋根付）のパラメータ", 0);
}

// Runs the parameter dialog first, so the window has its four-point outline and its host, and then
// places it in doc. The member points at the placed element, not at the moved-from pointer.
class StandingWindow : public OpeningDialog {
protected:
    StandingWindow() {
        auto drawn = DrawnWindow();
        COpeningParameterDialogModel parameters(&doc, 0, drawn.get());
        EXPECT_TRUE(parameters.Ok(questions.Ask()).IsAccepted());
        window = &Place(doc, 0, std::move(drawn));
    }
    CBuildingElement* window = nullptr;
};

TEST_F(StandingWindow, ShowsItsHostAndSize) {
    COpeningDialogModel model(&doc, 0, window, false);
    const CFieldForm& form = model.Form();
    EXPECT_EQ(model.Caption(), kPropertyCaption);
    EXPECT_EQ(form.Text(IDC_DEPEND_KIND), "壁・基礎");
    EXPECT_EQ(form.Text(IDC_DEPEND_ID), "1");
    EXPECT_EQ(form.Text(IDC_OPENING_WIDTH), "1.20000");
    EXPECT_EQ(form.Text(IDC_OPENING_HEIGHT), "1.10000");
    EXPECT_EQ(form.Text(IDC_OPENING_EDGE), "2.00000");
    EXPECT_TRUE(HasLabel(model, "窓の幅"));
    EXPECT_TRUE(HasLabel(model, "上端の層相対高"));
    EXPECT_FALSE(model.HeatBridgeTarget().has_value());
}

TEST_F(StandingWindow, SizeFieldsRebuildTheOutlineAndOkFindsTheHost) {
    doc.m_nUnitMode = -3;
    // A host id that points nowhere. Ok looks for the host again from the position and stores the
    // wall's id.
    window->m_nDependId = 99;  // a stale host: OK finds the wall again
    COpeningDialogModel model(&doc, 0, window, false);
    // 1500 mm is 1.5 m, so the right side moves to 1.0 + 1.5 = 2.5. The bottom and top stay at 0.9
    // and 2.0.
    model.Form().SetText(IDC_OPENING_WIDTH, "1500");
    // The canopy fields are converted from the unit too: 450 mm becomes 0.45 and 2100 mm becomes
    // 2.1.
    model.Form().SetText(IDC_CANOPY_Y1, "450");
    model.Form().SetText(IDC_CANOPY_Z, "2100");
    const CElementOutcome outcome = model.Ok(questions.Ask());
    ASSERT_TRUE(outcome.IsAccepted()) << outcome.message.text;
    ExpectOutline(*window, {{1.0, 0, 0.9}, {2.5, 0, 0.9}, {2.5, 0, 2.0}, {1.0, 0, 2.0}});
    EXPECT_EQ(window->m_nDependId, wall.m_nId);
    EXPECT_DOUBLE_EQ(window->m_dCanopyY1, 0.45);
    EXPECT_DOUBLE_EQ(window->m_dCanopyZ, 2.1);
}

TEST_F(StandingWindow, ThePropertyDialogsChecks) {
    const std::string range = "(0.001000～100.000000)";
    struct Case {
        int field;
        const char* text;
        std::string message;
    };
    // Unlike the parameter dialog, here an edge of 2.6 is refused outright with the range, without
    // asking. The canopy Z range is signed; Y1 starts at 0.
    const Case cases[] = {
        {IDC_OPENING_EDGE, "2.6", "層相対高さを正しく入力してください。\n(0.000000～2.500000)"},
        {IDC_OPENING_WIDTH, "0", "幅を正しく入力してください。\n" + range},
        {IDC_OPENING_HEIGHT, "x", "高さを正しく入力してください。\n" + range},
        {IDC_CANOPY_Y1, "-0.1", "付庇の Y1 を正しく入力してください。\n(0.000000～100.000000)"},
        {IDC_CANOPY_Z, "100.5", "付庇の Z を正しく入力してください。\n(-100.000000～100.000000)"},
        {IDC_OPENING_HEIGHT, "2.1", "この層に納まりません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        COpeningDialogModel model(&doc, 0, window, false);
        model.Form().SetText(c.field, c.text);
        // The fit refusal puts focus on the edge field. Every other refusal focuses the field that
        // was changed.
        const int focus = c.message == "この層に納まりません。" ? IDC_OPENING_EDGE : c.field;
        ExpectRefused(model.Ok(questions.Ask()), c.message, kPropertyCaption, focus);
        // A refused Ok leaves the outline as placed, bottom at 0.9.
        EXPECT_NEAR(window->m_polygon.GetPoint(0)->z, 0.9, 1e-12);
    }

    // No door stands at the window's place, so Ok cannot find a host. The caption takes the
    // door-hosted form.
    window->m_nDependKind = ELEMENT_KIND_DOOR;
    COpeningDialogModel orphan(&doc, 0, window, false);
    ExpectRefused(
        orphan.Ok(questions.Ask()),
        "窓(ID:1,LEVEL:0) は依存すべき要素を特定できません。\r\nこの 窓 は作成できません。",
        "窓（扉付）のプロパティ", 0);
}

TEST_F(StandingWindow, AnEditedVertexShowsInTheSizeFields) {
    COpeningDialogModel model(&doc, 0, window, true);
    // Each VertexCommand uses the coordinate answer queued just before it. Raising both top
    // vertices, 2 and 3, to z 2.2 makes the height 2.2 − 0.9 = 1.3 and the top edge 2.2.
    aux.AnswerCoordinate(true, [](C3DPoint& p) { p.z = 2.2; });
    ASSERT_TRUE(model.VertexCommand(ID_VERTEX_PROPERTIES, 2));
    aux.AnswerCoordinate(true, [](C3DPoint& p) { p.z = 2.2; });
    ASSERT_TRUE(model.VertexCommand(ID_VERTEX_PROPERTIES, 3));
    EXPECT_EQ(model.Form().Text(IDC_OPENING_HEIGHT), "1.30000");
    EXPECT_EQ(model.Form().Text(IDC_OPENING_EDGE), "2.20000");
    ASSERT_TRUE(model.Ok(questions.Ask()).IsAccepted());
    // Ok keeps the edited vertex rather than rebuilding it from the rounded size fields.
    EXPECT_DOUBLE_EQ(window->m_polygon.GetPoint(3)->z, 2.2);
}

TEST_F(OpeningDialog, ARoofWindowLiesOnTheRoofPlane) {
    // z = 1.5 + 0.25 y.
    CBuildingElement& roof = AddRoof(doc, 0, {{0, 0, 1.5}, {6, 0, 1.5}, {6, 4, 2.5}, {0, 4, 2.5}});
    auto window = NewElement(doc, ELEMENT_KIND_WINDOW);
    window->m_nDependKind = ELEMENT_KIND_ROOF;
    window->m_nDependId = roof.m_nId;
    SetRectangle(*window, 2.0, 1.0, 3.0, 2.0, 1.75);
    CBuildingElement& placed = Place(doc, 0, std::move(window));

    COpeningDialogModel model(&doc, 0, &placed, false);
    EXPECT_EQ(model.Caption(), "窓（屋根付）のプロパティ");
    // On a roof the height is shown as 1.00000 and the edge field is disabled. The outline below
    // shows the height taken along y in plan.
    EXPECT_EQ(model.Form().Text(IDC_OPENING_HEIGHT), "1.00000");
    EXPECT_FALSE(model.Form().IsEnabled(IDC_OPENING_EDGE));
    // Height 2 stretches the plan from y 1 to y 3. Each vertex's z comes from the plane: 1.5 +
    // 0.25 × 1 = 1.75 and 1.5 + 0.25 × 3 = 2.25.
    model.Form().SetText(IDC_OPENING_HEIGHT, "2");
    ASSERT_TRUE(model.Ok(questions.Ask()).IsAccepted());
    ExpectOutline(placed, {{2, 1, 1.75}, {3, 1, 1.75}, {3, 3, 2.25}, {2, 3, 2.25}});
    EXPECT_EQ(placed.m_nDependId, roof.m_nId);
}

}  // namespace
