// Lookups over the elements of each level for the steps of the pass before saving that add,
// remove and reshape no element: the elements near a plan box, of a kind and ID, and the roofs
// over a space. They spare the steps from comparing every element with every other.
//
// Built level by level on first use, from the elements as they are then; a step that changes
// what is looked up (the relation checks set the roofs' spaces) needs a new index afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/RealPoint.h"

class CBuildingElement;
class CTamselCadDoc;

// How the pass finds the pairs it compares: through the plan index, or every pair in turn (the
// reference the index is held against).
enum class PairSearch { planIndex, everyPair };

class CPassIndex {
public:
    // Plan extents closer than this count as meeting: well beyond every tolerance the rules
    // compare with (the wall probes reach a millimetre, the tests on a segment a tenth of that).
    static constexpr double kMargin = 0.01;

    explicit CPassIndex(const CTamselCadDoc& document);
    ~CPassIndex();
    CPassIndex(const CPassIndex&) = delete;
    CPassIndex& operator=(const CPassIndex&) = delete;

    // The element's plan extent, normalised.
    const CRealRect& Box(int level, std::size_t index);
    // The elements of `level` whose extents do not lie apart from `box` by the margin,
    // ascending; a few that do may be among them.
    std::vector<std::size_t> Near(int level, const CRealRect& box);
    // The elements of `level` of the kind and ID, withdrawn ones included, ascending.
    const std::vector<std::size_t>& WithKindAndId(int level, std::int32_t kind, std::int32_t id);
    // The roofs of `level` whose second space is `spaceId`, withdrawn ones included, ascending.
    const std::vector<std::size_t>& RoofsOver(int level, std::int32_t spaceId);

private:
    struct LevelIndex;
    LevelIndex& Level(int level);

    const CTamselCadDoc& m_document;
    std::vector<std::unique_ptr<LevelIndex>> m_levels;
};

// The plan extent of an outline as the pass compares it: normalised.
CRealRect ElementPlanBox(const CBuildingElement& element);
