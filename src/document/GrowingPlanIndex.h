// The members of a growing list that lie near a plan box, for the cuts of the pass before
// saving: each cut looks at the elements near one outline, and the pieces it makes join the end
// of the list and are looked at in turn.
//
// A cut keeps a part of its element's outline and never enlarges it, so the extent an element
// had when the index took it holds everything the element becomes: members far from the box
// stay far. Members appended while a box's members are being visited are visited too, after
// the others, as a loop over the whole list would reach them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "document/PassIndex.h"
#include "geometry/PlanBoxIndex.h"

class CGrowingPlanIndex {
public:
    using SizeOf = std::function<std::size_t()>;
    using BoxOf = std::function<CRealRect(std::size_t)>;

    // The list as `size` and `box` show it; with PairSearch::everyPair every member is visited.
    CGrowingPlanIndex(PairSearch search, SizeOf size, BoxOf box);

    // Calls `visit` with the position of every member from `first` on whose extent may come
    // within CPassIndex::kMargin of `box`, ascending, then with every member appended meanwhile;
    // the members far from the box are passed over.
    void ForEachNear(const CRealRect& box, std::size_t first,
                     const std::function<void(std::size_t)>& visit);

private:
    PairSearch m_search;
    SizeOf m_size;
    BoxOf m_box;
    std::optional<CPlanBoxIndex> m_grid;
    std::size_t m_nIndexed = 0;
};
