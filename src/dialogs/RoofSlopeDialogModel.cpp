/*
 * The roof slope dialog's model fills its form with the roof's transmittance choice and its
 * current slope. On OK it works on a copy of the element: it applies the chosen spec, reads the
 * slope fields and lays the outline on the slope's plane. Only then does it copy the result back
 * into the element, so any refusal, or a question answered no, returns before the element is
 * touched.
 */
#include "dialogs/RoofSlopeDialogModel.h"

#include "dialogs/ElementDialogIds.h"
#include "dialogs/RoofDialogModel.h"
#include "dialogs/RoofSlope.h"
#include "document/TamselCadDoc.h"
#include "model/BuildingElement.h"

CRoofSlopeDialogModel::CRoofSlopeDialogModel(CTamselCadDoc* doc, int level,
                                             CBuildingElement* element)
    : m_doc(doc),
      m_nLevel(level),
      m_element(element),
      m_unit(doc != nullptr ? doc->m_nUnitMode : 0),
      m_spec(IDC_ELEMENT_SPEC) {
    m_strCaption = kCaption;
    // With no element the form stays empty, and Ok returns Stay for a null element, so the dialog
    // never writes through it.
    if (element == nullptr)
        return;
    m_spec.Fill(m_form, doc, CThermalTrans::PartForElement(element->m_nKind, element->m_nSubKind),
                element->m_thermal.m_nSpecNo);
    CRoofSlope::Of(*element).AddFields(m_form, m_unit);
    m_layout.rows.push_back({"仕様番号", {{IDC_ELEMENT_SPEC, {}, 40}}, {}});
    AddRoofSlopeRows(m_layout, m_unit);
}

bool CRoofSlopeDialogModel::PressButton(int id) {
    return PressAzimuthButton(m_form, id);
}

CElementOutcome CRoofSlopeDialogModel::Ok(const DialogQuestion& ask) {
    m_form.ClearFailure();
    const CLevelCollection* level = m_doc != nullptr ? m_doc->GetLevel(m_nLevel) : nullptr;
    if (level == nullptr || m_element == nullptr)
        return CElementOutcome::Stay();
    // Every step below changes `work` only, so a stop anywhere leaves `m_element` as it was.
    CBuildingElement work;
    work.CopyFrom(m_element);

    const CThermalTrans* spec = m_spec.Chosen(m_form, m_doc);
    if (spec == nullptr && m_spec.Part() != 0)
        return CElementOutcome::Stay({"屋根仕様番号を選択してください。", m_strCaption,
                                      MessageBoxIcon::exclamation, IDC_ELEMENT_SPEC});
    // The spec change count is kept in a local and stored only after the copy back succeeds, so a
    // refused OK never counts a change.
    int changes = m_nSpecChanges;
    CThermalTransChoice::Apply(work, spec, m_element->m_thermal, changes);

    CElementOutcome stop;
    std::optional<CRoofSlope> slope =
        ReadRoofSlope(m_form, m_unit, level->m_dHeight, m_strCaption, ask, stop);
    if (!slope)
        return stop;
    CElementOutcome applied = ApplyRoofSlope(work, *slope, level->m_dHeight, m_strCaption, ask);
    if (!applied.IsAccepted())
        return applied;
    // A zero from CopyFrom is taken as a failed update and keeps the dialog open.
    if (m_element->CopyFrom(&work) == 0)
        return CElementOutcome::Stay(
            {"データの更新に失敗しました。", m_strCaption, MessageBoxIcon::exclamation, 0});
    m_nSpecChanges = changes;
    return CElementOutcome::Accepted();
}
