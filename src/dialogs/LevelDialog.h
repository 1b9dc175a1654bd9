// The level dialog ("層プロパティ") on Qt.
#pragma once

#include "dialogs/LevelDialogModel.h"
#include "dialogs/QtFieldDialog.h"

class CLevelDialog : public CQtFieldDialog {
public:
    CLevelDialog(const CLevelCollection& level, int index, int unitMode, QWidget* parent = nullptr);

    CLevelDialogModel& Model() { return m_model; }
    // After the dialog was accepted: the level's new number, name, height and flag.
    const CLevelValues& Result() const { return m_result; }

private:
    bool OnOk() override;

    CLevelDialogModel m_model;
    CLevelValues m_result;
};
