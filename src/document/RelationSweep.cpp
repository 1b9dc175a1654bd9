#include "RelationSweep.h"

#include "document/TamselCadDoc.h"

namespace {

// Plan extents closer than this are checked for real: well beyond every tolerance the rules
// compare with (the wall probes reach a millimetre).
constexpr double kApartMargin = 0.01;

bool Apart(const CRealRect& a, const CRealRect& b) {
    return a.x2 + kApartMargin < b.x1 || b.x2 + kApartMargin < a.x1 || a.y2 + kApartMargin < b.y1 ||
           b.y2 + kApartMargin < a.y1;
}

}  // namespace

CBuildingElement& CRelationSweep::Element(int level, std::size_t index) {
    return *m_document.GetLevel(level)->m_elements[index];
}

CRelationSweep::ElementState& CRelationSweep::State(int level, std::size_t index) {
    if (m_states.size() <= static_cast<std::size_t>(level))
        m_states.resize(static_cast<std::size_t>(level) + 1);
    std::vector<ElementState>& states = m_states[static_cast<std::size_t>(level)];
    if (states.size() <= index)
        states.resize(m_document.GetLevel(level)->m_elements.size());
    return states[index];
}

const CRealRect& CRelationSweep::Box(int level, std::size_t index) {
    ElementState& state = State(level, index);
    if (!state.hasBox) {
        // The checks change links, never outlines: a box holds for the whole sweep.
        state.box = Element(level, index).m_polygon.Bounds2D();
        state.box.Normalize();
        state.hasBox = true;
    }
    return state.box;
}

void CRelationSweep::BringUpToDate(int level, std::size_t index) {
    ElementState& state = State(level, index);
    if (state.pending == Pending::none)
        return;
    CBuildingElement& element = Element(level, index);
    // Validated before, with the same stored fields: it passes again.
    element.Validate();
    if (state.pending == Pending::validateAndFace)
        element.FaceFloorBySpaces();
    state.pending = Pending::none;
}

bool CRelationSweep::KeepBack(int level, std::size_t index, int otherLevel,
                              std::size_t otherIndex) {
    CBuildingElement& a = Element(level, index);
    CBuildingElement& b = Element(otherLevel, otherIndex);
    // Withdrawn elements and twin IDs the check itself answers (quickly, or with its message).
    const bool checkItself = a.m_nEditState == ELEMENT_EDIT_WITHDRAWN ||
                             b.m_nEditState == ELEMENT_EDIT_WITHDRAWN ||
                             (a.m_nKind == b.m_nKind && a.m_nId == b.m_nId) ||
                             !Apart(Box(level, index), Box(otherLevel, otherIndex));
    if (checkItself) {
        BringUpToDate(level, index);
        BringUpToDate(otherLevel, otherIndex);
        return false;
    }
    // A later validation makes an earlier one (and the turn after it) void: the last kept
    // back is the one that counts.
    const CBuildingElement::CApartRelation effect = a.RelationApart(b);
    State(level, index).pending = effect.faceThis ? Pending::validateAndFace : Pending::validate;
    State(otherLevel, otherIndex).pending =
        effect.faceOther ? Pending::validateAndFace : Pending::validate;
    return true;
}

void CRelationSweep::Finish() {
    for (std::size_t level = 0; level < m_states.size(); ++level)
        for (std::size_t index = 0; index < m_states[level].size(); ++index)
            BringUpToDate(static_cast<int>(level), index);
}
