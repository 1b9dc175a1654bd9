/*
 * Runs the non-modal plan palette in Qt: level and tool selection, grid settings, the north
 * direction with a compass, and the cursor position. Widgets are tied to fields of
 * CPlanPaletteModel's form by control IDs, and edits go through Update with a model call. Refresh
 * pulls the project, level, tool and selection through the hooks and loads the form. FieldsLoaded
 * then sets the spin boxes with their signals blocked. Grid edits stay in the form until Apply
 * hands a checked grid to storeGrid or Discard reloads. A north edit is written straight into the
 * project as one edit.
 */
#include "dialogs/PlanPalette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "document/TamselCadDoc.h"
#include "framework/ModuleInfo.h"
#include "framework/WindowPlacement.h"
#include "support/DialogFields.h"

// The compass: north turned by the document's north direction, with its four labels.
class CCompassWidget : public QWidget {
public:
    // The minimum size leaves room for the circle plus the 18 px margin where the labels sit.
    explicit CCompassWidget(QWidget* parent) : QWidget(parent) { setMinimumSize(110, 110); }
    void SetAngle(double radians) {
        m_angle = radians;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(width() / 2.0, height() / 2.0);
        // The 18 px margin holds the 40×16 label boxes, whose centres lie 10 px outside the
        // circle.
        const double radius = std::min(width(), height()) / 2.0 - 18.0;
        painter.drawEllipse(centre, radius, radius);
        const QString labels[] = {"0ﾟ", "90ﾟ", "180ﾟ", "-90ﾟ"};
        for (int i = 0; i < 4; ++i) {
            // The angle is measured clockwise from up, so x uses sin and y uses −cos because
            // screen y grows downward. At m_angle 0, "0ﾟ" sits straight above the centre; at π/2
            // it sits to the right.
            const double a = m_angle + i * std::numbers::pi / 2.0;  // clockwise from north
            const QPointF at(centre.x() + std::sin(a) * (radius + 10.0),
                             centre.y() - std::cos(a) * (radius + 10.0));
            const QRectF box(at.x() - 20.0, at.y() - 8.0, 40.0, 16.0);
            painter.drawText(box, Qt::AlignCenter, labels[i]);
        }
        // The red needle points along the document's north direction, the same way as the "0ﾟ"
        // label.
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(centre, QPointF(centre.x() + std::sin(m_angle) * radius,
                                         centre.y() - std::cos(m_angle) * radius));
    }

private:
    double m_angle = 0.0;
};

CPlanPalette::CPlanPalette(QWidget* parent, Hooks hooks)
    : CQtFieldDialog(CPlanPaletteModel::kCaption, parent), m_hooks(std::move(hooks)) {
    // The palette is a tool window that is not modal, so drawing in the plan can go on while it is
    // open.
    setModal(false);
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);

    auto* drawing = new QGroupBox("作図", this);
    auto* drawingGrid = new QGridLayout(drawing);
    drawingGrid->addWidget(MakeLabel("層"), 0, 0);
    QComboBox* levels = MakeComboBox(IDC_PLAN_LEVEL);
    drawingGrid->addWidget(levels, 0, 1);
    drawingGrid->addWidget(MakeLabel("対象"), 1, 0);
    QComboBox* tools = MakeComboBox(IDC_PLAN_TOOL);
    drawingGrid->addWidget(tools, 1, 1);
    QLabel* comment = MakeStatic(IDC_PLAN_COMMENT);
    // The comment area is kept four text lines tall, so changes of tool do not resize the palette.
    comment->setMinimumHeight(comment->fontMetrics().height() * 4);
    comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    drawingGrid->addWidget(comment, 2, 0, 1, 2);
    layout->addWidget(drawing);

    auto* gridBox = new QGroupBox("グリッド", this);
    auto* gridLayout = new QGridLayout(gridBox);
    QCheckBox* show = MakeCheckBox(IDC_PLAN_GRID_SHOW, "グリッドを表示");
    gridLayout->addWidget(show, 0, 0, 1, 3);
    gridLayout->addWidget(MakeLabel("表示"), 1, 0);
    QComboBox* style = MakeComboBox(IDC_PLAN_GRID_STYLE);
    gridLayout->addWidget(style, 1, 1, 1, 2);
    const char* labels[] = {"X", "Y", "分割数"};
    const int ids[] = {IDC_PLAN_PITCH_X, IDC_PLAN_PITCH_Y, IDC_PLAN_DIVISIONS};
    // These hold pointers to the spin members, so the loop assigns m_pitchSpinX, m_pitchSpinY and
    // m_divisionSpin directly.
    QSpinBox** spins[] = {&m_pitchSpinX, &m_pitchSpinY, &m_divisionSpin};
    for (int i = 0; i < 3; ++i) {
        gridLayout->addWidget(MakeLabel(labels[i]), 2 + i, 0);
        QLineEdit* edit = MakeEdit(ids[i], 10);
        gridLayout->addWidget(edit, 2 + i, 1);
        *spins[i] = MakeUpDown(0, i < 2 ? CPlanPaletteModel::kPitchSpinMaximum : CGrid::kMaxDiv);
        gridLayout->addWidget(*spins[i], 2 + i, 2);
        // Typing in any grid edit only marks the grid as edited; nothing reaches the document
        // until Apply.
        connect(edit, &QLineEdit::textEdited, this,
                [this] { Update(m_model.Form(), [&] { m_model.GridEdited(); }); });
    }
    m_divisionSpin->setMinimum(1);
    auto* buttons = new QHBoxLayout;
    QPushButton* apply = MakeButton(IDC_PLAN_APPLY, "更新");
    QPushButton* discard = MakeButton(IDC_PLAN_DISCARD, "破棄");
    buttons->addWidget(apply);
    buttons->addWidget(discard);
    gridLayout->addLayout(buttons, 5, 0, 1, 3);
    layout->addWidget(gridBox);

    auto* northBox = new QGroupBox("方位角", this);
    auto* northLayout = new QGridLayout(northBox);
    QLineEdit* north = MakeEdit(IDC_PLAN_NORTH, 8);
    northLayout->addWidget(north, 0, 0);
    m_northSpin = MakeUpDown(CPlanPaletteModel::kNorthMinimum, CPlanPaletteModel::kNorthMaximum);
    // With wrapping on, stepping past one end of the north range comes back in at the other.
    m_northSpin->setWrapping(true);
    northLayout->addWidget(m_northSpin, 0, 1);
    m_compass = new CCompassWidget(this);
    northLayout->addWidget(m_compass, 1, 0, 1, 2);
    layout->addWidget(northBox);

    auto* cursorBox = new QGroupBox("カーソル", this);
    auto* cursorLayout = new QVBoxLayout(cursorBox);
    cursorLayout->addWidget(MakeStatic(IDC_PLAN_CURSOR));
    layout->addWidget(cursorBox);

    // activated fires only on user choices, so loading the fields into the combo does not call the
    // hook again.
    connect(levels, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (m_hooks.selectLevel)
            m_hooks.selectLevel(index);
    });
    connect(tools, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // A tool index for which ToolAt gives 0 posts no command.
        if (m_hooks.postCommand && CPlanPaletteModel::ToolAt(index) != 0)
            m_hooks.postCommand(CPlanPaletteModel::ToolAt(index));
    });
    connect(show, &QCheckBox::clicked, this,
            [this] { Update(m_model.Form(), [&] { m_model.GridEdited(); }); });
    connect(style, qOverload<int>(&QComboBox::activated), this,
            [this] { Update(m_model.Form(), [&] { m_model.GridEdited(); }); });
    for (auto [spin, id] :
         {std::pair{m_pitchSpinX, IDC_PLAN_PITCH_X}, std::pair{m_pitchSpinY, IDC_PLAN_PITCH_Y}}) {
        // The ID is copied into a local so that each lambda captures its own field by value.
        const int field = id;
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this, field](int position) {
            Update(m_model.Form(), [&] { m_model.PitchSpin(field, position); });
        });
    }
    // The division spin writes its count into the text field itself, while the pitch spins go
    // through the model's PitchSpin.
    connect(m_divisionSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int count) {
        Update(m_model.Form(), [&] {
            m_model.Form().SetText(IDC_PLAN_DIVISIONS, std::to_string(count));
            m_model.GridEdited();
        });
    });
    connect(apply, &QPushButton::clicked, this, [this] { ApplyGrid(); });
    // Discard reloads everything from the document, which drops grid edits that were not applied.
    connect(discard, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(north, &QLineEdit::editingFinished, this, [this, north] {
        double degrees = 0.0;
        // Text that cannot be parsed is not kept: Refresh puts the current north value back.
        if (ParseFieldDouble(north->text().toStdString(), degrees) != 0)
            NorthEdited(degrees);
        else
            Refresh();
    });
    connect(m_northSpin, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int position) { NorthEdited(position / 100.0); });
    Refresh();
}

// The window placement is saved only when the module has a layout profile.
CPlanPalette::~CPlanPalette() {
    const std::string& profile = GetModuleInfo().layoutProfile;
    if (!profile.empty())
        SaveWindowPlacement(*this, profile, kPlacementSection);
}

void CPlanPalette::RestorePlacement() {
    const std::string& profile = GetModuleInfo().layoutProfile;
    if (!profile.empty())
        RestoreWindowPlacement(*this, profile, kPlacementSection, CPoint(0, 50));
}

// Missing hooks fall back to level −1, tool 25600 and no selection.
void CPlanPalette::Refresh() {
    CTamselCadDoc* project = m_hooks.project ? m_hooks.project() : nullptr;
    m_model.Refresh(project, m_hooks.level ? m_hooks.level() : -1,
                    m_hooks.tool ? m_hooks.tool() : 25600,
                    m_hooks.selected ? m_hooks.selected() : nullptr);
    LoadFields(m_model.Form());
    // Without a project the compass shows north straight up.
    if (m_compass != nullptr)
        m_compass->SetAngle(project != nullptr ? project->m_dNorthAngle : 0.0);
}

// Only the cursor label is updated here, not the whole form, since this runs on every cursor move.
void CPlanPalette::ShowCursor(const CRealPoint& point) {
    const CTamselCadDoc* project = m_hooks.project ? m_hooks.project() : nullptr;
    m_model.Form().SetText(
        IDC_PLAN_CURSOR,
        CPlanPaletteModel::CursorText(point, project != nullptr ? project->m_nUnitMode : 0));
    if (auto* label = qobject_cast<QLabel*>(Control(IDC_PLAN_CURSOR)))
        label->setText(QString::fromStdString(m_model.Form().Text(IDC_PLAN_CURSOR)));
}

void CPlanPalette::FieldsLoaded() {
    for (auto [spin, id] :
         {std::pair{m_pitchSpinX, IDC_PLAN_PITCH_X}, std::pair{m_pitchSpinY, IDC_PLAN_PITCH_Y}}) {
        if (spin == nullptr)
            continue;
        // The blockers stop setValue from firing valueChanged, which would otherwise feed the
        // loaded value back into the model. For the north spin, it would also commit another
        // document edit.
        const QSignalBlocker quiet(spin);
        spin->setValue(m_model.PitchSpinPosition(id));
        spin->setEnabled(m_model.Form().IsEnabled(id));
    }
    if (m_divisionSpin != nullptr) {
        const QSignalBlocker quiet(m_divisionSpin);
        // The count starts at 1, the spin's minimum.
        std::int32_t count = 1;
        ParseFieldInt(m_model.Form().Text(IDC_PLAN_DIVISIONS), count);
        m_divisionSpin->setValue(count);
        m_divisionSpin->setEnabled(m_model.Form().IsEnabled(IDC_PLAN_DIVISIONS));
    }
    if (m_northSpin != nullptr) {
        const QSignalBlocker quiet(m_northSpin);
        m_northSpin->setValue(m_model.NorthSpinPosition());
        m_northSpin->setEnabled(m_model.Form().IsEnabled(IDC_PLAN_NORTH));
    }
}

void CPlanPalette::ApplyGrid() {
    // The widget text is stored into the form first, so ApplyGrid checks what is on screen now.
    StoreFields(m_model.Form());
    const CPlanPaletteModel::GridResult result = m_model.ApplyGrid();
    if (result.outcome == CPlanPaletteModel::Outcome::refuse)
        ShowRefusal(result.refusal);
    else if (result.outcome == CPlanPaletteModel::Outcome::apply && m_hooks.storeGrid)
        m_hooks.storeGrid(result.grid);
}

void CPlanPalette::NorthEdited(double degrees) {
    CTamselCadDoc* project = m_hooks.project ? m_hooks.project() : nullptr;
    if (project == nullptr)
        return;
    // The model turns the degrees into the radians stored in the project.
    const double radians = m_model.SetNorthDegrees(degrees);
    project->m_dNorthAngle = radians;
    // Turned click by click, the north direction changes in one step.
    project->CommitEdit("北の方向の変更", true);
    // Reloading shows the value as the model holds it; the blocked spin signals keep this from
    // starting another edit.
    LoadFields(m_model.Form());
    m_compass->SetAngle(radians);
}
