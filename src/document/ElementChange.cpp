// Changing an element that stands on a level: who may be changed, what a change may not
// break, and how a split parent's new kind and thermal spec reach its pieces.
#include <algorithm>
#include <string>
#include <vector>

#include "document/EditingSupport.h"
#include "document/TamselCadDoc.h"

namespace {

enum class ChangeCheck { relation, shape };

// Step shared by both change checks: nothing may depend on the element, and the changed element
// must stand with every other element of the level.
int CheckAgainstLevel(CLevelCollection& level, CBuildingElement& current, CBuildingElement& changed,
                      ChangeCheck check, MessageBoxOwner owner) {
    const std::string kindName(changed.GetKindName());
    for (auto& other : level.m_elements) {
        if (other.get() == &current || other.get() == &changed || IsWithdrawn(*other))
            continue;
        if (DependsOn(*other, current)) {
            ShowEditingStop(
                EditingText("%s に依存する %s があります。\r\nこの %s は変更できません。",
                            {changed.Describe(), other->Describe(), kindName}),
                owner);
            return 0;
        }
        int code = check == ChangeCheck::relation ? changed.CheckRelation(*other)
                                                  : CheckShapeRelation(changed, *other);
        if (code < 0) {
            ShowEditingStop(
                EditingText("%s\r\nこの %s は変更できません。", {changed.m_strError, kindName}),
                owner);
            return 0;
        }
    }
    return 1;
}

}  // namespace

int CTamselCadDoc::CheckChange(int level, CBuildingElement* current, CBuildingElement* changed,
                               MessageBoxOwner owner) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr || current == nullptr || changed == nullptr)
        return 0;
    if (current->m_nEditState != ELEMENT_EDIT_NEW) {
        ShowEditingStop(
            EditingText("%s は新規要素ではありません。\r\nこの %s を変更することは出来ません。",
                        {current->Describe(), current->GetKindName()}),
            owner);
        return 0;
    }
    return CheckAgainstLevel(*lv, *current, *changed, ChangeCheck::relation, owner);
}

int CTamselCadDoc::CheckShapeChange(int level, CBuildingElement* current, CBuildingElement* changed,
                                    MessageBoxOwner owner) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr || current == nullptr || changed == nullptr)
        return 0;
    return CheckAgainstLevel(*lv, *current, *changed, ChangeCheck::shape, owner);
}

int CTamselCadDoc::PropagateToSplitPieces(int level, CBuildingElement* parent,
                                          MessageBoxOwner /*owner*/) {
    if (GetLevel(level) == nullptr || parent == nullptr)
        return -1;
    std::vector<CBuildingElement*> visited;
    int count = PropagateCascade(level, parent, visited);
    if (count >= 1)
        SetModifiedFlag();
    return count;
}

int CTamselCadDoc::PropagateCascade(int level, CBuildingElement* parent,
                                    std::vector<CBuildingElement*>& visited) {
    // A damaged file may make pieces each other's parents; each element is visited once.
    visited.push_back(parent);
    std::vector<CBuildingElement*> pieces;
    for (auto& e : GetLevel(level)->m_elements) {
        if (!IsWithdrawn(*e) && IsPieceOf(*e, *parent) &&
            std::find(visited.begin(), visited.end(), e.get()) == visited.end())
            pieces.push_back(e.get());
    }
    int count = 0;
    for (CBuildingElement* piece : pieces) {
        if (std::find(visited.begin(), visited.end(), piece) != visited.end())
            continue;
        piece->m_nKind = parent->m_nKind;
        piece->m_nSubKind = parent->m_nSubKind;
        piece->m_thermal = parent->m_thermal;
        piece->m_bHasThermalSpec = parent->m_bHasThermalSpec;
        piece->Validate();
        count += 1 + PropagateCascade(level, piece, visited);
    }
    return count;
}
