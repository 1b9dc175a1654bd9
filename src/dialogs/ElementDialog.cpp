/*
 * Builds an element dialog from the layout description its model supplies. Each row gets a label,
 * its controls and a unit text. A compass of direction buttons may follow the row that holds a
 * chosen control, and a vertex table with a context menu may close the dialog. Combo changes,
 * button presses and vertex commands go to the model inside Update. On OK the model runs its
 * checks and may ask yes/no questions through the dialog. The outcome then decides whether the
 * dialog accepts, closes as cancelled, or stays open with a message.
 */
#include "dialogs/ElementDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/DirectionButtons.h"
#include "dialogs/ElementDialogIds.h"
#include "dialogs/HeatBridgeListDialog.h"
#include "framework/QtUiServices.h"

namespace {

// One entry of the vertex table's context menu: the command id handed to the model, and a caption
// in which & marks the mnemonic letter.
struct CVertexCommand {
    int id;
    const char* text;
};

constexpr CVertexCommand kVertexCommands[] = {
    {ID_VERTEX_ADD, "追加(&A)"},
    {ID_VERTEX_INSERT, "挿入(&I)"},
    {ID_VERTEX_DELETE, "削除(&D)"},
    {ID_VERTEX_PROPERTIES, "プロパティ(&P)"},
};

// Pixel widths of the number, X, Y and Z columns.
constexpr int kVertexColumnWidths[] = {40, 60, 60, 60};

}  // namespace

CQtElementDialog::CQtElementDialog(CElementFormModel& model, QWidget* parent)
    : CQtFieldDialog(model.Caption().c_str(), parent), m_model(model) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    const CElementFormLayout& form = model.Layout();
    // The row counter also counts compass rows. With rows A, B and C, where B holds compassBelow,
    // A takes grid row 0, B row 1, the compass row 2 and C row 3.
    for (const CLayoutRow& line : form.rows) {
        if (!line.label.empty())
            grid->addWidget(MakeLabel(line.label.c_str()), row, 0);
        auto* controls = new QHBoxLayout;
        for (const CLayoutControl& control : line.controls)
            controls->addWidget(MakeControl(control));
        if (!line.unit.empty())
            controls->addWidget(MakeLabel(line.unit.c_str()));
        controls->addStretch(1);
        grid->addLayout(controls, row, 1);
        ++row;
        // A compassBelow of 0 means the layout has no compass.
        const bool compass =
            form.compassBelow != 0 &&
            std::any_of(line.controls.begin(), line.controls.end(),
                        [&](const CLayoutControl& c) { return c.id == form.compassBelow; });
        if (compass)
            AddCompass(grid, row++);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    if (form.vertexList)
        AddVertexList(layout);
    layout->addWidget(MakeButtonRow());
    // The fields are loaded before the vertex table is filled; RefillVertices returns at once when
    // the layout has no table.
    LoadFields(model.Form());
    RefillVertices();
    // Without polygon editing the dialog ends above the hidden vertex list.
    adjustSize();
}

QWidget* CQtElementDialog::MakeControl(const CLayoutControl& control) {
    const int id = control.id;
    CFieldForm& form = m_model.Form();
    // The control's kind comes from the model's form. The layout entry supplies only the width and
    // the caption.
    switch (form.GetControlKind(id)) {
        case ControlKind::edit:
            return MakeEdit(id, control.widthChars);
        case ControlKind::checkBox:
            return MakeCheckBox(id, control.caption.c_str());
        case ControlKind::comboBox: {
            QComboBox* combo = MakeComboBox(id);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            // Every change of selection reaches the model's ChoiceChanged right away, not only at
            // OK.
            connect(combo, &QComboBox::currentIndexChanged, this, [this, id] {
                Update(m_model.Form(), [this, id] { m_model.ChoiceChanged(id); });
            });
            return combo;
        }
        case ControlKind::pushButton: {
            // A layout caption wins; an empty one falls back to the text the form holds for that
            // id.
            const std::string text = control.caption.empty() ? form.Text(id) : control.caption;
            QPushButton* button = MakeButton(id, text.c_str());
            connect(button, &QPushButton::clicked, this, [this, id] {
                // The heat-bridge button opens its own dialog instead of going to the model's
                // PressButton.
                if (id == IDC_HEAT_BRIDGES)
                    OpenHeatBridges();
                else
                    Update(m_model.Form(), [this, id] { m_model.PressButton(id); });
            });
            return button;
        }
        default: {
            QLabel* label = MakeStatic(id);
            // Static texts get a minimum width of widthChars average characters: 10 characters of
            // 7 pixels reserve 70 pixels.
            label->setMinimumWidth(label->fontMetrics().averageCharWidth() * control.widthChars);
            return label;
        }
    }
}

void CQtElementDialog::AddCompass(QGridLayout* grid, int row) {
    auto* compass = new QGridLayout;
    // Here the compass buttons go through the model's general PressButton with their ids.
    for (const CDirectionButton& entry : kDirectionButtons) {
        const std::string text = std::to_string(entry.degrees);
        QPushButton* button = MakeButton(entry.id, text.c_str());
        compass->addWidget(button, entry.row, entry.column);
        const int id = entry.id;
        connect(button, &QPushButton::clicked, this,
                [this, id] { Update(m_model.Form(), [this, id] { m_model.PressButton(id); }); });
    }
    auto* box = new QHBoxLayout;
    box->addLayout(compass);
    // The stretch keeps the compass at the left of its cell.
    box->addStretch(1);
    grid->addLayout(box, row, 1);
}

void CQtElementDialog::AddVertexList(QVBoxLayout* layout) {
    m_polygonLabel = MakeLabel("形状を示す多角形");
    // Four columns for number, X, Y and Z; the rows are added by RefillVertices.
    m_vertices = new QTableWidget(0, 4, this);
    m_vertices->setHorizontalHeaderLabels(
        {QStringLiteral("番号"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    for (int column = 0; column < 4; ++column)
        m_vertices->setColumnWidth(column, kVertexColumnWidths[column]);
    m_vertices->verticalHeader()->hide();
    // Whole rows, one at a time, never edited in place: vertices change only through the
    // context-menu commands.
    m_vertices->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vertices->setSelectionMode(QAbstractItemView::SingleSelection);
    m_vertices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vertices->setShowGrid(true);
    m_vertices->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_vertices, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A new menu is built for every request and deleted once exec has returned.
        QMenu* menu = MakeVertexMenu(this);
        menu->exec(m_vertices->viewport()->mapToGlobal(at));
        menu->deleteLater();
    });
    layout->addWidget(m_polygonLabel);
    layout->addWidget(m_vertices);
    // Both are added to the layout even when hidden, so ShowsVertices alone decides whether they
    // appear.
    const bool shown = m_model.ShowsVertices();
    m_polygonLabel->setVisible(shown);
    m_vertices->setVisible(shown);
}

QMenu* CQtElementDialog::MakeVertexMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const CVertexCommand& command : kVertexCommands) {
        QAction* action = menu->addAction(QString::fromUtf8(command.text));
        action->setData(command.id);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { RunVertexCommand(id); });
    }
    return menu;
}

void CQtElementDialog::RunVertexCommand(int command) {
    if (m_vertices == nullptr)
        return;
    // Without a selection the model gets -1 as the row.
    const int row = m_vertices->selectionModel()->hasSelection() ? m_vertices->currentRow() : -1;
    bool changed = false;
    Update(m_model.Form(), [&] { changed = m_model.VertexCommand(command, row); });
    // The table is refilled only when the model reports a change.
    if (changed)
        RefillVertices();
}

void CQtElementDialog::RefillVertices() {
    if (m_vertices == nullptr)
        return;
    const std::vector<std::vector<std::string>> rows = m_model.VertexRows();
    // The selected row is read before clearContents and setRowCount change the table.
    const int selected =
        m_vertices->selectionModel()->hasSelection() ? m_vertices->currentRow() : -1;
    m_vertices->clearContents();
    m_vertices->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        // Cells past the fourth are dropped, and a short row leaves its remaining cells empty.
        for (int c = 0; c < static_cast<int>(rows[r].size()) && c < 4; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_vertices->setItem(r, c, item);
        }
    }
    // The selection stays on its row, so that the next command applies there too.
    if (selected >= 0 && selected < m_vertices->rowCount())
        m_vertices->selectRow(selected);
}

void CQtElementDialog::OpenHeatBridges() {
    std::optional<CHeatBridgeTarget> target = m_model.HeatBridgeTarget();
    if (!target)
        return;
    // Modal; the model hears of it only when the list dialog was accepted.
    CHeatBridgeListDialog list(target->document, target->level, target->element, this);
    if (list.exec() == QDialog::Accepted)
        m_model.HeatBridgesEdited();
}

bool CQtElementDialog::Ask(const std::string& text, const std::string& caption) {
    CQtUiServices boxes;
    boxes.SetMainWindow(this);
    // True only when the user answers yes; any other result counts as no.
    return boxes.MessageBox({text, caption, MessageBoxButtons::yesNo, MessageBoxIcon::question}) ==
           MessageBoxResult::yes;
}

void CQtElementDialog::FocusOn(int id) {
    activateWindow();
    // The vertex list is no form control, so its id maps straight to the table. A missing or
    // hidden control takes no focus.
    QWidget* field = id == IDC_VERTEX_LIST ? m_vertices : Control(id);
    if (field == nullptr || !field->isVisible())
        return;
    field->setFocus(Qt::OtherFocusReason);
    // Line edits also get their whole text selected.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

bool CQtElementDialog::OnOk() {
    StoreFields(m_model.Form());
    // Any yes/no question the model asks during its checks is shown over this dialog through Ask.
    const CElementOutcome outcome = m_model.Ok(
        [this](const std::string& text, const std::string& caption) { return Ask(text, caption); });
    // Reloaded whatever the outcome, so the dialog shows whatever the model's Ok left in the form
    // and the vertex list.
    LoadFields(m_model.Form());
    RefillVertices();
    switch (outcome.result) {
        case CElementOutcome::Result::accepted:
            return true;
        // The message box appears only if the model gave a text. Reject then closes the dialog,
        // and false keeps OK from accepting it.
        case CElementOutcome::Result::cancelled: {
            CQtUiServices boxes;
            boxes.SetMainWindow(this);
            if (!outcome.message.text.empty())
                boxes.MessageBox({outcome.message.text, outcome.message.caption,
                                  MessageBoxButtons::ok, outcome.message.icon});
            reject();
            return false;
        }
        case CElementOutcome::Result::stay:
            break;
    }
    // Staying without a text only moves the focus.
    if (outcome.message.text.empty())
        FocusOn(outcome.message.focusId);
    else if (outcome.message.focusId == IDC_VERTEX_LIST) {
        ShowRefusal({outcome.message.text, outcome.message.caption, outcome.message.icon, 0});
        FocusOn(IDC_VERTEX_LIST);
    } else {
        ShowRefusal(outcome.message);
    }
    return false;
}
