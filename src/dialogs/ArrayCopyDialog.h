// The array-copy dialog ("配列複写") on Qt, with its eight direction buttons.
#pragma once

#include "dialogs/ArrayCopyDialogModel.h"
#include "dialogs/QtFieldDialog.h"

class CArrayCopyDialog : public CQtFieldDialog {
public:
    CArrayCopyDialog(const CArrayCopyParameters& parameters, int unitMode,
                     QWidget* parent = nullptr);

    CArrayCopyDialogModel& Model() { return m_model; }
    // After the dialog was accepted: direction (radians), spacing (metres) and count.
    const CArrayCopyParameters& Result() const { return m_result; }

private:
    bool OnOk() override;

    CArrayCopyDialogModel m_model;
    CArrayCopyParameters m_result;
};
