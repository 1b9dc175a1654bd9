/*
 * Reads and writes a thermal transmittance spec and provides static lookups between envelope part
 * codes, their workbook names, their area labels and element kinds. One table, kParts, backs
 * PartFromName, PartName and PartAreaLabel. Serialize writes under the current class name but
 * reads under that name or the legacy one. It resets the record before reading, so any field a
 * legacy schema lacks stays at its default.
 */
#include "ThermalTrans.h"

#include <array>

#include "framework/Archive.h"
#include "support/StringFormat.h"

namespace {

struct PartEntry {
    std::int32_t code;
    std::string_view name;
    std::string_view areaLabel;
};

// Names and labels are string literals, so the views that the lookups return stay valid for the
// whole run.
constexpr std::array<PartEntry, 7> kParts{{
    {THERMAL_PART_EXTERIOR_WALL, "外壁", "外壁面積"},
    {THERMAL_PART_FOUNDATION, "基礎", "基礎等"},
    {THERMAL_PART_FLOOR, "床", "床面積"},
    {THERMAL_PART_ROOF, "屋根", "屋根面積"},
    {THERMAL_PART_CEILING, "天井", "天井面積"},
    {THERMAL_PART_WINDOW, "窓", "開口部（窓）面積"},
    {THERMAL_PART_DOOR, "ドア", "開口部（ドア）面積"},
}};

const PartEntry* FindPart(std::int32_t code) {
    for (const PartEntry& entry : kParts) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

}  // namespace

CThermalTrans::~CThermalTrans() = default;

void CThermalTrans::Reset() {
    m_nPart = THERMAL_PART_NONE;
    m_strPart.clear();
    m_nSpecNo = 0;
    m_dU = 0.0;
    m_dEta = 0.0;
    m_strText1.clear();
    m_strText2.clear();
}

void CThermalTrans::CopyFrom(const CThermalTrans& other) {
    if (&other != this)
        *this = other;
}

void CThermalTrans::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CThermalTrans", kSchema);
        ar << m_nPart << m_strPart << m_nSpecNo << m_dU << m_dEta << m_strText1 << m_strText2;
        return;
    }
    std::string name;
    std::uint32_t schema = 0;
    ar >> name >> schema;
    bool readsPart = true;
    if (name == "CThermalTrans") {
        Reset();
        if (schema != kSchema)
            ar.Fail(CArchiveException::BadSchema(name, schema, kSchema));
    } else if (name == kLegacyClassName) {
        Reset();
        // Legacy schemas 2 and 3 lay out the same fields as the current schema; only whether the
        // part code is present differs.
        if (schema < 1 || schema > kLegacySchemaMax)
            ar.Fail(CArchiveException::BadSchema(name, schema, kLegacySchemaMax));
        // The first legacy schema had no part code; the record then has none.
        readsPart = schema >= 2;
    } else {
        ar.Fail(CArchiveException::badClass,
                "expected CThermalTrans or CHeatParam, found \"" + name + "\"");
    }
    if (readsPart)
        ar >> m_nPart;
    ar >> m_strPart >> m_nSpecNo >> m_dU >> m_dEta >> m_strText1 >> m_strText2;
}

std::int32_t CThermalTrans::PartFromName(std::string_view name) {
    for (const PartEntry& entry : kParts) {
        if (entry.name == name)
            return entry.code;
    }
    return THERMAL_PART_NONE;
}

std::string_view CThermalTrans::PartName(std::int32_t part) {
    const PartEntry* entry = FindPart(part);
    return entry != nullptr ? entry->name : std::string_view();
}

std::string_view CThermalTrans::PartAreaLabel(std::int32_t part) {
    const PartEntry* entry = FindPart(part);
    return entry != nullptr ? entry->areaLabel : std::string_view();
}

// Worked cases: kind 100 with subKind 1 gives THERMAL_PART_FOUNDATION; kind 201 or 300 with
// subKind 9 gives THERMAL_PART_CEILING; kind 300 with subKind 1 gives THERMAL_PART_NONE. Kind 202
// takes the roof whatever the subKind.
std::int32_t CThermalTrans::PartForElement(std::int32_t kind, std::int32_t subKind) {
    switch (kind) {
        case 100:  // wall or foundation
            if (subKind == 0)
                return THERMAL_PART_EXTERIOR_WALL;
            return subKind == 1 ? THERMAL_PART_FOUNDATION : THERMAL_PART_NONE;
        case 201:  // floor or ceiling
        case 300:  // earth floor
            if (subKind == 0)
                return THERMAL_PART_FLOOR;
            return subKind == 9 ? THERMAL_PART_CEILING : THERMAL_PART_NONE;
        case 202:
            return THERMAL_PART_ROOF;
        case 400:
            return THERMAL_PART_WINDOW;
        case 500:
            return THERMAL_PART_DOOR;
        default:
            return THERMAL_PART_NONE;
    }
}

std::string CThermalTrans::ChoiceText() const {
    // For windows η stands in place of the second text. Spec 12 with U 2.33 and η 0.49 gives "12 :
    // 2.33 : 0.49 : " followed by the first text. Other parts give, for example, "3 : 0.53 : first
    // : second".
    if (m_nPart == THERMAL_PART_WINDOW)
        return FormatString("%d : %.2f : %.2f : %s", m_nSpecNo, m_dU, m_dEta, m_strText1.c_str());
    return FormatString("%d : %.2f : %s : %s", m_nSpecNo, m_dU, m_strText1.c_str(),
                        m_strText2.c_str());
}

void CThermalTrans::DeleteAll(CThermalTransList& list) {
    // The list owns its specs, so clearing it destroys each one.
    list.clear();
}
