/*
 * Holds one polygon vertex as form text and turns it back into values. The constructor shows the
 * tag, and the coordinates in the chosen length unit. Ok reads X, Y and Z with that unit before
 * taking the label.
 */
#include "dialogs/CoordinateDialogModel.h"

#include "geometry/3DPoint.h"
#include "support/DialogFields.h"

void CCoordinateValues::ApplyTo(C3DPoint& point) const {
    // The tag is not touched, so the vertex keeps its number.
    point.SetCoordinates(m_position.x, m_position.y, m_position.z);
    point.m_strLabel = m_strLabel;
}

CCoordinateDialogModel::CCoordinateDialogModel(const C3DPoint& point, int unitMode)
    : m_unit(unitMode) {
    // The tag goes in as static text; it is shown but never read back by Ok.
    m_form.AddStatic(IDC_COORD_ID, FormatFieldInt(point.m_nTag, 10).value_or(std::string()));
    m_form.AddEdit(IDC_COORD_NAME, point.m_strLabel);
    m_form.AddEdit(IDC_COORD_X, m_unit.Format(point.x));
    m_form.AddEdit(IDC_COORD_Y, m_unit.Format(point.y));
    m_form.AddEdit(IDC_COORD_Z, m_unit.Format(point.z));
}

CDialogVerdict<CCoordinateValues> CCoordinateDialogModel::Ok() {
    m_form.ClearFailure();
    CCoordinateValues values;
    // Checked in the order X, Y, Z. The first bad coordinate ends the check and decides the
    // message and the focus.
    if (!ReadLengthField(m_form, IDC_COORD_X, m_unit, "Ｘ座標を正しく入力してください。",
                         values.m_position.x) ||
        !ReadLengthField(m_form, IDC_COORD_Y, m_unit, "Ｙ座標を正しく入力してください。",
                         values.m_position.y) ||
        !ReadLengthField(m_form, IDC_COORD_Z, m_unit, "Ｚ座標を正しく入力してください。",
                         values.m_position.z)) {
        return CDialogVerdict<CCoordinateValues>::Refuse({m_form.FailureMessage(), kCaption,
                                                          MessageBoxIcon::exclamation,
                                                          m_form.FailureFocus()});
    }
    // The label is taken as typed, without any check, and only once all three coordinates have
    // passed.
    values.m_strLabel = m_form.Text(IDC_COORD_NAME);
    return CDialogVerdict<CCoordinateValues>::Accept(std::move(values));
}
