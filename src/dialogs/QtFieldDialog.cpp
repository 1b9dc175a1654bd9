/*
 * Base of the Qt dialogs that mirror a CFieldForm. The Make functions create child widgets and
 * record them by control id. LoadFields copies the form's state into those widgets with their
 * signals blocked and then calls FieldsLoaded, and StoreFields copies edits, check states and
 * combo choices back. Update wraps a model change between the two, so a button handler sees the
 * user's latest entries and the widgets then show the result. OK closes the dialog only when OnOk
 * returns true.
 */
#include "dialogs/QtFieldDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "dialogs/FieldForm.h"
#include "framework/QtUiServices.h"

namespace {

// fromStdString reads the bytes as UTF-8.
QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

// Any state other than checked or indeterminate maps to unchecked.
Qt::CheckState QtCheckState(int state) {
    switch (state) {
        case BST_CHECKED:
            return Qt::Checked;
        case BST_INDETERMINATE:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
    }
}

int CheckStateOf(Qt::CheckState state) {
    switch (state) {
        case Qt::Checked:
            return BST_CHECKED;
        case Qt::PartiallyChecked:
            return BST_INDETERMINATE;
        default:
            return BST_UNCHECKED;
    }
}

}  // namespace

CQtFieldDialog::CQtFieldDialog(const char* caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(caption));
    setModal(true);
}

// The transparent colours hide the spin's own number, and a width equal to its height leaves room
// for the arrows only. The spin is not stored under an id, so LoadFields and StoreFields never
// touch it.
QSpinBox* CQtFieldDialog::MakeUpDown(int minimum, int maximum) {
    auto* spin = new QSpinBox(this);
    spin->setRange(minimum, maximum);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    spin->setStyleSheet(
        "QSpinBox { color: transparent; selection-color: transparent; "
        "selection-background-color: transparent; }");
    spin->setFixedWidth(spin->sizeHint().height());
    return spin;
}

QWidget* CQtFieldDialog::Control(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QLineEdit* CQtFieldDialog::MakeEdit(int id, int widthChars) {
    auto* edit = new QLineEdit(this);
    // Room for the digits, a sign and a point, whatever the font.
    const int width = edit->fontMetrics().horizontalAdvance(QString(widthChars + 2, QChar('0')));
    edit->setMinimumWidth(width + 2 * edit->fontMetrics().averageCharWidth());
    // Registering an id a second time replaces the earlier widget in the map.
    m_controls[id] = edit;
    return edit;
}

QLabel* CQtFieldDialog::MakeStatic(int id) {
    auto* label = new QLabel(this);
    // A sunken panel whose text can be selected and copied but not edited.
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_controls[id] = label;
    return label;
}

QCheckBox* CQtFieldDialog::MakeCheckBox(int id, const char* label) {
    auto* box = new QCheckBox(QString::fromUtf8(label), this);
    m_controls[id] = box;
    return box;
}

QComboBox* CQtFieldDialog::MakeComboBox(int id) {
    auto* combo = new QComboBox(this);
    combo->setEditable(false);
    m_controls[id] = combo;
    return combo;
}

QPushButton* CQtFieldDialog::MakeButton(int id, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    // With auto-default off, Enter goes to OK, the default button, rather than to the last button
    // pressed.
    button->setAutoDefault(false);
    m_controls[id] = button;
    return button;
}

// Not recorded under any id, so it never mirrors a field.
QLabel* CQtFieldDialog::MakeLabel(const char* text) {
    return new QLabel(QString::fromUtf8(text), this);
}

QWidget* CQtFieldDialog::MakeButtonRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ok = new QPushButton(QStringLiteral("OK"), row);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), row);
    m_ok->setDefault(true);
    m_cancel->setAutoDefault(false);
    layout->addStretch(1);
    layout->addWidget(m_ok);
    layout->addWidget(m_cancel);
    // When OnOk returns false the dialog stays open, for example after a refusal.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (OnOk())
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

void CQtFieldDialog::LoadFields(const CFieldForm& form) {
    // Only ids that both the map and the form know are copied, in ascending id order.
    for (const auto& [id, widget] : m_controls) {
        if (!form.Has(id))
            continue;
        const CFieldForm::Control& control = form.At(id);
        // The blocker lasts for this widget's iteration. Without it, setText, setCheckState and
        // setCurrentIndex would fire the handlers as if the user had made the change.
        const QSignalBlocker blocker(widget);
        widget->setEnabled(control.enabled);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // The text is set only when it differs, because setText resets the caret and the
            // selection even for the same text.
            if (edit->text() != ToQt(control.text))
                edit->setText(ToQt(control.text));
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(ToQt(control.text));
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            box->setCheckState(QtCheckState(control.check));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // A refilled combo box may hold as many items as before, but other ones.
            bool same = combo->count() == static_cast<int>(control.items.size());
            for (int i = 0; same && i < combo->count(); ++i)
                same = combo->itemText(i) == ToQt(control.items[i]);
            // The combo is cleared and refilled only when its items differ, so an unchanged list
            // keeps its widget state.
            if (!same) {
                combo->clear();
                for (const std::string& item : control.items)
                    combo->addItem(ToQt(item));
            }
            // A choice of -1 leaves the combo with no current item.
            combo->setCurrentIndex(control.choice);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(ToQt(control.text));
        }
    }
    FieldsLoaded();
}

// Labels and buttons are not read back, because the user cannot change them.
void CQtFieldDialog::StoreFields(CFieldForm& form) const {
    for (const auto& [id, widget] : m_controls) {
        if (!form.Has(id))
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            form.SetText(id, edit->text().toStdString());
        else if (auto* box = qobject_cast<QCheckBox*>(widget))
            form.SetChecked(id, CheckStateOf(box->checkState()));
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            form.Choose(id, combo->currentIndex());
    }
}

// The order matters: entries are stored first, so the change works on the current input and does
// not overwrite it.
void CQtFieldDialog::Update(CFieldForm& form, const std::function<void()>& change) {
    StoreFields(form);
    change();
    LoadFields(form);
}

// The box is destroyed as soon as it closes, before the focus moves.
void CQtFieldDialog::ShowRefusal(const CDialogRefusal& refusal) {
    CQtUiServices boxes;
    boxes.SetMainWindow(this);
    std::unique_ptr<QMessageBox> box = boxes.CreateMessageBox(
        {refusal.text, refusal.caption, MessageBoxButtons::ok, refusal.icon});
    box->exec();
    box.reset();

    // The dialog is the user's again (not every platform gives it back when the box closes).
    activateWindow();
    // A focus id that has no widget leaves only the window activated.
    QWidget* field = Control(refusal.focusId);
    if (field == nullptr)
        return;
    field->setFocus(Qt::OtherFocusReason);
    // The whole text is selected so that typing replaces the rejected value.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}
