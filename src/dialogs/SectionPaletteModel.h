// The section palette ("断面計画ツール") without its window: the level list, the selected level's
// height and floor-area flag, and what "更新" makes of them.
//
// The palette mirrors the project: Refresh fills it from the document; edits of the height or
// the check box make "更新" and "破棄" available. "更新" checks the height as the level dialog
// does (a storey of 0 m, of a negative height or of a kilometre never reaches the project) and
// gives the values for the view to apply after its own question.
#pragma once

#include <string>
#include <vector>

#include "dialogs/DialogVerdict.h"
#include "dialogs/FieldForm.h"
#include "dialogs/LengthUnit.h"
#include "dialogs/LevelDialogModel.h"

class CTamselCadDoc;

inline constexpr int IDC_SECTION_ADD_TOP = 8352;  // "最上部に層を追加"
inline constexpr int IDC_SECTION_INSERT = 8353;   // "この下に層を挿入"
inline constexpr int IDC_SECTION_DELETE = 8354;   // "この層を削除"
inline constexpr int IDC_PALETTE_LEVEL = 8321;    // "層"
inline constexpr int IDC_SECTION_APPLY = 8355;    // "更新"
inline constexpr int IDC_SECTION_DISCARD = 8356;  // "破棄"
inline constexpr int IDC_SECTION_HEIGHT_SPIN = 8358;

class CSectionPaletteModel {
public:
    static constexpr const char* kCaption = "断面計画ツール";
    // The spin's positions: the height in millimetres.
    static constexpr int kSpinMaximum = 100000;

    CSectionPaletteModel();

    // Fills the palette from `document` (null, or `viewShown` false: everything disabled): the
    // level names, the selected level with its height and flag; "更新" and "破棄" disabled.
    void Refresh(const CTamselCadDoc* document, bool viewShown);

    CFieldForm& Form() { return m_form; }
    const CFieldForm& Form() const { return m_form; }
    int GetSpinPosition() const { return m_nSpin; }
    bool HasPendingEdits() const { return m_form.IsEnabled(IDC_SECTION_APPLY); }

    // The user typed into the height field: the spin follows (height × 1000), the edits are
    // pending.
    void EditHeight(const std::string& text);
    // The spin moved to `position`: the field shows it as a height.
    void Spin(int position);
    void EditFloorArea(bool checked);

    // "更新": the checked values, a refusal, or neither when the height is no number at all
    // (then the caller refreshes the palette).
    enum class Outcome { apply, refuse, refresh };
    struct UpdateResult {
        Outcome outcome = Outcome::refresh;
        double height = 0.0;  // metres
        int floorArea = 0;
        CDialogRefusal refusal;
    };
    UpdateResult Update();

private:
    void SetPending(bool pending);

    CLengthUnit m_unit{0};
    CFieldForm m_form;
    int m_nSpin = 0;
};
