// The space dialog, the dialogs of parapets, eaves and other structures, and which dialog an
// element-editor request opens.
#include <gtest/gtest.h>

#include "dialogs/ElementDialogIds.h"
#include "dialogs/ElementDialogModels.h"
#include "dialogs/ElementDialogTestSupport.h"
#include "dialogs/SpaceDialogModel.h"

namespace {

using SpaceDialog = ElementDialogTest;

// The 4 m by 3 m outline gives the area 12.000 shown beside the stored volume; choice 4 is
// "主たる居室", the entry of SPACE_TYPE_MAIN_ROOM, and a space shows neither a type list nor heat
// bridges.
TEST_F(SpaceDialog, NameTypeAndVolume) {
    CBuildingElement& space = AddSpace(doc, 0, 0.0, 0.0, 4.0, 3.0, SPACE_TYPE_MAIN_ROOM);
    space.m_strName = "LDK";
    space.m_dVolume = 30.0;
    CSpaceDialogModel model(&doc, 0, &space, false);
    const CFieldForm& form = model.Form();
    EXPECT_EQ(model.Caption(), "空間のプロパティ");
    EXPECT_EQ(form.Text(IDC_ELEMENT_NAME), "LDK");
    EXPECT_EQ(Items(form, IDC_ELEMENT_SPEC),
              (std::vector<std::string>{"室内等", "小屋裏等", "床下等", "住戸等", "主たる居室",
                                        "その他の居室", "非居室"}));
    EXPECT_EQ(form.Choice(IDC_ELEMENT_SPEC), 4);
    EXPECT_EQ(form.Text(IDC_VOLUME), "30.000");
    EXPECT_EQ(form.Text(IDC_AREA), "12.000");
    EXPECT_FALSE(form.Has(IDC_ELEMENT_TYPE));
    EXPECT_FALSE(form.Has(IDC_HEAT_BRIDGES));
    EXPECT_FALSE(model.HeatBridgeTarget().has_value());

    // Choosing -1 leaves the space type list without a selection, so OK refuses before anything
    // else and sends the focus back to that list.
    model.Form().Choose(IDC_ELEMENT_SPEC, -1);
    ExpectRefused(model.Ok(questions.Ask()), "空間種別を選択してください。", "空間のプロパティ",
                  IDC_ELEMENT_SPEC);
    // Choice 6, "非居室", is stored as SPACE_TYPE_NON_LIVING together with the new name, while the
    // thermal part stays THERMAL_PART_NONE.
    model.Form().Choose(IDC_ELEMENT_SPEC, 6);
    model.Form().SetText(IDC_ELEMENT_NAME, "納戸");
    ASSERT_TRUE(model.Ok(questions.Ask()).IsAccepted());
    EXPECT_EQ(space.m_nSubKind, SPACE_TYPE_NON_LIVING);
    EXPECT_EQ(space.m_strName, "納戸");
    EXPECT_EQ(space.m_thermal.m_nPart, THERMAL_PART_NONE);
}

// These three kinds get their dialog through MakeElementDialogModel. They show the simulation
// flags and the text Z field but no type or spec list, so OK only checks their polygon.
TEST_F(SpaceDialog, ParapetsEavesAndOtherStructuresCheckTheirPolygonOnly) {
    const std::pair<std::int32_t, const char*> kinds[] = {
        {ELEMENT_KIND_PARAPET, "パラペットのプロパティ"},
        {ELEMENT_KIND_EAVES, "軒・庇のプロパティ"},
        {ELEMENT_KIND_OTHER, "その他構造のプロパティ"}};
    for (const auto& [kind, caption] : kinds) {
        SCOPED_TRACE(caption);
        CBuildingElement& e = AddElement(Level(), kind, 7, 1.0, 1.0);
        CElementDialogRequest request;
        request.dialog = ElementDialog::properties;
        request.document = &doc;
        std::unique_ptr<CElementFormModel> model = MakeElementDialogModel(request, e);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Caption(), caption);
        EXPECT_FALSE(model->Form().Has(IDC_ELEMENT_TYPE));
        EXPECT_FALSE(model->Form().Has(IDC_ELEMENT_SPEC));
        EXPECT_TRUE(model->Form().Has(IDC_SIM_QUANTITY));
        EXPECT_TRUE(model->Form().Has(IDC_TEXT_Z));
        model->Form().SetChecked(IDC_SIM_HEAT_LOAD, BST_CHECKED);
        ASSERT_TRUE(model->Ok(questions.Ask()).IsAccepted());
        // Checking heat load adds its flag alongside the quantity flag, so both bits end up set.
        EXPECT_EQ(e.m_nSimFlags, ELEMENT_SIM_QUANTITY | ELEMENT_SIM_HEAT_LOAD);

        // Removing index 3 before index 2 keeps index 2 naming the original third vertex, which
        // leaves two vertices; a new model copies that outline, and OK refuses it.
        e.m_polygon.RemovePoint(3);
        e.m_polygon.RemovePoint(2);
        std::unique_ptr<CElementFormModel> line = MakeElementDialogModel(request, e);
        ExpectRefused(line->Ok(questions.Ask()), "形状を示す多角形は、３頂点以上必要です。",
                      caption, IDC_VERTEX_LIST);
    }
}

// For the properties dialog the caption follows the element's kind: a floor and an earth floor
// share one caption, and an element never given a kind gets no model.
TEST_F(SpaceDialog, EachRequestOpensItsDialog) {
    CElementDialogRequest request;
    request.document = &doc;
    const std::pair<std::int32_t, const char*> properties[] = {
        {ELEMENT_KIND_WALL, "壁・基礎のプロパティ"},
        {ELEMENT_KIND_FLOOR, "床・天井・土間のプロパティ"},
        {ELEMENT_KIND_EARTH_FLOOR, "床・天井・土間のプロパティ"},
        {ELEMENT_KIND_ROOF, "屋根のプロパティ"},
        {ELEMENT_KIND_SPACE, "空間のプロパティ"},
        {ELEMENT_KIND_PARAPET, "パラペットのプロパティ"}};
    request.dialog = ElementDialog::properties;
    for (const auto& [kind, caption] : properties) {
        CBuildingElement e;
        e.InitKind(kind);
        std::unique_ptr<CElementFormModel> model = MakeElementDialogModel(request, e);
        ASSERT_NE(model, nullptr) << kind;
        EXPECT_EQ(model->Caption(), caption);
    }
    CBuildingElement door;
    door.InitKind(ELEMENT_KIND_DOOR);
    EXPECT_EQ(MakeElementDialogModel(request, door)->Caption(), "扉（壁・基礎付）のプロパティ");
    CBuildingElement none;
    EXPECT_EQ(MakeElementDialogModel(request, none), nullptr);

    // The roof, opening and space requests choose their dialog by the request itself, so the
    // kindless element still gets the roof slope and space dialogs.
    request.dialog = ElementDialog::roof;
    EXPECT_EQ(MakeElementDialogModel(request, none)->Caption(), "屋根の傾斜パラメータ");
    request.dialog = ElementDialog::opening;
    EXPECT_EQ(MakeElementDialogModel(request, door)->Caption(), "扉（壁・基礎付）のパラメータ");
    request.dialog = ElementDialog::space;
    // With polygonEditEnabled set, the space dialog shows the vertex list.
    request.polygonEditEnabled = true;
    std::unique_ptr<CElementFormModel> space = MakeElementDialogModel(request, none);
    EXPECT_EQ(space->Caption(), "空間のプロパティ");
    EXPECT_TRUE(space->ShowsVertices());

    // Without a document, no model is made even for a door, whose kind does have a dialog.
    request.document = nullptr;
    EXPECT_EQ(MakeElementDialogModel(request, door), nullptr);
}

}  // namespace
