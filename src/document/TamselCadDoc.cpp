/*
 * Implements the project document's reset, its element registry and its lookups over levels. A new
 * element is copied from a per-kind default that FindKindDefault makes on first request. It gets
 * the lowest ID of its kind not held by any element, withdrawn ones included, while the default's
 * own m_nId only counts creations. Lookups by ID, point or polygon pass over withdrawn elements,
 * except FindAnyElementById. GetEnvelopeSides builds on GetSpaces to sort an element's two spaces
 * into inside and outside.
 */
#include "TamselCadDoc.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include "framework/Report.h"
#include "geometry/3DLineEx.h"
#include "geometry/3DPolygon.h"

// VERSIONABLE_SCHEMA lets loading accept archives written under other schema numbers instead of
// failing, leaving Serialize to tell them apart.
IMPLEMENT_SERIAL(CTamselCadDoc, CObject, VERSIONABLE_SCHEMA | CTamselCadDoc::kSchema)

CTamselCadDoc::CTamselCadDoc() {
    // The constructor leaves every field to DeleteContents, so the defaults are set in one place
    // only.
    DeleteContents();
    RegisterFileCommands();
    RegisterEditCommands();
}

CTamselCadDoc::~CTamselCadDoc() = default;

void CTamselCadDoc::DeleteContents() {
    m_strText.clear();
    m_dNorthAngle = 0.0;
    m_grid.Reset();
    m_kindDefaults.clear();
    m_levels.clear();
    m_planOrigin = CRealPoint{};
    m_planScale = kDefaultScale;
    m_sectionOrigin = CRealPoint{};
    m_sectionScale = kDefaultScale;
    m_nUnitMode = kDefaultUnitMode;
    m_strWorkbookPath.clear();
    m_thermalSpecs.clear();
    m_heatBridgeMasters.clear();
    m_printPage = CPrintPageInfo{};
    m_paletteAndColorRefs.Reset();
    m_nPaperSize = kDefaultPaperSize;
    for (C3DBox& box : m_printLayout)
        box.Reset();
    m_dPrintScale = kDefaultPrintScale;
    // The edit history is cleared too, so undo cannot reach back into the contents just removed.
    ResetEditHistory();
}

// --- Element registry -------------------------------------------------------------------------

std::int32_t CTamselCadDoc::GetFreeElementId(std::int32_t kind) const {
    // An ID stays taken while any element of the kind holds it, a withdrawn one too: the
    // withdrawn element is still in the file, and a second element under its ID would make
    // every lookup by ID ambiguous.
    std::vector<bool> used(kMaxElementId + 1, false);
    // Example: a kind holding IDs 1, 2 and 4 gets 3. IDs outside 1..kMaxElementId mark nothing.
    for (const auto& level : m_levels)
        for (const auto& element : level->m_elements)
            if (element->m_nKind == kind && element->m_nId >= 1 && element->m_nId <= kMaxElementId)
                used[static_cast<std::size_t>(element->m_nId)] = true;
    for (std::int32_t id = 1; id <= kMaxElementId; ++id)
        if (!used[static_cast<std::size_t>(id)])
            return id;
    // Gives 0 when every ID is taken; CreateElement still uses it, naming the element with
    // "#0000".
    return 0;
}

// The first match wins, in level order and then element order. A withdrawn holder of the ID is
// found only by FindAnyElementById.
CBuildingElement* CTamselCadDoc::FindElementById(std::int32_t kind, std::int32_t id) const {
    for (const auto& level : m_levels)
        for (const auto& element : level->m_elements)
            if (element->m_nKind == kind && element->m_nId == id &&
                element->m_nEditState != ELEMENT_EDIT_WITHDRAWN)
                return element.get();
    return nullptr;
}

CBuildingElement* CTamselCadDoc::FindAnyElementById(std::int32_t kind, std::int32_t id) const {
    for (const auto& level : m_levels)
        for (const auto& element : level->m_elements)
            if (element->m_nKind == kind && element->m_nId == id)
                return element.get();
    return nullptr;
}

// The first master with both numbers wins; null when there is none.
CHeatBridgeMaster* CTamselCadDoc::FindHeatBridgeMaster(std::int32_t structure,
                                                       std::int32_t number) const {
    for (const auto& master : m_heatBridgeMasters)
        if (master->m_nStructure == structure && master->m_nNumber == number)
            return master.get();
    return nullptr;
}

CBuildingElement* CTamselCadDoc::FindKindDefault(std::int32_t kind) {
    for (const auto& element : m_kindDefaults)
        if (element->m_nKind == kind)
            return element.get();
    // The default is made on the first request for its kind and kept until DeleteContents clears
    // the defaults. Its m_nId starts at 1.
    auto made = std::make_unique<CBuildingElement>();
    made->InitKind(kind);
    made->m_nId = 1;  // the default's ID counts the elements made from it
    m_kindDefaults.push_back(std::move(made));
    return m_kindDefaults.back().get();
}

std::unique_ptr<CBuildingElement> CTamselCadDoc::CreateElement(std::int32_t kind) {
    try {
        CBuildingElement* pattern = FindKindDefault(kind);
        auto element = std::make_unique<CBuildingElement>();
        element->CopyFrom(pattern);
        element->m_nId = GetFreeElementId(kind);
        char name[64];
        // "%04d" pads to four digits, so ID 7 gives the kind's name followed by "#0007"; IDs above
        // 9999 print longer.
        std::snprintf(name, sizeof name, "#%04d", element->m_nId);
        element->m_strName = std::string(CBuildingElement::KindName(kind)) + name;
        // The default's counter rises on every creation, including elements later rejected, and is
        // never used as an element's ID.
        ++pattern->m_nId;
        return element;
    } catch (const std::exception& error) {
        ReportException(__FILE__, __LINE__, error);
        return nullptr;
    }
}

int CTamselCadDoc::StoreKindDefaults(const CBuildingElement* element) {
    if (element == nullptr)
        return 0;
    CBuildingElement* pattern = FindKindDefault(element->m_nKind);
    // Storing the default into itself changes nothing and still returns 1.
    if (pattern == element)
        return 1;
    // The default takes the element's fields but keeps its own counter and name.
    const std::int32_t counter = pattern->m_nId;
    std::string name = pattern->m_strName;
    pattern->CopyFrom(element);
    pattern->m_nId = counter;
    pattern->m_strName = std::move(name);
    return 1;
}

std::unique_ptr<C3DLineEx> CTamselCadDoc::CreateGuideLine() const {
    // The new tag is one above the largest tag on any level. With no guide lines, or only tags at
    // or below 0, the tag is 1.
    std::int32_t largest = 0;
    for (const auto& level : m_levels)
        for (const auto& line : level->m_guideLines)
            largest = std::max(largest, line->m_nTag);
    auto line = std::make_unique<C3DLineEx>();
    line->m_nTag = largest + 1;
    return line;
}

// --- Lookups ----------------------------------------------------------------------------------

CLevelCollection* CTamselCadDoc::GetLevel(int level) const {
    // Any number out of range, negative ones included, gives null.
    if (level < 0 || level >= GetLevelCount())
        return nullptr;
    return m_levels[static_cast<std::size_t>(level)].get();
}

int CTamselCadDoc::CollectElementsAtPoint(int level, const C3DPoint& point,
                                          std::vector<CBuildingElement*>& out) const {
    out.clear();
    if (CLevelCollection* collection = GetLevel(level)) {
        for (const auto& element : collection->m_elements) {
            if (element->m_nEditState == ELEMENT_EDIT_WITHDRAWN)
                continue;
            // Points on the boundary count as well as points inside. `out` is cleared first, so
            // the count returned covers only this call.
            const int where = element->m_polygon.ClassifyPoint2D(point);
            if (where == C3DPolygon::pointInside || where == C3DPolygon::pointOnBoundary)
                out.push_back(element.get());
        }
    }
    return static_cast<int>(out.size());
}

int CTamselCadDoc::CollectElementsOverlapping(int level, const C3DPolygon& polygon,
                                              std::vector<CBuildingElement*>& out) const {
    out.clear();
    if (CLevelCollection* collection = GetLevel(level)) {
        for (const auto& element : collection->m_elements)
            if (element->m_nEditState != ELEMENT_EDIT_WITHDRAWN &&
                element->m_polygon.OverlapsPolygon2D(polygon))
                out.push_back(element.get());
    }
    return static_cast<int>(out.size());
}

CBuildingElement* CTamselCadDoc::GetSpaces(const CBuildingElement& element, CBuildingElement*& a,
                                           CBuildingElement*& b) const {
    const CBuildingElement* sides = &element;
    // An element that depends on another takes its spaces from that host. When the host is not
    // found or is withdrawn, the element's own space IDs are used.
    if (element.m_nDependKind != 0 || element.m_nDependId != 0)
        if (CBuildingElement* host = FindElementById(element.m_nDependKind, element.m_nDependId))
            sides = host;
    a = FindElementById(ELEMENT_KIND_SPACE, sides->m_nSpaceId1);
    b = FindElementById(ELEMENT_KIND_SPACE, sides->m_nSpaceId2);
    // Returns the second space, or null when it is missing.
    return b;
}

int CTamselCadDoc::GetEnvelopeSides(const CBuildingElement& element, CBuildingElement*& inside,
                                    CBuildingElement*& outside) const {
    // The result is 1 when exactly one space is indoor and the other is outdoor or missing; for
    // example, an indoor first space and an outdoor second give inside = first and outside =
    // second. Other cases give 0 but may still set a side: with two indoor spaces, `inside` is the
    // first.
    inside = nullptr;
    outside = nullptr;
    CBuildingElement* a = nullptr;
    CBuildingElement* b = nullptr;
    GetSpaces(element, a, b);
    if (a == nullptr) {
        if (b != nullptr && b->IsIndoorSpace()) {
            inside = b;
            return 1;
        }
        return 0;
    }
    if (b == nullptr) {
        if (a->IsIndoorSpace()) {
            inside = a;
            return 1;
        }
        return 0;
    }
    if (a->IsIndoorSpace()) {
        inside = a;
        if (!b->IsIndoorSpace()) {
            outside = b;
            return 1;
        }
        return 0;
    }
    outside = a;
    if (b->IsIndoorSpace()) {
        inside = b;
        return 1;
    }
    return 0;
}

int CTamselCadDoc::FindFirstMarkedLevel() const {
    for (int i = 0; i < GetLevelCount(); ++i)
        if (m_levels[static_cast<std::size_t>(i)]->IsMarked())
            return i;
    // -1 when no level is marked.
    return -1;
}

bool CTamselCadDoc::HasElements(int level) const {
    // A negative level asks whether any level has elements; a number past the last level answers
    // false.
    if (level >= 0) {
        const CLevelCollection* collection = GetLevel(level);
        return collection != nullptr && !collection->m_elements.empty();
    }
    return std::any_of(m_levels.begin(), m_levels.end(),
                       [](const auto& collection) { return !collection->m_elements.empty(); });
}

void CTamselCadDoc::RenumberLevels() {
    for (int i = 0; i < GetLevelCount(); ++i) {
        CLevelCollection& level = *m_levels[static_cast<std::size_t>(i)];
        // Each level's number becomes its position in the list.
        level.m_nNumber = i;
        level.SetElementsLevel();
    }
}
