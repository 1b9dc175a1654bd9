// The array-copy dialog ("配列複写") without its window: the direction of the copies relative to
// the guide line, their spacing and their number, with the eight direction buttons.
#pragma once

#include <cstdint>

#include "dialogs/DialogVerdict.h"
#include "dialogs/FieldForm.h"
#include "dialogs/LengthUnit.h"
#include "document/AuxiliaryEditor.h"

inline constexpr int IDC_ARRAY_DIRECTION = 8272;
inline constexpr int IDC_ARRAY_SPACING = 8385;
inline constexpr int IDC_ARRAY_COUNT = 8384;

class CArrayCopyDialogModel {
public:
    static constexpr const char* kCaption = "配列複写";
    static constexpr double kMaxDegrees = 180.0;
    static constexpr std::int32_t kMinCount = 1;
    static constexpr std::int32_t kMaxCount = 99;

    // The fields show `parameters`: the direction in degrees, the spacing in the unit of
    // `unitMode`.
    CArrayCopyDialogModel(const CArrayCopyParameters& parameters, int unitMode);

    CFieldForm& Form() { return m_form; }
    const CFieldForm& Form() const { return m_form; }
    const CLengthUnit& Unit() const { return m_unit; }

    // A direction button: its angle goes into the direction field. False for another id.
    bool PressDirectionButton(int id);

    // Direction -180 ... 180 degrees, spacing within the length range, count 1 ... 99; on
    // success the direction in radians and the spacing in metres.
    CDialogVerdict<CArrayCopyParameters> Ok();

private:
    CLengthUnit m_unit;
    CFieldForm m_form;
};
