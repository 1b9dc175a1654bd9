/*
 * Answers each lookup from structures built per level only when first needed. Level creates a
 * level's entry on its first request and records one normalised plan box per element, in element
 * order, so a box's position equals the element's index. Near, WithKindAndId and RoofsOver each
 * fill their own grid or map on their first call for that level and reuse it afterwards. Every
 * result is an index into that level's element list.
 */
#include "PassIndex.h"

#include <optional>
#include <unordered_map>

#include "document/TamselCadDoc.h"
#include "geometry/PlanBoxIndex.h"

namespace {

// The kind fills the high 32 bits and the ID the low 32. Each is cast to unsigned first, so a
// negative ID cannot sign-extend into the kind's half: kind 3 with ID -1 gives 0x00000003FFFFFFFF.
std::uint64_t KindAndId(std::int32_t kind, std::int32_t id) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(kind)) << 32) |
           static_cast<std::uint32_t>(id);
}

// Returned by reference when a key is absent; its static lifetime keeps that reference valid.
const std::vector<std::size_t> kNone;

}  // namespace

CRealRect ElementPlanBox(const CBuildingElement& element) {
    CRealRect box = element.m_polygon.Bounds2D();
    box.Normalize();
    return box;
}

struct CPassIndex::LevelIndex {
    std::vector<CRealRect> boxes;
    std::optional<CPlanBoxIndex> grid;
    std::optional<std::unordered_map<std::uint64_t, std::vector<std::size_t>>> byKindAndId;
    std::optional<std::unordered_map<std::int32_t, std::vector<std::size_t>>> roofsBySpace;
};

CPassIndex::CPassIndex(const CTamselCadDoc& document) : m_document(document) {}

CPassIndex::~CPassIndex() = default;

CPassIndex::LevelIndex& CPassIndex::Level(int level) {
    const auto at = static_cast<std::size_t>(level);
    // Growing the list leaves the levels in between empty until they are asked for.
    if (m_levels.size() <= at)
        m_levels.resize(at + 1);
    if (!m_levels[at]) {
        m_levels[at] = std::make_unique<LevelIndex>();
        for (const auto& element : m_document.GetLevel(level)->m_elements)
            m_levels[at]->boxes.push_back(ElementPlanBox(*element));
    }
    return *m_levels[at];
}

const CRealRect& CPassIndex::Box(int level, std::size_t index) {
    return Level(level).boxes[index];
}

std::vector<std::size_t> CPassIndex::Near(int level, const CRealRect& box) {
    LevelIndex& index = Level(level);
    if (!index.grid) {
        // The cell size is derived from all of the level's boxes, so every box is added before the
        // first query is answered.
        index.grid.emplace(CPlanBoxIndex::CellSizeFor(index.boxes, kMargin), kMargin);
        for (std::size_t i = 0; i < index.boxes.size(); ++i)
            index.grid->Add(i, index.boxes[i]);
    }
    return index.grid->Near(box);
}

const std::vector<std::size_t>& CPassIndex::WithKindAndId(int level, std::int32_t kind,
                                                          std::int32_t id) {
    LevelIndex& index = Level(level);
    if (!index.byKindAndId) {
        index.byKindAndId.emplace();
        const CBuildingElementList& elements = m_document.GetLevel(level)->m_elements;
        // Elements sharing a kind and ID collect in one list, which stays ascending because i only
        // grows.
        for (std::size_t i = 0; i < elements.size(); ++i)
            (*index.byKindAndId)[KindAndId(elements[i]->m_nKind, elements[i]->m_nId)].push_back(i);
    }
    const auto found = index.byKindAndId->find(KindAndId(kind, id));
    return found != index.byKindAndId->end() ? found->second : kNone;
}

const std::vector<std::size_t>& CPassIndex::RoofsOver(int level, std::int32_t spaceId) {
    LevelIndex& index = Level(level);
    if (!index.roofsBySpace) {
        index.roofsBySpace.emplace();
        const CBuildingElementList& elements = m_document.GetLevel(level)->m_elements;
        // Only roofs are kept, keyed by their second space; a space that no roof names gets kNone.
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i]->m_nKind == ELEMENT_KIND_ROOF)
                (*index.roofsBySpace)[elements[i]->m_nSpaceId2].push_back(i);
    }
    const auto found = index.roofsBySpace->find(spaceId);
    return found != index.roofsBySpace->end() ? found->second : kNone;
}
