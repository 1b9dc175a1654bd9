/*
 * Implements a hash grid. Add widens each box by the margin pads, converts it to a range of
 * integer cells and files its id in the bucket of every cell. Near maps the query box, unwidened,
 * to cells and gathers those buckets; because the stored boxes carry the margin, a query needs no
 * widening of its own. Ids with non-finite or oversized boxes sit in m_everywhere and join every
 * answer. m_all holds every id, for non-finite queries.
 */
#include "PlanBoxIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// Cell coordinates are held within this, so that far-off boxes share the outermost cells
// rather than overflowing; the grid stays correct, only coarser out there.
constexpr std::int64_t kCellLimit = std::int64_t{1} << 30;
// A box that would cover more cells than this is kept aside instead.
constexpr std::uint64_t kMostCellsPerBox = 1024;
// Boxes are widened by twice the margin, plus this share of their coordinates, so that no
// rounding in the widening can lose a pair the margin comparison keeps.
constexpr double kRelativePad = 1e-12;

bool Finite(const CRealRect& box) {
    return std::isfinite(box.x1) && std::isfinite(box.y1) && std::isfinite(box.x2) &&
           std::isfinite(box.y2);
}

}  // namespace

// With margin 0.5, the boxes (0, 0)-(1, 1) and (1.4, 0)-(2, 1) are not apart: 1 + 0.5 < 1.4 fails,
// and the y ranges overlap.
bool PlanBoxesApart(const CRealRect& a, const CRealRect& b, double margin) {
    return a.x2 + margin < b.x1 || b.x2 + margin < a.x1 || a.y2 + margin < b.y1 ||
           b.y2 + margin < a.y1;
}

std::uint64_t CPlanBoxIndex::CellRange::Count() const {
    const auto along = [](std::int64_t low, std::int64_t high) {
        return high < low ? 0u : static_cast<std::uint64_t>(high - low) + 1u;
    };
    const std::uint64_t nx = along(x1, x2);
    const std::uint64_t ny = along(y1, y2);
    // Both are at most 2^31 + 1: the product fits.
    return nx * ny;
}

// A non-finite or non-positive cell size falls back to 1.0; a bad margin falls back to 0.
CPlanBoxIndex::CPlanBoxIndex(double cellSize, double margin)
    : m_cellSize(std::isfinite(cellSize) && cellSize > 0.0 ? cellSize : 1.0),
      m_margin(std::isfinite(margin) && margin > 0.0 ? margin : 0.0) {}

double CPlanBoxIndex::CellSizeFor(const std::vector<CRealRect>& boxes, double margin) {
    std::vector<double> sides;
    sides.reserve(boxes.size());
    for (const CRealRect& box : boxes) {
        const double side = std::max(std::fabs(box.x2 - box.x1), std::fabs(box.y2 - box.y1));
        if (std::isfinite(side))
            sides.push_back(side);
    }
    double size = 1.0;
    if (!sides.empty()) {
        // nth_element finds the median without a full sort. With an even count it takes the upper
        // middle: sides {1, 3, 5, 7} give index 2, which is the side 5.
        auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
        std::nth_element(sides.begin(), middle, sides.end());
        size = *middle;
    }
    // The lower bound is eight margins, or 1e-3 when there is no margin: margin 0.05 keeps the
    // cell at least 0.4 wide.
    return std::max(size, 8.0 * margin > 0.0 ? 8.0 * margin : 1e-3);
}

std::int64_t CPlanBoxIndex::Cell(double coordinate) const {
    // floor rather than truncation, so coordinate -0.5 with cell size 1 lands in cell -1 instead
    // of sharing cell 0 with 0.5.
    const double cell = std::floor(coordinate / m_cellSize);
    if (!(cell > static_cast<double>(-kCellLimit)))
        return -kCellLimit;
    if (!(cell < static_cast<double>(kCellLimit)))
        return kCellLimit;
    return static_cast<std::int64_t>(cell);
}

std::uint64_t CPlanBoxIndex::Key(std::int64_t x, std::int64_t y) {
    // Shifting by kCellLimit makes both coordinates non-negative and at most 2^31. Each then fits
    // its own 32-bit half, so distinct cells get distinct keys.
    return (static_cast<std::uint64_t>(x + kCellLimit) << 32) |
           static_cast<std::uint64_t>(y + kCellLimit);
}

bool CPlanBoxIndex::Cells(double x1, double y1, double x2, double y2, CellRange& range) const {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    range.x1 = Cell(std::min(x1, x2));
    range.x2 = Cell(std::max(x1, x2));
    range.y1 = Cell(std::min(y1, y2));
    range.y2 = Cell(std::max(y1, y2));
    return true;
}

void CPlanBoxIndex::Add(std::size_t id, const CRealRect& box) {
    m_all.push_back(id);
    const auto pad = [this](double coordinate) {
        return 2.0 * m_margin + kRelativePad * std::fabs(coordinate);
    };
    CellRange range;
    const bool finite = Finite(box) && Cells(std::min(box.x1, box.x2) - pad(box.x1),
                                             std::min(box.y1, box.y2) - pad(box.y1),
                                             std::max(box.x1, box.x2) + pad(box.x2),
                                             std::max(box.y1, box.y2) + pad(box.y2), range);
    // Adding a finite pad can still push a huge coordinate to infinity; Cells rejects that, and
    // the box goes aside. With cell size 1 and no margin, a box from (0.5, 0.5) to (40.5, 40.5)
    // spans cells 0 to 40 on each axis, 1681 cells in all, which is over the limit.
    if (!finite || range.Count() > kMostCellsPerBox) {
        m_everywhere.push_back(id);
        return;
    }
    for (std::int64_t x = range.x1; x <= range.x2; ++x) {
        for (std::int64_t y = range.y1; y <= range.y2; ++y) {
            // operator[] creates a missing bucket. The cell coordinates are stored in it so that
            // Near can test buckets without decoding the key.
            Bucket& bucket = m_cells[Key(x, y)];
            bucket.x = x;
            bucket.y = y;
            bucket.ids.push_back(id);
        }
    }
}

std::vector<std::size_t> CPlanBoxIndex::Near(const CRealRect& box) const {
    std::vector<std::size_t> found;
    CellRange range;
    if (!Finite(box) || !Cells(box.x1, box.y1, box.x2, box.y2, range)) {
        found = m_all;
    } else {
        found = m_everywhere;
        auto take = [&found](const Bucket& bucket) {
            found.insert(found.end(), bucket.ids.begin(), bucket.ids.end());
        };
        // Picks the cheaper walk: for a query over a million cells with 200 occupied buckets, only
        // the 200 buckets are tested.
        if (range.Count() > m_cells.size()) {
            // A box wider than the occupied cells: look through those instead.
            for (const auto& [key, bucket] : m_cells) {
                if (bucket.x >= range.x1 && bucket.x <= range.x2 && bucket.y >= range.y1 &&
                    bucket.y <= range.y2)
                    take(bucket);
            }
        } else {
            for (std::int64_t x = range.x1; x <= range.x2; ++x) {
                for (std::int64_t y = range.y1; y <= range.y2; ++y) {
                    if (auto it = m_cells.find(Key(x, y)); it != m_cells.end())
                        take(it->second);
                }
            }
        }
    }
    // An id filed in several of the cells is gathered once per cell; sorting and unique leave it
    // once.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}
