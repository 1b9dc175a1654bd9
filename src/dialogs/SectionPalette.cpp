/*
 * The palette window builds its Qt widgets around a CSectionPaletteModel. User edits go into the
 * model through Update(m_model.Form(), ...), Refresh pulls the project through the hooks and
 * reloads the fields, and FieldsLoaded then brings the spin box into step. The level buttons only
 * post commands, and the level choice and "更新" only call hooks, so the window itself never writes
 * to the project. Its placement is restored on request and saved on destruction when the module
 * has a layout profile.
 */
#include "dialogs/SectionPalette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "framework/ModuleInfo.h"
#include "framework/WindowPlacement.h"

namespace {

constexpr unsigned kCommandAddTop = 25857;
constexpr unsigned kCommandDelete = 25858;
constexpr unsigned kCommandInsert = 25859;

}  // namespace

CSectionPalette::CSectionPalette(QWidget* parent, Hooks hooks)
    : CQtFieldDialog(CSectionPaletteModel::kCaption, parent), m_hooks(std::move(hooks)) {
    setModal(false);
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    // Each of the three level buttons posts its own command id through postCommand; an empty hook
    // makes the click do nothing.
    for (int id : {IDC_SECTION_ADD_TOP, IDC_SECTION_INSERT, IDC_SECTION_DELETE}) {
        QPushButton* button = MakeButton(id, m_model.Form().Text(id).c_str());
        // The mapping is by elimination: any id that is neither add-top nor insert posts the
        // delete command.
        const unsigned command = id == IDC_SECTION_ADD_TOP  ? kCommandAddTop
                                 : id == IDC_SECTION_INSERT ? kCommandInsert
                                                            : kCommandDelete;
        connect(button, &QPushButton::clicked, this, [this, command] {
            if (m_hooks.postCommand)
                m_hooks.postCommand(command);
        });
        layout->addWidget(button);
    }
    auto* fields = new QGridLayout;
    fields->addWidget(MakeLabel("層"), 0, 0);
    QComboBox* levels = MakeComboBox(IDC_PALETTE_LEVEL);
    fields->addWidget(levels, 0, 1, 1, 2);
    fields->addWidget(MakeLabel("高さ"), 1, 0);
    QLineEdit* height = MakeEdit(IDC_LEVEL_HEIGHT, 12);
    fields->addWidget(height, 1, 1);
    // The spin's range is the model's millimetre range of heights, 0 to kSpinMaximum.
    m_spin = MakeUpDown(0, CSectionPaletteModel::kSpinMaximum);
    fields->addWidget(m_spin, 1, 2);
    QCheckBox* floorArea = MakeCheckBox(IDC_LEVEL_FLOOR_AREA, "延べ床に計上する");
    fields->addWidget(floorArea, 2, 0, 1, 3);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    QPushButton* apply = MakeButton(IDC_SECTION_APPLY, "更新");
    QPushButton* discard = MakeButton(IDC_SECTION_DISCARD, "破棄");
    buttons->addWidget(apply);
    buttons->addWidget(discard);
    layout->addLayout(buttons);

    // QComboBox::activated is emitted only when the user chooses an item, so refilling the combo
    // box in Refresh never calls selectLevel.
    connect(levels, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (m_hooks.selectLevel)
            m_hooks.selectLevel(index);
    });
    // textEdited is emitted only for typing, not for setText, so loading the field never marks
    // edits as pending.
    connect(height, &QLineEdit::textEdited, this, [this](const QString& text) {
        Update(m_model.Form(), [&] { m_model.EditHeight(text.toStdString()); });
    });
    // valueChanged is also emitted by setValue, which is why FieldsLoaded blocks the spin's
    // signals while it loads the position.
    connect(m_spin, qOverload<int>(&QSpinBox::valueChanged), this,
            [this](int position) { Update(m_model.Form(), [&] { m_model.Spin(position); }); });
    connect(floorArea, &QCheckBox::clicked, this, [this](bool checked) {
        Update(m_model.Form(), [&] { m_model.EditFloorArea(checked); });
    });
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
    // "破棄" drops pending edits by reloading from the project; the model's Refresh also disables
    // "更新" and "破棄" again.
    connect(discard, &QPushButton::clicked, this, [this] { Refresh(); });
    // The first fill; with the hooks unset the model gets a null document and everything is
    // disabled.
    Refresh();
}

CSectionPalette::~CSectionPalette() {
    // With an empty profile the placement is neither saved nor restored.
    const std::string& profile = GetModuleInfo().layoutProfile;
    if (!profile.empty())
        SaveWindowPlacement(*this, profile, kPlacementSection);
}

void CSectionPalette::RestorePlacement() {
    const std::string& profile = GetModuleInfo().layoutProfile;
    if (!profile.empty())
        RestoreWindowPlacement(*this, profile, kPlacementSection, CPoint(0, 50));
}

void CSectionPalette::Refresh() {
    const CTamselCadDoc* project = m_hooks.project ? m_hooks.project() : nullptr;
    m_model.Refresh(project, m_hooks.viewShown && m_hooks.viewShown());
    LoadFields(m_model.Form());
}

void CSectionPalette::FieldsLoaded() {
    // Without the blocker, setValue would call m_model.Spin, rewrite the height text and mark
    // edits as pending right after a refresh.
    const QSignalBlocker quiet(m_spin);
    m_spin->setValue(m_model.GetSpinPosition());
    // The spin is usable exactly when the height field is, that is when a level is selected.
    m_spin->setEnabled(m_model.Form().IsEnabled(IDC_LEVEL_HEIGHT));
}

void CSectionPalette::Apply() {
    // The widgets' values go into the form first, so Update checks what the user sees.
    StoreFields(m_model.Form());
    const CSectionPaletteModel::UpdateResult result = m_model.Update();
    switch (result.outcome) {
        // The height was no number at all; reloading puts the level's stored height back.
        case CSectionPaletteModel::Outcome::refresh:
            Refresh();
            break;
        case CSectionPaletteModel::Outcome::refuse:
            ShowRefusal(result.refusal);
            break;
        // The hook gets metres and a 0/1 flag; the palette is not refreshed here, since the view
        // applies the values after its own question.
        case CSectionPaletteModel::Outcome::apply:
            if (m_hooks.applyLevel)
                m_hooks.applyLevel(result.height, result.floorArea);
            break;
    }
}
