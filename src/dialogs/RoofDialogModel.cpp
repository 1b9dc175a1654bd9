/*
 * Roof properties model: configures the shared element-properties family with a spec choice, split
 * data and heat bridges, and adds the roof slope fields. ReadKindFields stores the slope it reads
 * in m_slope, and CheckKindShape applies the last stored slope to the working element.
 */
#include "dialogs/RoofDialogModel.h"

#include "dialogs/ElementDialogIds.h"

// Three rows follow one another, each with its unit text, and the compass is placed below the
// azimuth row.
void AddRoofSlopeRows(CElementFormLayout& layout, const CLengthUnit& unit) {
    layout.rows.push_back({"始点の層相対高さ", {{IDC_ROOF_START_HEIGHT}}, unit.Symbol()});
    layout.rows.push_back({"傾斜方位角", {{IDC_ROOF_AZIMUTH}}, "度"});
    layout.rows.push_back({"傾斜量", {{IDC_ROOF_SLOPE}}, "/10m"});
    layout.compassBelow = IDC_ROOF_AZIMUTH;
}

CRoofDialogModel::CRoofDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element,
                                   bool polygonEdit)
    : CElementPropertiesModel(doc, level, element, polygonEdit) {
    CFamily family;
    family.caption = kCaption;
    family.spec = true;
    family.specMessage = "屋根仕様番号を選択してください。";
    family.splitData = true;
    family.heatBridges = true;
    Build(std::move(family));
}

void CRoofDialogModel::AddKindFields() {
    // The slope fields start from the slope that the working element's current polygon gives.
    CRoofSlope::Of(m_work).AddFields(m_form, m_unit);
    AddRoofSlopeRows(m_layout, m_unit);
}

// Only the direction buttons are handled. Any other id returns false.
bool CRoofDialogModel::PressButton(int id) {
    return PressAzimuthButton(m_form, id);
}

bool CRoofDialogModel::ReadKindFields(const DialogQuestion& ask, CElementOutcome& stop) {
    std::optional<CRoofSlope> slope =
        ReadRoofSlope(m_form, m_unit, LevelHeight(), m_strCaption, ask, stop);
    if (!slope)
        return false;
    m_slope = *slope;
    return true;
}

CElementOutcome CRoofDialogModel::CheckKindShape(const DialogQuestion& ask) {
    return ApplyRoofSlope(m_work, m_slope, LevelHeight(), m_strCaption, ask);
}
