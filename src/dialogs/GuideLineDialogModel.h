// The guide-line dialog ("補助線のプロパティ") without its window: a guide line's ID (its tag,
// shown), its label and the coordinates of its start and end.
#pragma once

#include <string>

#include "dialogs/DialogVerdict.h"
#include "dialogs/FieldForm.h"
#include "dialogs/LengthUnit.h"
#include "geometry/3DVector.h"

class C3DLine;

inline constexpr int IDC_GUIDE_ID = 8224;
inline constexpr int IDC_GUIDE_NAME = 8256;
inline constexpr int IDC_GUIDE_START_X = 8368;
inline constexpr int IDC_GUIDE_START_Y = 8369;
inline constexpr int IDC_GUIDE_START_Z = 8370;
inline constexpr int IDC_GUIDE_END_X = 8371;
inline constexpr int IDC_GUIDE_END_Y = 8372;
inline constexpr int IDC_GUIDE_END_Z = 8373;

// What OK gives a guide line.
struct CGuideLineValues {
    std::string m_strLabel;
    C3DVector m_start;  // metres
    C3DVector m_end;

    // Writes the label and the coordinates of both ends into `line`; its tag and the tags and
    // labels of its ends stay.
    void ApplyTo(C3DLine& line) const;
};

class CGuideLineDialogModel {
public:
    static constexpr const char* kCaption = "補助線のプロパティ";

    // The fields show `line`, its coordinates in the unit of `unitMode`.
    CGuideLineDialogModel(const C3DLine& line, int unitMode);

    CFieldForm& Form() { return m_form; }
    const CFieldForm& Form() const { return m_form; }
    const CLengthUnit& Unit() const { return m_unit; }

    // Every coordinate must be a number, and the two ends must lie apart in plan: a guide line
    // of no length has no direction to snap along or to copy from.
    CDialogVerdict<CGuideLineValues> Ok();

private:
    CLengthUnit m_unit;
    CFieldForm m_form;
};
