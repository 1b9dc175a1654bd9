// Deleting an element: the questions before it and the cascade of walls, dependents and split
// pieces that go with it. New elements are destroyed; established ones stay in the file as
// withdrawn.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "document/EditingSupport.h"
#include "document/TamselCadDoc.h"

namespace {

constexpr const char* kDeleteTogether = "\r\n一緒に削除しますか？";

bool IsEstablishedRoof(const CBuildingElement& e) {
    return e.m_nKind == ELEMENT_KIND_ROOF && e.m_nEditState == ELEMENT_EDIT_ESTABLISHED;
}

// A wall that an established roof divided: a split parent whose base line meets the roof's
// outline.
bool IsWallDividedByRoof(const CBuildingElement& wall, const CBuildingElement& roof) {
    if (&wall == &roof || wall.m_nKind != ELEMENT_KIND_WALL || IsWithdrawn(wall) ||
        wall.m_nSplitState != ELEMENT_SPLIT_PARENT)
        return false;
    C3DLine base;
    if (wall.GetBaseLine(base) != 1)
        return false;
    return (roof.m_polygon.ClassifyLine2D(base) & C3DPolygon::lineMeetsBoundary) != 0;
}

std::vector<CBuildingElement*> Select(CLevelCollection& level,
                                      const std::function<bool(const CBuildingElement&)>& test) {
    std::vector<CBuildingElement*> out;
    for (auto& e : level.m_elements) {
        if (test(*e))
            out.push_back(e.get());
    }
    return out;
}

}  // namespace

bool CTamselCadDoc::IsOnLevel(int level, const CBuildingElement* element) const {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr || element == nullptr)
        return false;
    return std::any_of(lv->m_elements.begin(), lv->m_elements.end(),
                       [element](const auto& e) { return e.get() == element; });
}

int CTamselCadDoc::ConfirmDelete(int level, CBuildingElement* element, MessageBoxOwner owner) {
    CLevelCollection* lv = GetLevel(level);
    if (lv == nullptr || element == nullptr)
        return 0;
    const std::string name = element->Describe();
    const std::string kindName(element->GetKindName());
    if (element->m_nSplitState == ELEMENT_SPLIT_CHILD) {
        ShowEditingStop(
            EditingText("%s は分割子要素です。\r\nこの %s は削除できません。", {name, kindName}),
            owner);
        return 0;
    }
    if (IsEstablishedRoof(*element)) {
        for (auto& wall : lv->m_elements) {
            if (!IsWallDividedByRoof(*wall, *element))
                continue;
            std::string question = EditingText(
                "%s が分割している %s があります。\r\nこの %s を削除するにはその %s "
                "も削除しなければなりません。",
                {name, wall->Describe(), kindName, wall->GetKindName()});
            if (!AskEditingQuestion(question + kDeleteTogether, owner))
                return 0;
        }
    }
    for (auto& e : lv->m_elements) {
        if (e.get() == element || IsWithdrawn(*e) || !DependsOn(*e, *element))
            continue;
        std::string question = EditingText(
            "%s に依存する %s があります。\r\nこの %s を削除するにはこの %s も削除し"
            "なければなりません。",
            {name, e->Describe(), kindName, e->GetKindName()});
        if (!AskEditingQuestion(question + kDeleteTogether, owner))
            return 0;
    }
    if (element->m_nSplitState == ELEMENT_SPLIT_PARENT) {
        for (auto& piece : lv->m_elements) {
            if (IsWithdrawn(*piece) || !IsPieceOf(*piece, *element))
                continue;
            for (auto& f : lv->m_elements) {
                if (IsWithdrawn(*f) || !DependsOn(*f, *piece))
                    continue;
                std::string question = EditingText(
                    "%s の分割子要素 %s に依存する %s があります。\r\nこの %s を削除するにはこの "
                    "%s も削除しなければなりません。",
                    {name, piece->Describe(), f->Describe(), kindName, f->GetKindName()});
                if (!AskEditingQuestion(question + kDeleteTogether, owner))
                    return 0;
            }
        }
    }
    return 1;
}

int CTamselCadDoc::DeleteElement(int level, CBuildingElement* element, MessageBoxOwner /*owner*/) {
    if (element == nullptr || !IsOnLevel(level, element))
        return -1;
    std::vector<CBuildingElement*> path;
    int count = DeleteCascade(level, element, path);
    if (count > 0)
        SetModifiedFlag();
    return count;
}

int CTamselCadDoc::DeleteCascade(int level, CBuildingElement* element,
                                 std::vector<CBuildingElement*>& path) {
    CLevelCollection& lv = *GetLevel(level);
    // Every cascade works from a list taken before it starts and makes sure each element is
    // still there before touching it: a deletion further down may already have taken it. The
    // path guards against links that lead back round (a damaged file).
    path.push_back(element);
    auto follow = [&](const std::vector<CBuildingElement*>& targets,
                      const std::function<bool(const CBuildingElement&)>& stillDue) {
        int n = 0;
        for (CBuildingElement* target : targets) {
            if (!IsOnLevel(level, target) || IsWithdrawn(*target) || !stillDue(*target) ||
                std::find(path.begin(), path.end(), target) != path.end())
                continue;
            n += DeleteCascade(level, target, path);
        }
        return n;
    };

    int count = 0;
    // The element's own kind, ID and roles are read before anything below changes the list.
    const CBuildingElement& self = *element;
    if (IsEstablishedRoof(self)) {
        auto divided = [&self](const CBuildingElement& w) { return IsWallDividedByRoof(w, self); };
        count += follow(Select(lv, divided), divided);
    }
    if (IsOnLevel(level, element) && self.m_nSplitState == ELEMENT_SPLIT_PARENT) {
        auto piece = [&self](const CBuildingElement& p) { return IsPieceOf(p, self); };
        count += follow(Select(lv, piece), piece);
    }
    if (IsOnLevel(level, element)) {
        auto dependent = [&self](const CBuildingElement& d) { return DependsOn(d, self); };
        count += follow(Select(lv, dependent), dependent);
    }
    path.pop_back();

    auto it = std::find_if(lv.m_elements.begin(), lv.m_elements.end(),
                           [element](const auto& e) { return e.get() == element; });
    if (it == lv.m_elements.end() || IsWithdrawn(**it))
        return count;
    if ((*it)->m_nEditState == ELEMENT_EDIT_ESTABLISHED)
        (*it)->m_nEditState = ELEMENT_EDIT_WITHDRAWN;
    else if ((*it)->m_nEditState == ELEMENT_EDIT_NEW)
        lv.m_elements.erase(it);
    else
        return count;  // a damaged state: neither new nor established, left for its check
    return count + 1;
}
