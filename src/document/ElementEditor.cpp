/*
 * Holds the editor that the document asks for its element dialogs, the scripted editor that tests
 * answer with, and the entry point for the property dialog. The installed editor is one global
 * pointer; while it is null, a fixed editor cancels every dialog. SetElementEditor swaps that
 * pointer and hands back the one it replaced, so a caller can put it back afterwards.
 * EditElementProperties builds a properties request and asks whichever editor is installed. Only
 * when that editor confirms does it validate the element and commit the edit to the document.
 */
#include "document/ElementEditor.h"

#include "document/TamselCadDoc.h"
#include "framework/ModuleInfo.h"
#include "model/BuildingElement.h"
#include "support/Profile.h"

namespace {

// Built with false, so every dialog is cancelled while g_editor is null.
CFixedAnswerElementEditor g_cancelling(false);
CElementEditor* g_editor = nullptr;

}  // namespace

const char* ToString(ElementDialog dialog) {
    switch (dialog) {
        case ElementDialog::roof:
            return "roof";
        case ElementDialog::opening:
            return "opening";
        case ElementDialog::space:
            return "space";
        case ElementDialog::properties:
            return "properties";
    }
    return "?";
}

void CScriptedElementEditor::Answer(bool confirmed, Edit edit) {
    m_script.push_back({confirmed, std::move(edit)});
}

bool CScriptedElementEditor::EditElement(const CElementDialogRequest& request,
                                         CBuildingElement& element) {
    // Answers are used front first, in the order the dialogs come. An empty script counts as a
    // mismatch and cancels the dialog. In both cases the request is still recorded with its
    // outcome, so a test sees every dialog that was opened.
    bool confirmed = false;
    if (m_script.empty()) {
        m_mismatches.push_back(std::string("no answer in the script for the ") +
                               ToString(request.dialog) + " dialog");
    } else {
        Scripted answer = std::move(m_script.front());
        m_script.pop_front();
        confirmed = answer.confirmed;
        // A confirmed answer without an edit confirms the element unchanged.
        if (confirmed && answer.edit)
            answer.edit(element);
    }
    m_dialogs.push_back({request, confirmed});
    return confirmed;
}

CElementEditor& GetElementEditor() {
    return g_editor != nullptr ? *g_editor : g_cancelling;
}

CElementEditor* SetElementEditor(CElementEditor* editor) {
    CElementEditor* previous = g_editor;
    g_editor = editor;
    return previous;
}

bool IsPolygonEditEnabled() {
    int value = 0;
    ProfileGetInt(GetModuleInfo().moduleProfile, "Debug Section", "Enable Polygon Edit", 0, value);
    return value != 0;
}

bool EditElementProperties(CTamselCadDoc& document, int level, CBuildingElement& element) {
    CElementDialogRequest request;
    request.dialog = ElementDialog::properties;
    request.document = &document;
    request.level = level;
    request.polygonEditEnabled = IsPolygonEditEnabled();
    if (!GetElementEditor().EditElement(request, element))
        return false;
    // Validate runs before CommitEdit, so the committed state carries the recomputed derived data.
    // On cancel neither call is made.
    element.Validate();
    document.CommitEdit(std::string(element.GetKindName()) + "のプロパティ");
    return true;
}
