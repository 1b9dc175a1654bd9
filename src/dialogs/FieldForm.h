// The controls of a dialog as plain values: the text of each field, the state of each check box,
// the items and the chosen item of each combo box, and which controls are enabled.
//
// A dialog model keeps its fields in one of these; the window side copies them to its widgets and
// back, and tests fill them directly. As a control host it lets the dialog field functions
// (support/DialogFields.h) read and write the fields; a failed check shows nothing here but is
// written down, its message and the control that is to take the focus, for the model's verdict.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/ControlHost.h"

class CFieldForm : public CControlHost {
public:
    struct Control {
        ControlKind kind = ControlKind::edit;
        std::string text;                // edits, static texts and buttons
        int check = BST_UNCHECKED;       // check boxes
        std::vector<std::string> items;  // combo boxes
        int choice = -1;                 // combo boxes: the chosen item, -1 for none
        bool enabled = true;
    };

    // Adds control `id`, or replaces the control of that id.
    void AddEdit(int id, std::string text = {});
    void AddStatic(int id, std::string text = {});
    void AddButton(int id, std::string text);
    void AddCheckBox(int id, int state);
    void AddComboBox(int id, std::vector<std::string> items, int choice);

    bool Has(int id) const { return m_controls.count(id) != 0; }
    // The control of `id`; throws std::out_of_range when there is none.
    const Control& At(int id) const { return m_controls.at(id); }
    // Ids of every control, ascending.
    std::vector<int> Ids() const;

    // What the user does. Choosing an index outside the items chooses none.
    void SetText(int id, std::string text);
    void SetChecked(int id, int state);
    void Choose(int id, int index);
    const std::string& Text(int id) const { return At(id).text; }
    int Choice(int id) const { return At(id).choice; }
    bool IsEnabled(int id) const { return At(id).enabled; }

    // The failed check written down since the last ClearFailure: its message and the control to
    // focus with its text selected (0 when none has been named).
    bool HasFailure() const { return m_bFailed; }
    const std::string& FailureMessage() const { return m_failureMessage; }
    int FailureFocus() const { return m_nFailureFocus; }
    void ClearFailure();

    // CControlHost. A combo box's text is its chosen item's, empty when none is chosen. Of two
    // failures only the first is kept: a check stops at its first refusal.
    ControlKind GetControlKind(int id) const override;
    void EnableControl(int id, bool enable) override;
    void SetControlText(int id, const std::string& text) override;
    std::string GetControlText(int id) const override;
    int GetCheckState(int id) const override;
    void SetCheckState(int id, int state) override;
    void FocusControl(int id) override;
    void ShowFieldMessage(const std::string& text) override;
    // No list views here: nothing is inserted, no cell is read or written.
    int InsertListRow(int, int, const std::string&) override { return -1; }
    bool SetListCellText(int, int, int, const std::string&) override { return false; }
    bool GetListCellText(int, int, int, std::string&) const override { return false; }

private:
    Control& Add(int id, ControlKind kind);
    Control& Find(int id) { return m_controls.at(id); }

    std::map<int, Control> m_controls;
    bool m_bFailed = false;
    bool m_bFocusNamed = false;
    std::string m_failureMessage;
    int m_nFailureFocus = 0;
};
