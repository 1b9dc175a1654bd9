/*
 * Carries out the plan view's edits on one level of the project. Deletions first collect element
 * kinds and IDs, then hand each element to the document, which confirms and deletes it; selected
 * guide lines are erased straight from the level's list. The array copy adds moved copies of one
 * guide line. Each edit calls CommitEdit once, and only when something changed. The tool item text
 * counts what a tool can pick, and the context menu depends on the tool and the selection.
 */
#include "views/PlanEditCommands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/AuxiliaryEditor.h"
#include "document/TamselCadDoc.h"
#include "framework/ModuleInfo.h"
#include "framework/UiServices.h"
#include "geometry/GeometryTolerance.h"
#include "support/Log.h"
#include "views/CommandIds.h"
#include "views/PlanSelection.h"
#include "views/PlanToolTable.h"

namespace {

constexpr const char* kZeroGuideLine = "補助線の始点と終点が一致しています。";

// Deletes the elements whose IDs are listed, looking each up again: a deletion takes its
// dependants along and leaves withdrawn elements in the list.
bool DeleteListed(CTamselCadDoc& project, int level,
                  const std::vector<std::pair<std::int32_t, std::int32_t>>& listed) {
    bool deleted = false;
    CLevelCollection* lv = project.GetLevel(level);
    for (const auto& [kind, id] : listed) {
        CBuildingElement* element = nullptr;
        // The level is searched again for every listed pair because an earlier deletion may have
        // withdrawn this one; a pair no longer found is skipped, and when several match, the last
        // match is used.
        for (auto& e : lv->m_elements)
            if (e->m_nKind == kind && e->m_nId == id && e->m_nEditState != ELEMENT_EDIT_WITHDRAWN)
                element = e.get();
        // Only a confirmation result of 1 lets the deletion go ahead; any other answer skips this
        // element and goes on with the next.
        if (element == nullptr ||
            project.ConfirmDelete(level, element, MessageBoxOwner::mainWindow) != 1)
            continue;
        // A positive count from DeleteElement marks that something was deleted.
        deleted |= project.DeleteElement(level, element, MessageBoxOwner::mainWindow) > 0;
    }
    return deleted;
}

}  // namespace

bool DeleteSelected(CTamselCadDoc& project, int level) {
    CLevelCollection* lv = project.GetLevel(level);
    // A missing level or a "no" answer returns false before anything is touched.
    if (lv == nullptr ||
        !GetUiServices().AskYesNo("選択されている要素を削除します。\nよろしいですか？",
                                  "選択要素の削除"))
        return false;
    // Kinds and IDs are gathered instead of pointers because deleting changes the element list
    // that would otherwise be walked.
    std::vector<std::pair<std::int32_t, std::int32_t>> listed;
    for (const auto& e : lv->m_elements)
        if (e->m_nSelected != 0 && e->m_nEditState != ELEMENT_EDIT_WITHDRAWN)
            listed.emplace_back(e->m_nKind, e->m_nId);
    bool deleted = DeleteListed(project, level, listed);
    const std::size_t before = lv->m_guideLines.size();
    // Selected guide lines go without a per-line confirmation; their removal counts as a deletion
    // through the change in the list's size.
    std::erase_if(lv->m_guideLines, [](const auto& line) { return line->m_nSelected != 0; });
    deleted |= lv->m_guideLines.size() != before;
    if (deleted)
        project.CommitEdit("削除");
    return deleted;
}

bool DeleteAllOnLevel(CTamselCadDoc& project, int level) {
    CLevelCollection* lv = project.GetLevel(level);
    if (lv == nullptr ||
        !GetUiServices().AskYesNo("この層の要素を全て削除します。\nよろしいですか？",
                                  "層内全要素の削除"))
        return false;
    // Selection plays no part here: every element that is not withdrawn is listed, and the guide
    // lines stay.
    std::vector<std::pair<std::int32_t, std::int32_t>> listed;
    for (const auto& e : lv->m_elements)
        if (e->m_nEditState != ELEMENT_EDIT_WITHDRAWN)
            listed.emplace_back(e->m_nKind, e->m_nId);
    const bool deleted = DeleteListed(project, level, listed);
    if (deleted)
        project.CommitEdit("この層の要素を全て削除");
    return deleted;
}

int ArrayCopySelectedGuideLine(CTamselCadDoc& project, int level,
                               const CArrayCopyParameters& parameters) {
    CLevelCollection* lv = project.GetLevel(level);
    C3DLineEx* source = lv != nullptr ? SingleSelectedGuideLine(*lv) : nullptr;
    if (source == nullptr)
        return 0;
    const double dx = source->m_end.x - source->m_start.x;
    const double dy = source->m_end.y - source->m_start.y;
    const double length = std::hypot(dx, dy);
    // Example: a line from (1, 1) to (1, 1) has length 0 and is refused before any copy is made.
    if (length <= GEOMETRY_EPSILON) {
        // A line of no length has no direction: its copies would lie at NaN.
        GetUiServices().ShowExclamation(kZeroGuideLine);
        return 0;
    }
    // The offset is the line's unit direction turned by m_dDirection (in radians, as std::cos
    // takes) and scaled by the spacing. Example: a line from (0, 0) to (3, 4) has length 5; with
    // direction 0 and spacing 2 the offset is (1.2, 1.6), so copy 2 moves by (2.4, 3.2).
    const double c = std::cos(parameters.m_dDirection), s = std::sin(parameters.m_dDirection);
    const double ox = (dx * c - dy * s) / length * parameters.m_dSpacing;
    const double oy = (dx * s + dy * c) / length * parameters.m_dSpacing;
    const C3DLineEx original = *source;  // the list grows: keep a copy, not the pointer
    int made = 0;
    // A count of 0 or less makes no copies and commits nothing.
    for (int k = 1; k <= parameters.m_nCount; ++k) {
        std::unique_ptr<C3DLineEx> copy = project.CreateGuideLine();
        // When creation fails, the copies already made stay in the level and are still committed.
        if (!copy) {
            LogErrorEntry(GetModuleInfo().logFile, __FILE__, __LINE__,
                          "Failed to create new sub-line. ");
            break;
        }
        // The tag that CreateGuideLine handed out survives the copy of the whole original, and
        // each copy starts unselected so the source remains the single selected line.
        const std::int32_t tag = copy->m_nTag;
        *copy = original;
        copy->m_nTag = tag;
        copy->m_nSelected = 0;
        copy->m_start.x += k * ox;
        copy->m_start.y += k * oy;
        copy->m_end.x += k * ox;
        copy->m_end.y += k * oy;
        lv->m_guideLines.push_back(std::move(copy));
        ++made;
    }
    if (made > 0)
        project.CommitEdit("補助線の配列複写");
    return made;
}

std::string ToolMenuText(const CTamselCadDoc& project, int level, unsigned toolId) {
    const CLevelCollection* lv = project.GetLevel(level);
    int count = 0;
    if (lv != nullptr) {
        // The guide-line tool counts every guide line; other tools count elements whose kind is
        // selectable, whose host kind matches (a dependKind of 0 takes any host), and which are
        // neither withdrawn nor split children.
        if (toolId == ID_TOOL_GUIDE_LINE) {
            count = static_cast<int>(lv->m_guideLines.size());
        } else if (const CPlanToolEntry* spec = FindPlanTool(toolId)) {
            for (const auto& e : lv->m_elements) {
                const bool kind =
                    std::find(spec->selectableKinds.begin(), spec->selectableKinds.end(),
                              e->m_nKind) != spec->selectableKinds.end();
                const bool host = spec->dependKind == 0 || e->m_nDependKind == spec->dependKind;
                if (kind && host && e->m_nEditState != ELEMENT_EDIT_WITHDRAWN &&
                    e->m_nSplitState != ELEMENT_SPLIT_CHILD)
                    ++count;
            }
        }
    }
    // Example: five matching elements give the label followed by "  [5]"; a missing level or a
    // tool FindPlanTool does not know gives "  [0]".
    return PlanToolLabel(toolId) + "  [" + std::to_string(count) + "]";
}

CMenu PlanContextMenu(const CTamselCadDoc& project, int level, bool guideLineTool,
                      bool elementItems) {
    CMenu menu;
    CLevelCollection* lv = project.GetLevel(level);
    if (elementItems && lv != nullptr) {
        // The guide-line items are added whenever elementItems is set and the level exists;
        // element items are added only when SingleSelectedElement returns an element, and they are
        // named after its kind.
        if (guideLineTool) {
            menu.AppendItem(ID_EDIT_PROPERTIES, "補助線のプロパティ(&P)");
            menu.AppendItem(ID_EDIT_ARRAY_COPY, "補助線の配列複写(&A)");
            menu.AppendItem(ID_EDIT_DELETE, "補助線の削除(&D)");
            menu.AppendSeparator();
        } else if (const CBuildingElement* e = SingleSelectedElement(*lv)) {
            const std::string kind(e->GetKindName());
            menu.AppendItem(ID_EDIT_PROPERTIES, kind + "のプロパティ(&P)");
            menu.AppendItem(ID_EDIT_DELETE, kind + "の削除(&D)");
            menu.AppendSeparator();
        }
    }
    // The cancel and snap items are appended in every case, even when the level is missing.
    menu.AppendItem(ID_EDIT_CANCEL_TOOL, "キャンセル(&C)");
    menu.AppendSeparator();
    menu.AppendItem(ID_SNAP_WALL, "壁・基礎のスナップ(&W)");
    menu.AppendItem(ID_SNAP_GUIDE, "補助線のスナップ(&S)");
    menu.AppendItem(ID_SNAP_GRID, "グリッドのスナップ(&G)");
    return menu;
}
