/*
 * Keeps a copy of the grid, the length unit and the palette, and mirrors the grid into a
 * CFieldForm by field id. ChooseStyle ties the radius field's enabled state to the chosen style,
 * and colour numbers map to palette entries both ways. Ok reads the form back field by field,
 * stopping at the first refusal, into a copy of the grid that RepairValues finishes.
 */
#include "dialogs/GridDialogModel.h"

#include <string>

#include "support/DialogFields.h"

namespace {

constexpr std::int32_t kMinDivisions = 0;  // 0 is taken, and made 1 by the grid's own repair
constexpr std::int32_t kMaxDivisions = CGrid::kMaxDiv;

// Item i names style code StyleCode(i), so a combo index is a style index.
std::vector<std::string> StyleNames() {
    std::vector<std::string> names;
    for (int i = 0; i < CGrid::StyleCount(); ++i)
        names.emplace_back(CGrid::StyleName(CGrid::StyleCode(i)));
    return names;
}

int StyleIndex(std::int32_t code) {
    for (int i = 0; i < CGrid::StyleCount(); ++i) {
        if (CGrid::StyleCode(i) == code)
            return i;
    }
    return -1;
}

// The number a colour field shows for `color`: a palette index as it is, any other colour as
// the nearest palette entry's number (-1 without a palette).
std::int32_t ShownColorNumber(COLORREF color, std::span<const COLORREF> palette) {
    // A palette-index colour carries its index in the low 16 bits, shown unchanged.
    if (IsPaletteIndex(color))
        return static_cast<std::int32_t>(color & 0xFFFF);
    return NearestPaletteIndex(palette, color);
}

std::string IntText(std::int32_t value) {
    // A value that cannot be formatted shows as an empty field.
    return FormatFieldInt(value, 10).value_or(std::string());
}

}  // namespace

CGridDialogModel::CGridDialogModel(const CGrid& grid, int unitMode,
                                   std::span<const COLORREF> palette)
    : m_grid(grid), m_unit(unitMode), m_palette(palette.begin(), palette.end()) {
    m_form.AddCheckBox(IDC_GRID_SHOW, grid.m_bShow != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_form.AddCheckBox(IDC_GRID_SHOW_X_AXIS, grid.m_bShowXAxis != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_form.AddCheckBox(IDC_GRID_SHOW_Y_AXIS, grid.m_bShowYAxis != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_form.AddComboBox(IDC_GRID_STYLE, StyleNames(), -1);
    m_form.AddEdit(IDC_GRID_COLOR, IntText(ShownColorNumber(grid.m_crGrid, m_palette)));
    m_form.AddButton(IDC_GRID_COLOR_CHOOSE, "...");
    m_form.AddEdit(IDC_GRID_RADIUS, IntText(grid.m_nRadius));
    m_form.AddEdit(IDC_GRID_ORIGIN_X, m_unit.Format(grid.m_origin.x));
    m_form.AddEdit(IDC_GRID_ORIGIN_Y, m_unit.Format(grid.m_origin.y));
    m_form.AddEdit(IDC_GRID_PITCH_X, m_unit.Format(grid.m_pitch.cx));
    m_form.AddEdit(IDC_GRID_PITCH_Y, m_unit.Format(grid.m_pitch.cy));
    m_form.AddEdit(IDC_GRID_DIV_X, IntText(grid.m_nDivX));
    m_form.AddEdit(IDC_GRID_DIV_Y, IntText(grid.m_nDivY));
    m_form.AddEdit(IDC_GRID_X_AXIS_COLOR, IntText(ShownColorNumber(grid.m_crXAxis, m_palette)));
    m_form.AddButton(IDC_GRID_X_AXIS_COLOR_CHOOSE, "...");
    m_form.AddEdit(IDC_GRID_Y_AXIS_COLOR, IntText(ShownColorNumber(grid.m_crYAxis, m_palette)));
    m_form.AddButton(IDC_GRID_Y_AXIS_COLOR_CHOOSE, "...");
    // Runs last, once the radius field exists, so the radius is enabled only for a style that uses
    // it; an unknown stored style chooses none.
    ChooseStyle(StyleIndex(grid.m_nStyle));
}

bool CGridDialogModel::StyleUsesRadius(std::int32_t code) {
    return code == GRID_STYLE_DOT || code == GRID_STYLE_RECTANGLE || code == GRID_STYLE_CIRCLE;
}

void CGridDialogModel::ChooseStyle(int index) {
    m_form.Choose(IDC_GRID_STYLE, index);
    const std::int32_t code = CGrid::StyleCode(m_form.Choice(IDC_GRID_STYLE));
    EnableField(m_form, IDC_GRID_RADIUS, StyleUsesRadius(code));
}

std::optional<COLORREF> CGridDialogModel::ColorOfNumber(std::string_view text) const {
    std::int32_t number = 0;
    // Only the first kFieldNumberLimit characters are parsed. Text that does not parse, or a
    // number outside 0..size-1, gives nothing: with 16 entries "15" is an entry and "16" is not.
    if (ParseFieldInt(text.substr(0, kFieldNumberLimit), number) == 0 || number < 0 ||
        static_cast<std::size_t>(number) >= m_palette.size())
        return std::nullopt;
    // The top byte is masked off, leaving plain RGB.
    return m_palette[number] & 0x00FFFFFFu;
}

void CGridDialogModel::SetChosenColor(int id, COLORREF rgb) {
    const int index = NearestPaletteIndex(m_palette, rgb);
    // -1 means no palette, and the field keeps its number.
    if (index >= 0)
        SetFieldInt(m_form, id, index, 10);
}

bool CGridDialogModel::ReadColor(int id, COLORREF original, const char* message, COLORREF& color) {
    std::int32_t number = 0;
    if (GetFieldInt(m_form, id, number) == 0)
        return FailField(m_form, id, message);
    // An unchanged number keeps the original reference exactly: a plain RGB colour shown as its
    // nearest entry's number stays that RGB rather than becoming the entry.
    if (number == ShownColorNumber(original, m_palette)) {
        color = original;
        return true;
    }
    if (number < 0 || static_cast<std::size_t>(number) >= m_palette.size())
        return FailField(m_form, id, message);
    const COLORREF entry = m_palette[number];
    // A changed number becomes the entry's colour as a palette-relative RGB, whatever form the
    // entry itself has.
    color = PALETTERGB(GetRValue(entry), GetGValue(entry), GetBValue(entry));
    return true;
}

bool ReadGridPitch(CControlHost& form, int id, const CLengthUnit& unit, const std::string& message,
                   double& pitch) {
    double entered = 0.0;
    if (!ReadFieldDoubleInRange(form, id, unit.Minimum(), unit.Maximum(), message, entered))
        return false;
    const double metres = unit.ToMetres(entered);
    // Written as !(metres < max) so that a NaN also fails the field.
    if (!(metres < CGrid::kMaxPitch))
        return FailField(form, id, message);
    pitch = metres;
    return true;
}

bool CGridDialogModel::ReadPitch(int id, const std::string& text, double& pitch) {
    return ReadGridPitch(m_form, id, m_unit, text, pitch);
}

CDialogVerdict<CGrid> CGridDialogModel::Ok() {
    // Cleared first because the form keeps only the first failure, and a stale one would hide this
    // run's.
    m_form.ClearFailure();
    // Starting from the stored grid keeps every member the dialog does not edit, and keeps the
    // radius while its field is disabled.
    CGrid grid = m_grid;
    auto refused = [this] {
        // Built after a check fails, so the refusal carries that check's message and the focus it
        // named.
        return CDialogVerdict<CGrid>::Refuse({m_form.FailureMessage(), kCaption,
                                              MessageBoxIcon::exclamation, m_form.FailureFocus()});
    };

    int state = BST_UNCHECKED;
    GetCheck(m_form, IDC_GRID_SHOW, state);
    grid.m_bShow = state == BST_CHECKED ? 1 : 0;
    GetCheck(m_form, IDC_GRID_SHOW_X_AXIS, state);
    grid.m_bShowXAxis = state == BST_CHECKED ? 1 : 0;
    GetCheck(m_form, IDC_GRID_SHOW_Y_AXIS, state);
    grid.m_bShowYAxis = state == BST_CHECKED ? 1 : 0;

    const std::int32_t style = CGrid::StyleCode(m_form.Choice(IDC_GRID_STYLE));
    if (style < 0) {
        FailField(m_form, IDC_GRID_STYLE, "有効なスタイルを選んでください");
        return refused();
    }
    grid.m_nStyle = style;

    if (!ReadColor(IDC_GRID_COLOR, m_grid.m_crGrid, "色を正しく指定してください", grid.m_crGrid))
        return refused();

    // The radius is read only while its field is enabled, that is, while the chosen style uses it.
    if (m_form.IsEnabled(IDC_GRID_RADIUS) &&
        !ReadFieldIntInRange(m_form, IDC_GRID_RADIUS, kMinRadius, kMaxRadius,
                             "1～10の範囲で指定してください", grid.m_nRadius))
        return refused();

    // The reference coordinates take any number; the range in the Y message is the text the
    // users know, not a check.
    if (!ReadLengthField(m_form, IDC_GRID_ORIGIN_X, m_unit, "Ｘ基準座標を正しく入力してください",
                         grid.m_origin.x) ||
        !ReadLengthField(m_form, IDC_GRID_ORIGIN_Y, m_unit,
                         "Ｙ基準座標を正しく入力してください\n(0.001～100.0)", grid.m_origin.y))
        return refused();

    if (!ReadColor(IDC_GRID_X_AXIS_COLOR, m_grid.m_crXAxis, "Ｘ基準軸色を正しく指定してください",
                   grid.m_crXAxis) ||
        !ReadColor(IDC_GRID_Y_AXIS_COLOR, m_grid.m_crYAxis, "Ｙ基準軸色を正しく指定してください",
                   grid.m_crYAxis))
        return refused();

    // Y is checked before X, here and for the pitches, so when both are wrong the Y field takes
    // the focus.
    if (!ReadFieldIntInRange(m_form, IDC_GRID_DIV_Y, kMinDivisions, kMaxDivisions,
                             "Ｙ分割数を正しく入力してください\n(0～100)", grid.m_nDivY) ||
        !ReadFieldIntInRange(m_form, IDC_GRID_DIV_X, kMinDivisions, kMaxDivisions,
                             "Ｘ分割数を正しく入力してください\n(0～100)", grid.m_nDivX))
        return refused();

    if (!ReadPitch(IDC_GRID_PITCH_Y, "Ｙピッチを正しく入力してください\n" + m_unit.RangeText(),
                   grid.m_pitch.cy) ||
        !ReadPitch(IDC_GRID_PITCH_X, "Ｘピッチを正しく入力してください\n" + m_unit.RangeText(),
                   grid.m_pitch.cx))
        return refused();

    // 0 divisions mean one, as in a stored grid: the grid stays valid.
    grid.RepairValues();
    return CDialogVerdict<CGrid>::Accept(grid);
}
