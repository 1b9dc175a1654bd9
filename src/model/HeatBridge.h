// Thermal bridges: the linear heat losses along an element's edges and along the bars ("桟") that
// frame it.
//
// A CHeatBridgeMaster is one row of the workbook's thermal-bridge list ("熱橋リスト"): a
// structure type and a bridge number with its value. A CHeatBridge is one bridge of one element:
// an edge of its outline or its horizontal or vertical bars, the master it refers to, a length
// coefficient and the length the element's check measured.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Object.h"

class CHeatBridge;
class CHeatBridgeMaster;

using CHeatBridgeList = std::vector<std::unique_ptr<CHeatBridge>>;
using CHeatBridgeMasterList = std::vector<std::unique_ptr<CHeatBridgeMaster>>;

// Structure types of a bridge and of its master.
inline constexpr std::int32_t HEAT_BRIDGE_STRUCTURE_NONE = 0;
inline constexpr std::int32_t HEAT_BRIDGE_STRUCTURE_RC = 1;
inline constexpr std::int32_t HEAT_BRIDGE_STRUCTURE_S = 2;

// The code of a structure name ("RC", "S"), by exact comparison; 0 for any other name.
std::int32_t StructureFromName(std::string_view name);
// The name of a structure code; empty for any other code.
std::string_view StructureName(std::int32_t structure);

class CHeatBridgeMaster : public CObject {
    DECLARE_SERIAL(CHeatBridgeMaster)
public:
    static constexpr std::uint32_t kSchema = 1;

    std::int32_t m_nStructure = HEAT_BRIDGE_STRUCTURE_NONE;  // from the name when imported
    std::string m_strStructure;                              // the name as read ("RC", "S", ...)
    std::int32_t m_nNumber = 0;   // thermal-bridge number ("熱橋番号")
    double m_dBridgeValue = 0.0;  // shown under "U値"
    std::string m_strText1;       // first description column
    std::string m_strText2;       // second description column

    CHeatBridgeMaster() = default;
    CHeatBridgeMaster(const CHeatBridgeMaster&) = default;
    CHeatBridgeMaster& operator=(const CHeatBridgeMaster&) = default;

    void Reset();
    void Serialize(CArchive& ar) override;
};

class CHeatBridge : public CObject {
    DECLARE_SERIAL(CHeatBridge)
public:
    static constexpr std::uint32_t kSchema = 1;

    // m_nEdge of the bars; any value from 0 up names an edge of the outline (edge i runs from
    // vertex i to the next one).
    static constexpr std::int32_t kHorizontalBars = 1001;  // "横桟"
    static constexpr std::int32_t kVerticalBars = 1002;    // "縦桟"

    std::int32_t m_nEdge = 0;
    std::int32_t m_nBars = 0;  // number of bars ("桟の数") of a bar bridge; 1 for an edge
    std::int32_t m_nStructure = HEAT_BRIDGE_STRUCTURE_NONE;  // "熱橋部位"; 0 = no master chosen
    std::int32_t m_nMasterNo = 0;                            // "仕様番号"; 0 = none
    double m_dLengthFactor = 1.0;                            // "長さ係数"
    double m_dLength = 0.0;                                  // metres, measured by the check
    bool m_bSelected = false;  // the row chosen in the bridge list dialog; not stored

    CHeatBridge() = default;
    CHeatBridge(const CHeatBridge&) = default;
    CHeatBridge& operator=(const CHeatBridge&) = default;

    void Reset();
    void CopyFrom(const CHeatBridge& other);

    bool IsBars() const { return m_nEdge == kHorizontalBars || m_nEdge == kVerticalBars; }
    // A named structure type, a master number and a length: what the workbook takes.
    bool IsComplete() const;

    void Serialize(CArchive& ar) override;
};

// Empties `to` and appends a copy of every bridge of `from`, in order.
void CopyBridgeList(CHeatBridgeList& to, const CHeatBridgeList& from);
