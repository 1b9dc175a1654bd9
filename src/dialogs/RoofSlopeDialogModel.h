// The slope of a roof being drawn ("屋根の傾斜パラメータ"): its transmittance entry, the height of
// its first vertex, the azimuth it falls towards (with the eight direction buttons) and its rise
// per 10 m. OK lays the drawn outline onto that plane.
#pragma once

#include "dialogs/ElementForm.h"
#include "dialogs/LengthUnit.h"
#include "dialogs/ThermalTransChoice.h"

class CBuildingElement;
class CTamselCadDoc;

class CRoofSlopeDialogModel : public CElementFormModel {
public:
    static constexpr const char* kCaption = "屋根の傾斜パラメータ";

    CRoofSlopeDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element);

    const CLengthUnit& Unit() const { return m_unit; }

    bool PressButton(int id) override;
    CElementOutcome Ok(const DialogQuestion& ask) override;

private:
    CTamselCadDoc* m_doc;
    int m_nLevel;
    CBuildingElement* m_element;
    CLengthUnit m_unit;
    CThermalTransChoice m_spec;
    int m_nSpecChanges = 0;
};
