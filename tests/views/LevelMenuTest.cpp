// The view-selection menu built from a project's levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/LevelMenu.h"

namespace {

class CLevels : public CLevelSource {
public:
    // One name per level; its size is the level count that GetLevelCount reports.
    std::vector<std::string> m_names;
    // For each level, the (edit state, split state) pairs handed to the visitor in order; at()
    // throws for a level with no entry.
    std::vector<std::vector<std::pair<int, int>>> m_states;

    int GetLevelCount() const override { return static_cast<int>(m_names.size()); }
    std::string GetLevelName(int level) const override { return m_names.at(level); }
    void VisitElementStates(int level, const ElementStateVisitor& visit) const override {
        for (auto [edit, split] : m_states.at(level))
            visit(edit, split);
    }
};

// Collects the item texts in menu order, so a whole pop-up can be compared at once.
std::vector<std::string> TextsOf(const CMenu& menu) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < menu.GetItemCount(); ++i)
        texts.push_back(menu.GetItem(i).text);
    return texts;
}

TEST(BuildLevelMenu, SectionItemThenThePlansTopLevelFirst) {
    CLevels levels;
    levels.m_names = {"1階", "2階", ""};
    CMenu menu;
    menu.AppendItem(1, "old item");  // whatever the menu held goes
    ASSERT_TRUE(BuildLevelMenu(&levels, &menu));
    ASSERT_EQ(menu.GetItemCount(), 2u);
    EXPECT_EQ(menu.GetItemId(0), 24832u);
    EXPECT_EQ(menu.GetItem(0).text, "断面計画(&S)");
    EXPECT_EQ(menu.GetItem(1).text, "平面計画(&P)");
    const CMenu* plans = menu.GetSubMenu(1);
    ASSERT_NE(plans, nullptr);
    // Each plan item's mnemonic is its level index, and the list runs top level first, so the
    // unnamed level 2 shows only "(&2)".
    EXPECT_EQ(TextsOf(*plans), (std::vector<std::string>{"(&2)", "2階(&1)", "1階(&0)"}));
    // Plan IDs are 24833 plus the level index, one above the section item's 24832.
    EXPECT_EQ(plans->CommandIds(), (std::vector<unsigned>{24835, 24834, 24833}));
}

TEST(BuildLevelMenu, NoMenuNoLevelsAndTooManyLevels) {
    CLevels levels;
    EXPECT_FALSE(BuildLevelMenu(&levels, nullptr));

    CMenu menu;
    ASSERT_TRUE(BuildLevelMenu(&levels, &menu));  // no levels: the section and an empty pop-up
    ASSERT_EQ(menu.GetItemCount(), 2u);
    EXPECT_EQ(menu.GetSubMenu(1)->GetItemCount(), 0u);
    ASSERT_TRUE(BuildLevelMenu(nullptr, &menu));  // no document
    EXPECT_EQ(menu.GetSubMenu(1)->GetItemCount(), 0u);

    // Level 255 would get 24833 + 255 = 25088, the grid properties command.
    for (int i = 0; i < 256; ++i)
        levels.m_names.push_back("L" + std::to_string(i));
    ASSERT_TRUE(BuildLevelMenu(&levels, &menu));
    const std::vector<unsigned> ids = menu.GetSubMenu(1)->CommandIds();
    // With 256 levels only 100 plan items are built, levels 0 to 99: 24833 + 99 = 24932 comes
    // first and 24833 last.
    ASSERT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.front(), 24932u);
    EXPECT_EQ(ids.back(), 24833u);
}

TEST(CountListedElements, WithdrawnElementsAndSplitChildrenAreLeftOut) {
    CLevels levels;
    levels.m_names = {"0"};
    // (edit state, split state): new, established, withdrawn; whole, split parent, split child.
    levels.m_states = {{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}};
    // Only the pairs with edit state 0 or 1 and split state 0 or 1 count: (0,0), (1,0), (0,1),
    // (1,1), which makes 4.
    EXPECT_EQ(CountListedElements(levels, 0), 4);
}

}  // namespace
