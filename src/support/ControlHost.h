// What the dialog field functions need of a dialog: its controls, addressed by control id.
//
// The window side implements this on its dialogs; tests implement it on a table of fake
// controls. Nothing here knows a toolkit.
#pragma once

#include <string>

enum class ControlKind {
    none,  // the dialog has no control of that id
    edit,
    staticText,
    pushButton,
    checkBox,       // two-state, automatic or not
    threeStateBox,  // three-state, automatic or not
    radioButton,    // automatic or not
    comboBox,
    listView,  // report style: rows of cells
    other,
};

// Check states.
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;

class CControlHost {
public:
    virtual ~CControlHost() = default;

    virtual ControlKind GetControlKind(int id) const = 0;

    // The calls below are made only for controls that exist (GetControlKind is not none).
    virtual void EnableControl(int id, bool enable) = 0;
    virtual void SetControlText(int id, const std::string& text) = 0;
    virtual std::string GetControlText(int id) const = 0;
    // Check boxes, three-state boxes and radio buttons only.
    virtual int GetCheckState(int id) const = 0;
    virtual void SetCheckState(int id, int state) = 0;

    // Gives control `id` the keyboard focus; an edit field also gets its whole text selected, so
    // that the user can type the value afresh.
    virtual void FocusControl(int id) = 0;
    // The box a failed field check shows: an exclamation box with the dialog's caption and OK.
    virtual void ShowFieldMessage(const std::string& text) = 0;

    // List views, rows and columns counted from 0. InsertListRow returns the new row's index,
    // or -1.
    virtual int InsertListRow(int id, int row, const std::string& text) = 0;
    virtual bool SetListCellText(int id, int row, int column, const std::string& text) = 0;
    virtual bool GetListCellText(int id, int row, int column, std::string& text) const = 0;
};
