/*
 * Lays out the guide-line dialog on Qt: the line's ID and name sit above a grid of start and end
 * coordinates, and the widgets are filled from the model's form at construction. OnOk copies them
 * back, runs the model's checks and keeps the accepted values in m_result.
 */
#include "dialogs/GuideLineDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CGuideLineDialog::CGuideLineDialog(const C3DLine& line, int unitMode, QWidget* parent)
    : CQtFieldDialog(CGuideLineDialogModel::kCaption, parent), m_model(line, unitMode) {
    auto* layout = new QVBoxLayout(this);
    auto* names = new QGridLayout;
    names->addWidget(MakeLabel("ID"), 0, 0);
    // The ID is static text, and the model's Ok does not read it.
    names->addWidget(MakeStatic(IDC_GUIDE_ID), 0, 1);
    names->addWidget(MakeLabel("Name"), 1, 0);
    names->addWidget(MakeEdit(IDC_GUIDE_NAME, 16), 1, 1);
    names->setColumnStretch(1, 1);
    layout->addLayout(names);

    // The two ends as rows, X, Y and Z as columns.
    auto* ends = new QGridLayout;
    ends->addWidget(MakeLabel("X"), 0, 1, Qt::AlignHCenter);
    ends->addWidget(MakeLabel("Y"), 0, 2, Qt::AlignHCenter);
    ends->addWidget(MakeLabel("Z"), 0, 3, Qt::AlignHCenter);
    ends->addWidget(MakeLabel("始点"), 1, 0);
    ends->addWidget(MakeEdit(IDC_GUIDE_START_X, 12), 1, 1);
    ends->addWidget(MakeEdit(IDC_GUIDE_START_Y, 12), 1, 2);
    ends->addWidget(MakeEdit(IDC_GUIDE_START_Z, 12), 1, 3);
    ends->addWidget(MakeLabel("終点"), 2, 0);
    ends->addWidget(MakeEdit(IDC_GUIDE_END_X, 12), 2, 1);
    ends->addWidget(MakeEdit(IDC_GUIDE_END_Y, 12), 2, 2);
    ends->addWidget(MakeEdit(IDC_GUIDE_END_Z, 12), 2, 3);
    layout->addLayout(ends);
    layout->addWidget(MakeButtonRow());
    LoadFields(m_model.Form());
}

bool CGuideLineDialog::OnOk() {
    // Widgets go to the form before the checks; a refusal is shown and returns false, leaving
    // m_result unchanged.
    StoreFields(m_model.Form());
    CDialogVerdict<CGuideLineValues> verdict = m_model.Ok();
    if (!verdict.IsAccepted()) {
        ShowRefusal(verdict.Refusal());
        return false;
    }
    m_result = verdict.Values();
    return true;
}
