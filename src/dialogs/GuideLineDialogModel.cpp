/*
 * Shows a guide line's tag, label and end coordinates in a form and reads them back on OK.
 * Coordinates are in the dialog's length unit, and reading stops with a refusal at the first bad
 * field. CGuideLineValues carries the result until ApplyTo writes it into a line.
 */
#include "dialogs/GuideLineDialogModel.h"

#include <cmath>

#include "geometry/3DLine.h"
#include "geometry/GeometryTolerance.h"
#include "support/DialogFields.h"

void CGuideLineValues::ApplyTo(C3DLine& line) const {
    line.m_start.SetCoordinates(m_start.x, m_start.y, m_start.z);
    line.m_end.SetCoordinates(m_end.x, m_end.y, m_end.z);
    // The tag is left as it is; only the ends and the label are written.
    line.m_strLabel = m_strLabel;
}

CGuideLineDialogModel::CGuideLineDialogModel(const C3DLine& line, int unitMode) : m_unit(unitMode) {
    // The tag is only shown; Ok does not read it back.
    m_form.AddStatic(IDC_GUIDE_ID, FormatFieldInt(line.m_nTag, 10).value_or(std::string()));
    m_form.AddEdit(IDC_GUIDE_NAME, line.m_strLabel);
    m_form.AddEdit(IDC_GUIDE_START_X, m_unit.Format(line.m_start.x));
    m_form.AddEdit(IDC_GUIDE_START_Y, m_unit.Format(line.m_start.y));
    m_form.AddEdit(IDC_GUIDE_START_Z, m_unit.Format(line.m_start.z));
    m_form.AddEdit(IDC_GUIDE_END_X, m_unit.Format(line.m_end.x));
    m_form.AddEdit(IDC_GUIDE_END_Y, m_unit.Format(line.m_end.y));
    m_form.AddEdit(IDC_GUIDE_END_Z, m_unit.Format(line.m_end.z));
}

CDialogVerdict<CGuideLineValues> CGuideLineDialogModel::Ok() {
    m_form.ClearFailure();
    auto refused = [this] {
        return CDialogVerdict<CGuideLineValues>::Refuse({m_form.FailureMessage(), kCaption,
                                                         MessageBoxIcon::exclamation,
                                                         m_form.FailureFocus()});
    };

    CGuideLineValues values;
    // Read in order start X, Y, Z, then end X, Y, Z; the first that fails names the message and
    // the focus.
    if (!ReadLengthField(m_form, IDC_GUIDE_START_X, m_unit,
                         "始点のＸ座標を正しく入力してください。", values.m_start.x) ||
        !ReadLengthField(m_form, IDC_GUIDE_START_Y, m_unit,
                         "始点のＹ座標を正しく入力してください。", values.m_start.y) ||
        !ReadLengthField(m_form, IDC_GUIDE_START_Z, m_unit,
                         "始点のＺ座標を正しく入力してください。", values.m_start.z) ||
        !ReadLengthField(m_form, IDC_GUIDE_END_X, m_unit, "終点のＸ座標を正しく入力してください。",
                         values.m_end.x) ||
        !ReadLengthField(m_form, IDC_GUIDE_END_Y, m_unit, "終点のＹ座標を正しく入力してください。",
                         values.m_end.y) ||
        !ReadLengthField(m_form, IDC_GUIDE_END_Z, m_unit, "終点のＺ座標を正しく入力してください。",
                         values.m_end.z))
        return refused();

    // Only the plan length counts: ends differing only in z, such as (0,0,0) and (0,0,3), give 0
    // and are refused with the focus on the end's X.
    const double planLength =
        std::hypot(values.m_end.x - values.m_start.x, values.m_end.y - values.m_start.y);
    if (planLength <= GEOMETRY_EPSILON) {
        FailField(m_form, IDC_GUIDE_END_X, "補助線の始点と終点が一致しています。");
        return refused();
    }

    // The label is taken as typed, with no check, and only after the coordinates have passed.
    values.m_strLabel = m_form.Text(IDC_GUIDE_NAME);
    return CDialogVerdict<CGuideLineValues>::Accept(std::move(values));
}
