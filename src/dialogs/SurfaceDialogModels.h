// The property dialogs of walls and foundations ("壁・基礎のプロパティ") and of floors, ceilings
// and earth floors ("床・天井・土間のプロパティ"): a type that decides the thermal transmittance's
// part, and an outline that must stand upright or lie flat.
#pragma once

#include "dialogs/ElementPropertiesModel.h"

class CWallDialogModel : public CElementPropertiesModel {
public:
    static constexpr const char* kCaption = "壁・基礎のプロパティ";

    CWallDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element, bool polygonEdit);

protected:
    CElementOutcome CheckKindShape(const DialogQuestion& ask) override;
};

class CFloorDialogModel : public CElementPropertiesModel {
public:
    static constexpr const char* kCaption = "床・天井・土間のプロパティ";

    CFloorDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element, bool polygonEdit);

protected:
    void AddKindFields() override;
    bool ReadKindFields(const DialogQuestion& ask, CElementOutcome& stop) override;
    CElementOutcome CheckKindShape(const DialogQuestion& ask) override;
};
