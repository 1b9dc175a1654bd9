// The wall and floor property dialogs' models, and through them what every element dialog
// shares: the fields it shows, the order of OK's checks with their messages, the shape polygon's
// check, and that the element changes only when OK succeeds.
#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/ElementDialogIds.h"
#include "dialogs/ElementDialogTestSupport.h"
#include "dialogs/SurfaceDialogModels.h"

namespace {

constexpr const char* kWallCaption = "壁・基礎のプロパティ";

// The fixture wall on level 0 runs from (0, 0) to (4, 0). It copies transmittance entry 2, has its
// text point at (2, -0.3) and carries only the quantity flag, so each test starts from a valid
// wall.
class WallDialog : public ElementDialogTest {
protected:
    WallDialog() : wall(AddWall(doc, 0, 0.0, 0.0, 4.0, 0.0)) {
        wall.m_thermal.CopyFrom(*doc.m_thermalSpecs[2]);  // exterior wall number 2
        wall.m_bHasThermalSpec = 1;
        wall.m_textPoint.SetCoordinates(2.0, -0.3, 0.0);
        wall.m_nSimFlags = ELEMENT_SIM_QUANTITY;
    }

    // The wall's outline replaced by these vertices (checked again).
    void Reshape(std::initializer_list<Vertex> outline) {
        wall.m_polygon.Reset();
        for (const Vertex& v : outline)
            wall.m_polygon.AddPoint(v.x, v.y, v.z);
        // Validate runs only after every vertex has been added, so it checks the whole new outline
        // and not a partial one.
        wall.Validate();
    }

    CBuildingElement& wall;
};

// The spec list holds only exterior wall entries, and choice 1 is entry number 2, the one the wall
// copied. The split state is shown but cannot be edited, and the heat bridge target is the wall
// itself.
TEST_F(WallDialog, ShowsTheElementAndTheSpecsOfItsType) {
    CWallDialogModel model(&doc, 0, &wall, false);
    const CFieldForm& form = model.Form();
    EXPECT_EQ(model.Caption(), kWallCaption);
    EXPECT_EQ(form.Text(IDC_ELEMENT_ID), "1");
    EXPECT_EQ(Items(form, IDC_ELEMENT_TYPE), (std::vector<std::string>{"壁", "基礎"}));
    EXPECT_EQ(form.Choice(IDC_ELEMENT_TYPE), 0);
    // Only the exterior walls, the wall's own transmittance entry chosen.
    EXPECT_EQ(Items(form, IDC_ELEMENT_SPEC),
              (std::vector<std::string>{"1 : 0.53 : 充填断熱 : GW16K 100",
                                        "2 : 0.35 : 付加断熱 : GW16K 100+50"}));
    EXPECT_EQ(form.Choice(IDC_ELEMENT_SPEC), 1);
    EXPECT_EQ(form.At(IDC_SIM_QUANTITY).check, BST_CHECKED);
    EXPECT_EQ(form.At(IDC_SIM_HEAT_LOAD).check, BST_UNCHECKED);
    EXPECT_EQ(form.Text(IDC_TEXT_X), "2.00000");
    EXPECT_EQ(form.Text(IDC_TEXT_Y), "-0.30000");
    EXPECT_EQ(Items(form, IDC_SPLIT_STATE), (std::vector<std::string>{"単独", "親", "子"}));
    EXPECT_EQ(form.Choice(IDC_SPLIT_STATE), 0);
    EXPECT_FALSE(form.IsEnabled(IDC_SPLIT_STATE));
    EXPECT_EQ(form.Text(IDC_AREA), "10.000");  // 4 m by 2.5 m
    EXPECT_TRUE(form.Has(IDC_HEAT_BRIDGES));
    ASSERT_TRUE(model.HeatBridgeTarget().has_value());
    EXPECT_EQ(model.HeatBridgeTarget()->element, &wall);

    // Without polygon editing the vertex list stays hidden and cannot change the outline.
    EXPECT_TRUE(model.Layout().vertexList);
    // The model was built with false as its last argument, so vertex commands return false and
    // open no coordinate dialog.
    EXPECT_FALSE(model.ShowsVertices());
    EXPECT_FALSE(model.VertexCommand(ID_VERTEX_DELETE, 0));
    EXPECT_TRUE(aux.Dialogs().empty());

    // A foundation takes the foundation transmittance entries; the only one is chosen by itself.
    model.Form().Choose(IDC_ELEMENT_TYPE, 1);
    // Choose alone does not refill the spec list; ChoiceChanged does that, and it also selects the
    // single foundation entry by itself.
    model.ChoiceChanged(IDC_ELEMENT_TYPE);
    EXPECT_EQ(Items(model.Form(), IDC_ELEMENT_SPEC),
              (std::vector<std::string>{"1 : 0.91 : 基礎断熱 : XPS 50"}));
    EXPECT_EQ(model.Form().Choice(IDC_ELEMENT_SPEC), 0);
}

TEST_F(WallDialog, OkChecksInOrderAndLeavesTheElementAloneUntilItSucceeds) {
    // Passing true enables polygon editing. The vertex commands below then work on the model's
    // copy of the outline, which is why the wall still has 4 vertices at the checks further down.
    CWallDialogModel model(&doc, 0, &wall, true);
    CFieldForm& form = model.Form();
    // Every field is wrong at once; each fix lets the next check speak.
    form.Choose(IDC_ELEMENT_TYPE, -1);
    form.Choose(IDC_ELEMENT_SPEC, -1);
    form.SetText(IDC_TEXT_Y, "1.0.0");
    // Deleting index 3 and then index 2 leaves two vertices in the copy, so the polygon check will
    // fail once the earlier checks pass.
    ASSERT_TRUE(model.VertexCommand(ID_VERTEX_DELETE, 3));
    ASSERT_TRUE(model.VertexCommand(ID_VERTEX_DELETE, 2));
    form.SetChecked(IDC_SIM_HEAT_LOAD, BST_CHECKED);

    ExpectRefused(model.Ok(questions.Ask()), "種類を選択してください。", kWallCaption,
                  IDC_ELEMENT_TYPE);
    // Switching to foundation and calling ChoiceChanged auto-selects the only foundation entry, so
    // the spec is cleared again to keep the spec check failing.
    form.Choose(IDC_ELEMENT_TYPE, 1);
    model.ChoiceChanged(IDC_ELEMENT_TYPE);
    form.Choose(IDC_ELEMENT_SPEC, -1);
    ExpectRefused(model.Ok(questions.Ask()), "仕様番号を選択してください。", kWallCaption,
                  IDC_ELEMENT_SPEC);
    form.Choose(IDC_ELEMENT_SPEC, 0);
    // "1.0.0" does not parse as a number, so OK stops at the text coordinates and focuses the Y
    // field.
    ExpectRefused(model.Ok(questions.Ask()), "テキスト表示座標を正しく入力してください。",
                  kWallCaption, IDC_TEXT_Y);
    form.SetText(IDC_TEXT_Y, "-0.5");
    ExpectRefused(model.Ok(questions.Ask()), "形状を示す多角形は、３頂点以上必要です。",
                  kWallCaption, IDC_VERTEX_LIST);
    // Nothing reached the wall meanwhile.
    EXPECT_EQ(wall.m_nSubKind, WALL_TYPE_WALL);
    EXPECT_EQ(wall.m_thermal.m_nSpecNo, 2);
    EXPECT_EQ(wall.m_polygon.GetCount(), 4);
    EXPECT_DOUBLE_EQ(wall.m_textPoint.y, -0.3);

    // The vertices back: (4, 0, 2.5) and (0, 0, 2.5).
    aux.AnswerCoordinate(true, [](C3DPoint& p) { p.SetCoordinates(4.0, 0.0, 2.5); });
    aux.AnswerCoordinate(true, [](C3DPoint& p) { p.SetCoordinates(0.0, 0.0, 2.5); });
    ASSERT_TRUE(model.VertexCommand(ID_VERTEX_ADD, -1));
    ASSERT_TRUE(model.VertexCommand(ID_VERTEX_ADD, -1));
    const CElementOutcome outcome = model.Ok(questions.Ask());
    ASSERT_TRUE(outcome.IsAccepted()) << outcome.message.text;
    // A successful OK here shows no message box and asks no question.
    EXPECT_TRUE(ui.MessageBoxes().empty());
    EXPECT_TRUE(questions.Asked().empty());
    EXPECT_EQ(wall.m_nSubKind, WALL_TYPE_FOUNDATION);
    EXPECT_EQ(wall.m_thermal.m_nPart, THERMAL_PART_FOUNDATION);
    EXPECT_DOUBLE_EQ(wall.m_thermal.m_dU, 0.91);
    EXPECT_EQ(wall.m_bHasThermalSpec, 1);
    // Three presses of OK got past the transmittance check with another transmittance entry than
    // the wall's.
    EXPECT_EQ(model.SpecChanges(), 3);
    // The quantity flag comes from the fixture, and the heat load flag was checked at the start of
    // the test.
    EXPECT_EQ(wall.m_nSimFlags, ELEMENT_SIM_QUANTITY | ELEMENT_SIM_HEAT_LOAD);
    EXPECT_DOUBLE_EQ(wall.m_textPoint.y, -0.5);
    EXPECT_EQ(wall.m_polygon.GetCount(), 4);
}

// Each outline goes into a fresh model, and every fault is refused with the focus on the vertex
// list.
TEST_F(WallDialog, EveryPolygonFaultHasItsMessage) {
    struct Case {
        const char* name;
        std::vector<Vertex> outline;
        const char* message;
    };
    // The zero edge is the repeated (4, 0, 0). Going back, the edge from (4, 0, 2.5) to (4, 0, 1)
    // lies on the edge before it. In the bow tie, the edge from (4, 0, 0) to (0, 0, 2.5) crosses
    // the edge from (4, 0, 2.5) to (0, 0, 0) at (2, 0, 1.25).
    const Case cases[] = {
        {"two vertices", {{0, 0, 0}, {4, 0, 0}}, "形状を示す多角形は、３頂点以上必要です。"},
        {"a zero edge",
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 2.5}, {0, 0, 2.5}},
         "形状を示す多角形の辺は、長さを持つ必要があります。"},
        {"first three in a line",
         {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 2.5}, {0, 0, 2.5}},
         "形状を示す多角形の先頭３頂点は、平面を構成する必要があります。"},
        {"edges running back",
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 2.5}, {4, 0, 1.0}},
         "形状を示す多角形の辺は、各々重なり合ってはなりません。"},
        {"a bow tie",
         {{0, 0, 0}, {4, 0, 0}, {0, 0, 2.5}, {4, 0, 2.5}},
         "形状を示す多角形の辺は、各々交差してはなりません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wall.m_polygon.Reset();
        for (const Vertex& v : c.outline)
            wall.m_polygon.AddPoint(v.x, v.y, v.z);
        CWallDialogModel model(&doc, 0, &wall, false);
        ExpectRefused(model.Ok(questions.Ask()), c.message, kWallCaption, IDC_VERTEX_LIST);
    }
    // None of the polygon faults asks the user anything; each one is refused outright.
    EXPECT_TRUE(questions.Asked().empty());
}

TEST_F(WallDialog, AWallsNormalMayLeanUpwardsBy1e9) {
    // (0, 0, 0), (1, 0, 0), (1, t, 1), (0, t, 1): the normal is (0, -1, t), of length 1 in
    // doubles for these t, so its upward part is t exactly.
    for (double t : {1e-9, 2e-9, -1e-9, -2e-9}) {
        SCOPED_TRACE(t);
        Reshape({{0, 0, 0}, {1, 0, 0}, {1, t, 1}, {0, t, 1}});
        CWallDialogModel model(&doc, 0, &wall, false);
        const CElementOutcome outcome = model.Ok(questions.Ask());
        // The limit is inclusive and the sign does not matter, so ±1e-9 pass and ±2e-9 are
        // refused.
        if (std::fabs(t) <= 1e-9) {
            EXPECT_TRUE(outcome.IsAccepted()) << outcome.message.text;
        } else {
            ExpectRefused(outcome, "壁・基礎の形状を示す多角形は、垂直である必要があります。",
                          kWallCaption, IDC_VERTEX_LIST);
        }
    }
}

TEST_F(WallDialog, AStrayVertexIsMovedOntoThePlaneWhenTheUserAgrees) {
    // The last vertex stands 5 cm off the plane y = 0.
    Reshape({{0, 0, 0}, {4, 0, 0}, {4, 0, 2.5}, {0, 0.05, 2.5}});
    const std::string question =
        "形状を示す多角形の先頭３頂点の構成する平面から、離れている頂点が存在します。\n"
        "自動補正しますか？";
    {
        // No answer is queued for this first OK, so the question is answered no. OK then refuses
        // without a message box, and the stray vertex stays at y = 0.05.
        CWallDialogModel model(&doc, 0, &wall, false);
        const CElementOutcome no = model.Ok(questions.Ask());
        ExpectRefused(no, "", kWallCaption, IDC_VERTEX_LIST);  // no box, back to the list
        EXPECT_DOUBLE_EQ(wall.m_polygon.GetPoint(3)->y, 0.05);
    }
    // With yes queued, the same question is asked a second time and the vertex is moved onto y = 0
    // while its x stays 0. Captions()[1] belongs to that second question.
    questions.Answer(true);
    CWallDialogModel model(&doc, 0, &wall, false);
    const CElementOutcome yes = model.Ok(questions.Ask());
    ASSERT_TRUE(yes.IsAccepted()) << yes.message.text;
    EXPECT_EQ(questions.Asked(), (std::vector<std::string>{question, question}));
    EXPECT_EQ(questions.Captions()[1], kWallCaption);
    EXPECT_NEAR(wall.m_polygon.GetPoint(3)->y, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(wall.m_polygon.GetPoint(3)->x, 0.0);
}

// Unit mode -3 shows metres as millimetres, so 2.0 m appears as "2000.00"; the typed 1500 is
// stored as exactly 1.5 m.
TEST_F(WallDialog, TextCoordinatesInMillimetresAreStoredInMetres) {
    doc.m_nUnitMode = -3;
    CWallDialogModel model(&doc, 0, &wall, false);
    EXPECT_EQ(model.Form().Text(IDC_TEXT_X), "2000.00");
    model.Form().SetText(IDC_TEXT_X, "1500");
    ASSERT_TRUE(model.Ok(questions.Ask()).IsAccepted());
    EXPECT_EQ(wall.m_textPoint.x, 1.5);
}

TEST_F(WallDialog, TheVertexListEditsThroughTheCoordinateDialog) {
    doc.m_nUnitMode = -3;
    CWallDialogModel model(&doc, 0, &wall, true);
    EXPECT_TRUE(model.ShowsVertices());
    // Each row holds the vertex index and then x, y, z in millimetres, so vertex 2 at (4, 0, 2.5)
    // reads 4000.00, 0.00, 2500.00.
    EXPECT_EQ(model.VertexRows()[2], (std::vector<std::string>{"2", "4000.00", "0.00", "2500.00"}));

    // Insert before vertex 1 starts from that vertex; the dialog is told the millimetres.
    aux.AnswerCoordinate(true, [](C3DPoint& p) {
        // The point handed to the coordinate dialog is in metres; only the unit mode tells it to
        // show millimetres.
        EXPECT_DOUBLE_EQ(p.x, 4.0);
        p.SetCoordinates(2.0, 0.0, 0.0);
    });
    ASSERT_TRUE(model.VertexCommand(ID_VERTEX_INSERT, 1));
    // A cancelled coordinate dialog changes nothing.
    aux.AnswerCoordinate(false);
    // A cancelled dialog makes the command return false, although the dialog was still opened.
    EXPECT_FALSE(model.VertexCommand(ID_VERTEX_PROPERTIES, 0));
    // Properties of a vertex, then delete the inserted one again.
    aux.AnswerCoordinate(true, [](C3DPoint& p) { p.z = 0.0; });
    EXPECT_TRUE(model.VertexCommand(ID_VERTEX_PROPERTIES, 0));
    // No selection (-1) and a row that does not exist (9) return false without opening a dialog.
    // That leaves three dialogs in all: the insert, the cancelled one and the properties.
    EXPECT_FALSE(model.VertexCommand(ID_VERTEX_PROPERTIES, -1));  // nothing selected
    EXPECT_FALSE(model.VertexCommand(ID_VERTEX_DELETE, 9));
    ASSERT_EQ(model.VertexRows().size(), 5u);
    // Row 1 now holds the inserted point (2, 0, 0), shown as 2000.00.
    EXPECT_EQ(model.VertexRows()[1][1], "2000.00");
    EXPECT_TRUE(model.VertexCommand(ID_VERTEX_DELETE, 1));
    EXPECT_EQ(model.VertexRows().size(), 4u);

    ASSERT_EQ(aux.Dialogs().size(), 3u);
    for (const auto& dialog : aux.Dialogs()) {
        EXPECT_EQ(dialog.dialog, AuxiliaryDialog::coordinate);
        EXPECT_EQ(dialog.unitMode, -3);
    }
    EXPECT_EQ(wall.m_polygon.GetCount(), 4);  // only the copy changed
}

// The window depends on the wall. Moving vertices 1 and 2 to x = 5 changes the shape, so the
// document shows its own exclamation box and the outcome itself carries no text, caption or focus.
TEST_F(WallDialog, TheDocumentMayRefuseANewShape) {
    auto window = NewWallWindow(doc, 1.0, 0.0, 2.0, 0.0, 1.0, 2.0);
    window->m_nDependKind = ELEMENT_KIND_WALL;
    window->m_nDependId = wall.m_nId;
    Place(doc, 0, std::move(window));

    CWallDialogModel model(&doc, 0, &wall, true);
    aux.AnswerCoordinate(true, [](C3DPoint& p) { p.x = 5.0; });
    ASSERT_TRUE(model.VertexCommand(ID_VERTEX_PROPERTIES, 1));
    aux.AnswerCoordinate(true, [](C3DPoint& p) { p.x = 5.0; });
    ASSERT_TRUE(model.VertexCommand(ID_VERTEX_PROPERTIES, 2));
    const CElementOutcome outcome = model.Ok(questions.Ask());
    ExpectRefused(outcome, "", "", 0);  // the document showed its own message
    EXPECT_EQ(outcome.message.icon, MessageBoxIcon::exclamation);
    EXPECT_EQ(BoxTexts(ui), (std::vector<std::string>{
                                "壁・基礎(ID:1,LEVEL:0) に依存する 窓(ID:1,LEVEL:0) があります。"
                                "\r\nこの 壁・基礎 は変更できません。"}));
    EXPECT_DOUBLE_EQ(wall.m_polygon.GetPoint(1)->x, 4.0);

    // The same dialog without the shape change passes: only a new shape is asked about.
    CWallDialogModel unchanged(&doc, 0, &wall, true);
    EXPECT_TRUE(unchanged.Ok(questions.Ask()).IsAccepted());
}

// The wall is a split parent with one child piece, so the dialog shows one child and selects split
// state 1, "親".
TEST_F(WallDialog, ASplitParentPassesItsTypeAndSpecToItsPieces) {
    wall.m_nSplitState = ELEMENT_SPLIT_PARENT;
    CBuildingElement& piece = AddWall(doc, 0, 0.0, 0.0, 2.0, 0.0);
    piece.m_nSplitState = ELEMENT_SPLIT_CHILD;
    piece.m_nSplitParentId = wall.m_nId;

    CWallDialogModel model(&doc, 0, &wall, false);
    EXPECT_EQ(model.Form().Text(IDC_SPLIT_CHILDREN), "1");
    EXPECT_EQ(model.Form().Choice(IDC_SPLIT_STATE), 1);
    // Spec choice 0 is entry number 1 with U = 0.53. OK copies it into the child piece and marks
    // the document modified.
    model.Form().Choose(IDC_ELEMENT_SPEC, 0);
    ASSERT_TRUE(model.Ok(questions.Ask()).IsAccepted());
    EXPECT_EQ(piece.m_thermal.m_nSpecNo, 1);
    EXPECT_DOUBLE_EQ(piece.m_thermal.m_dU, 0.53);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(WallDialog, WithoutDocumentLevelOrElementOkDoesNothing) {
    struct Case {
        CTamselCadDoc* doc;
        int level;
        CBuildingElement* element;
    };
    // A null document, level 2 or -1, or a null element each make OK return stay without a message
    // and without any message box.
    for (const Case& c : {Case{nullptr, 0, &wall}, Case{&doc, 2, &wall}, Case{&doc, -1, &wall},
                          Case{&doc, 0, nullptr}}) {
        CWallDialogModel model(c.doc, c.level, c.element, false);
        const CElementOutcome outcome = model.Ok(questions.Ask());
        EXPECT_EQ(outcome.result, CElementOutcome::Result::stay);
        EXPECT_TRUE(outcome.message.text.empty());
    }
    EXPECT_TRUE(ui.MessageBoxes().empty());
}

class FloorDialog : public ElementDialogTest {
protected:
    // The fixture floor is 4 m by 3 m on level 1 and copies transmittance entry 3.
    FloorDialog() : floor(AddFloor(doc, 1, ELEMENT_KIND_FLOOR, 0.0, 0.0, 4.0, 3.0)) {
        floor.m_thermal.CopyFrom(*doc.m_thermalSpecs[3]);
        floor.m_bHasThermalSpec = 1;
    }
    CBuildingElement& floor;
};

TEST_F(FloorDialog, TheTypeDecidesTheSpecsAndAnEarthFloorTakesNone) {
    CFloorDialogModel model(&doc, 1, &floor, false);
    EXPECT_EQ(model.Caption(), "床・天井・土間のプロパティ");
    EXPECT_EQ(Items(model.Form(), IDC_ELEMENT_TYPE),
              (std::vector<std::string>{"床", "土床", "天井"}));
    EXPECT_EQ(model.Form().At(IDC_FLOOR_AREA).check, BST_CHECKED);
    EXPECT_EQ(Items(model.Form(), IDC_ELEMENT_SPEC),
              (std::vector<std::string>{"1 : 0.48 : 床断熱 : XPS 65"}));

    // The types are ordered floor, earth floor, ceiling; choice 2 is the ceiling and lists the
    // ceiling entries instead.
    model.Form().Choose(IDC_ELEMENT_TYPE, 2);
    model.ChoiceChanged(IDC_ELEMENT_TYPE);
    EXPECT_EQ(Items(model.Form(), IDC_ELEMENT_SPEC),
              (std::vector<std::string>{"1 : 0.24 : 天井断熱 : GW 200"}));

    // "土床" has no transmittance entries: OK passes without one and the floor keeps none.
    model.Form().Choose(IDC_ELEMENT_TYPE, 1);
    model.ChoiceChanged(IDC_ELEMENT_TYPE);
    EXPECT_TRUE(Items(model.Form(), IDC_ELEMENT_SPEC).empty());
    model.Form().SetChecked(IDC_FLOOR_AREA, BST_UNCHECKED);
    const CElementOutcome outcome = model.Ok(questions.Ask());
    ASSERT_TRUE(outcome.IsAccepted()) << outcome.message.text;
    EXPECT_EQ(floor.m_nSubKind, FLOOR_TYPE_EARTH);
    EXPECT_EQ(floor.m_thermal.m_nPart, THERMAL_PART_NONE);
    EXPECT_EQ(floor.m_bHasThermalSpec, 0);
    EXPECT_EQ(floor.m_bFloorArea, 0);
    // A single OK passed with a spec other than the floor's own, so the count of spec changes is
    // 1.
    EXPECT_EQ(model.SpecChanges(), 1);
}

TEST_F(FloorDialog, AFloorMustLieFlat) {
    // Raising vertices 2 and 3 by 1 mm tilts the floor, which must be level, so OK refuses it.
    floor.m_polygon.GetPoint(2)->z = 0.001;
    floor.m_polygon.GetPoint(3)->z = 0.001;
    CFloorDialogModel model(&doc, 1, &floor, false);
    ExpectRefused(model.Ok(questions.Ask()),
                  "床・天井の形状を示す多角形は、水平である必要があります。",
                  "床・天井・土間のプロパティ", IDC_VERTEX_LIST);
}

}  // namespace
