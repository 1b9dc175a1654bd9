// The space's property dialog ("空間のプロパティ"): its name, its type ("空間種別"), its area and
// air volume, and the fields every element dialog has.
#pragma once

#include "dialogs/ElementPropertiesModel.h"

class CSpaceDialogModel : public CElementPropertiesModel {
public:
    static constexpr const char* kCaption = "空間のプロパティ";

    CSpaceDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element, bool polygonEdit);

protected:
    bool ReadKindFields(const DialogQuestion& ask, CElementOutcome& stop) override;
};

// The dialogs of parapets ("パラペットのプロパティ"), eaves and canopies ("軒・庇のプロパティ")
// and other structures ("その他構造のプロパティ"): flags, label position, area and polygon.
class CPlainElementDialogModel : public CElementPropertiesModel {
public:
    CPlainElementDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element,
                             bool polygonEdit);

    // The caption for an element of `kind`; empty for a kind this dialog does not serve.
    static const char* CaptionFor(std::int32_t kind);
};
