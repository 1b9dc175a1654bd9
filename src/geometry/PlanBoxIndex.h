// A uniform grid over plan boxes: the boxes near a given one without comparing every pair.
//
// The checks before saving compare elements whose plan extents meet; on a level of a thousand
// elements each meets a handful. The grid hands out the few that may meet a box, so that the
// work grows with the elements and their neighbours rather than with the pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/RealPoint.h"

// The two plan boxes lie apart: a gap wider than `margin` separates them along x or along y.
// Boxes with a NaN never lie apart (every comparison with it is false).
bool PlanBoxesApart(const CRealRect& a, const CRealRect& b, double margin);

class CPlanBoxIndex {
public:
    // Cells `cellSize` wide (a side typical of the boxes to come keeps each in a few cells);
    // boxes are found when they do not lie apart by `margin`.
    CPlanBoxIndex(double cellSize, double margin);

    // A cell side for these boxes: the median of their longer sides, never below a few margins.
    static double CellSizeFor(const std::vector<CRealRect>& boxes, double margin);

    // Boxes with a NaN or an infinite side, and boxes that would cover too many cells, are kept
    // aside and handed out for every query.
    void Add(std::size_t id, const CRealRect& box);

    // Every id added whose box does not lie apart from `box` by the margin, possibly with a few
    // that do: ascending, each once. A box with a NaN or an infinite side gets every id.
    std::vector<std::size_t> Near(const CRealRect& box) const;

    std::size_t Size() const { return m_all.size(); }

private:
    struct CellRange {
        std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Cells in the range, saturating far above any limit compared with.
        std::uint64_t Count() const;
    };

    // The cells the interval [low, high] on each axis touches; false for a non-finite box.
    bool Cells(double x1, double y1, double x2, double y2, CellRange& range) const;
    std::int64_t Cell(double coordinate) const;
    static std::uint64_t Key(std::int64_t x, std::int64_t y);

    struct Bucket {
        std::int64_t x = 0;
        std::int64_t y = 0;
        std::vector<std::size_t> ids;
    };

    double m_cellSize;
    double m_margin;
    std::unordered_map<std::uint64_t, Bucket> m_cells;
    std::vector<std::size_t> m_everywhere;  // kept aside: in every answer
    std::vector<std::size_t> m_all;
};
