/*
 * Shows an element's thermal bridges: its label, a sketch of the model's working copy, and a table
 * filled from the model's rows. The table's selection is passed to the model, which is what the
 * context menu command acts on. A double click or the menu command runs EditRow: the bridge dialog
 * edits that row, the model takes the result into its working copy, and the table and sketch are
 * redrawn. OK hands off to the model, which writes the copy to the element.
 */
#include "dialogs/HeatBridgeListDialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/ElementDialogIds.h"
#include "dialogs/ElementSketch.h"
#include "dialogs/HeatBridgeDialog.h"
#include "document/TamselCadDoc.h"

namespace {

// Passed to SketchElement with the widget's size each time the sketch is painted.
constexpr int kSketchMargin = 16;

}  // namespace

CElementSketchView::CElementSketchView(const CBuildingElement& element, QWidget* parent)
    : QWidget(parent), m_element(element) {
    setMinimumSize(160, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CElementSketchView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rebuilt at each paint from the current width and height, so resizing the widget rescales the
    // shape.
    const CElementSketch sketch = SketchElement(m_element, width(), height(), kSketchMargin);
    if (sketch.outline.empty())
        return;
    QPolygonF outline;
    for (const CSketchPoint& p : sketch.outline)
        outline << QPointF(p.x, p.y);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawPolygon(outline);
    painter.setPen(Qt::blue);
    const QFontMetrics metrics = painter.fontMetrics();
    for (const CSketchLabel& label : sketch.edges) {
        const QString text = QString::fromStdString(label.text);
        // The box is the text's width plus 2 pixels on each side, centred on the label's point;
        // its white fill keeps the number readable where it crosses the outline.
        const QRectF box(label.at.x - metrics.horizontalAdvance(text) / 2.0 - 2,
                         label.at.y - metrics.height() / 2.0, metrics.horizontalAdvance(text) + 4,
                         metrics.height());
        painter.fillRect(box, Qt::white);
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

CHeatBridgeListDialog::CHeatBridgeListDialog(CTamselCadDoc* doc, int level,
                                             CBuildingElement* element, QWidget* parent)
    : CQtFieldDialog("熱橋のリスト", parent), m_model(doc, level, element) {
    // The caption built from the element's kind replaces the fixed title given to the base class.
    setWindowTitle(QString::fromStdString(m_model.Caption()));
    auto* layout = new QVBoxLayout(this);
    QLabel* label = MakeStatic(IDC_BRIDGE_ELEMENT);
    label->setText(QString::fromStdString(m_model.ElementLabel()));
    label->setFrameStyle(QFrame::NoFrame);
    layout->addWidget(label);
    m_sketch = new CElementSketchView(m_model.Working(), this);
    layout->addWidget(m_sketch, 1);

    const std::vector<CListColumn>& columns = CHeatBridgeListModel::Columns();
    m_list = new QTableWidget(0, static_cast<int>(columns.size()), this);
    QStringList titles;
    for (const CListColumn& column : columns)
        titles << QString::fromUtf8(column.title);
    m_list->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        m_list->setColumnWidth(c, columns[c].width);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMinimumWidth(500);
    layout->addWidget(m_list, 1);
    layout->addWidget(MakeButtonRow());

    connect(m_list, &QTableWidget::itemSelectionChanged, this, [this] {
        // With no selection the model gets -1, which disables the menu's properties command.
        m_model.Select(m_list->selectionModel()->hasSelection() ? m_list->currentRow() : -1);
    });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditRow(row); });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A fresh menu each time, so its enabled state matches the selection at that moment;
        // deleteLater frees it after exec returns.
        QMenu* menu = MakeMenu(this);
        menu->exec(m_list->viewport()->mapToGlobal(at));
        menu->deleteLater();
    });
    Refill();
}

QMenu* CHeatBridgeListDialog::MakeMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    QAction* properties = menu->addAction(QStringLiteral("プロパティ(&P)"));
    properties->setData(ID_BRIDGE_PROPERTIES);
    properties->setEnabled(m_model.CanEditSelected());
    // Acts on the model's selected row, not on the cell under the pointer.
    connect(properties, &QAction::triggered, this, [this] { EditRow(m_model.Selected()); });
    return menu;
}

void CHeatBridgeListDialog::Refill() {
    const std::vector<std::vector<std::string>> rows = m_model.Rows();
    const std::vector<CListColumn>& columns = CHeatBridgeListModel::Columns();
    // Taken before the table is cleared, and reselected below if that row still exists.
    const int selected = m_model.Selected();
    m_list->clearContents();
    m_list->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setTextAlignment((columns[c].leftAligned ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
            m_list->setItem(r, c, item);
        }
    }
    // Selecting the row again makes the table report a selection change, which sets the model's
    // selection to the same row.
    if (selected >= 0 && selected < m_list->rowCount())
        m_list->selectRow(selected);
    // The sketch draws the working copy, so it is repainted along with the table.
    m_sketch->update();
}

void CHeatBridgeListDialog::EditRow(int row) {
    const CHeatBridge* bridge = m_model.Bridge(row);
    CTamselCadDoc* doc = m_model.Document();
    // A row outside the list, or a model with no document, opens no dialog.
    if (bridge == nullptr || doc == nullptr)
        return;
    CHeatBridgeDialog dialog(*bridge, doc->m_heatBridgeMasters, m_model.UnitMode(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the working copy changes here; the element itself is changed by OK.
    m_model.Replace(row, dialog.Result());
    Refill();
}

bool CHeatBridgeListDialog::OnOk() {
    const CElementOutcome outcome = m_model.Ok();
    if (outcome.IsAccepted())
        return true;
    // A refusal with no text, as when the document, level or element is missing, keeps the dialog
    // open without a message.
    if (!outcome.message.text.empty())
        ShowRefusal(outcome.message);
    return false;
}
