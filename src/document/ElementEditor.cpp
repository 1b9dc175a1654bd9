#include "document/ElementEditor.h"

namespace {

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
    }
    return "?";
}

void CScriptedElementEditor::Answer(bool confirmed, Edit edit) {
    m_script.push_back({confirmed, std::move(edit)});
}

bool CScriptedElementEditor::EditElement(const CElementDialogRequest& request,
                                         CBuildingElement& element) {
    bool confirmed = false;
    if (m_script.empty()) {
        m_mismatches.push_back(std::string("no answer in the script for the ") +
                               ToString(request.dialog) + " dialog");
    } else {
        Scripted answer = std::move(m_script.front());
        m_script.pop_front();
        if (answer.edit)
            answer.edit(element);
        confirmed = answer.confirmed;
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
