// The thermal-bridge dialog ("熱橋のプロパティ") without its window: one bridge of an element,
// along an edge or across the element as bars, with its structure, its master and length
// coefficient. The length is measured by the element's check and only shown.
#pragma once

#include <cstdint>
#include <vector>

#include "dialogs/DialogVerdict.h"
#include "dialogs/FieldForm.h"
#include "dialogs/LengthUnit.h"
#include "model/HeatBridge.h"

class CHeatBridgeDialogModel {
public:
    static constexpr const char* kCaption = "熱橋のプロパティ";
    // The bar counts offered.
    static constexpr std::int32_t kMaxOfferedBars = 50;

    // `masters` is the document's thermal-bridge list; `unitMode` the document's.
    CHeatBridgeDialogModel(const CHeatBridge& bridge, const CHeatBridgeMasterList& masters,
                           int unitMode);

    CFieldForm& Form() { return m_form; }
    const CFieldForm& Form() const { return m_form; }
    const CLengthUnit& Unit() const { return m_unit; }

    // The structure combo's choice changed: the masters of the new structure.
    void StructureChanged();

    // In order: a bar bridge needs a bar count, a structure needs a master, a bridge that will be
    // complete needs a coefficient. The bridge as OK leaves it: its length as it was.
    CDialogVerdict<CHeatBridge> Ok();

private:
    std::int32_t ChosenStructure() const;
    void FillMasters(std::int32_t structure, std::int32_t current);

    CHeatBridge m_bridge;
    const CHeatBridgeMasterList& m_masters;
    CLengthUnit m_unit;
    CFieldForm m_form;
    std::vector<std::int32_t> m_barCounts;      // item data of the bar combo
    std::vector<std::int32_t> m_masterNumbers;  // item data of the master combo
};
