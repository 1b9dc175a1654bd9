// One storey ("層") of the building: its number, name and height, whether its floor counts in
// the total floor area, and what is drawn on it, the building elements and the guide lines. The
// document keeps its levels in an array whose index is the level number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Object.h"
#include "geometry/3DLineEx.h"
#include "model/BuildingElement.h"

using CBuildingElementList = std::vector<std::unique_ptr<CBuildingElement>>;
using C3DLineExList = std::vector<std::unique_ptr<C3DLineEx>>;

class CLevelCollection : public CObject {
    DECLARE_SERIAL(CLevelCollection)
public:
    static constexpr std::uint32_t kSchema = 4;
    // Bit of m_nFlags: the mark the document finds a level by.
    static constexpr std::uint32_t kMarkFlag = 1;

    std::int32_t m_nNumber = 0;       // equals the level's index in the document after renumbering
    std::string m_strName;            // "名称"
    double m_dHeight = 0.0;           // storey height ("高さ"), metres
    std::int32_t m_bFloorArea = 0;    // counts in the total floor area ("延べ床に計上する")
    CBuildingElementList m_elements;  // in drawing and lookup order
    C3DLineExList m_guideLines;       // "補助線"
    std::uint32_t m_nFlags = 0;       // not stored

    CLevelCollection();
    ~CLevelCollection() override;
    CLevelCollection(const CLevelCollection&) = delete;
    CLevelCollection& operator=(const CLevelCollection&) = delete;

    // Number 0, no name, height 0, not counted, every element and guide line deleted, no flags.
    void Reset();
    // "層1:2階": how menus and lists name the level.
    std::string GetLabel() const;
    // Every element takes the level's number as its level.
    void SetElementsLevel();
    void SetMark(int on);
    bool IsMarked() const { return (m_nFlags & kMarkFlag) != 0; }

    void Serialize(CArchive& ar) override;

private:
    void Load(CArchive& ar);
    void Store(CArchive& ar);
};
