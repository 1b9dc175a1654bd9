// The project document as the desktop program holds it: the project itself, and the level
// states that the view-selection menus list (names and element counts of each level).
#pragma once

#include "document/TamselCadDoc.h"
#include "views/LevelSource.h"

class CDesktopDoc : public CTamselCadDoc, public CLevelSource {
public:
    int GetLevelCount() const override { return CTamselCadDoc::GetLevelCount(); }
    std::string GetLevelName(int level) const override;
    void VisitElementStates(int level, const ElementStateVisitor& visit) const override;
};
