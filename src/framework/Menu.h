// Menus as data: the items of a menu bar or pop-up, each a command (id and text), a separator or
// a pop-up with items of its own.
//
// Views own the menus they show and change them (the level list of the view-selection pop-up is
// refilled whenever the levels change); the frame rebuilds its menu bar from the model it is
// given. Texts are UTF-8 with "&" before the mnemonic and "\t" before the accelerator shown.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CMenu {
public:
    enum class ItemKind { command, separator, popup };

    struct Item {
        ItemKind kind = ItemKind::command;
        unsigned id = 0;  // commands only
        std::string text;
        std::unique_ptr<CMenu> popup;  // pop-ups only
    };

    CMenu() = default;
    CMenu(const CMenu& other);
    CMenu& operator=(const CMenu& other);
    CMenu(CMenu&&) noexcept = default;
    CMenu& operator=(CMenu&&) noexcept = default;

    void AppendItem(unsigned id, std::string text);
    void AppendSeparator();
    // Appends an empty pop-up and returns it for filling.
    CMenu& AppendPopup(std::string text);
    void AppendPopup(std::string text, CMenu popup);

    // Inserts a command before `position` (at the end when past it).
    void InsertItem(std::size_t position, unsigned id, std::string text);
    // Removes the item at `position`; false when there is none.
    bool DeleteItem(std::size_t position);
    void RemoveAll() { m_items.clear(); }

    std::size_t GetItemCount() const { return m_items.size(); }
    const Item& GetItem(std::size_t position) const { return m_items.at(position); }
    // The pop-up at `position`, or null when that item is none.
    CMenu* GetSubMenu(std::size_t position);
    const CMenu* GetSubMenu(std::size_t position) const;
    // The command id at `position`; 0 for separators and pop-ups, -1 (as unsigned) past the end.
    unsigned GetItemId(std::size_t position) const;

    // The first command item with `id`, searched depth first through the pop-ups; null when none.
    const Item* FindCommand(unsigned id) const;

    // Every command id, depth first, in menu order.
    std::vector<unsigned> CommandIds() const;

private:
    std::vector<Item> m_items;
};
