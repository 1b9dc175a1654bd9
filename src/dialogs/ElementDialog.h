// The element dialogs and the parameter dialogs on Qt: one dialog that lays out any element-form
// model (label, controls and unit a row; the direction buttons below the azimuth; the shape
// polygon's vertex list at the foot, hidden and the dialog shortened while polygon editing is
// off) and binds its widgets to the model's fields.
#pragma once

#include "dialogs/ElementForm.h"
#include "dialogs/QtFieldDialog.h"

class QGridLayout;
class QLabel;
class QMenu;
class QTableWidget;
class QVBoxLayout;

class CQtElementDialog : public CQtFieldDialog {
public:
    CQtElementDialog(CElementFormModel& model, QWidget* parent = nullptr);

    CElementFormModel& Model() { return m_model; }
    // The vertex list and its label; null in a dialog without them.
    QTableWidget* VertexTable() const { return m_vertices; }
    QLabel* PolygonLabel() const { return m_polygonLabel; }
    // A command of the vertex list's context menu on its current row.
    void RunVertexCommand(int command);
    // The context menu of the vertex list, built afresh.
    QMenu* MakeVertexMenu(QWidget* parent);

private:
    bool OnOk() override;
    QWidget* MakeControl(const CLayoutControl& control);
    void AddCompass(QGridLayout* grid, int row);
    void AddVertexList(QVBoxLayout* layout);
    void RefillVertices();
    void OpenHeatBridges();
    bool Ask(const std::string& text, const std::string& caption);
    void FocusOn(int id);

    CElementFormModel& m_model;
    QLabel* m_polygonLabel = nullptr;
    QTableWidget* m_vertices = nullptr;
};
