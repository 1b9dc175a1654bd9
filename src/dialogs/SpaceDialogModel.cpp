/*
 * Two element dialogs are built on CElementPropertiesModel by filling a CFamily and passing it to
 * Build. The space dialog adds seven space types and the name and volume fields, and reads the
 * name back on OK. The plain dialog sets only a caption chosen by the element's kind.
 */
#include "dialogs/SpaceDialogModel.h"

#include "dialogs/ElementDialogIds.h"

CSpaceDialogModel::CSpaceDialogModel(CTamselCadDoc* doc, int level, CBuildingElement* element,
                                     bool polygonEdit)
    : CElementPropertiesModel(doc, level, element, polygonEdit) {
    CFamily family;
    family.caption = kCaption;
    // The order of this list is the order of the type choices; their labels come from
    // SpaceTypeName.
    for (std::int32_t type :
         {SPACE_TYPE_INDOOR, SPACE_TYPE_ATTIC, SPACE_TYPE_UNDERFLOOR, SPACE_TYPE_DWELLING,
          SPACE_TYPE_MAIN_ROOM, SPACE_TYPE_OTHER_ROOM, SPACE_TYPE_NON_LIVING})
        family.types.push_back({type, std::string(CBuildingElement::SpaceTypeName(type))});
    family.typeId = IDC_ELEMENT_SPEC;
    family.typeLabel = "空間種別";
    family.typeMessage = "空間種別を選択してください。";
    family.name = true;
    family.volume = true;
    Build(std::move(family));
}

bool CSpaceDialogModel::ReadKindFields(const DialogQuestion& /*ask*/, CElementOutcome& /*stop*/) {
    // The name is taken exactly as typed, empty text included; this step never stops OK.
    m_work.m_strName = m_form.Text(IDC_ELEMENT_NAME);
    return true;
}

const char* CPlainElementDialogModel::CaptionFor(std::int32_t kind) {
    switch (kind) {
        case ELEMENT_KIND_PARAPET:
            return "パラペットのプロパティ";
        case ELEMENT_KIND_EAVES:
            return "軒・庇のプロパティ";
        case ELEMENT_KIND_OTHER:
            return "その他構造のプロパティ";
        default:
            return "";
    }
}

CPlainElementDialogModel::CPlainElementDialogModel(CTamselCadDoc* doc, int level,
                                                   CBuildingElement* element, bool polygonEdit)
    : CElementPropertiesModel(doc, level, element, polygonEdit) {
    CFamily family;
    // A null element is looked up as kind 0.
    family.caption = CaptionFor(element != nullptr ? element->m_nKind : 0);
    Build(std::move(family));
}
