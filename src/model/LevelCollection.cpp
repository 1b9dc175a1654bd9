/*
 * Stores and loads one level together with the elements and guide lines it owns. Serialize
 * dispatches to Store, which always writes schema kSchema, or to Load, which gets the schema from
 * ReadClassHeader with the bounds 1 and kSchema. Load reads only the fields that schema carried
 * and leaves the rest at their Reset values.
 */
#include "model/LevelCollection.h"

#include "framework/Archive.h"
#include "framework/ArchiveException.h"

IMPLEMENT_SERIAL(CLevelCollection, CObject, VERSIONABLE_SCHEMA | CLevelCollection::kSchema)

CLevelCollection::CLevelCollection() {
    Reset();
}

CLevelCollection::~CLevelCollection() = default;

// Clearing the owning lists destroys every element and guide line. m_nFlags is cleared too, so a
// reloaded level has lost its mark.
void CLevelCollection::Reset() {
    m_nNumber = 0;
    m_strName.clear();
    m_dHeight = 0.0;
    m_bFloorArea = 0;
    m_elements.clear();
    m_guideLines.clear();
    m_nFlags = 0;
}

std::string CLevelCollection::GetLabel() const {
    return "層" + std::to_string(m_nNumber) + ":" + m_strName;
}

void CLevelCollection::SetElementsLevel() {
    for (const auto& element : m_elements) {
        if (element != nullptr)
            element->m_nLevel = m_nNumber;
    }
}

void CLevelCollection::SetMark(int on) {
    if (on != 0)
        m_nFlags |= kMarkFlag;
    else
        m_nFlags &= ~kMarkFlag;
}

void CLevelCollection::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

namespace {

template <class T>
void StoreList(CArchive& ar, const std::vector<std::unique_ptr<T>>& list) {
    // Null entries are skipped, so the count covers only the non-null ones; it must equal the
    // number of objects written for LoadList to read them all back.
    std::size_t count = 0;
    for (const auto& item : list)
        count += item != nullptr ? 1 : 0;
    ar.WriteCount(count);
    for (const auto& item : list) {
        if (item != nullptr)
            ar.WriteObject(item.get());
    }
}

// Every object takes at least its two-byte class reference; a missing object means a damaged
// file rather than an entry to keep.
template <class T>
void LoadList(CArchive& ar, std::vector<std::unique_ptr<T>>& list, const char* what) {
    std::size_t count = ar.ReadCount(2);
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<T> item = ar.template ReadOwned<T>();
        if (item == nullptr)
            ar.Fail(CArchiveException::genericException, what);
        list.push_back(std::move(item));
    }
}

}  // namespace

void CLevelCollection::Store(CArchive& ar) {
    ar.WriteClassHeader("CLevelCollection", kSchema);
    // The order must match what Load reads for schema 4: number, name, height, floor-area flag,
    // then elements and guide lines.
    ar << m_nNumber << m_strName << m_dHeight << m_bFloorArea;
    StoreList(ar, m_elements);
    StoreList(ar, m_guideLines);
}

void CLevelCollection::Load(CArchive& ar) {
    Reset();
    try {
        std::uint32_t schema = ar.ReadClassHeader("CLevelCollection", 1, kSchema);
        // Schemas 1 to 3 carry no number or name, so such a level loads as number 0 with an empty
        // name. Schema 1 also lacks the floor-area flag and the guide lines, and schema 2 lacks
        // the guide lines.
        if (schema >= 4)
            ar >> m_nNumber >> m_strName;
        ar >> m_dHeight;
        if (schema >= 2)
            ar >> m_bFloorArea;
        LoadList(ar, m_elements, "an element of the level is missing");
        if (schema >= 3)
            LoadList(ar, m_guideLines, "a guide line of the level is missing");
    } catch (...) {
        // A level read only in part would pass for a whole one.
        Reset();
        throw;
    }
}
