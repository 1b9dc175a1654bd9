/*
 * Reads and writes the two thermal-bridge records, maps structure codes to and from their names
 * through one small table, and copies owning bridge lists. Each Serialize writes a class header
 * and then the fields in a fixed order. Loading goes through ReadHeader, which checks the header
 * and resets the record before the same fields are read back in the same order. A field added on
 * one side must therefore be added on the other at the same position.
 */
#include "HeatBridge.h"

#include <array>
#include <string>

#include "framework/Archive.h"

IMPLEMENT_SERIAL(CHeatBridgeMaster, CObject, VERSIONABLE_SCHEMA | CHeatBridgeMaster::kSchema)
IMPLEMENT_SERIAL(CHeatBridge, CObject, VERSIONABLE_SCHEMA | CHeatBridge::kSchema)

namespace {

struct StructureEntry {
    std::int32_t code;
    std::string_view name;
};

// Both lookups use this one table, so a structure added here gets its name and its code together,
// and IsComplete starts accepting it.
constexpr std::array<StructureEntry, 2> kStructures{{
    {HEAT_BRIDGE_STRUCTURE_RC, "RC"},
    {HEAT_BRIDGE_STRUCTURE_S, "S"},
}};

// Reads the class name and schema of a bridge record: another name fails before the record is
// touched, another schema after it was reset.
template <class Record>
void ReadHeader(CArchive& ar, std::string_view className, std::uint32_t schemaRead,
                Record& record) {
    std::string name;
    std::uint32_t schema = 0;
    ar >> name >> schema;
    if (name != className) {
        ar.Fail(CArchiveException::badClass,
                "expected " + std::string(className) + ", found \"" + name + "\"");
    }
    record.Reset();
    if (schema != schemaRead)
        ar.Fail(CArchiveException::BadSchema(name, schema, schemaRead));
}

}  // namespace

// Exact, case-sensitive match: "rc" or " RC" gives HEAT_BRIDGE_STRUCTURE_NONE.
std::int32_t StructureFromName(std::string_view name) {
    for (const StructureEntry& entry : kStructures) {
        if (entry.name == name)
            return entry.code;
    }
    return HEAT_BRIDGE_STRUCTURE_NONE;
}

std::string_view StructureName(std::int32_t structure) {
    for (const StructureEntry& entry : kStructures) {
        if (entry.code == structure)
            return entry.name;
    }
    return {};
}

void CHeatBridgeMaster::Reset() {
    *this = CHeatBridgeMaster();
}

void CHeatBridgeMaster::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CHeatBridgeMaster", kSchema);
        ar << m_nStructure << m_strStructure << m_nNumber << m_dBridgeValue << m_strText1
           << m_strText2;
        return;
    }
    ReadHeader(ar, "CHeatBridgeMaster", kSchema, *this);
    ar >> m_nStructure >> m_strStructure >> m_nNumber >> m_dBridgeValue >> m_strText1 >> m_strText2;
}

void CHeatBridge::Reset() {
    *this = CHeatBridge();
}

void CHeatBridge::CopyFrom(const CHeatBridge& other) {
    if (&other != this)
        *this = other;
}

bool CHeatBridge::IsComplete() const {
    // A structure of 0, or any code missing from kStructures, gives an empty name and so an
    // incomplete bridge, as does a zero or negative length.
    return !StructureName(m_nStructure).empty() && m_nMasterNo != 0 && m_dLength > 0.0;
}

// m_bSelected is neither written nor read; on loading it ends up false through the Reset in
// ReadHeader.
void CHeatBridge::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteClassHeader("CHeatBridge", kSchema);
        ar << m_nEdge << m_nBars << m_nStructure << m_nMasterNo << m_dLengthFactor << m_dLength;
        return;
    }
    ReadHeader(ar, "CHeatBridge", kSchema, *this);
    ar >> m_nEdge >> m_nBars >> m_nStructure >> m_nMasterNo >> m_dLengthFactor >> m_dLength;
}

void CopyBridgeList(CHeatBridgeList& to, const CHeatBridgeList& from) {
    // Without this check clear() would empty the source before anything is copied. Null entries
    // are dropped, so `to` can end up shorter than `from`.
    if (&to == &from)
        return;
    to.clear();
    to.reserve(from.size());
    for (const auto& bridge : from) {
        if (bridge != nullptr)
            to.push_back(std::make_unique<CHeatBridge>(*bridge));
    }
}
