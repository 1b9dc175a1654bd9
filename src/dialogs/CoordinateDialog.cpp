/*
 * Lays out the coordinate dialog over its model: the vertex tag as read-only text, an editable
 * name, one edit each for X, Y and Z, then the button row. OK stores the edits into the model's
 * form and keeps the dialog open on a refusal.
 */
#include "dialogs/CoordinateDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CCoordinateDialog::CCoordinateDialog(const C3DPoint& point, int unitMode, QWidget* parent)
    : CQtFieldDialog(CCoordinateDialogModel::kCaption, parent), m_model(point, unitMode) {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    const struct {
        const char* label;
        int id;
    } rows[] = {{"X", IDC_COORD_X}, {"Y", IDC_COORD_Y}, {"Z", IDC_COORD_Z}};
    fields->addWidget(MakeLabel("ID"), 0, 0);
    fields->addWidget(MakeStatic(IDC_COORD_ID), 0, 1);
    fields->addWidget(MakeLabel("Name"), 1, 0);
    fields->addWidget(MakeEdit(IDC_COORD_NAME, 16), 1, 1);
    int row = 2;
    for (const auto& entry : rows) {
        fields->addWidget(MakeLabel(entry.label), row, 0);
        fields->addWidget(MakeEdit(entry.id, 14), row, 1);
        ++row;
    }
    // Only the field column widens with the dialog.
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    layout->addWidget(MakeButtonRow());
    LoadFields(m_model.Form());
}

bool CCoordinateDialog::OnOk() {
    StoreFields(m_model.Form());
    CDialogVerdict<CCoordinateValues> verdict = m_model.Ok();
    if (!verdict.IsAccepted()) {
        ShowRefusal(verdict.Refusal());
        return false;
    }
    m_result = verdict.Values();
    return true;
}
