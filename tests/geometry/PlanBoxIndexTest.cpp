// The plan box index must hand out every box that does not lie apart from the one asked about:
// held against the comparison of every pair, on random boxes and on the edges of the margin.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry/PlanBoxIndex.h"

namespace {

constexpr double kMargin = 0.01;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<std::size_t> EveryNear(const std::vector<CRealRect>& boxes, const CRealRect& box) {
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!PlanBoxesApart(box, boxes[i], kMargin))
            near.push_back(i);
    return near;
}

// Every box the pairwise comparison keeps is found; the answer is ascending without repeats.
void ExpectFindsEveryNearBox(const std::vector<CRealRect>& boxes,
                             const std::vector<CRealRect>& queries) {
    CPlanBoxIndex index(CPlanBoxIndex::CellSizeFor(boxes, kMargin), kMargin);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        index.Add(i, boxes[i]);
    ASSERT_EQ(index.Size(), boxes.size());
    for (const CRealRect& query : queries) {
        const std::vector<std::size_t> found = index.Near(query);
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
        for (std::size_t id : EveryNear(boxes, query)) {
            EXPECT_TRUE(std::binary_search(found.begin(), found.end(), id))
                << "box " << id << " missed for (" << query.x1 << ", " << query.y1 << ")-("
                << query.x2 << ", " << query.y2 << ")";
        }
    }
}

TEST(PlanBoxIndex, FindsWhatThePairwiseComparisonFindsOnRandomBoxes) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> position(-200.0, 200.0);
    std::uniform_real_distribution<double> side(0.0, 8.0);
    std::uniform_int_distribution<int> shape(0, 9);
    std::vector<CRealRect> boxes;
    for (int i = 0; i < 3000; ++i) {
        const double x = position(random), y = position(random);
        switch (shape(random)) {
            case 0:  // a wall along x
                boxes.emplace_back(x, y, x + side(random), y);
                break;
            case 1:  // a wall along y
                boxes.emplace_back(x, y, x, y + side(random));
                break;
            case 2:  // a point
                boxes.emplace_back(x, y, x, y);
                break;
            case 3:  // a roof over much of the building
                boxes.emplace_back(x, y, x + 30.0 * side(random), y + 30.0 * side(random));
                break;
            default:
                boxes.emplace_back(x, y, x + side(random), y + side(random));
        }
    }
    std::vector<CRealRect> queries(boxes.begin(), boxes.begin() + 500);
    queries.emplace_back(-1000.0, -1000.0, 1000.0, 1000.0);  // wider than the occupied cells
    ExpectFindsEveryNearBox(boxes, queries);
}

TEST(PlanBoxIndex, BoxesAtTheMarginAndBeyondTheUsualRange) {
    // One box; the queries lie exactly at the margin, a hair beyond it, across it, and far off.
    const CRealRect unit(0.0, 0.0, 1.0, 1.0);
    const double eps = 1e-12;
    const std::vector<CRealRect> boxes = {
        unit,
        CRealRect(1.0 + kMargin, 0.0, 2.0, 1.0),        // just within the margin to the right
        CRealRect(0.0, -1.0 - kMargin, 1.0, -kMargin),  // just within below
        CRealRect(1e15, 1e15, 1e15 + 4.0, 1e15 + 3.0),  // far off: the outermost cells
        CRealRect(-1e300, -1e300, -1e300, -1e300),      // farther still
        CRealRect(-1e9, 0.0, 1e9, 0.0),                 // covers too many cells
        CRealRect(kNaN, 0.0, 1.0, 1.0),                 // never apart
        CRealRect(0.0, 0.0, kInf, 1.0),                 // infinite side
        CRealRect(5.0, 5.0, 5.0, 5.0),                  // a point
    };
    const std::vector<CRealRect> queries = {
        unit,
        CRealRect(1.0 + kMargin, 0.5, 1.5, 0.6),
        CRealRect(1.0 + kMargin + eps, 0.5, 1.5, 0.6),
        CRealRect(-0.5, -0.5, -kMargin, -kMargin),
        CRealRect(1e15 + 4.0 + kMargin, 1e15, 1e15 + 5.0, 1e15 + 1.0),
        CRealRect(-1e300, -1e300, -1e300, -1e300),
        CRealRect(5.0 + kMargin, 5.0 - kMargin, 5.0 + kMargin, 5.0 - kMargin),
        CRealRect(0.0, kNaN, 1.0, 1.0),
        CRealRect(-kInf, -kInf, kInf, kInf),
        CRealRect(2.0, 2.0, 1.0, 1.0),  // corners the wrong way round
    };
    ExpectFindsEveryNearBox(boxes, queries);
}

TEST(PlanBoxIndex, AnswersStayShortOnARowOfRooms) {
    // A hundred rooms side by side: each room's box meets its neighbours', not the whole row.
    std::vector<CRealRect> boxes;
    for (int r = 0; r < 100; ++r)
        boxes.emplace_back(r * 4.0, 0.0, r * 4.0 + 4.0, 3.0);
    CPlanBoxIndex index(CPlanBoxIndex::CellSizeFor(boxes, kMargin), kMargin);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        index.Add(i, boxes[i]);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_LE(index.Near(boxes[i]).size(), 6u) << i;
    const std::vector<std::size_t> middle = index.Near(boxes[50]);
    for (std::size_t id : {49, 50, 51})
        EXPECT_TRUE(std::binary_search(middle.begin(), middle.end(), id)) << id;
}

}  // namespace
