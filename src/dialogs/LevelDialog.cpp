/*
 * Puts the level dialog model on screen: the level's index, a name edit, a height edit followed by
 * the unit's word, and the floor-area checkbox. The form's values load into the controls once all
 * exist. On OK the controls are stored back into the form first, and the model's verdict either
 * sets m_result or is shown as a refusal.
 */
#include "dialogs/LevelDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CLevelDialog::CLevelDialog(const CLevelCollection& level, int index, int unitMode, QWidget* parent)
    : CQtFieldDialog(CLevelDialogModel::kCaption, parent), m_model(level, index, unitMode) {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel("層"), 0, 0);
    fields->addWidget(MakeStatic(IDC_LEVEL_INDEX), 0, 1);
    fields->addWidget(MakeLabel("名称"), 1, 0);
    QLineEdit* name = MakeEdit(IDC_LEVEL_NAME, 24);
    name->setMaxLength(static_cast<int>(CLevelDialogModel::kMaxNameBytes));
    fields->addWidget(name, 1, 1, 1, 2);
    fields->addWidget(MakeLabel("高さ"), 2, 0);
    fields->addWidget(MakeEdit(IDC_LEVEL_HEIGHT, 12), 2, 1);
    // The word follows the document's unit mode, so the height is entered in metres or
    // millimetres.
    fields->addWidget(MakeLabel(m_model.Unit().Name()), 2, 2);
    fields->addWidget(MakeCheckBox(IDC_LEVEL_FLOOR_AREA, "延べ床に計上する"), 3, 0, 1, 3);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    layout->addWidget(MakeButtonRow());
    LoadFields(m_model.Form());
}

bool CLevelDialog::OnOk() {
    // Stored first, so the height check reads the entered text.
    StoreFields(m_model.Form());
    CDialogVerdict<CLevelValues> verdict = m_model.Ok();
    if (!verdict.IsAccepted()) {
        ShowRefusal(verdict.Refusal());
        return false;
    }
    m_result = verdict.Values();
    return true;
}
