// The relation checks of the pass before saving, every pair in the order the pass takes them,
// with the pairs that stand apart left out and their effects carried out at the end.
//
// Two elements whose plan extents lie apart cannot meet any rule on their shapes; what their
// check still does is validate both (and turn a floor by its spaces). A validation recomputes
// everything it sets from the element's stored fields, and only the checks of pairs that meet
// change those, each validating both elements first: so of all that happens to an element, only
// its last pair counts when that pair stands apart, and then only that pair's effect on it. The
// pairs that meet, and those the check answers itself (a withdrawn element, twin IDs), come
// from a plan index, so a turn costs its neighbours rather than the whole level; when the
// sweep ends, every element whose last pair reached stood apart gets that pair's effect. The
// building comes out exactly as if every pair had been checked.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "document/PassIndex.h"

class CBuildingElement;
class CTamselCadDoc;

class CRelationSweep {
public:
    // One element of a pair: its level and its index there.
    struct Member {
        int level = 0;
        std::size_t index = 0;
        friend bool operator==(const Member&, const Member&) = default;
    };

    explicit CRelationSweep(CTamselCadDoc& document);
    // Carries out the effects left to the end.
    ~CRelationSweep();
    CRelationSweep(const CRelationSweep&) = delete;
    CRelationSweep& operator=(const CRelationSweep&) = delete;

    // The turn of element `index` of `level`, whose pairs are the later elements of its level
    // and every element of the level above: the partners it must check for real, in the pass's
    // order. Turns are taken in the pass's order, every one of them (element 0 of level 0
    // first), until the sweep ends or a check stops it.
    std::vector<Member> TurnPartners(int level, std::size_t index);
    // The check of the current turn's element with `partner` failed: the pass ends there.
    void StoppedAt(const Member& partner);

    // Gives every element the effect of its last pair reached when that pair stood apart.
    void Finish();

private:
    struct LevelState;

    LevelState& State(int level);
    CBuildingElement& Element(const Member& member) const;
    bool Withdrawn(const Member& member);
    // The pair needs the check itself: the extents meet, an element is withdrawn, or the two
    // share kind and ID.
    bool CheckedForReal(const Member& a, const Member& b);
    // The last partner of `member` not withdrawn whose pair the sweep reached, if any.
    std::optional<Member> LastPartnerReached(const Member& member);
    // The greatest index not above `last` of `level` that is not withdrawn and not `skip`.
    std::optional<std::size_t> LastActive(int level, std::ptrdiff_t last,
                                          std::optional<std::size_t> skip);

    CTamselCadDoc& m_document;
    CPassIndex m_index;
    std::vector<std::unique_ptr<LevelState>> m_states;
    std::optional<Member> m_turn;  // the latest turn taken
    std::size_t m_nTurnsTaken = 0;
    std::optional<Member> m_stop;  // the partner whose check stopped the latest turn
    bool m_bFinished = false;
};
