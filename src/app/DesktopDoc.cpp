/*
 * Serves the project document's levels to the view menus. A level that is not found gives an empty
 * name and no element visits.
 */
#include "DesktopDoc.h"

std::string CDesktopDoc::GetLevelName(int level) const {
    const CLevelCollection* found = GetLevel(level);
    return found != nullptr ? found->m_strName : std::string();
}

void CDesktopDoc::VisitElementStates(int level, const ElementStateVisitor& visit) const {
    const CLevelCollection* found = GetLevel(level);
    if (found == nullptr)
        return;
    for (const auto& element : found->m_elements)
        visit(element->m_nEditState, element->m_nSplitState);
}
