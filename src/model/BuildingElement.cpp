/*
 * Sets up a building element's starting values, copies elements and defines the archive format. A
 * table per kind supplies the name and default flags that InitKind applies after Reset, and
 * smaller tables name the wall, floor and space sub-types. CopyFrom copies the stored fields and
 * rebuilds the hatching of the drawing outlines. Serialize passes storing to Store and loading to
 * Load. Load reads the fields in the order Store writes them but skips what an older schema lacks,
 * then recomputes the thermal-spec flag and runs Validate to fill the derived data.
 */
#include "BuildingElement.h"

#include <exception>
#include <string>

#include "framework/Archive.h"
#include "framework/Report.h"

IMPLEMENT_SERIAL(CBuildingElement, CObject, VERSIONABLE_SCHEMA | CBuildingElement::kSchema)

namespace {

// What a new element of a kind starts with.
struct KindEntry {
    std::int32_t kind;
    std::string_view name;
    std::int32_t simFlags;
    std::int32_t dependKind;
    std::int32_t floorArea;
    std::int32_t subKind;
};

// One entry per kind, found by FindKind. InitKind copies an entry into a new element: a window or
// door starts out depending on a wall, and a floor or earth floor starts with the floor-area flag
// set and its own sub-type.
constexpr KindEntry kKinds[] = {
    {ELEMENT_KIND_NONE, "なし", 0, 0, 0, 0},
    {ELEMENT_KIND_WALL, "壁・基礎", 3, 0, 0, WALL_TYPE_WALL},
    {ELEMENT_KIND_FLOOR, "床・天井", 3, 0, 1, FLOOR_TYPE_FLOOR},
    {ELEMENT_KIND_ROOF, "屋根", 3, 0, 0, 0},
    {ELEMENT_KIND_EARTH_FLOOR, "土間床", 3, 0, 1, FLOOR_TYPE_EARTH},
    {ELEMENT_KIND_WINDOW, "窓", 3, ELEMENT_KIND_WALL, 0, 0},
    {ELEMENT_KIND_DOOR, "扉", 3, ELEMENT_KIND_WALL, 0, 0},
    {ELEMENT_KIND_PARAPET, "パラペット", 2, 0, 0, 0},
    {ELEMENT_KIND_EAVES, "軒・庇", 2, 0, 0, 0},
    {ELEMENT_KIND_OTHER, "その他要素", 2, 0, 0, 0},
    {ELEMENT_KIND_SPACE, "空間", 1, 0, 0, SPACE_TYPE_INDOOR},
};

constexpr std::string_view kUnknownKindName = "不明な要素";

// Linear search that returns the first entry of that kind, or null for a kind not in the table;
// callers substitute the unknown-kind name.
const KindEntry* FindKind(std::int32_t kind) {
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}

struct TypeEntry {
    std::int32_t type;
    std::string_view name;
};

constexpr TypeEntry kWallTypes[] = {
    {WALL_TYPE_WALL, "壁"},
    {WALL_TYPE_FOUNDATION, "基礎"},
};

constexpr TypeEntry kFloorTypes[] = {
    {FLOOR_TYPE_FLOOR, "床"},
    {FLOOR_TYPE_EARTH, "土床"},
    {FLOOR_TYPE_CEILING, "天井"},
};

constexpr TypeEntry kSpaceTypes[] = {
    {SPACE_TYPE_INDOOR, "室内等"},        {SPACE_TYPE_ATTIC, "小屋裏等"},
    {SPACE_TYPE_UNDERFLOOR, "床下等"},    {SPACE_TYPE_DWELLING, "住戸等"},
    {SPACE_TYPE_MAIN_ROOM, "主たる居室"}, {SPACE_TYPE_OTHER_ROOM, "その他の居室"},
    {SPACE_TYPE_NON_LIVING, "非居室"},
};

// Unlike KindName, an unknown type yields an empty view, not a fallback name.
template <std::size_t N>
std::string_view TypeName(const TypeEntry (&table)[N], std::int32_t type) {
    for (const TypeEntry& entry : table) {
        if (entry.type == type)
            return entry.name;
    }
    return {};
}

// The block is written as its N raw bytes with no length, so reading works only if both sides use
// the same array size; a different size would shift every later field.
template <std::size_t N>
void WriteBlock(CArchive& ar, const std::array<std::uint8_t, N>& block) {
    ar.Write(block.data(), block.size());
}

template <std::size_t N>
void ReadBlock(CArchive& ar, std::array<std::uint8_t, N>& block) {
    ar.Read(block.data(), block.size());
}

// A drawing outline's copy carries the hatch step but no hatch lines; they are made again so
// that the copy draws like its original.
void CopyDrawOutline(C3DPolygonEx& to, const C3DPolygonEx& from) {
    to = from;
    if (!from.m_hatchLines.empty())
        to.BuildHatch();
}

}  // namespace

CBuildingElement::CBuildingElement() {
    InitKind(ELEMENT_KIND_NONE);
}

CBuildingElement::~CBuildingElement() = default;

// Clears both the stored fields and the derived ones. Load relies on this for every field an older
// schema does not carry.
void CBuildingElement::Reset() {
    // Reset sets level -1, while InitKind sets 0. Files older than schema 5 store no level, so an
    // element loaded from one keeps -1.
    m_nLevel = -1;
    m_nKind = ELEMENT_KIND_NONE;
    m_nId = 0;
    m_nSubKind = 0;
    m_strName.clear();
    m_textPoint.Reset();
    m_nSimFlags = 0;
    m_nReserved1 = 0;
    m_dFacingAngle = 0.0;
    m_reserved2.fill(0);
    m_reserved3.fill(0);
    m_nDependKind = 0;
    m_nDependId = 0;
    m_nSpaceId1 = 0;
    m_nSpaceId2 = 0;
    m_nSplitState = ELEMENT_SPLIT_NONE;
    m_nSplitParentId = 0;
    m_reserved4.fill(0);
    m_strReserved.clear();
    m_reserved5.fill(0);
    m_dCanopyY1 = 0.0;
    m_dCanopyZ = 0.0;
    m_reserved6.fill(0);
    m_dVolume = 0.0;
    m_bFloorArea = 0;
    m_nEditState = ELEMENT_EDIT_NEW;
    m_polygon.Reset();
    m_thermal.Reset();
    m_bHasThermalSpec = 0;
    m_heatBridges.clear();

    m_strError.clear();
    m_dArea = 0.0;
    m_dProjectedArea = 0.0;
    m_dPerimeter = 0.0;
    m_plane = C3DPlane();
    m_centroid.Reset();
    m_dAzimuth = 0.0;
    m_dTilt = 0.0;
    m_centreLine.Reset();
    m_widthLine.Reset();
    m_heightLine.Reset();
    m_dAreaRatio = 0.0;
    m_drawOutline.Reset();
    m_drawOutline2.Reset();
    m_horizontalBars.Reset();
    m_verticalBars.Reset();
    m_nSelected = 0;
}

// Returns 1 for a kind in the table and 0 otherwise. An unknown kind is still stored, but with the
// unknown-kind name and all table defaults left at zero.
int CBuildingElement::InitKind(std::int32_t kind) {
    Reset();
    m_nLevel = 0;
    m_nKind = kind;
    const KindEntry* entry = FindKind(kind);
    if (entry == nullptr) {
        m_strName = kUnknownKindName;
        return 0;
    }
    m_strName = entry->name;
    m_nSimFlags = entry->simFlags;
    m_nDependKind = entry->dependKind;
    m_bFloorArea = entry->floorArea;
    m_nSubKind = entry->subKind;
    return 1;
}

int CBuildingElement::CopyFrom(const CBuildingElement* other) {
    // For null, or for the element itself, returns 0 and changes nothing.
    if (other == nullptr || other == this)
        return 0;
    m_nLevel = other->m_nLevel;
    m_nKind = other->m_nKind;
    m_nId = other->m_nId;
    m_nSubKind = other->m_nSubKind;
    m_strName = other->m_strName;
    m_textPoint = other->m_textPoint;
    m_nSimFlags = other->m_nSimFlags;
    m_nReserved1 = other->m_nReserved1;
    m_dFacingAngle = other->m_dFacingAngle;
    m_reserved2 = other->m_reserved2;
    m_reserved3 = other->m_reserved3;
    m_nDependKind = other->m_nDependKind;
    m_nDependId = other->m_nDependId;
    m_nSpaceId1 = other->m_nSpaceId1;
    m_nSpaceId2 = other->m_nSpaceId2;
    m_nSplitState = other->m_nSplitState;
    m_nSplitParentId = other->m_nSplitParentId;
    m_reserved4 = other->m_reserved4;
    m_strReserved = other->m_strReserved;
    m_reserved5 = other->m_reserved5;
    m_dCanopyY1 = other->m_dCanopyY1;
    m_dCanopyZ = other->m_dCanopyZ;
    m_reserved6 = other->m_reserved6;
    m_dVolume = other->m_dVolume;
    m_bFloorArea = other->m_bFloorArea;
    m_nEditState = other->m_nEditState;
    m_polygon = other->m_polygon;
    m_thermal.CopyFrom(other->m_thermal);
    m_bHasThermalSpec = other->m_bHasThermalSpec;
    CopyBridgeList(m_heatBridges, other->m_heatBridges);

    // The derived measures, error text, reference lines, area ratio and selection state of this
    // element are left as they were; only the drawing outlines and bars are taken from `other`.
    CopyDrawOutline(m_drawOutline, other->m_drawOutline);
    CopyDrawOutline(m_drawOutline2, other->m_drawOutline2);
    m_horizontalBars = other->m_horizontalBars;
    m_verticalBars = other->m_verticalBars;
    return 1;
}

std::string CBuildingElement::Describe() const {
    // For example, a kind in the table with id 12 and level 0 gives its name followed by
    // (ID:12,LEVEL:0).
    return std::string(KindName(m_nKind)) + "(ID:" + std::to_string(m_nId) +
           ",LEVEL:" + std::to_string(m_nLevel) + ")";
}

bool CBuildingElement::IsKnownKind(std::int32_t kind) {
    return FindKind(kind) != nullptr;
}

std::string_view CBuildingElement::KindName(std::int32_t kind) {
    const KindEntry* entry = FindKind(kind);
    return entry != nullptr ? entry->name : kUnknownKindName;
}

std::string_view CBuildingElement::WallTypeName(std::int32_t type) {
    return TypeName(kWallTypes, type);
}

std::string_view CBuildingElement::FloorTypeName(std::int32_t type) {
    return TypeName(kFloorTypes, type);
}

std::string_view CBuildingElement::SpaceTypeName(std::int32_t type) {
    return TypeName(kSpaceTypes, type);
}

bool CBuildingElement::IsIndoorSpace() const {
    if (m_nKind != ELEMENT_KIND_SPACE)
        return false;
    // Four of the seven space sub-types count as indoor; attic, underfloor and dwelling spaces do
    // not.
    switch (m_nSubKind) {
        case SPACE_TYPE_INDOOR:
        case SPACE_TYPE_MAIN_ROOM:
        case SPACE_TYPE_OTHER_ROOM:
        case SPACE_TYPE_NON_LIVING:
            return true;
        default:
            return false;
    }
}

void CBuildingElement::Serialize(CArchive& ar) {
    // The caller learns of a failure from the exception; the report keeps the element's part
    // of the story (which record broke) in the log.
    try {
        if (ar.IsStoring())
            Store(ar);
        else
            Load(ar);
    } catch (const std::exception& error) {
        ReportException(__FILE__, __LINE__, error);
        throw;
    }
}

// The order of these writes is the file format: Load reads the same fields in the same order for
// schema kSchema.
void CBuildingElement::Store(CArchive& ar) {
    ar.WriteClassHeader("CBuildingElement", kSchema);
    ar << m_nLevel << m_nKind << m_nId << m_nSubKind << m_strName;
    m_textPoint.Serialize(ar);
    ar << m_nSimFlags << m_nReserved1 << m_dFacingAngle;
    WriteBlock(ar, m_reserved2);
    WriteBlock(ar, m_reserved3);
    ar << m_nDependKind << m_nDependId << m_nSpaceId1 << m_nSpaceId2 << m_nSplitState
       << m_nSplitParentId;
    WriteBlock(ar, m_reserved4);
    ar.WriteRawString(m_strReserved);
    WriteBlock(ar, m_reserved5);
    ar << m_dCanopyY1 << m_dCanopyZ;
    WriteBlock(ar, m_reserved6);
    ar << m_dVolume << m_bFloorArea << m_nEditState;
    m_polygon.Serialize(ar);
    m_thermal.Serialize(ar);
    // A flag above 1 is written as 1; any other value is written as held.
    ar << (m_bHasThermalSpec > 1 ? std::int32_t{1} : m_bHasThermalSpec);
    // Null entries are left out of the count so that it matches the objects that follow; a null
    // bridge is not written to the file.
    std::size_t count = 0;
    for (const auto& bridge : m_heatBridges)
        count += bridge != nullptr ? 1 : 0;
    ar.WriteCount(count);
    for (const auto& bridge : m_heatBridges) {
        if (bridge != nullptr)
            ar.WriteObject(bridge.get());
    }
}

void CBuildingElement::Load(CArchive& ar) {
    std::string name;
    std::uint32_t schema = 0;
    // The header is read by hand so that the schema number stays available for the branches below.
    ar >> name >> schema;
    if (name != "CBuildingElement")
        ar.Fail(CArchiveException::badClass, "expected CBuildingElement, found \"" + name + "\"");
    Reset();
    // A schema outside 1 to kSchema, for example 0, is rejected through ar.Fail before any field
    // is read.
    if (schema < 1 || schema > kSchema)
        ar.Fail(CArchiveException::BadSchema(name, schema, kSchema));

    // Fields an older schema lacks keep their reset values.
    if (schema >= 5)
        ar >> m_nLevel;
    ar >> m_nKind >> m_nId;
    if (schema >= 5)
        ar >> m_nSubKind;
    ar >> m_strName;
    m_textPoint.Serialize(ar);
    ar >> m_nSimFlags;
    if (schema >= 2) {
        ar >> m_nReserved1 >> m_dFacingAngle;
        ReadBlock(ar, m_reserved2);
        ReadBlock(ar, m_reserved3);
    }
    ar >> m_nDependKind >> m_nDependId >> m_nSpaceId1 >> m_nSpaceId2 >> m_nSplitState >>
        m_nSplitParentId;
    if (schema >= 2) {
        ReadBlock(ar, m_reserved4);
        m_strReserved = ar.ReadRawString();
        ReadBlock(ar, m_reserved5);
    }
    if (schema >= 6)
        ar >> m_dCanopyY1 >> m_dCanopyZ;
    if (schema >= 2) {
        ReadBlock(ar, m_reserved6);
        ar >> m_dVolume;
    }
    // A schema-3 record, for instance, ends after the floor-area flag, edit state and polygon:
    // thermal data needs schema 4, the canopy fields and thermal-spec flag need 6, and the bridges
    // need 7.
    if (schema >= 3)
        ar >> m_bFloorArea;
    ar >> m_nEditState;
    m_polygon.Serialize(ar);
    if (schema >= 4)
        m_thermal.Serialize(ar);
    if (schema >= 6)
        ar >> m_bHasThermalSpec;
    if (schema >= 7) {
        // A bridge takes at least its two-byte class reference; the count is checked against
        // that, and the bridges are read one by one.
        std::size_t count = ar.ReadCount(2);
        for (std::size_t i = 0; i < count; ++i) {
            std::unique_ptr<CHeatBridge> bridge = ar.ReadOwned<CHeatBridge>();
            // A null object where a counted bridge should be fails the load, so the list never has
            // a gap.
            if (bridge == nullptr)
                ar.Fail(CArchiveException::genericException, "a thermal bridge is missing");
            m_heatBridges.push_back(std::move(bridge));
        }
    }

    // Whatever the file said, the flag follows the thermal spec the element holds.
    m_bHasThermalSpec = (m_thermal.m_nPart != 0 && m_thermal.m_nSpecNo != 0) ? 1 : 0;

    // The check fills the derived data and the error text; whether the element passes is the
    // document's concern after loading, not the reader's. A passing check clears the air volume:
    // the document computes every volume again before the project is saved.
    Validate();
}
