// The property dialog of doors and windows: "<kind>（<host kind>付）のプロパティ", with the host
// it depends on, its width, height and edge height, and the attached canopy. Changed sizes
// rebuild the outline from its first vertex along its first edge; on OK the opening takes the
// host found at its position.
#pragma once

#include "dialogs/ElementPropertiesModel.h"
#include "dialogs/OpeningShape.h"

class COpeningDialogModel : public CElementPropertiesModel {
public:
    COpeningDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element, bool polygonEdit);

protected:
    void AddKindFields() override;
    bool ReadKindFields(const DialogQuestion& ask, CElementOutcome& stop) override;
    CElementOutcome CheckKindShape(const DialogQuestion& ask) override;
    void VerticesChanged() override;

private:
    void ShowSize(const COpeningSize& size);
};

// "<kind>（<host kind>付）" and the label of the edge-height field, shared with the parameter
// dialog.
std::string OpeningTitle(const CBuildingElement& opening);
const char* OpeningEdgeLabel(const CBuildingElement& opening);
