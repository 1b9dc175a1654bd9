/*
 * Sends editing messages through the UI services and picks the pairwise check by kind. A space
 * that fails against another element takes over that element's error text.
 */
#include "document/EditingSupport.h"

#include "model/ElementCheckText.h"

void ShowEditingStop(const std::string& text, MessageBoxOwner owner) {
    GetUiServices().ShowStop(text, {}, owner);
}

bool AskEditingQuestion(const std::string& text, MessageBoxOwner owner) {
    CMessageBoxRequest request;
    request.text = text;
    request.buttons = MessageBoxButtons::yesNo;
    request.icon = MessageBoxIcon::question;
    request.owner = owner;
    return GetUiServices().MessageBox(request) == MessageBoxResult::yes;
}

std::string EditingText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return FillMessage(pattern, args);
}

int CheckShapeRelation(CBuildingElement& element, CBuildingElement& other) {
    if (element.m_nKind != ELEMENT_KIND_SPACE)
        return element.CheckRelation(other);
    // Only a refusal that left no text of the space's own takes the other element's text; a
    // space's own text is kept.
    int code = element.CheckSpaceRelation(other);
    // Against a roof the space check leaves its text in the roof; the space's caller shows it.
    if (code < 0 && element.m_strError.empty())
        element.m_strError = other.m_strError;
    return code;
}
