/*
 * Holds each dialog control's value in a map keyed by id and serves them through CControlHost. The
 * Add methods create or reset entries, and most lookups go through map::at, so an unknown id
 * throws std::out_of_range, while Has and GetControlKind answer for unknown ids. Failure reporting
 * keeps the first message and the first focus id written since ClearFailure, each guarded by its
 * own flag.
 */
#include "dialogs/FieldForm.h"

#include <utility>

CFieldForm::Control& CFieldForm::Add(int id, ControlKind kind) {
    // Resetting to a default Control means replacing an id drops its old text, items, check and
    // enabled state.
    Control& control = m_controls[id];
    control = Control{};
    control.kind = kind;
    return control;
}

void CFieldForm::AddEdit(int id, std::string text) {
    Add(id, ControlKind::edit).text = std::move(text);
}

void CFieldForm::AddStatic(int id, std::string text) {
    Add(id, ControlKind::staticText).text = std::move(text);
}

void CFieldForm::AddButton(int id, std::string text) {
    Add(id, ControlKind::pushButton).text = std::move(text);
}

void CFieldForm::AddCheckBox(int id, int state) {
    Add(id, ControlKind::checkBox).check = state;
}

void CFieldForm::AddComboBox(int id, std::vector<std::string> items, int choice) {
    Control& control = Add(id, ControlKind::comboBox);
    control.items = std::move(items);
    // Goes through Choose, so a choice outside the new items becomes -1.
    Choose(id, choice);
}

std::vector<int> CFieldForm::Ids() const {
    std::vector<int> ids;
    ids.reserve(m_controls.size());
    for (const auto& [id, control] : m_controls)
        ids.push_back(id);
    return ids;
}

void CFieldForm::SetText(int id, std::string text) {
    Find(id).text = std::move(text);
}

void CFieldForm::SetChecked(int id, int state) {
    Find(id).check = state;
}

void CFieldForm::Choose(int id, int index) {
    Control& control = Find(id);
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < control.items.size();
    control.choice = inside ? index : -1;
}

void CFieldForm::ClearFailure() {
    m_bFailed = false;
    m_bFocusNamed = false;
    m_failureMessage.clear();
    m_nFailureFocus = 0;
}

ControlKind CFieldForm::GetControlKind(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? ControlKind::none : found->second.kind;
}

void CFieldForm::EnableControl(int id, bool enable) {
    Find(id).enabled = enable;
}

void CFieldForm::SetControlText(int id, const std::string& text) {
    Control& control = Find(id);
    // Combo text never goes to `text`: the first matching item is chosen, so items {"a","b","a"}
    // with "a" choose 0, and no match chooses none.
    if (control.kind == ControlKind::comboBox) {
        // As an edit-less combo box does: the item of that text is chosen, or none.
        control.choice = -1;
        for (std::size_t i = 0; i < control.items.size(); ++i) {
            if (control.items[i] == text) {
                control.choice = static_cast<int>(i);
                break;
            }
        }
        return;
    }
    control.text = text;
}

std::string CFieldForm::GetControlText(int id) const {
    const Control& control = At(id);
    if (control.kind == ControlKind::comboBox)
        return control.choice >= 0 ? control.items[control.choice] : std::string();
    return control.text;
}

int CFieldForm::GetCheckState(int id) const {
    return At(id).check;
}

void CFieldForm::SetCheckState(int id, int state) {
    Find(id).check = state;
}

void CFieldForm::FocusControl(int id) {
    // Tracked by m_bFocusNamed rather than by m_nFailureFocus != 0, so even a focus on id 0 blocks
    // later ones.
    if (m_bFocusNamed)
        return;
    m_bFocusNamed = true;
    m_nFailureFocus = id;
}

void CFieldForm::ShowFieldMessage(const std::string& text) {
    // Independent of the focus flag: a message may be recorded without a focus, and the reverse.
    if (m_bFailed)
        return;
    m_bFailed = true;
    m_failureMessage = text;
}
