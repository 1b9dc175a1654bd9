/*
 * Visits the members of a growing list that lie near a box. On its first use it builds a grid from
 * the extent every member has at that moment. After that it adds each appended member as a later
 * call finds it.
 */
#include "GrowingPlanIndex.h"

#include <algorithm>
#include <utility>
#include <vector>

CGrowingPlanIndex::CGrowingPlanIndex(PairSearch search, SizeOf size, BoxOf box)
    : m_search(search), m_size(std::move(size)), m_box(std::move(box)) {}

void CGrowingPlanIndex::ForEachNear(const CRealRect& box, std::size_t first,
                                    const std::function<void(std::size_t)>& visit) {
    if (m_search == PairSearch::everyPair) {
        for (std::size_t i = first; i < m_size(); ++i)
            visit(i);
        return;
    }
    // The grid is built once, and its cell size comes from the boxes present at the first call.
    if (!m_grid) {
        std::vector<CRealRect> boxes;
        for (std::size_t i = 0; i < m_size(); ++i)
            boxes.push_back(m_box(i));
        m_grid.emplace(CPlanBoxIndex::CellSizeFor(boxes, CPassIndex::kMargin), CPassIndex::kMargin);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            m_grid->Add(i, boxes[i]);
        m_nIndexed = boxes.size();
    }
    // Pieces appended since the last call join the index with the extents they have now.
    for (; m_nIndexed < m_size(); ++m_nIndexed)
        m_grid->Add(m_nIndexed, m_box(m_nIndexed));
    // listed marks where the grid ended before any visit. Members appended by visit sit at or past
    // it and are reached by the tail loop, which rereads m_size(). For example, with listed 10,
    // first 12 and the list growing to 14, the grid yields nothing and the tail visits 12 and 13.
    const std::size_t listed = m_nIndexed;
    for (std::size_t i : m_grid->Near(box)) {
        if (i >= first)
            visit(i);
    }
    for (std::size_t i = std::max(listed, first); i < m_size(); ++i)
        visit(i);
}
