/*
 * Builds and edits menu trees: each CMenu keeps a vector of items, and a pop-up item owns its
 * sub-menu through a unique_ptr, so deleting an item frees its whole branch. Positions index the
 * top level only, while FindCommand and CommandIds recurse through pop-ups depth first.
 */
#include "Menu.h"

#include <algorithm>
#include <utility>

CMenu::CMenu(const CMenu& other) {
    *this = other;
}

// Builds the copy in a local vector and moves it in only at the end, so a throw while copying
// leaves this menu unchanged. Each pop-up is copied through this same operator, which clones the
// whole tree instead of sharing sub-menus.
CMenu& CMenu::operator=(const CMenu& other) {
    if (this == &other)
        return *this;
    std::vector<Item> items;
    items.reserve(other.m_items.size());
    for (const Item& item : other.m_items) {
        Item copy;
        copy.kind = item.kind;
        copy.id = item.id;
        copy.text = item.text;
        if (item.popup)
            copy.popup = std::make_unique<CMenu>(*item.popup);
        items.push_back(std::move(copy));
    }
    m_items = std::move(items);
    return *this;
}

void CMenu::AppendItem(unsigned id, std::string text) {
    Item item;
    item.kind = ItemKind::command;
    item.id = id;
    item.text = std::move(text);
    m_items.push_back(std::move(item));
}

void CMenu::AppendSeparator() {
    Item item;
    item.kind = ItemKind::separator;
    m_items.push_back(std::move(item));
}

CMenu& CMenu::AppendPopup(std::string text) {
    AppendPopup(std::move(text), CMenu());
    // The reference points into the last item's heap-allocated CMenu, so it stays valid when
    // m_items later reallocates, until that item is deleted or the menu is cleared.
    return *m_items.back().popup;
}

void CMenu::AppendPopup(std::string text, CMenu popup) {
    Item item;
    item.kind = ItemKind::popup;
    item.text = std::move(text);
    item.popup = std::make_unique<CMenu>(std::move(popup));
    m_items.push_back(std::move(item));
}

void CMenu::InsertItem(std::size_t position, unsigned id, std::string text) {
    Item item;
    item.kind = ItemKind::command;
    item.id = id;
    item.text = std::move(text);
    // Clamping makes any position past the end append; for example, position 9 on a three-item
    // menu inserts at index 3.
    position = std::min(position, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(position), std::move(item));
}

bool CMenu::DeleteItem(std::size_t position) {
    if (position >= m_items.size())
        return false;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

CMenu* CMenu::GetSubMenu(std::size_t position) {
    if (position >= m_items.size())
        return nullptr;
    return m_items[position].popup.get();
}

const CMenu* CMenu::GetSubMenu(std::size_t position) const {
    if (position >= m_items.size())
        return nullptr;
    return m_items[position].popup.get();
}

unsigned CMenu::GetItemId(std::size_t position) const {
    if (position >= m_items.size())
        return static_cast<unsigned>(-1);
    return m_items[position].kind == ItemKind::command ? m_items[position].id : 0;
}

const CMenu::Item* CMenu::FindCommand(unsigned id) const {
    for (const Item& item : m_items) {
        if (item.kind == ItemKind::command && item.id == id)
            return &item;
        if (item.popup) {
            if (const Item* found = item.popup->FindCommand(id))
                return found;
        }
    }
    return nullptr;
}

std::vector<unsigned> CMenu::CommandIds() const {
    std::vector<unsigned> ids;
    for (const Item& item : m_items) {
        if (item.kind == ItemKind::command) {
            // A pop-up contributes its ids in place, so ids from a nested menu appear between the
            // ids of the items around it.
            ids.push_back(item.id);
        } else if (item.popup) {
            std::vector<unsigned> inner = item.popup->CommandIds();
            ids.insert(ids.end(), inner.begin(), inner.end());
        }
    }
    return ids;
}
