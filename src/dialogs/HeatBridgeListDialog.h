// The thermal-bridge list ("<kind>の熱橋リスト") on Qt: the element's label, its shape with the
// edge numbers, one row a bridge; a double click or the menu's "プロパティ" opens the bridge
// dialog on the row.
#pragma once

#include <QWidget>

#include "dialogs/HeatBridgeListModel.h"
#include "dialogs/QtFieldDialog.h"

class QMenu;
class QTableWidget;

// Draws the element's shape with the number of each edge.
class CElementSketchView : public QWidget {
public:
    CElementSketchView(const CBuildingElement& element, QWidget* parent);
    QSize sizeHint() const override { return {240, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CBuildingElement& m_element;
};

class CHeatBridgeListDialog : public CQtFieldDialog {
public:
    CHeatBridgeListDialog(CTamselCadDoc* doc, int level, CBuildingElement* element,
                          QWidget* parent = nullptr);

    CHeatBridgeListModel& Model() { return m_model; }
    QTableWidget* List() const { return m_list; }
    CElementSketchView* Sketch() const { return m_sketch; }
    // The bridge dialog on `row`; on its OK the row takes the values and the list is refilled.
    void EditRow(int row);
    // The list's context menu: "プロパティ(&P)", enabled while a row is selected.
    QMenu* MakeMenu(QWidget* parent);

private:
    bool OnOk() override;
    void Refill();

    CHeatBridgeListModel m_model;
    QTableWidget* m_list = nullptr;
    CElementSketchView* m_sketch = nullptr;
};
