#include "RelationSweep.h"

#include <algorithm>
#include <stdexcept>

#include "document/TamselCadDoc.h"
#include "geometry/PlanBoxIndex.h"

namespace {

bool Before(const CRelationSweep::Member& a, const CRelationSweep::Member& b) {
    return a.level < b.level || (a.level == b.level && a.index < b.index);
}

}  // namespace

// Which elements of a level are withdrawn: their pairs are checked for real (the check answers
// at once) and count for nothing in the others' effects.
struct CRelationSweep::LevelState {
    std::vector<bool> withdrawn;
    std::vector<std::ptrdiff_t> lastActive;  // the greatest index up to i not withdrawn, or -1
    std::vector<std::size_t> withdrawnIndices;
};

CRelationSweep::CRelationSweep(CTamselCadDoc& document) : m_document(document), m_index(document) {}

CRelationSweep::~CRelationSweep() {
    Finish();
}

CBuildingElement& CRelationSweep::Element(const Member& member) const {
    return *m_document.GetLevel(member.level)->m_elements[member.index];
}

CRelationSweep::LevelState& CRelationSweep::State(int level) {
    const auto at = static_cast<std::size_t>(level);
    if (m_states.size() <= at)
        m_states.resize(at + 1);
    if (!m_states[at]) {
        auto state = std::make_unique<LevelState>();
        std::ptrdiff_t last = -1;
        const CBuildingElementList& elements = m_document.GetLevel(level)->m_elements;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const bool withdrawn = elements[i]->m_nEditState == ELEMENT_EDIT_WITHDRAWN;
            state->withdrawn.push_back(withdrawn);
            if (withdrawn)
                state->withdrawnIndices.push_back(i);
            else
                last = static_cast<std::ptrdiff_t>(i);
            state->lastActive.push_back(last);
        }
        m_states[at] = std::move(state);
    }
    return *m_states[at];
}

bool CRelationSweep::Withdrawn(const Member& member) {
    return State(member.level).withdrawn[member.index];
}

bool CRelationSweep::CheckedForReal(const Member& a, const Member& b) {
    const CBuildingElement& ea = Element(a);
    const CBuildingElement& eb = Element(b);
    return Withdrawn(a) || Withdrawn(b) || (ea.m_nKind == eb.m_nKind && ea.m_nId == eb.m_nId) ||
           !PlanBoxesApart(m_index.Box(a.level, a.index), m_index.Box(b.level, b.index),
                           CPassIndex::kMargin);
}

std::vector<CRelationSweep::Member> CRelationSweep::TurnPartners(int level, std::size_t index) {
    // Turns come in the pass's order, so that how far the sweep got is known from the latest.
    std::size_t ordinal = index;
    for (int l = 0; l < level; ++l)
        ordinal += m_document.GetLevel(l)->m_elements.size();
    if (m_bFinished || m_stop || ordinal != m_nTurnsTaken)
        throw std::logic_error("the relation sweep's turns must be taken in the pass's order");
    ++m_nTurnsTaken;
    const Member turn{level, index};
    m_turn = turn;

    const std::size_t here = m_document.GetLevel(level)->m_elements.size();
    const CLevelCollection* above = m_document.GetLevel(level + 1);
    const std::size_t aboveCount = above != nullptr ? above->m_elements.size() : 0;
    std::vector<Member> partners;
    if (Withdrawn(turn)) {
        // Every check of the turn answers at once and clears the element's message: one does.
        if (index + 1 < here)
            partners.push_back({level, index + 1});
        else if (aboveCount > 0)
            partners.push_back({level + 1, 0});
        return partners;
    }

    // A pair with a withdrawn element only clears the turn's element's message, which each later
    // pair of the turn clears again: only the turn's last such pair can show.
    std::optional<Member> lastWithdrawn;
    if (aboveCount > 0 && !State(level + 1).withdrawnIndices.empty())
        lastWithdrawn = Member{level + 1, State(level + 1).withdrawnIndices.back()};
    else if (const auto& w = State(level).withdrawnIndices; !w.empty() && w.back() > index)
        lastWithdrawn = Member{level, w.back()};

    const CBuildingElement& element = Element(turn);
    const CRealRect& box = m_index.Box(level, index);
    for (int l = level; l <= level + 1 && (l == level || aboveCount > 0); ++l) {
        std::vector<std::size_t> candidates = m_index.Near(l, box);
        const std::vector<std::size_t>& twins =
            m_index.WithKindAndId(l, element.m_nKind, element.m_nId);
        candidates.insert(candidates.end(), twins.begin(), twins.end());
        if (lastWithdrawn && lastWithdrawn->level == l)
            candidates.push_back(lastWithdrawn->index);
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (std::size_t j : candidates) {
            const Member partner{l, j};
            if ((l > level || j > index) && CheckedForReal(turn, partner))
                partners.push_back(partner);
        }
    }
    return partners;
}

void CRelationSweep::StoppedAt(const Member& partner) {
    m_stop = partner;
}

std::optional<std::size_t> CRelationSweep::LastActive(int level, std::ptrdiff_t last,
                                                      std::optional<std::size_t> skip) {
    if (last < 0)
        return std::nullopt;
    const LevelState& state = State(level);
    std::ptrdiff_t found = state.lastActive[static_cast<std::size_t>(last)];
    if (skip && found == static_cast<std::ptrdiff_t>(*skip))
        found = *skip > 0 ? state.lastActive[*skip - 1] : -1;
    if (found < 0)
        return std::nullopt;
    return static_cast<std::size_t>(found);
}

std::optional<CRelationSweep::Member> CRelationSweep::LastPartnerReached(const Member& member) {
    // The partners of an element, in the order the pass reaches its pairs: every element of the
    // level below, the others of its own level, every element of the level above. The pass has
    // reached every turn before the latest, and the latest up to its stop.
    const Member turn = *m_turn;
    std::optional<Member> limit;  // the last partner that may count; none: all of them
    bool limitIncluded = true;
    if (member == turn) {
        if (m_stop)
            return m_stop;
    } else if (Before(turn, member)) {
        // Only the pairs of earlier turns, and that with the latest one if its turn got that far
        // (the latest turn is a partner whenever its level is one of the partners' levels).
        limit = turn;
        limitIncluded = !m_stop || !Before(*m_stop, member);
    }
    for (int l = member.level + 1; l >= member.level - 1; --l) {
        const CLevelCollection* level = l >= 0 ? m_document.GetLevel(l) : nullptr;
        if (level == nullptr || (limit && l > limit->level))
            continue;
        std::ptrdiff_t last = static_cast<std::ptrdiff_t>(level->m_elements.size()) - 1;
        if (limit && l == limit->level)
            last = static_cast<std::ptrdiff_t>(limit->index) - (limitIncluded ? 0 : 1);
        const std::optional<std::size_t> skip =
            l == member.level ? std::optional<std::size_t>(member.index) : std::nullopt;
        if (const std::optional<std::size_t> found = LastActive(l, last, skip))
            return Member{l, *found};
    }
    return std::nullopt;
}

void CRelationSweep::Finish() {
    if (m_bFinished)
        return;
    m_bFinished = true;
    if (!m_turn)
        return;
    for (int level = 0; level < m_document.GetLevelCount(); ++level) {
        for (std::size_t index = 0; index < m_document.GetLevel(level)->m_elements.size();
             ++index) {
            const Member member{level, index};
            if (Withdrawn(member))
                continue;
            const std::optional<Member> partner = LastPartnerReached(member);
            if (!partner || CheckedForReal(member, *partner))
                continue;
            // The pair's effect on this element: a validation (validated before with the same
            // stored fields, it passes again) and, for a floor, perhaps the turn by its spaces.
            const bool first = Before(member, *partner);
            const CBuildingElement::CApartRelation effect =
                first ? Element(member).RelationApart(Element(*partner))
                      : Element(*partner).RelationApart(Element(member));
            CBuildingElement& element = Element(member);
            element.Validate();
            if (first ? effect.faceThis : effect.faceOther)
                element.FaceFloorBySpaces();
        }
    }
}
