// Element identity and the document's lookups.
#include <gtest/gtest.h>

#include "document/DocumentTestSupport.h"
#include "geometry/3DLineEx.h"

namespace {

// Each wall is put on the level before the next one is created. The free-ID search therefore sees
// IDs 1 and 2 as taken and hands out 1, 2 and 3, and the names carry the same number as four
// digits.
TEST(DocumentRegistry, NewElementsTakeTheSmallestFreeIdAndTheKindName) {
    CTamselCadDoc doc;
    CLevelCollection& level = AddLevel(doc);
    for (int i = 0; i < 3; ++i)
        level.m_elements.push_back(doc.CreateElement(ELEMENT_KIND_WALL));
    EXPECT_EQ(level.m_elements[0]->m_nId, 1);
    EXPECT_EQ(level.m_elements[0]->m_strName, "壁・基礎#0001");
    EXPECT_EQ(level.m_elements[2]->m_strName, "壁・基礎#0003");
    // The default of the kind counts what was made from it.
    ASSERT_EQ(doc.m_kindDefaults.size(), 1u);
    // The kind default's own m_nId reads 4 after three creations. It moves with every creation,
    // whereas element IDs fill gaps, as the wall made after the deletion shows.
    EXPECT_EQ(doc.m_kindDefaults[0]->m_nId, 4);

    level.m_elements.erase(level.m_elements.begin());  // ID 1 deleted, 2 and 3 remain
    auto next = doc.CreateElement(ELEMENT_KIND_WALL);
    // With only 2 and 3 left on the level, the smallest free ID is 1 again, although higher IDs
    // exist.
    EXPECT_EQ(next->m_nId, 1);
    // IDs count per kind.
    EXPECT_EQ(doc.CreateElement(ELEMENT_KIND_WINDOW)->m_strName, "窓#0001");
}

// A withdrawn element still reserves its ID for its kind. The plain ID lookup and the point lookup
// skip it, while FindAnyElementById still returns it.
TEST(DocumentRegistry, WithdrawnElementsKeepTheirIdButLeaveTheLookups) {
    CTamselCadDoc doc;
    CLevelCollection& level = AddLevel(doc);
    CBuildingElement& withdrawn = AddElement(level, ELEMENT_KIND_WALL, 1);
    withdrawn.m_nEditState = ELEMENT_EDIT_WITHDRAWN;
    // The withdrawn wall is still stored under ID 1; a new wall must not take it.
    EXPECT_EQ(doc.GetFreeElementId(ELEMENT_KIND_WALL), 2);
    EXPECT_EQ(doc.FindElementById(ELEMENT_KIND_WALL, 1), nullptr);
    EXPECT_EQ(doc.FindAnyElementById(ELEMENT_KIND_WALL, 1), &withdrawn);

    std::vector<CBuildingElement*> found;
    // AddElement gave the wall a 1 m square from (0, 0) to (1, 1), so (0.5, 0.5) lies inside it.
    // Finding nothing shows that the point lookup leaves out withdrawn elements.
    EXPECT_EQ(doc.CollectElementsAtPoint(0, C3DPoint(0.5, 0.5, 0.0), found), 0);
}

TEST(DocumentRegistry, AFullKindGivesIdZero) {
    CTamselCadDoc doc;
    CLevelCollection& level = AddLevel(doc);
    // Every ID from kMaxElementId down to 1 is taken. The elements are stored directly rather than
    // through CreateElement, and in descending order.
    for (int id = CTamselCadDoc::kMaxElementId; id >= 1; --id) {
        auto element = std::make_unique<CBuildingElement>();
        element->m_nKind = ELEMENT_KIND_WINDOW;
        element->m_nId = id;
        level.m_elements.push_back(std::move(element));
    }
    // When no ID is free, 0 comes back. CreateElement still returns an element, numbered #0000,
    // and other kinds keep their own free IDs.
    EXPECT_EQ(doc.GetFreeElementId(ELEMENT_KIND_WINDOW), 0);
    EXPECT_EQ(doc.CreateElement(ELEMENT_KIND_WINDOW)->m_strName, "窓#0000");
    EXPECT_EQ(doc.GetFreeElementId(ELEMENT_KIND_DOOR), 1);
}

// StoreKindDefaults returns 1 for an element and 0 for null. The stored pattern keeps the kind's
// counter and the bare kind name, while taking the element's sub-kind and thermal spec for later
// creations.
TEST(DocumentRegistry, StoredDefaultsKeepTheCounterAndTheName) {
    CTamselCadDoc doc;
    AddLevel(doc);
    auto first = doc.CreateElement(ELEMENT_KIND_FLOOR);
    first->m_nSubKind = FLOOR_TYPE_CEILING;
    first->m_thermal.m_nSpecNo = 7;
    EXPECT_EQ(doc.StoreKindDefaults(first.get()), 1);
    EXPECT_EQ(doc.StoreKindDefaults(nullptr), 0);
    const CBuildingElement& pattern = *doc.m_kindDefaults[0];
    // The counter was 2 after one creation, and storing the first floor (ID 1) did not overwrite
    // it with that ID.
    EXPECT_EQ(pattern.m_nId, 2);
    EXPECT_EQ(pattern.m_strName, CBuildingElement::KindName(ELEMENT_KIND_FLOOR));
    auto second = doc.CreateElement(ELEMENT_KIND_FLOOR);
    EXPECT_EQ(second->m_nSubKind, FLOOR_TYPE_CEILING);
    EXPECT_EQ(second->m_thermal.m_nSpecNo, 7);
    EXPECT_EQ(second->m_strName, "床・天井#0001");  // the first was never put on a level
}

// Each row gives the space types on the wall's two sides and the expected result, plus which space
// is expected inside and which outside. The choice follows the types, not the side: in the
// underfloor/non-living row, inside is b and outside is a.
TEST(DocumentRegistry, EnvelopeSides) {
    struct Case {
        int typeA;  // -1: no space on that side
        int typeB;
        int result;
        const char* inside;  // "a", "b" or ""
        const char* outside;
    };
    const Case cases[] = {
        {SPACE_TYPE_MAIN_ROOM, SPACE_TYPE_OTHER_ROOM, 0, "a", ""},
        {SPACE_TYPE_INDOOR, SPACE_TYPE_ATTIC, 1, "a", "b"},
        {SPACE_TYPE_UNDERFLOOR, SPACE_TYPE_NON_LIVING, 1, "b", "a"},
        {SPACE_TYPE_DWELLING, SPACE_TYPE_ATTIC, 0, "", "a"},
        {-1, SPACE_TYPE_MAIN_ROOM, 1, "b", ""},
        {-1, SPACE_TYPE_ATTIC, 0, "", ""},
        {SPACE_TYPE_OTHER_ROOM, -1, 1, "a", ""},
        {-1, -1, 0, "", ""},
    };
    for (const Case& c : cases) {
        CTamselCadDoc doc;
        CLevelCollection& level = AddLevel(doc);
        CBuildingElement* a = nullptr;
        CBuildingElement* b = nullptr;
        if (c.typeA >= 0) {
            a = &AddElement(level, ELEMENT_KIND_SPACE, 1);
            a->m_nSubKind = c.typeA;
        }
        if (c.typeB >= 0) {
            b = &AddElement(level, ELEMENT_KIND_SPACE, 2);
            b->m_nSubKind = c.typeB;
        }
        // The wall can use ID 1 next to space 1 because IDs count per kind. A space ID of 0 on the
        // wall stands for no space on that side.
        CBuildingElement& wall = AddElement(level, ELEMENT_KIND_WALL, 1);
        wall.m_nSpaceId1 = a ? 1 : 0;
        wall.m_nSpaceId2 = b ? 2 : 0;
        // A window takes the sides of the wall it sits in.
        CBuildingElement& window = AddElement(level, ELEMENT_KIND_WINDOW, 1);
        window.m_nDependKind = ELEMENT_KIND_WALL;
        window.m_nDependId = 1;
        // Maps "a" and "b" to the spaces made for this case; anything else gives nullptr.
        auto pick = [&](const char* which) -> CBuildingElement* {
            return which[0] == 'a' ? a : which[0] == 'b' ? b : nullptr;
        };
        for (const CBuildingElement* element : {&wall, &window}) {
            CBuildingElement* inside = nullptr;
            CBuildingElement* outside = nullptr;
            // One loop covers every row and both elements, so each failure is labelled with the
            // two types and the element's kind.
            SCOPED_TRACE(testing::Message()
                         << c.typeA << "/" << c.typeB << " kind " << element->m_nKind);
            EXPECT_EQ(doc.GetEnvelopeSides(*element, inside, outside), c.result);
            EXPECT_EQ(inside, pick(c.inside));
            EXPECT_EQ(outside, pick(c.outside));
        }
    }
}

// HasElements(-1) asks about every level, and a level number past the last one gives false.
// FindFirstMarkedLevel returns -1 when no level is marked.
TEST(DocumentRegistry, LevelQueriesAndGuideLines) {
    CTamselCadDoc doc;
    EXPECT_FALSE(doc.HasElements(-1));
    EXPECT_EQ(doc.FindFirstMarkedLevel(), -1);
    AddLevel(doc);
    CLevelCollection& upper = AddLevel(doc);
    EXPECT_FALSE(doc.HasElements(0));
    // The space's square runs from (2, 2) to (3, 3), so x = 3.0 lies on its edge and x = 3.5 lies
    // outside it. Level 7 does not exist, so nothing is found there.
    AddElement(upper, ELEMENT_KIND_SPACE, 1, 2.0, 2.0);
    EXPECT_TRUE(doc.HasElements(1));
    EXPECT_TRUE(doc.HasElements(-1));
    EXPECT_FALSE(doc.HasElements(2));
    upper.SetMark(1);
    EXPECT_EQ(doc.FindFirstMarkedLevel(), 1);

    std::vector<CBuildingElement*> found;
    EXPECT_EQ(doc.CollectElementsAtPoint(1, C3DPoint(3.0, 2.5, 0.0), found), 1);  // on the edge
    EXPECT_EQ(doc.CollectElementsAtPoint(1, C3DPoint(3.5, 2.5, 0.0), found), 0);
    EXPECT_EQ(doc.CollectElementsAtPoint(7, C3DPoint(2.5, 2.5, 0.0), found), 0);

    // With no guide lines stored anywhere, the first tag is 1. That line is not kept, so it does
    // not count for the next one.
    EXPECT_EQ(doc.CreateGuideLine()->m_nTag, 1);
    upper.m_guideLines.push_back(doc.CreateGuideLine());
    upper.m_guideLines.back()->m_nTag = 41;
    doc.m_levels[0]->m_guideLines.push_back(doc.CreateGuideLine());
    // The next tag is one more than the highest tag stored on any level: 41 on the upper level
    // gives 42 on level 0.
    EXPECT_EQ(doc.m_levels[0]->m_guideLines.back()->m_nTag, 42);
}

}  // namespace
