/*
 * The wall and floor dialogs fill a CFamily with their types and the spec, split-data and
 * heat-bridge options, then hand it to Build. The base model calls their overrides: CheckKindShape
 * refuses an outline that is not vertical for walls, or not horizontal for floors. The floor
 * dialog also adds the floor-area check box and reads it back.
 */
#include "dialogs/SurfaceDialogModels.h"

#include "dialogs/ElementDialogIds.h"

CWallDialogModel::CWallDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element,
                                   bool polygonEdit)
    : CElementPropertiesModel(doc, level, element, polygonEdit) {
    CFamily family;
    family.caption = kCaption;
    // Each type id is paired with its label, and the choices appear in list order.
    family.types = {{WALL_TYPE_WALL, "壁"}, {WALL_TYPE_FOUNDATION, "基礎"}};
    family.typeId = IDC_ELEMENT_TYPE;
    family.typeLabel = "種類";
    family.typeMessage = "種類を選択してください。";
    family.spec = true;
    family.splitData = true;
    family.heatBridges = true;
    Build(std::move(family));
}

CElementOutcome CWallDialogModel::CheckKindShape(const DialogQuestion& /*ask*/) {
    // The message names the element's own kind, and the focus goes to the vertex list so the
    // vertices can be corrected there.
    if (!IsVerticalOutline(m_work.m_polygon))
        return CElementOutcome::Stay(Refusal(
            std::string(m_work.GetKindName()) + "の形状を示す多角形は、垂直である必要があります。",
            IDC_VERTEX_LIST));
    return CElementOutcome::Accepted();
}

CFloorDialogModel::CFloorDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element,
                                     bool polygonEdit)
    : CElementPropertiesModel(doc, level, element, polygonEdit) {
    CFamily family;
    family.caption = kCaption;
    family.types = {
        {FLOOR_TYPE_FLOOR, "床"}, {FLOOR_TYPE_EARTH, "土床"}, {FLOOR_TYPE_CEILING, "天井"}};
    family.typeId = IDC_ELEMENT_TYPE;
    family.typeLabel = "種類";
    family.typeMessage = "種類を選択してください。";
    family.spec = true;
    family.splitData = true;
    family.heatBridges = true;
    Build(std::move(family));
}

void CFloorDialogModel::AddKindFields() {
    // The box starts from m_work's flag; any nonzero value shows as checked.
    m_form.AddCheckBox(IDC_FLOOR_AREA, m_work.m_bFloorArea != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_layout.rows.push_back({{}, {{IDC_FLOOR_AREA, "延べ床面積に計上する"}}, {}});
}

bool CFloorDialogModel::ReadKindFields(const DialogQuestion& /*ask*/, CElementOutcome& /*stop*/) {
    // Only BST_CHECKED stores 1; any other state stores 0.
    m_work.m_bFloorArea = m_form.At(IDC_FLOOR_AREA).check == BST_CHECKED ? 1 : 0;
    return true;
}

CElementOutcome CFloorDialogModel::CheckKindShape(const DialogQuestion& /*ask*/) {
    if (!IsHorizontalOutline(m_work.m_polygon))
        return CElementOutcome::Stay(Refusal(
            std::string(m_work.GetKindName()) + "の形状を示す多角形は、水平である必要があります。",
            IDC_VERTEX_LIST));
    return CElementOutcome::Accepted();
}
