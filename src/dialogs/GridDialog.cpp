/*
 * Builds the Qt grid dialog around a CGridDialogModel: widgets are laid out under the model's
 * field ids, filled from its form, and wired to it. Swatches follow their fields through
 * ColorOfNumber, the chooser writes back through SetChosenColor, and OnOk stores the widgets into
 * the form, runs the model's checks and keeps the accepted grid.
 */
#include "dialogs/GridDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kNumberWidth = 12;  // digits of a coordinate or a pitch
constexpr int kSmallWidth = 4;    // digits of a count, a radius or a colour number

}  // namespace

CGridDialog::CGridDialog(const CGrid& grid, int unitMode, std::span<const COLORREF> palette,
                         QWidget* parent)
    : CQtFieldDialog(CGridDialogModel::kCaption, parent),
      m_model(grid, unitMode, palette),
      m_result(grid) {
    auto* layout = new QVBoxLayout(this);

    auto* flags = new QHBoxLayout;
    flags->addWidget(MakeCheckBox(IDC_GRID_SHOW, "グリッドを表示"));
    flags->addWidget(MakeCheckBox(IDC_GRID_SHOW_X_AXIS, "Ｘ基準軸を表示"));
    flags->addWidget(MakeCheckBox(IDC_GRID_SHOW_Y_AXIS, "Ｙ基準軸を表示"));
    flags->addStretch(1);
    layout->addLayout(flags);

    // A colour field: its number, a swatch of the colour it stands for, and "...".
    auto colorRow = [this](int field, int button) {
        auto* row = new QHBoxLayout;
        QLineEdit* edit = MakeEdit(field, kSmallWidth);
        auto* swatch = new QLabel(this);
        // The swatch is a square as tall as the edit's preferred height, framed so that a swatch
        // showing no colour still shows its box.
        swatch->setFixedSize(edit->sizeHint().height(), edit->sizeHint().height());
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setAutoFillBackground(true);
        m_swatches[field] = swatch;
        QPushButton* choose = MakeButton(button, "...");
        choose->setFixedWidth(choose->fontMetrics().horizontalAdvance(QStringLiteral("....")) +
                              2 * choose->fontMetrics().averageCharWidth());
        row->addWidget(edit);
        row->addWidget(swatch);
        row->addWidget(choose);
        row->addStretch(1);
        // Every edit of the number repaints the swatch at once, without leaving the field.
        connect(edit, &QLineEdit::textChanged, this, [this, field] { ShowSwatch(field); });
        connect(choose, &QPushButton::clicked, this, [this, field] { ChooseColor(field); });
        return row;
    };
    auto withUnit = [this](QWidget* field, const char* unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(field);
        if (*unit != '\0')
            row->addWidget(MakeLabel(unit));
        row->addStretch(1);
        return row;
    };

    auto* fields = new QGridLayout;
    int row = 0;
    fields->addWidget(MakeLabel("スタイル"), row, 0);
    QComboBox* style = MakeComboBox(IDC_GRID_STYLE);
    fields->addWidget(style, row, 1);
    fields->addWidget(MakeLabel("色"), row, 2);
    fields->addLayout(colorRow(IDC_GRID_COLOR, IDC_GRID_COLOR_CHOOSE), row, 3);
    ++row;
    fields->addWidget(MakeLabel("半径"), row, 0);
    fields->addLayout(withUnit(MakeEdit(IDC_GRID_RADIUS, kSmallWidth), "ピクセル"), row, 1);
    ++row;
    fields->addWidget(MakeLabel("Ｘ基準座標"), row, 0);
    fields->addWidget(MakeEdit(IDC_GRID_ORIGIN_X, kNumberWidth), row, 1);
    fields->addWidget(MakeLabel("Ｙ基準座標"), row, 2);
    fields->addWidget(MakeEdit(IDC_GRID_ORIGIN_Y, kNumberWidth), row, 3);
    ++row;
    // Pitches are shown in the dialog's length unit, so their label is that unit's name; the
    // radius is labelled in pixels.
    const char* unit = m_model.Unit().Name();
    fields->addWidget(MakeLabel("Ｘピッチ"), row, 0);
    fields->addLayout(withUnit(MakeEdit(IDC_GRID_PITCH_X, kNumberWidth), unit), row, 1);
    fields->addWidget(MakeLabel("Ｙピッチ"), row, 2);
    fields->addLayout(withUnit(MakeEdit(IDC_GRID_PITCH_Y, kNumberWidth), unit), row, 3);
    ++row;
    fields->addWidget(MakeLabel("Ｘ分割数"), row, 0);
    fields->addLayout(withUnit(MakeEdit(IDC_GRID_DIV_X, kSmallWidth), ""), row, 1);
    fields->addWidget(MakeLabel("Ｙ分割数"), row, 2);
    fields->addLayout(withUnit(MakeEdit(IDC_GRID_DIV_Y, kSmallWidth), ""), row, 3);
    ++row;
    fields->addWidget(MakeLabel("Ｘ基準軸色"), row, 0);
    fields->addLayout(colorRow(IDC_GRID_X_AXIS_COLOR, IDC_GRID_X_AXIS_COLOR_CHOOSE), row, 1);
    fields->addWidget(MakeLabel("Ｙ基準軸色"), row, 2);
    fields->addLayout(colorRow(IDC_GRID_Y_AXIS_COLOR, IDC_GRID_Y_AXIS_COLOR_CHOOSE), row, 3);
    layout->addLayout(fields);
    layout->addWidget(MakeButtonRow());

    LoadFields(m_model.Form());
    // Connected after LoadFields, so setting the loaded choice does not run ChooseStyle a second
    // time; afterwards each new index re-runs it, which enables or disables the radius field.
    connect(style, &QComboBox::currentIndexChanged, this, [this](int index) {
        Update(m_model.Form(), [this, index] { m_model.ChooseStyle(index); });
    });
}

void CGridDialog::ChooseColor(int id) {
    QWidget* field = Control(id);
    auto* edit = qobject_cast<QLineEdit*>(field);
    // Nothing happens unless the control of `id` is a line edit.
    if (edit == nullptr)
        return;
    QColorDialog chooser(this);
    chooser.setOption(QColorDialog::DontUseNativeDialog, true);
    chooser.setWindowTitle(QStringLiteral("色の設定"));
    // Without a valid palette number in the field, the chooser opens at its default colour.
    if (std::optional<COLORREF> color = m_model.ColorOfNumber(edit->text().toStdString()))
        chooser.setCurrentColor(QColor(GetRValue(*color), GetGValue(*color), GetBValue(*color)));
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QColor chosen = chooser.selectedColor();
    // A cancelled chooser or an invalid colour leaves the field as it was.
    if (!chosen.isValid())
        return;
    Update(m_model.Form(), [this, id, &chosen] {
        // Each channel is narrowed to 8 bits for RGB; the model then turns the colour into the
        // nearest palette number.
        m_model.SetChosenColor(id, RGB(static_cast<std::uint8_t>(chosen.red()),
                                       static_cast<std::uint8_t>(chosen.green()),
                                       static_cast<std::uint8_t>(chosen.blue())));
    });
}

void CGridDialog::ShowSwatch(int id) {
    auto found = m_swatches.find(id);
    auto* edit = qobject_cast<QLineEdit*>(Control(id));
    if (found == m_swatches.end() || edit == nullptr)
        return;
    QPalette colors = found->second->palette();
    if (std::optional<COLORREF> color = m_model.ColorOfNumber(edit->text().toStdString())) {
        colors.setColor(QPalette::Window,
                        QColor(GetRValue(*color), GetGValue(*color), GetBValue(*color)));
    } else {
        // A text that is no palette number paints the swatch in the dialog's own background, so it
        // looks empty.
        colors.setColor(QPalette::Window, palette().color(QPalette::Window));
    }
    found->second->setPalette(colors);
}

void CGridDialog::FieldsLoaded() {
    // After the fields are loaded, each swatch is repainted to the number just loaded.
    for (const auto& [id, swatch] : m_swatches)
        ShowSwatch(id);
}

bool CGridDialog::OnOk() {
    // The widgets are copied into the form first, so the checks see what the user typed.
    StoreFields(m_model.Form());
    CDialogVerdict<CGrid> verdict = m_model.Ok();
    if (!verdict.IsAccepted()) {
        ShowRefusal(verdict.Refusal());
        return false;
    }
    // m_result changes only on acceptance; a refusal is shown and false is returned.
    m_result = verdict.Values();
    return true;
}
