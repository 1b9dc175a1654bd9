// A thermal transmittance spec ("仕様"): one numbered construction of an envelope part
// with its U value and, for windows, its solar heat gain η.
//
// The document keeps the list read from the envelope workbook; every element that takes part in
// the calculation embeds a copy of the one chosen for it, and is tied to it by part code and
// spec number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CThermalTrans;

using CThermalTransList = std::vector<std::unique_ptr<CThermalTrans>>;

// Envelope part codes.
inline constexpr std::int32_t THERMAL_PART_NONE = 0;
inline constexpr std::int32_t THERMAL_PART_EXTERIOR_WALL = 101;
inline constexpr std::int32_t THERMAL_PART_FOUNDATION = 102;
inline constexpr std::int32_t THERMAL_PART_FLOOR = 201;
inline constexpr std::int32_t THERMAL_PART_ROOF = 202;
inline constexpr std::int32_t THERMAL_PART_CEILING = 203;
inline constexpr std::int32_t THERMAL_PART_WINDOW = 400;
inline constexpr std::int32_t THERMAL_PART_DOOR = 500;

class CThermalTrans {
public:
    static constexpr std::uint32_t kSchema = 1;
    // Older files stored the same record under this name, in schemas 1 to 3.
    static constexpr std::string_view kLegacyClassName = "CHeatParam";
    static constexpr std::uint32_t kLegacySchemaMax = 3;

    std::int32_t m_nPart = THERMAL_PART_NONE;  // envelope part code; 0 = none
    std::string m_strPart;                     // the part's name as the workbook gives it
    std::int32_t m_nSpecNo = 0;                // spec number; 0 = none
    double m_dU = 0.0;                         // thermal transmittance
    double m_dEta = 0.0;                       // solar heat gain (windows; 0 otherwise)
    std::string m_strText1;                    // first description column of the workbook row
    std::string m_strText2;                    // second one (empty for windows)

    CThermalTrans() = default;
    CThermalTrans(const CThermalTrans&) = default;
    CThermalTrans& operator=(const CThermalTrans&) = default;
    virtual ~CThermalTrans();

    void Reset();
    void CopyFrom(const CThermalTrans& other);

    // Writes the record under its own name; reads it under that name or the legacy one.
    void Serialize(CArchive& ar);

    // The code of a part name, by exact comparison; 0 for any other name.
    static std::int32_t PartFromName(std::string_view name);
    // The part's name and the label of its area line; empty for an unknown code.
    static std::string_view PartName(std::int32_t part);
    static std::string_view PartAreaLabel(std::int32_t part);
    // The part whose specs an element of this kind and type may take; 0 when it takes
    // none (earth floors of type "土床", kinds outside the calculation).
    static std::int32_t PartForElement(std::int32_t kind, std::int32_t subKind);

    // The line offered when choosing a thermal spec: number, U and the two texts; windows
    // number, U, η and the first text.
    std::string ChoiceText() const;

    // Empties an owning list of specs.
    static void DeleteAll(CThermalTransList& list);
};
