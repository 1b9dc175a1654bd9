// The level dialog ("層プロパティ") without its window: a level's index, name, height and
// floor-area flag, and the check of OK.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "dialogs/DialogVerdict.h"
#include "dialogs/FieldForm.h"
#include "dialogs/LengthUnit.h"

class CLevelCollection;

inline constexpr int IDC_LEVEL_INDEX = 8208;
inline constexpr int IDC_LEVEL_NAME = 8256;
inline constexpr int IDC_LEVEL_HEIGHT = 8209;
inline constexpr int IDC_LEVEL_FLOOR_AREA = 8357;

// What OK gives a level.
struct CLevelValues {
    std::int32_t m_nNumber = 0;
    std::string m_strName;
    double m_dHeight = 0.0;  // metres
    std::int32_t m_bFloorArea = 0;

    // Writes the values into `level`; its elements and guide lines stay.
    void ApplyTo(CLevelCollection& level) const;
};

class CLevelDialogModel {
public:
    static constexpr const char* kCaption = "層プロパティ";
    // The longest name, in CP932 bytes: a longer one is cut at a character boundary.
    static constexpr std::size_t kMaxNameBytes = 260;

    // The fields show `level` as the level at `index`; the height in the unit of `unitMode`.
    CLevelDialogModel(const CLevelCollection& level, int index, int unitMode);

    CFieldForm& Form() { return m_form; }
    const CFieldForm& Form() const { return m_form; }
    const CLengthUnit& Unit() const { return m_unit; }

    CDialogVerdict<CLevelValues> Ok();

private:
    int m_nIndex;
    CLengthUnit m_unit;
    CFieldForm m_form;
};
