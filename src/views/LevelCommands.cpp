/*
 * Carries out the level commands on the project document. RunLevelCommand checks the selection
 * (the first marked level) and asks ConfirmLevelChange. It then adds, inserts, deletes or edits a
 * level, and Changed renumbers the levels and commits one edit step named after the command.
 * kQuestions supplies both the warning text and the step name for each of the four commands.
 */
#include "views/LevelCommands.h"

#include <memory>
#include <string>

#include "document/AuxiliaryEditor.h"
#include "document/TamselCadDoc.h"
#include "framework/UiServices.h"

namespace {

struct LevelQuestion {
    unsigned id;
    const char* consequence;
    const char* question;
    const char* caption;
};

// Only these four ids have a question. Once the project holds elements, ConfirmLevelChange refuses
// any other id, and StepName gives it the generic step name.
constexpr LevelQuestion kQuestions[] = {
    {ID_LEVEL_ADD_TOP, "このため、層追加は積算結果に重大な影響を与えます。\n",
     "\n層追加を実行しますか？", "層の追加"},
    {ID_LEVEL_INSERT, "このため、層挿入は積算結果に重大な影響を与えます。\n",
     "\n層挿入を実行しますか？", "層の挿入"},
    {ID_LEVEL_DELETE, "このため、層削除は積算結果に重大な影響を与えます。\n",
     "\n層削除を実行しますか？", "層の削除"},
    {ID_LEVEL_PROPERTIES, "このため、層プロパティの変更は積算結果に重大な影響を与えます。\n",
     "\n層プロパティ変更を実行しますか？", "層プロパティの変更"},
};

// The level command's step in the edit history.
std::string StepName(unsigned id) {
    for (const LevelQuestion& q : kQuestions)
        if (q.id == id)
            return q.caption;
    return "層の変更";
}

void Changed(CTamselCadDoc& document, unsigned id) {
    // The levels are renumbered before the commit, so the recorded step already holds the new
    // numbering.
    document.RenumberLevels();
    document.CommitEdit(StepName(id));
}

// Opens the level dialog on a new level and puts it at `index` when confirmed.
bool AddLevelAt(CTamselCadDoc& document, int index, unsigned id) {
    // The new level starts at kNewLevelHeight with its floor-area flag off. If the dialog is
    // cancelled, the unique_ptr frees it and the levels stay untouched.
    auto level = std::make_unique<CLevelCollection>();
    level->m_dHeight = kNewLevelHeight;
    level->m_bFloorArea = 0;
    if (!GetAuxiliaryEditor().EditLevel(*level, index, document.m_nUnitMode))
        return false;
    // An index equal to the count puts the level on top. The selected index puts it before the
    // selected level, which moves that level and every level after it up by one.
    document.m_levels.insert(document.m_levels.begin() + index, std::move(level));
    Changed(document, id);
    return true;
}

}  // namespace

int SelectedLevel(const CTamselCadDoc& document) {
    return document.FindFirstMarkedLevel();
}

void SelectLevel(CTamselCadDoc& document, int level) {
    for (int i = 0; i < document.GetLevelCount(); ++i)
        document.GetLevel(i)->SetMark(i == level ? 1 : 0);
}

bool ConfirmLevelChange(CTamselCadDoc& document, unsigned id) {
    // When HasElements(-1) is false, nothing is asked and every id passes.
    if (!document.HasElements(-1))
        return true;
    for (const LevelQuestion& q : kQuestions) {
        if (q.id == id) {
            return GetUiServices().AskYesNo(
                std::string("建物要素が既に存在しています。\n") + q.consequence + q.question,
                q.caption, MessageBoxIcon::warning);
        }
    }
    return false;
}

bool RunLevelCommand(CTamselCadDoc& document, unsigned id) {
    const int selected = SelectedLevel(document);
    const bool needsSelection = id != ID_LEVEL_ADD_TOP;
    // This check comes before the switch, so insert, delete and properties return false without a
    // question when nothing is selected.
    if (needsSelection && selected < 0)
        return false;
    switch (id) {
        case ID_LEVEL_ADD_TOP:
            return ConfirmLevelChange(document, id) &&
                   AddLevelAt(document, document.GetLevelCount(), id);
        case ID_LEVEL_INSERT:
            return ConfirmLevelChange(document, id) && AddLevelAt(document, selected, id);
        case ID_LEVEL_DELETE:
            if (!ConfirmLevelChange(document, id))
                return false;
            // Delete opens no dialog; the confirmation is the only step before the level is
            // erased.
            document.m_levels.erase(document.m_levels.begin() + selected);
            Changed(document, id);
            return true;
        case ID_LEVEL_PROPERTIES:
            if (!ConfirmLevelChange(document, id) ||
                !GetAuxiliaryEditor().EditLevel(*document.GetLevel(selected), selected,
                                                document.m_nUnitMode))
                return false;
            Changed(document, id);
            return true;
        default:
            return false;
    }
}

bool ApplyLevelValues(CTamselCadDoc& document, double height, int floorArea) {
    const int selected = SelectedLevel(document);
    // The values come from the palette, so no level dialog opens here.
    if (selected < 0 || !ConfirmLevelChange(document, ID_LEVEL_PROPERTIES))
        return false;
    CLevelCollection& level = *document.GetLevel(selected);
    level.m_dHeight = height;
    level.m_bFloorArea = floorArea;
    Changed(document, ID_LEVEL_PROPERTIES);
    return true;
}
