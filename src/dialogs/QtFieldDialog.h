// The window side shared by the dialogs: widgets addressed by control id, copied from a dialog
// model's field form and back, OK that asks the model, and the refusal box followed by the
// focus in the offending field.
#pragma once

#include <QDialog>
#include <functional>
#include <map>

#include "dialogs/DialogVerdict.h"

class CFieldForm;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CQtFieldDialog : public QDialog {
public:
    // The widget of control `id`; null when the dialog has none.
    QWidget* Control(int id) const;
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    CQtFieldDialog(const char* caption, QWidget* parent);

    // Widgets bound to control ids. An edit is wide enough for `widthChars` digits.
    QLineEdit* MakeEdit(int id, int widthChars);
    QLabel* MakeStatic(int id);
    QCheckBox* MakeCheckBox(int id, const char* label);
    QComboBox* MakeComboBox(int id);
    QPushButton* MakeButton(int id, const char* text);
    // An up-down control beside a field: its arrows only, the field shows the value.
    QSpinBox* MakeUpDown(int minimum, int maximum);
    // A plain label, bound to nothing.
    QLabel* MakeLabel(const char* text);
    // OK and cancel, right-aligned, for the foot of the layout. OK is the default button and
    // closes the dialog only when OnOk() says so.
    QWidget* MakeButtonRow();

    // The form into the widgets: texts, check states, items and choices, enabled states. No
    // widget reports these changes as the user's.
    void LoadFields(const CFieldForm& form);
    // What the user entered into the form.
    void StoreFields(CFieldForm& form) const;
    // The user's entries into `form`, then `change` (a button's effect on the model), then the
    // form back into the widgets.
    void Update(CFieldForm& form, const std::function<void()>& change);
    // The refusal's box, owned by this dialog; when it is closed, the focus goes into the
    // refusal's control with its whole text selected.
    void ShowRefusal(const CDialogRefusal& refusal);

    // OK was pressed: true closes the dialog as accepted.
    virtual bool OnOk() = 0;
    // After LoadFields, whose changes the widgets did not signal: for what shows a field's value
    // beside it.
    virtual void FieldsLoaded() {}

private:
    std::map<int, QWidget*> m_controls;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
