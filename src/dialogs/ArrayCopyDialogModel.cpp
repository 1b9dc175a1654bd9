/*
 * Holds the array-copy fields as text in a form and turns them into parameters. The constructor
 * shows the stored radians as degrees and the spacing in the chosen length unit. A direction
 * button overwrites the direction text, and Ok checks all three fields before converting back to
 * radians and metres.
 */
#include "dialogs/ArrayCopyDialogModel.h"

#include <numbers>
#include <string>

#include "dialogs/DirectionButtons.h"
#include "support/DialogFields.h"

namespace {

constexpr int kDegreeDecimals = 2;

}  // namespace

CArrayCopyDialogModel::CArrayCopyDialogModel(const CArrayCopyParameters& parameters, int unitMode)
    : m_unit(unitMode) {
    // Radians to degrees: a direction of pi/4 becomes 45.
    const double degrees = parameters.m_dDirection * 180.0 / std::numbers::pi;
    m_form.AddEdit(IDC_ARRAY_DIRECTION,
                   FormatFieldDouble(degrees, kDegreeDecimals).value_or(std::string()));
    m_form.AddEdit(IDC_ARRAY_SPACING, m_unit.Format(parameters.m_dSpacing));
    m_form.AddEdit(IDC_ARRAY_COUNT,
                   FormatFieldInt(parameters.m_nCount, 10).value_or(std::string()));
    for (const CDirectionButton& button : kDirectionButtons)
        m_form.AddButton(button.id, std::to_string(button.degrees));
}

bool CArrayCopyDialogModel::PressDirectionButton(int id) {
    const std::optional<int> degrees = DirectionButtonDegrees(id);
    if (!degrees)
        return false;
    // Whole degrees replace whatever text was there: button 8277 makes the field read 135.
    SetFieldInt(m_form, IDC_ARRAY_DIRECTION, *degrees, 10);
    return true;
}

CDialogVerdict<CArrayCopyParameters> CArrayCopyDialogModel::Ok() {
    // Cleared so that a refusal from an earlier OK cannot carry over its message or focus.
    m_form.ClearFailure();
    double degrees = 0.0;
    double spacing = 0.0;
    CArrayCopyParameters values;
    // The checks stop at the first failure in field order, so that field alone decides the message
    // and the focused control. The count is read straight into the result.
    if (!ReadFieldDoubleInRange(m_form, IDC_ARRAY_DIRECTION, -kMaxDegrees, kMaxDegrees,
                                "平行複写方向を正しく入力してください。(-180.0～180.0)\n"
                                "平行複写方向とは基になる補助線の方向に対する角度です。",
                                degrees) ||
        !ReadFieldDoubleInRange(m_form, IDC_ARRAY_SPACING, m_unit.Minimum(), m_unit.Maximum(),
                                "平行複写間隔を正しく入力してください。\n" + m_unit.RangeText(),
                                spacing) ||
        !ReadFieldIntInRange(m_form, IDC_ARRAY_COUNT, kMinCount, kMaxCount,
                             "複写本数を正しく入力してください。\n(1～99)", values.m_nCount)) {
        return CDialogVerdict<CArrayCopyParameters>::Refuse({m_form.FailureMessage(), kCaption,
                                                             MessageBoxIcon::exclamation,
                                                             m_form.FailureFocus()});
    }
    // Converted only after every check has passed: 90 degrees gives pi/2, and the spacing goes
    // from the dialog's unit to metres.
    values.m_dDirection = std::numbers::pi / 180.0 * degrees;
    values.m_dSpacing = m_unit.ToMetres(spacing);
    return CDialogVerdict<CArrayCopyParameters>::Accept(values);
}
