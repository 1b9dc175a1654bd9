// The thermal-transmittance combo box of the element dialogs: one item a transmittance entry of the
// document whose part fits the element's kind and type ("%d : %.2f : %s : %s"), and what choosing
// one does to the element.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBuildingElement;
class CFieldForm;
class CThermalTrans;
class CTamselCadDoc;

class CThermalTransChoice {
public:
    // Counts changes up to this and then stays there.
    static constexpr int kMaxChanges = 2147483647;

    explicit CThermalTransChoice(int comboId) : m_nComboId(comboId) {}

    int ComboId() const { return m_nComboId; }
    // The part the items were made for; 0 when the kind and type take no transmittance entry.
    std::int32_t Part() const { return m_nPart; }

    // Fills the combo box of `form` with the transmittance entries of `part`, choosing the one
    // numbered `current`, or the only item when there is one.
    void Fill(CFieldForm& form, const CTamselCadDoc* doc, std::int32_t part, std::int32_t current);

    // The chosen transmittance record of the document; null when none is chosen.
    const CThermalTrans* Chosen(const CFieldForm& form, const CTamselCadDoc* doc) const;

    // Gives `work` the transmittance entry `chosen` (null when the part takes none: the element's
    // transmittance entry is cleared). `before` is the transmittance entry the element had; a
    // different part or number counts as a change in `changes`.
    static void Apply(CBuildingElement& work, const CThermalTrans* chosen,
                      const CThermalTrans& before, int& changes);

private:
    int m_nComboId;
    std::int32_t m_nPart = 0;
    std::vector<std::int32_t> m_numbers;  // item data: the transmittance number of each item
};
