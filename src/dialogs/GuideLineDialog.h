// The guide-line dialog ("補助線のプロパティ") on Qt.
#pragma once

#include "dialogs/GuideLineDialogModel.h"
#include "dialogs/QtFieldDialog.h"

class CGuideLineDialog : public CQtFieldDialog {
public:
    CGuideLineDialog(const C3DLine& line, int unitMode, QWidget* parent = nullptr);

    CGuideLineDialogModel& Model() { return m_model; }
    // After the dialog was accepted: the line's label and the coordinates of its ends.
    const CGuideLineValues& Result() const { return m_result; }

private:
    bool OnOk() override;

    CGuideLineDialogModel m_model;
    CGuideLineValues m_result;
};
