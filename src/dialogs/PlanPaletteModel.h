// The plan palette ("平面計画ツール") without its window: the level and tool of the plan view,
// what the selected element measures, the grid's main values, the north direction and the
// cursor position.
//
// "更新" checks the grid fields as the grid dialog does (a pitch of 100 m or more, or more than
// 100 divisions, would make the grid vanish) before the new grid goes to the view.
#pragma once

#include <string>
#include <vector>

#include "dialogs/DialogVerdict.h"
#include "dialogs/FieldForm.h"
#include "dialogs/LengthUnit.h"
#include "framework/RealPoint.h"
#include "model/Grid.h"

class CBuildingElement;
class CTamselCadDoc;

inline constexpr int IDC_PLAN_LEVEL = 8321;       // "層"
inline constexpr int IDC_PLAN_TOOL = 8322;        // "対象"
inline constexpr int IDC_PLAN_COMMENT = 8323;     // the selected element
inline constexpr int IDC_PLAN_GRID_SHOW = 8192;   // "グリッドを表示"
inline constexpr int IDC_PLAN_GRID_STYLE = 8328;  // "表示"
inline constexpr int IDC_PLAN_PITCH_X = 8331;
inline constexpr int IDC_PLAN_PITCH_Y = 8332;
inline constexpr int IDC_PLAN_DIVISIONS = 8333;  // "分割数"
inline constexpr int IDC_PLAN_APPLY = 8339;      // "更新"
inline constexpr int IDC_PLAN_DISCARD = 8340;    // "破棄"
inline constexpr int IDC_PLAN_NORTH = 8272;      // degrees
inline constexpr int IDC_PLAN_CURSOR = 8346;     // "カーソル位置の座標"

class CPlanPaletteModel {
public:
    static constexpr const char* kCaption = "平面計画ツール";
    // The north spin's positions: hundredths of a degree.
    static constexpr int kNorthMinimum = -18000;
    static constexpr int kNorthMaximum = 18000;
    // Pitch spins in millimetres, the division spin in divisions.
    static constexpr int kPitchSpinMaximum = 10000;

    struct ToolItem {
        const char* text;
        unsigned id;
    };
    // The tool combo: the neutral tool, every drawing tool (parapets, eaves and other elements
    // included: the menu does not offer them) and the guide line.
    static const std::vector<ToolItem>& ToolItems();

    CPlanPaletteModel();

    // Fills the palette: levels (`level` chosen), tool, the comment on `selected` (null: none),
    // the document's grid and north direction. Without a project everything is disabled.
    void Refresh(const CTamselCadDoc* project, int level, unsigned tool,
                 const CBuildingElement* selected);

    CFieldForm& Form() { return m_form; }
    const CFieldForm& Form() const { return m_form; }
    bool HasPendingEdits() const { return m_form.IsEnabled(IDC_PLAN_APPLY); }
    // The tool id of combo item `index`; 0 outside.
    static unsigned ToolAt(int index);

    // Grid edits make "更新" and "破棄" available; a pitch spin at `position` writes the pitch.
    void GridEdited();
    void PitchSpin(int id, int position);
    int PitchSpinPosition(int id) const;

    // "更新": the grid to hand to the view, a refusal, or neither when a field holds no number
    // (nothing happens then).
    enum class Outcome { apply, refuse, nothing };
    struct GridResult {
        Outcome outcome = Outcome::nothing;
        CGrid grid;
        CDialogRefusal refusal;
    };
    GridResult ApplyGrid() const;

    // The north field changed to `degrees`: wrapped into -180 ... 180 (the spin's range) by
    // whole turns; the field shows it and the radians to store are returned.
    double SetNorthDegrees(double degrees);
    int NorthSpinPosition() const;

    // "X:%.05f, Y:%.05f" (metres), or millimetres with two decimals in unit mode -3.
    static std::string CursorText(const CRealPoint& point, int unitMode);
    // The comment on an element by its kind (measures in the unit of `unitMode`).
    static std::string CommentText(const CBuildingElement& element, int unitMode);

private:
    CLengthUnit m_unit{0};
    CGrid m_grid;
    mutable CFieldForm m_form;
};
