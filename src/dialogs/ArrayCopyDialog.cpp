/*
 * Lays out the array-copy dialog over its model: a direction edit with a compass of eight buttons
 * under it, a spacing edit with the unit symbol, a count edit, then the button row. The edits are
 * loaded from the model's form once built, and OK hands the typed text back to the model for
 * checking.
 */
#include "dialogs/ArrayCopyDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "dialogs/DirectionButtons.h"

CArrayCopyDialog::CArrayCopyDialog(const CArrayCopyParameters& parameters, int unitMode,
                                   QWidget* parent)
    : CQtFieldDialog(CArrayCopyDialogModel::kCaption, parent),
      m_model(parameters, unitMode),
      m_result(parameters) {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel("平行複写方向"), 0, 0);
    fields->addWidget(MakeEdit(IDC_ARRAY_DIRECTION, 8), 0, 1);
    fields->addWidget(MakeLabel("度"), 0, 2);

    auto* compass = new QGridLayout;
    // Each button takes its grid cell from the table: -45, 0 and 45 on the top row, -90 and 90 in
    // the middle, and -135, 180 and 135 below.
    for (const CDirectionButton& entry : kDirectionButtons) {
        const std::string text = std::to_string(entry.degrees);
        QPushButton* button = MakeButton(entry.id, text.c_str());
        compass->addWidget(button, entry.row, entry.column);
        const int id = entry.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            Update(m_model.Form(), [this, id] { m_model.PressDirectionButton(id); });
        });
    }
    fields->addLayout(compass, 1, 1);

    fields->addWidget(MakeLabel("平行複写間隔"), 2, 0);
    fields->addWidget(MakeEdit(IDC_ARRAY_SPACING, 12), 2, 1);
    fields->addWidget(MakeLabel(m_model.Unit().Symbol()), 2, 2);
    fields->addWidget(MakeLabel("複写本数"), 3, 0);
    fields->addWidget(MakeEdit(IDC_ARRAY_COUNT, 4), 3, 1);
    fields->addWidget(MakeLabel("本"), 3, 2);
    layout->addLayout(fields);
    layout->addWidget(MakeButtonRow());
    LoadFields(m_model.Form());
}

bool CArrayCopyDialog::OnOk() {
    // The edits' text goes into the form first, because the model checks only what the form holds.
    // A refusal is shown and false keeps the dialog open.
    StoreFields(m_model.Form());
    CDialogVerdict<CArrayCopyParameters> verdict = m_model.Ok();
    if (!verdict.IsAccepted()) {
        ShowRefusal(verdict.Refusal());
        return false;
    }
    m_result = verdict.Values();
    return true;
}
