/*
 * Lists one part's transmittance entries of the document in a combo box and maps the user's pick
 * back to a record. Fill stores the part and each item's entry number, in item order, in
 * m_numbers, and Chosen turns the combo's index back into a record through those, so Fill must run
 * on the same form before Chosen. Apply then copies that record, or an empty one, into the element
 * and counts a change.
 */
#include "dialogs/ThermalTransChoice.h"

#include "dialogs/FieldForm.h"
#include "document/TamselCadDoc.h"
#include "model/BuildingElement.h"

void CThermalTransChoice::Fill(CFieldForm& form, const CTamselCadDoc* doc, std::int32_t part,
                               std::int32_t current) {
    m_nPart = part;
    m_numbers.clear();
    std::vector<std::string> items;
    int choice = -1;
    if (doc != nullptr && part != 0) {
        for (const auto& spec : doc->m_thermalSpecs) {
            if (!spec || spec->m_nPart != part)
                continue;
            // With duplicate numbers the first matching item stays chosen; with no match, choice
            // stays -1.
            if (spec->m_nSpecNo == current && choice < 0)
                choice = static_cast<int>(items.size());
            items.push_back(spec->ChoiceText());
            m_numbers.push_back(spec->m_nSpecNo);
        }
    }
    // A lone item is chosen even when `current` does not name it.
    if (items.size() == 1)
        choice = 0;
    form.AddComboBox(m_nComboId, std::move(items), choice);
}

const CThermalTrans* CThermalTransChoice::Chosen(const CFieldForm& form,
                                                 const CTamselCadDoc* doc) const {
    const int choice = form.Choice(m_nComboId);
    if (doc == nullptr || m_nPart == 0 || choice < 0 ||
        static_cast<std::size_t>(choice) >= m_numbers.size())
        return nullptr;
    // Looked up again by part and number, so an entry removed since Fill yields null.
    for (const auto& spec : doc->m_thermalSpecs) {
        if (spec && spec->m_nPart == m_nPart && spec->m_nSpecNo == m_numbers[choice])
            return spec.get();
    }
    return nullptr;
}

void CThermalTransChoice::Apply(CBuildingElement& work, const CThermalTrans* chosen,
                                const CThermalTrans& before, int& changes) {
    CThermalTrans next;
    if (chosen != nullptr)
        next.CopyFrom(*chosen);
    // The count stops rising at kMaxChanges instead of overflowing.
    if ((next.m_nPart != before.m_nPart || next.m_nSpecNo != before.m_nSpecNo) &&
        changes < kMaxChanges)
        ++changes;
    work.m_thermal.CopyFrom(next);
    // Set to 1 only when the copied entry has both a nonzero part and a nonzero number.
    work.m_bHasThermalSpec = next.m_nPart != 0 && next.m_nSpecNo != 0 ? 1 : 0;
}
