// The roof's property dialog ("屋根のプロパティ"): no type, the roof's transmittance entry, and its
// slope (start height, azimuth with the eight direction buttons, rise per 10 m), which lays the
// outline onto the roof's plane when OK is pressed.
#pragma once

#include "dialogs/ElementPropertiesModel.h"
#include "dialogs/RoofSlope.h"

class CRoofDialogModel : public CElementPropertiesModel {
public:
    static constexpr const char* kCaption = "屋根のプロパティ";

    CRoofDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element, bool polygonEdit);

    bool PressButton(int id) override;

protected:
    void AddKindFields() override;
    bool ReadKindFields(const DialogQuestion& ask, CElementOutcome& stop) override;
    CElementOutcome CheckKindShape(const DialogQuestion& ask) override;

private:
    CRoofSlope m_slope;
};

// The rows of the three slope fields, the compass below the azimuth.
void AddRoofSlopeRows(CElementFormLayout& layout, const CLengthUnit& unit);
