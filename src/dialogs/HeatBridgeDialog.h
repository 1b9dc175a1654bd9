// The thermal-bridge dialog ("熱橋のプロパティ") on Qt.
#pragma once

#include "dialogs/HeatBridgeDialogModel.h"
#include "dialogs/QtFieldDialog.h"

class CHeatBridgeDialog : public CQtFieldDialog {
public:
    CHeatBridgeDialog(const CHeatBridge& bridge, const CHeatBridgeMasterList& masters, int unitMode,
                      QWidget* parent = nullptr);

    CHeatBridgeDialogModel& Model() { return m_model; }
    // After the dialog was accepted: the bridge with the chosen values.
    const CHeatBridge& Result() const { return m_result; }

private:
    bool OnOk() override;

    CHeatBridgeDialogModel m_model;
    CHeatBridge m_result;
};
