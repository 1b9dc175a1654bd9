// The coordinate dialog ("座標のプロパティ") on Qt: one vertex of a shape polygon.
#pragma once

#include "dialogs/CoordinateDialogModel.h"
#include "dialogs/QtFieldDialog.h"

class CCoordinateDialog : public CQtFieldDialog {
public:
    CCoordinateDialog(const C3DPoint& point, int unitMode, QWidget* parent = nullptr);

    CCoordinateDialogModel& Model() { return m_model; }
    // After the dialog was accepted: the vertex's label and coordinates.
    const CCoordinateValues& Result() const { return m_result; }

private:
    bool OnOk() override;

    CCoordinateDialogModel m_model;
    CCoordinateValues m_result;
};
