// The coordinate dialog ("座標のプロパティ") without its window: one vertex of a shape polygon,
// its tag (shown), its label and its coordinates.
#pragma once

#include <string>

#include "dialogs/DialogVerdict.h"
#include "dialogs/FieldForm.h"
#include "dialogs/LengthUnit.h"
#include "geometry/3DVector.h"

class C3DPoint;

inline constexpr int IDC_COORD_ID = 8224;
inline constexpr int IDC_COORD_NAME = 8256;
inline constexpr int IDC_COORD_X = 8257;
inline constexpr int IDC_COORD_Y = 8258;
inline constexpr int IDC_COORD_Z = 8259;

// What OK gives a vertex.
struct CCoordinateValues {
    std::string m_strLabel;
    C3DVector m_position;  // metres

    // Writes the label and the coordinates into `point`; its tag stays.
    void ApplyTo(C3DPoint& point) const;
};

class CCoordinateDialogModel {
public:
    static constexpr const char* kCaption = "座標のプロパティ";

    // The fields show `point`, its coordinates in the unit of `unitMode`.
    CCoordinateDialogModel(const C3DPoint& point, int unitMode);

    CFieldForm& Form() { return m_form; }
    const CFieldForm& Form() const { return m_form; }
    const CLengthUnit& Unit() const { return m_unit; }

    // X, Y and Z must be numbers.
    CDialogVerdict<CCoordinateValues> Ok();

private:
    CLengthUnit m_unit;
    CFieldForm m_form;
};
