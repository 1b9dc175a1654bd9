// Small helpers shared by the editing rules and the pass before saving: how they talk to the
// user, and the element tests they all make.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/UiServices.h"
#include "model/BuildingElement.h"

// A refusal or failure: OK button and stop icon.
void ShowEditingStop(const std::string& text, MessageBoxOwner owner);
// A question with Yes/No and the question icon; true only for Yes.
bool AskEditingQuestion(const std::string& text, MessageBoxOwner owner);

// The pattern with each %s or %d replaced, in order, by the next argument.
std::string EditingText(std::string_view pattern, std::initializer_list<std::string_view> args);

inline bool IsWithdrawn(const CBuildingElement& e) {
    return e.m_nEditState == ELEMENT_EDIT_WITHDRAWN;
}

inline bool IsOpeningKind(std::int32_t kind) {
    return kind == ELEMENT_KIND_WINDOW || kind == ELEMENT_KIND_DOOR;
}

// `dependent` is mounted on `host`.
inline bool DependsOn(const CBuildingElement& dependent, const CBuildingElement& host) {
    return dependent.m_nDependKind == host.m_nKind && dependent.m_nDependId == host.m_nId &&
           host.m_nId != 0;
}

// `piece` is a split piece of `parent`: a parent ID is only unique within its kind.
inline bool IsPieceOf(const CBuildingElement& piece, const CBuildingElement& parent) {
    return piece.m_nSplitState == ELEMENT_SPLIT_CHILD && piece.m_nKind == parent.m_nKind &&
           piece.m_nSplitParentId == parent.m_nId && &piece != &parent;
}

// The second pairwise check, used for a placement or a shape change: a space takes the lighter
// space check, every other kind the full relation check. Negative codes are refusals; the +1
// warning of an opening on another kind than its recorded host lets the caller go on.
int CheckShapeRelation(CBuildingElement& element, CBuildingElement& other);
