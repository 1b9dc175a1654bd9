// The relation checks of the pass before saving, over every pair in the order the pass takes
// them, with the pairs that stand apart made cheap.
//
// Two elements whose plan extents lie apart cannot meet any rule on their shapes; what their
// check still does is validate both (and turn a floor by its spaces). Those effects depend only
// on the element itself, so they are kept back and carried out when the element is next
// checked for real or the sweep ends: the building comes out exactly as if every pair had been
// checked, while a pair apart costs a comparison of two boxes instead of two validations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/RealPoint.h"

class CBuildingElement;
class CTamselCadDoc;

class CRelationSweep {
public:
    explicit CRelationSweep(CTamselCadDoc& document) : m_document(document) {}
    // Carries out whatever was kept back.
    ~CRelationSweep() { Finish(); }
    CRelationSweep(const CRelationSweep&) = delete;
    CRelationSweep& operator=(const CRelationSweep&) = delete;

    // For the pair of element `index` of `level` and element `otherIndex` of `otherLevel`:
    // true when the pair stands apart and its effects were kept back (the caller skips it);
    // false when the caller must check it, the two elements then being up to date.
    bool KeepBack(int level, std::size_t index, int otherLevel, std::size_t otherIndex);

    // Brings every element up to date.
    void Finish();

private:
    enum class Pending : std::uint8_t { none, validate, validateAndFace };
    struct ElementState {
        CRealRect box;
        bool hasBox = false;
        Pending pending = Pending::none;
    };

    ElementState& State(int level, std::size_t index);
    CBuildingElement& Element(int level, std::size_t index);
    const CRealRect& Box(int level, std::size_t index);
    void BringUpToDate(int level, std::size_t index);

    CTamselCadDoc& m_document;
    std::vector<std::vector<ElementState>> m_states;  // by level and index
};
