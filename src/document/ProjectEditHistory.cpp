// Undo and redo: every change a person makes reaches the history through CommitEdit, which
// keeps the project as it was before the change, written by the project's own archive.
//
// What a step holds is what the project file holds of the model (text, north, grid, element
// defaults, levels with their elements and guide lines, unit mode) and the air volumes, which
// reading an element clears. The saved view positions are left out: scrolling is no edit, and a
// step taken back leaves the views where they are.
#include <exception>
#include <utility>

#include "TamselCadDoc.h"
#include "document/OwnedListArchive.h"
#include "framework/ModuleInfo.h"
#include "framework/Report.h"
#include "support/Log.h"

namespace {

constexpr const char* kStateClassName = "CTamselCadEditState";
constexpr std::uint32_t kStateSchema = 1;
constexpr const char* kUndoText = "元に戻す";
constexpr const char* kRedoText = "やり直し";

// "元に戻す: 壁・基礎の作成(&U)\tCtrl+Z"
std::string StepCommandText(const char* verb, const std::string& step, const char* mnemonic,
                            const char* key) {
    return std::string(verb) + ": " + step + mnemonic + "\t" + key;
}

}  // namespace

std::string CTamselCadDoc::SaveEditState() {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    ar.WriteClassHeader(kStateClassName, kStateSchema);
    ar << m_strText << m_dNorthAngle;
    m_grid.Serialize(ar);
    WriteOwnedList(ar, m_kindDefaults);
    WriteOwnedList(ar, m_levels);
    ar << m_nUnitMode;
    for (const auto& level : m_levels)
        for (const auto& element : level->m_elements)
            ar << element->m_dVolume;
    return bytes;
}

void CTamselCadDoc::RestoreEditState(const std::string& state) {
    // Read aside first: the project is replaced only by a state read whole.
    CArchive ar(CArchive::load, state);
    ar.ReadClassHeader(kStateClassName, kStateSchema, kStateSchema);
    std::string text;
    double north = 0.0;
    CGrid grid;
    CBuildingElementList defaults;
    CLevelCollectionList levels;
    std::int32_t unitMode = kDefaultUnitMode;
    ar >> text >> north;
    grid.Serialize(ar);
    ReadOwnedList(ar, defaults, "an element default is missing");
    ReadOwnedList(ar, levels, "a level is missing");
    ar >> unitMode;
    for (const auto& level : levels)
        for (const auto& element : level->m_elements)
            ar >> element->m_dVolume;

    // The level chosen in the section view stays chosen where the level is still there.
    const int marked = FindFirstMarkedLevel();
    m_strText = std::move(text);
    m_dNorthAngle = north;
    m_grid.CopyFrom(grid);
    m_kindDefaults = std::move(defaults);
    m_levels = std::move(levels);
    m_nUnitMode = unitMode;
    RenumberLevels();
    if (CLevelCollection* level = GetLevel(marked))
        level->SetMark(1);
}

void CTamselCadDoc::ResetEditHistory() {
    try {
        m_history.Reset(SaveEditState());
    } catch (const std::exception& error) {
        // A project the archive cannot write (a text outside CP932) has no history until it
        // can; its save reports the same error to the user.
        LogErrorEntry(GetModuleInfo().logFile, __FILE__, __LINE__, error.what());
        m_history.Clear();
    }
}

bool CTamselCadDoc::CommitEdit(const std::string& actionName, bool mergeWithSame) {
    std::string state;
    try {
        state = SaveEditState();
    } catch (const std::exception& error) {
        LogErrorEntry(GetModuleInfo().logFile, __FILE__, __LINE__, error.what());
        m_history.Clear();
        SetModifiedFlag(true);
        return true;
    }
    if (!m_history.HasState()) {
        // Without a state to go back to, the change cannot become a step; it is a change all
        // the same.
        m_history.Reset(std::move(state));
        SetModifiedFlag(true);
        return true;
    }
    if (!m_history.Record(actionName, std::move(state), mergeWithSame))
        return false;
    SetModifiedFlag(true);
    return true;
}

bool CTamselCadDoc::UndoEdit() {
    return TakeStep(m_history.Undo());
}

bool CTamselCadDoc::RedoEdit() {
    return TakeStep(m_history.Redo());
}

bool CTamselCadDoc::TakeStep(const std::string* state) {
    if (state == nullptr)
        return false;
    try {
        RestoreEditState(*state);
    } catch (const std::exception& error) {
        // The history's own bytes always read back; should they not, the project stays as it is
        // and the history starts again from it.
        ReportException(__FILE__, __LINE__, error);
        ResetEditHistory();
        return false;
    }
    SetModifiedFlag(true);
    UpdateAllViews(nullptr, kHintEditRestored);
    return true;
}

void CTamselCadDoc::RegisterEditCommands() {
    AddCommand(ID_EDIT_UNDO, [this] { UndoEdit(); });
    AddCommand(ID_EDIT_REDO, [this] { RedoEdit(); });
    AddUpdate(ID_EDIT_UNDO, [this](CCmdUI& cmdUI) {
        cmdUI.Enable(m_history.CanUndo());
        if (m_history.CanUndo())
            cmdUI.SetText(StepCommandText(kUndoText, m_history.UndoName(), "(&U)", "Ctrl+Z"));
    });
    AddUpdate(ID_EDIT_REDO, [this](CCmdUI& cmdUI) {
        cmdUI.Enable(m_history.CanRedo());
        if (m_history.CanRedo())
            cmdUI.SetText(StepCommandText(kRedoText, m_history.RedoName(), "(&R)", "Ctrl+Y"));
    });
}
