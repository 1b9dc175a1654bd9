/*
 * Serves the auxiliary dialogs through whichever editor is installed, or a cancelling one when
 * none is. The scripted editor queues typed answers whose edits are erased to one signature. Each
 * Edit call builds a Record naming its dialog and sends it, with the object it was handed, through
 * Answer. Answer compares the record with the front of the queue, applies a matching confirmed
 * edit, and logs every request and every mismatch. SetAuxiliaryEditor returns the editor it
 * replaces, so scoped installs restore in reverse order.
 */
#include "document/AuxiliaryEditor.h"

#include <utility>

namespace {

// Returned by GetAuxiliaryEditor whenever g_editor is null.
CCancellingAuxiliaryEditor g_cancelling;
CAuxiliaryEditor* g_editor = nullptr;

// The script keeps every answer's edit behind one signature; this gives it back its type.
template <class T>
std::function<void(void*)> Erase(std::function<void(T&)> edit) {
    // An empty edit stays empty, so Answer skips it rather than calling it.
    if (!edit)
        return {};
    // The cast holds because Answer applies an edit only when the dialog kinds match, and each
    // Edit call hands over an object of its own kind.
    return [edit = std::move(edit)](void* object) { edit(*static_cast<T*>(object)); };
}

}  // namespace

const char* ToString(AuxiliaryDialog dialog) {
    switch (dialog) {
        case AuxiliaryDialog::grid:
            return "grid";
        case AuxiliaryDialog::level:
            return "level";
        case AuxiliaryDialog::coordinate:
            return "coordinate";
        case AuxiliaryDialog::guideLine:
            return "guide line";
        case AuxiliaryDialog::arrayCopy:
            return "array copy";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

void CScriptedAuxiliaryEditor::AnswerGrid(bool confirmed, std::function<void(CGrid&)> edit) {
    m_script.push_back({AuxiliaryDialog::grid, confirmed, Erase(std::move(edit))});
}

void CScriptedAuxiliaryEditor::AnswerLevel(bool confirmed,
                                           std::function<void(CLevelCollection&)> edit) {
    m_script.push_back({AuxiliaryDialog::level, confirmed, Erase(std::move(edit))});
}

void CScriptedAuxiliaryEditor::AnswerCoordinate(bool confirmed,
                                                std::function<void(C3DPoint&)> edit) {
    m_script.push_back({AuxiliaryDialog::coordinate, confirmed, Erase(std::move(edit))});
}

void CScriptedAuxiliaryEditor::AnswerGuideLine(bool confirmed, std::function<void(C3DLine&)> edit) {
    m_script.push_back({AuxiliaryDialog::guideLine, confirmed, Erase(std::move(edit))});
}

void CScriptedAuxiliaryEditor::AnswerArrayCopy(bool confirmed,
                                               std::function<void(CArrayCopyParameters&)> edit) {
    m_script.push_back({AuxiliaryDialog::arrayCopy, confirmed, Erase(std::move(edit))});
}

bool CScriptedAuxiliaryEditor::Answer(Record record, void* object) {
    // A request cancelled by a mismatch is therefore recorded as unconfirmed.
    record.confirmed = false;
    if (m_script.empty()) {
        m_mismatches.push_back(std::string("no answer in the script for the ") +
                               ToString(record.dialog) + " dialog");
    } else if (m_script.front().dialog != record.dialog) {
        // The answer stays for the dialog it was written for.
        m_mismatches.push_back(std::string("the ") + ToString(record.dialog) +
                               " dialog came where the script expected the " +
                               ToString(m_script.front().dialog) + " dialog");
    } else {
        // Only a matching answer is consumed. After a mismatch the front answer waits, so one
        // unexpected dialog leaves the rest of the script in step.
        Scripted answer = std::move(m_script.front());
        m_script.pop_front();
        record.confirmed = answer.confirmed;
        // A cancelled answer never runs its edit, even if it has one.
        if (answer.confirmed && answer.edit)
            answer.edit(object);
    }
    // Every request is logged, mismatched ones included, in call order.
    m_dialogs.push_back(record);
    return record.confirmed;
}

bool CScriptedAuxiliaryEditor::EditGrid(CGrid& grid, int unitMode,
                                        std::span<const COLORREF> palette) {
    // Only the grid dialog records a palette size; its level index stays -1.
    return Answer({AuxiliaryDialog::grid, unitMode, -1, palette.size(), false}, &grid);
}

bool CScriptedAuxiliaryEditor::EditLevel(CLevelCollection& level, int index, int unitMode) {
    // Only the level dialog records its index; the palette size stays 0.
    return Answer({AuxiliaryDialog::level, unitMode, index, 0, false}, &level);
}

bool CScriptedAuxiliaryEditor::EditCoordinate(C3DPoint& point, int unitMode) {
    return Answer({AuxiliaryDialog::coordinate, unitMode, -1, 0, false}, &point);
}

bool CScriptedAuxiliaryEditor::EditGuideLine(C3DLine& line, int unitMode) {
    return Answer({AuxiliaryDialog::guideLine, unitMode, -1, 0, false}, &line);
}

bool CScriptedAuxiliaryEditor::EditArrayCopy(CArrayCopyParameters& parameters, int unitMode) {
    return Answer({AuxiliaryDialog::arrayCopy, unitMode, -1, 0, false}, &parameters);
}

CAuxiliaryEditor& GetAuxiliaryEditor() {
    return g_editor != nullptr ? *g_editor : g_cancelling;
}

// Passing null here brings back the cancelling default.
CAuxiliaryEditor* SetAuxiliaryEditor(CAuxiliaryEditor* editor) {
    CAuxiliaryEditor* previous = g_editor;
    g_editor = editor;
    return previous;
}
