/*
 * Puts the thermal-bridge dialog model on screen as a grid of controls, each tied to the model's
 * form by its control ID. The form's values are loaded into the controls once they all exist, and
 * stored back before the model judges OK. Picking another structure makes the model rebuild the
 * master list. An accepted verdict's bridge becomes m_result; a refused one is shown and the
 * dialog stays open.
 */
#include "dialogs/HeatBridgeDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/ElementDialogIds.h"

CHeatBridgeDialog::CHeatBridgeDialog(const CHeatBridge& bridge,
                                     const CHeatBridgeMasterList& masters, int unitMode,
                                     QWidget* parent)
    : CQtFieldDialog(CHeatBridgeDialogModel::kCaption, parent),
      m_model(bridge, masters, unitMode),
      m_result(bridge) {
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    // The edge's label reads "辺番号" or "桟種類": a plain label bound to its control.
    QLabel* edgeLabel = MakeStatic(IDC_BRIDGE_EDGE_LABEL);
    edgeLabel->setFrameStyle(QFrame::NoFrame);
    fields->addWidget(edgeLabel, 0, 0);
    fields->addWidget(MakeStatic(IDC_BRIDGE_EDGE), 0, 1);
    fields->addWidget(MakeLabel("桟の数"), 1, 0);
    fields->addWidget(MakeComboBox(IDC_BRIDGE_BARS), 1, 1);
    fields->addWidget(MakeLabel("熱橋部位"), 2, 0);
    QComboBox* structure = MakeComboBox(IDC_BRIDGE_STRUCTURE);
    fields->addWidget(structure, 2, 1);
    fields->addWidget(MakeLabel("仕様番号"), 3, 0);
    QComboBox* master = MakeComboBox(IDC_BRIDGE_MASTER);
    master->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    fields->addWidget(master, 3, 1);
    fields->addWidget(MakeLabel("長さ係数"), 4, 0);
    fields->addWidget(MakeEdit(IDC_BRIDGE_FACTOR, 8), 4, 1);
    fields->addWidget(MakeLabel("長さ"), 5, 0);
    fields->addWidget(MakeStatic(IDC_BRIDGE_LENGTH), 5, 1);
    QLabel* unit = MakeStatic(IDC_BRIDGE_LENGTH_UNIT);
    unit->setFrameStyle(QFrame::NoFrame);
    fields->addWidget(unit, 5, 2);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    layout->addWidget(MakeButtonRow());
    // The master combo depends on the structure, so a new structure choice runs StructureChanged
    // through Update with the model's form, and the master list follows the new choice.
    connect(structure, &QComboBox::currentIndexChanged, this,
            [this] { Update(m_model.Form(), [this] { m_model.StructureChanged(); }); });
    // This runs only after every control above exists, so each control ID finds its value in the
    // form.
    LoadFields(m_model.Form());
}

bool CHeatBridgeDialog::OnOk() {
    // Stored first, so the model checks what the user entered and not the values loaded at
    // construction.
    StoreFields(m_model.Form());
    CDialogVerdict<CHeatBridge> verdict = m_model.Ok();
    if (!verdict.IsAccepted()) {
        ShowRefusal(verdict.Refusal());
        // Returning false leaves m_result as it was and refuses OK.
        return false;
    }
    m_result = verdict.Values();
    return true;
}
