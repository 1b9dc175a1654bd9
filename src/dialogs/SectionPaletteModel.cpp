/*
 * The palette model keeps a field form, the document's length unit and a spin position in
 * millimetres. Refresh rebuilds the form from the document and clears the pending state. Each edit
 * keeps the height text and the spin in step and marks edits as pending by enabling "更新" and "破棄".
 * Update turns the form into a height in metres and a 0/1 flag, or into a refusal. Only Refresh
 * reads the document.
 */
#include "dialogs/SectionPaletteModel.h"

#include <cmath>

#include "document/TamselCadDoc.h"
#include "support/DialogFields.h"

namespace {

// Rounds metres to millimetres and clamps the result to 0 ... kSpinMaximum; NaN and negative
// values fail the >= test and give 0. For example 2.85 m gives 2850, and 150 m gives 150000, which
// is clamped to 100000.
int SpinOf(double metres) {
    const double position = std::round(metres * 1000.0);
    if (!(position >= 0.0))
        return 0;
    return position > CSectionPaletteModel::kSpinMaximum ? CSectionPaletteModel::kSpinMaximum
                                                         : static_cast<int>(position);
}

}  // namespace

CSectionPaletteModel::CSectionPaletteModel() {
    m_form.AddComboBox(IDC_PALETTE_LEVEL, {}, -1);
    m_form.AddEdit(IDC_LEVEL_HEIGHT);
    m_form.AddCheckBox(IDC_LEVEL_FLOOR_AREA, BST_UNCHECKED);
    m_form.AddButton(IDC_SECTION_ADD_TOP, "最上部に層を追加");
    m_form.AddButton(IDC_SECTION_INSERT, "この下に層を挿入");
    m_form.AddButton(IDC_SECTION_DELETE, "この層を削除");
    m_form.AddButton(IDC_SECTION_APPLY, "更新");
    m_form.AddButton(IDC_SECTION_DISCARD, "破棄");
    // The model starts as if there were no document: everything disabled and no pending edits.
    Refresh(nullptr, false);
}

// The pending state lives only in the enabled state of these two buttons, which HasPendingEdits
// reads back.
void CSectionPaletteModel::SetPending(bool pending) {
    m_form.EnableControl(IDC_SECTION_APPLY, pending);
    m_form.EnableControl(IDC_SECTION_DISCARD, pending);
}

void CSectionPaletteModel::Refresh(const CTamselCadDoc* document, bool viewShown) {
    const bool usable = document != nullptr && viewShown;
    std::vector<std::string> names;
    int selected = -1;
    if (usable) {
        m_unit = CLengthUnit(document->m_nUnitMode);
        for (int i = 0; i < document->GetLevelCount(); ++i) {
            names.push_back(document->GetLevel(i)->m_strName);
            // The first marked level becomes the selection; with none marked nothing is selected
            // and the height fields stay disabled.
            if (selected < 0 && document->GetLevel(i)->IsMarked())
                selected = i;
        }
    }
    // Adding the combo box again replaces its items and its selection.
    m_form.AddComboBox(IDC_PALETTE_LEVEL, names, selected);
    for (int id : {IDC_PALETTE_LEVEL, IDC_SECTION_ADD_TOP, IDC_SECTION_INSERT, IDC_SECTION_DELETE})
        m_form.EnableControl(id, usable);
    const bool level = usable && selected >= 0;
    // Insert and delete also need a selected level, beyond the usable check just above.
    for (int id : {IDC_SECTION_INSERT, IDC_SECTION_DELETE})
        m_form.EnableControl(id, level);
    if (level) {
        const CLevelCollection& selectedLevel = *document->GetLevel(selected);
        m_form.SetText(IDC_LEVEL_HEIGHT, m_unit.Format(selectedLevel.m_dHeight));
        m_form.SetChecked(IDC_LEVEL_FLOOR_AREA,
                          selectedLevel.m_bFloorArea != 0 ? BST_CHECKED : BST_UNCHECKED);
        // The spin is taken from the stored metres, not from the formatted text.
        m_nSpin = SpinOf(selectedLevel.m_dHeight);
    } else {
        m_form.SetText(IDC_LEVEL_HEIGHT, "");
        m_form.SetChecked(IDC_LEVEL_FLOOR_AREA, BST_UNCHECKED);
        m_nSpin = 0;
    }
    m_form.EnableControl(IDC_LEVEL_HEIGHT, level);
    m_form.EnableControl(IDC_LEVEL_FLOOR_AREA, level);
    SetPending(false);
}

void CSectionPaletteModel::EditHeight(const std::string& text) {
    m_form.SetText(IDC_LEVEL_HEIGHT, text);
    double entered = 0.0;
    // Text that does not parse leaves the spin where it was, but the edit still counts as pending.
    if (ParseFieldDouble(text, entered) != 0)
        m_nSpin = SpinOf(m_unit.ToMetres(entered));
    SetPending(true);
}

void CSectionPaletteModel::Spin(int position) {
    // The position is clamped, then × 0.001 turns millimetres into metres; for example 2850 shows
    // as 2.85 m in the document's unit.
    m_nSpin = position < 0 ? 0 : (position > kSpinMaximum ? kSpinMaximum : position);
    m_form.SetText(IDC_LEVEL_HEIGHT, m_unit.Format(m_nSpin * 0.001));
    SetPending(true);
}

void CSectionPaletteModel::EditFloorArea(bool checked) {
    m_form.SetChecked(IDC_LEVEL_FLOOR_AREA, checked ? BST_CHECKED : BST_UNCHECKED);
    SetPending(true);
}

CSectionPaletteModel::UpdateResult CSectionPaletteModel::Update() {
    UpdateResult result;
    double entered = 0.0;
    // No number at all leaves the default outcome, refresh.
    if (GetFieldDouble(m_form, IDC_LEVEL_HEIGHT, entered) == 0)
        return result;  // no number: the palette shows the level again
    // Earlier failures are cleared so that FailureMessage and FailureFocus describe this read
    // only.
    m_form.ClearFailure();
    if (!ReadFieldDoubleInRange(m_form, IDC_LEVEL_HEIGHT, m_unit.Minimum(), m_unit.Maximum(),
                                "層高さを正しく入力してください。\n" + m_unit.RangeText(),
                                entered)) {
        result.outcome = Outcome::refuse;
        result.refusal = {m_form.FailureMessage(), kCaption, MessageBoxIcon::exclamation,
                          m_form.FailureFocus()};
        return result;
    }
    int state = BST_UNCHECKED;
    GetCheck(m_form, IDC_LEVEL_FLOOR_AREA, state);
    result.outcome = Outcome::apply;
    // `entered` is in the display unit; the hook gets metres.
    result.height = m_unit.ToMetres(entered);
    result.floorArea = state == BST_CHECKED ? 1 : 0;
    return result;
}
