/*
 * Keeps the level dialog's fields in a CFieldForm. Ok checks that the height lies within the
 * unit's range, then collects the index, name, height in metres and floor-area flag.
 * CLevelValues::ApplyTo copies these four values onto a level.
 */
#include "dialogs/LevelDialogModel.h"

#include "model/LevelCollection.h"
#include "support/DialogFields.h"

void CLevelValues::ApplyTo(CLevelCollection& level) const {
    level.m_nNumber = m_nNumber;
    level.m_strName = m_strName;
    level.m_dHeight = m_dHeight;
    level.m_bFloorArea = m_bFloorArea;
}

CLevelDialogModel::CLevelDialogModel(const CLevelCollection& level, int index, int unitMode)
    : m_nIndex(index), m_unit(unitMode) {
    // The index is shown as a base-10 number and is never read back.
    m_form.AddStatic(IDC_LEVEL_INDEX, FormatFieldInt(index, 10).value_or(std::string()));
    m_form.AddEdit(IDC_LEVEL_NAME, level.m_strName);
    m_form.AddEdit(IDC_LEVEL_HEIGHT, m_unit.Format(level.m_dHeight));
    m_form.AddCheckBox(IDC_LEVEL_FLOOR_AREA, level.m_bFloorArea != 0 ? BST_CHECKED : BST_UNCHECKED);
}

CDialogVerdict<CLevelValues> CLevelDialogModel::Ok() {
    m_form.ClearFailure();
    double height = 0.0;
    // The range is checked in the entered unit, before conversion: 2800 in millimetre mode passes
    // 1…100000 and is stored as 2.8 m.
    if (!ReadFieldDoubleInRange(m_form, IDC_LEVEL_HEIGHT, m_unit.Minimum(), m_unit.Maximum(),
                                "層高さを正しく入力してください。\n" + m_unit.RangeText(),
                                height)) {
        // The refusal uses the message and focus that the form recorded when the height failed.
        return CDialogVerdict<CLevelValues>::Refuse({m_form.FailureMessage(), kCaption,
                                                     MessageBoxIcon::exclamation,
                                                     m_form.FailureFocus()});
    }

    CLevelValues values;
    // The number is always the index given at construction.
    values.m_nNumber = m_nIndex;
    GetFieldText(m_form, IDC_LEVEL_NAME, values.m_strName, kMaxNameBytes + 1);
    values.m_dHeight = m_unit.ToMetres(height);
    int state = BST_UNCHECKED;
    GetCheck(m_form, IDC_LEVEL_FLOOR_AREA, state);
    // Any state but checked is stored as 0.
    values.m_bFloorArea = state == BST_CHECKED ? 1 : 0;
    return CDialogVerdict<CLevelValues>::Accept(std::move(values));
}
