/*
 * Keeps the plan palette's field form and fills it from a document and the plan view's level, tool
 * and selected element. Refresh copies the document's length unit and grid into the model, and
 * later pitch spins, pitch reads and grid reads all use that copy. A grid edit only enables the
 * apply and discard buttons. ApplyGrid reads the form into a copy of the stored grid and leaves
 * the model's grid unchanged. The north angle is kept in radians in the document and shown in the
 * field as degrees wrapped into the spin's range.
 */
#include "dialogs/PlanPaletteModel.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "dialogs/GridDialogModel.h"
#include "document/TamselCadDoc.h"
#include "support/DialogFields.h"

namespace {

// Formats into a 256-byte buffer. snprintf truncates longer output and null-terminates it, so the
// result is at most 255 characters.
std::string Printf(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Pins value to low...high. For example, Clamp(12000, 0, 10000) gives 10000 and Clamp(-5, 0,
// 10000) gives 0.
int Clamp(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

// The vector is built on the first call and kept afterwards. The tool combo lists its items in
// this order, so ToolAt and the index search in Refresh depend on the order.
const std::vector<CPlanPaletteModel::ToolItem>& CPlanPaletteModel::ToolItems() {
    static const std::vector<ToolItem> items = {
        {"なし", 25600},       {"空間(矩形)", 25610},     {"空間(多角形)", 25611},
        {"壁・基礎", 25601},   {"床・天井・土間", 25602}, {"屋根", 25603},
        {"扉(壁付)", 25604},   {"扉(床・天井付)", 25605}, {"扉(屋根付)", 25606},
        {"窓(壁付)", 25607},   {"窓(床・天井付)", 25608}, {"窓(屋根付)", 25609},
        {"パラペット", 25612}, {"軒・庇", 25613},         {"その他要素", 25614},
        {"補助線", 25616},
    };
    return items;
}

// An index outside the list, such as -1 for no choice, gives 0 and never an item's id.
unsigned CPlanPaletteModel::ToolAt(int index) {
    const auto& items = ToolItems();
    return index >= 0 && index < static_cast<int>(items.size()) ? items[index].id : 0;
}

// Each control is registered once here with its items and defaults. The Refresh with no project
// then shows empty levels, the first tool and a north of 0, and disables every control.
CPlanPaletteModel::CPlanPaletteModel() {
    std::vector<std::string> tools;
    for (const ToolItem& item : ToolItems())
        tools.push_back(item.text);
    m_form.AddComboBox(IDC_PLAN_LEVEL, {}, -1);
    m_form.AddComboBox(IDC_PLAN_TOOL, tools, 0);
    m_form.AddStatic(IDC_PLAN_COMMENT);
    m_form.AddCheckBox(IDC_PLAN_GRID_SHOW, BST_UNCHECKED);
    std::vector<std::string> styles;
    for (int i = 0; i < CGrid::StyleCount(); ++i)
        styles.emplace_back(CGrid::StyleName(CGrid::StyleCode(i)));
    m_form.AddComboBox(IDC_PLAN_GRID_STYLE, styles, -1);
    m_form.AddEdit(IDC_PLAN_PITCH_X);
    m_form.AddEdit(IDC_PLAN_PITCH_Y);
    m_form.AddEdit(IDC_PLAN_DIVISIONS);
    m_form.AddButton(IDC_PLAN_APPLY, "更新");
    m_form.AddButton(IDC_PLAN_DISCARD, "破棄");
    m_form.AddEdit(IDC_PLAN_NORTH);
    m_form.AddStatic(IDC_PLAN_CURSOR);
    Refresh(nullptr, -1, 25600, nullptr);
}

// The unit and grid are replaced only when there is a project. Without one, the values kept from
// the last project (or the defaults) still fill the grid fields, but every control is disabled.
void CPlanPaletteModel::Refresh(const CTamselCadDoc* project, int level, unsigned tool,
                                const CBuildingElement* selected) {
    std::vector<std::string> names;
    if (project != nullptr) {
        m_unit = CLengthUnit(project->m_nUnitMode);
        m_grid.CopyFrom(project->m_grid);
        for (int i = 0; i < project->GetLevelCount(); ++i)
            names.push_back(project->GetLevel(i)->m_strName);
    }
    // The level combo gets the project's level names, and gets no choice when there is no project.
    m_form.AddComboBox(IDC_PLAN_LEVEL, names, project != nullptr ? level : -1);
    // A tool id missing from ToolItems leaves the index at -1, so the combo shows no choice.
    int toolIndex = -1;
    for (std::size_t i = 0; i < ToolItems().size(); ++i)
        if (ToolItems()[i].id == tool)
            toolIndex = static_cast<int>(i);
    m_form.Choose(IDC_PLAN_TOOL, toolIndex);
    // The comment needs the project's unit mode, so a selection without a project shows nothing.
    m_form.SetText(IDC_PLAN_COMMENT, selected != nullptr && project != nullptr
                                         ? CommentText(*selected, project->m_nUnitMode)
                                         : std::string());
    m_form.SetChecked(IDC_PLAN_GRID_SHOW, m_grid.m_bShow != 0 ? BST_CHECKED : BST_UNCHECKED);
    // A style code that StyleCode does not list leaves the style combo with no choice.
    int style = -1;
    for (int i = 0; i < CGrid::StyleCount(); ++i)
        if (CGrid::StyleCode(i) == m_grid.m_nStyle)
            style = i;
    m_form.Choose(IDC_PLAN_GRID_STYLE, style);
    m_form.SetText(IDC_PLAN_PITCH_X, m_unit.Format(m_grid.m_pitch.cx));
    m_form.SetText(IDC_PLAN_PITCH_Y, m_unit.Format(m_grid.m_pitch.cy));
    // Only the X divisions are shown. ApplyGrid copies them into the Y divisions.
    m_form.SetText(IDC_PLAN_DIVISIONS, std::to_string(m_grid.m_nDivX));
    // The document stores radians. For example, an angle of pi/2 shows as 90.00.
    SetNorthDegrees(project != nullptr ? project->m_dNorthAngle * 180.0 / std::numbers::pi : 0.0);
    // Every control is enabled or disabled first. Apply and discard are then turned off, so a
    // refresh drops pending grid edits and HasPendingEdits reads false until the next GridEdited.
    for (int id : m_form.Ids())
        m_form.EnableControl(id, project != nullptr);
    m_form.EnableControl(IDC_PLAN_APPLY, false);
    m_form.EnableControl(IDC_PLAN_DISCARD, false);
}

void CPlanPaletteModel::GridEdited() {
    m_form.EnableControl(IDC_PLAN_APPLY, true);
    m_form.EnableControl(IDC_PLAN_DISCARD, true);
}

// A spin position is millimetres. For example, position 1820 becomes 1.82 and is formatted in the
// palette's unit, the same way Refresh formats the grid pitch.
void CPlanPaletteModel::PitchSpin(int id, int position) {
    position = Clamp(position, 0, kPitchSpinMaximum);
    m_form.SetText(id, m_unit.Format(position * 0.001));
    GridEdited();
}

// This reverses PitchSpin. The entered text is read in the shown unit, converted to metres and
// then to whole millimetres, and clamped. For example, 0.9105 gives 911. Text that holds no number
// gives 0.
int CPlanPaletteModel::PitchSpinPosition(int id) const {
    double entered = 0.0;
    if (GetFieldDouble(m_form, id, entered) == 0)
        return 0;
    return Clamp(static_cast<int>(std::lround(m_unit.ToMetres(entered) * 1000.0)), 0,
                 kPitchSpinMaximum);
}

CPlanPaletteModel::GridResult CPlanPaletteModel::ApplyGrid() const {
    GridResult result;
    double number = 0.0;
    std::int32_t count = 0;
    // A field that holds no number makes "更新" do nothing.
    if (GetFieldDouble(m_form, IDC_PLAN_PITCH_X, number) == 0 ||
        GetFieldDouble(m_form, IDC_PLAN_PITCH_Y, number) == 0 ||
        GetFieldInt(m_form, IDC_PLAN_DIVISIONS, count) == 0)
        return result;
    // Earlier failures are cleared so that FailureMessage and FailureFocus below describe only
    // this read.
    m_form.ClearFailure();
    // The read starts from the stored grid, so grid values the palette does not show keep their
    // values.
    CGrid grid = m_grid;
    int state = BST_UNCHECKED;
    GetCheck(m_form, IDC_PLAN_GRID_SHOW, state);
    grid.m_bShow = state == BST_CHECKED ? 1 : 0;
    // With no style chosen, the stored style stays.
    const int style = m_form.Choice(IDC_PLAN_GRID_STYLE);
    if (style >= 0)
        grid.m_nStyle = CGrid::StyleCode(style);
    // The && stops at the first field that fails, checked in the order divisions, Y pitch, X
    // pitch. That field's message and focus make the refusal.
    const bool read =
        ReadFieldIntInRange(m_form, IDC_PLAN_DIVISIONS, 0, CGrid::kMaxDiv,
                            "Ｘ分割数を正しく入力してください\n(0～100)", grid.m_nDivX) &&
        ReadGridPitch(m_form, IDC_PLAN_PITCH_Y, m_unit,
                      "Ｙピッチを正しく入力してください\n" + m_unit.RangeText(), grid.m_pitch.cy) &&
        ReadGridPitch(m_form, IDC_PLAN_PITCH_X, m_unit,
                      "Ｘピッチを正しく入力してください\n" + m_unit.RangeText(), grid.m_pitch.cx);
    if (!read) {
        result.outcome = Outcome::refuse;
        result.refusal = {m_form.FailureMessage(), kCaption, MessageBoxIcon::exclamation,
                          m_form.FailureFocus()};
        return result;
    }
    grid.m_nDivY = grid.m_nDivX;
    grid.RepairValues();
    result.outcome = Outcome::apply;
    result.grid = grid;
    return result;
}

// Infinite or NaN input becomes 0, so the loops below end. Whole turns are then removed until the
// value lies in -180...180. For example, 190 becomes -170 and -200 becomes 160, while exactly 180
// or -180 stays as it is.
double CPlanPaletteModel::SetNorthDegrees(double degrees) {
    if (!std::isfinite(degrees))
        degrees = 0.0;
    while (degrees > kNorthMaximum / 100.0)
        degrees -= 360.0;
    while (degrees < kNorthMinimum / 100.0)
        degrees += 360.0;
    m_form.SetText(IDC_PLAN_NORTH, Printf("%.2f", degrees));
    return degrees * std::numbers::pi / 180.0;
}

// Hundredths of a degree, to match the spin's range. For example, a field holding 12.34 gives
// 1234.
int CPlanPaletteModel::NorthSpinPosition() const {
    double degrees = 0.0;
    ParseFieldDouble(m_form.Text(IDC_PLAN_NORTH), degrees);
    return static_cast<int>(std::lround(degrees * 100.0));
}

// The point is in metres. In millimetre mode it is multiplied by 1000 and printed with two
// decimals, so x = 1.5 prints as X:1500.00.
std::string CPlanPaletteModel::CursorText(const CRealPoint& point, int unitMode) {
    if (unitMode == CLengthUnit::kMillimetreMode)
        return Printf("X:%.02f, Y:%.02f", point.x * 1000.0, point.y * 1000.0);
    return Printf("X:%.05f, Y:%.05f", point.x, point.y);
}

// In millimetre mode only the width and height are scaled by 1000. The area is printed unscaled in
// both modes, and the lines are separated by \r\n.
std::string CPlanPaletteModel::CommentText(const CBuildingElement& e, int unitMode) {
    const bool mm = unitMode == CLengthUnit::kMillimetreMode;
    const double width = e.m_widthLine.Length(), height = e.m_heightLine.Length();
    switch (e.m_nKind) {
        case ELEMENT_KIND_WALL:
        case ELEMENT_KIND_WINDOW:
        case ELEMENT_KIND_DOOR:
        case ELEMENT_KIND_PARAPET:
            if (mm)
                return Printf("ID    %d\r\n幅    %.02f\r\n高さ  %.02f\r\n面積  %.04f", e.m_nId,
                              width * 1000.0, height * 1000.0, e.m_dArea);
            return Printf("ID    %d\r\n幅    %.05f\r\n高さ  %.05f\r\n面積  %.05f", e.m_nId, width,
                          height, e.m_dArea);
        case ELEMENT_KIND_FLOOR:
        case ELEMENT_KIND_ROOF:
        case ELEMENT_KIND_EARTH_FLOOR:
        case ELEMENT_KIND_EAVES:
        case ELEMENT_KIND_OTHER:
            return Printf("ID    %d\r\n面積  %.03f", e.m_nId, e.m_dArea);
        case ELEMENT_KIND_SPACE:
            return Printf("ID    %d\r\n名称  %s\r\n面積  %.03f", e.m_nId, e.m_strName.c_str(),
                          e.m_dArea);
        // Any other kind shows only its ID.
        default:
            return Printf("ID    %d", e.m_nId);
    }
}
