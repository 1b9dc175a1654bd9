// What the level menus need from a project: its levels in order, their names, and for each element
// on a level its edit state and split state.
//
// The project document offers this; the frame and the views find it on their document.
#pragma once

#include <functional>
#include <string>

class CLevelSource {
public:
    using ElementStateVisitor = std::function<void(int editState, int splitState)>;

    virtual ~CLevelSource() = default;

    virtual int GetLevelCount() const = 0;
    virtual std::string GetLevelName(int level) const = 0;
    // Calls `visit` for every element of the level, withdrawn ones and split pieces included.
    virtual void VisitElementStates(int level, const ElementStateVisitor& visit) const = 0;
};

// The element states the level counts leave out.
inline constexpr int kEditStateWithdrawn = 2;
inline constexpr int kSplitStateChild = 2;

// The elements a level list counts: neither withdrawn nor a piece split off another element (a
// whole element and a split parent count once).
int CountListedElements(const CLevelSource& source, int level);
