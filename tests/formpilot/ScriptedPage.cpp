/*
 * Implements the scripted browser page. Open and Click move current between the keys of pages.
 * Elements lists the current page's elements under references of the form PAGE#INDEX, and Find
 * turns such a reference back into an element only while that page is still current. Each action
 * on the page is appended to log. The beforeElements and onWait hooks let a test change pages or
 * step in at a wait.
 */
#include "ScriptedPage.h"

namespace {

// Changes only ASCII letters; all other bytes, UTF-8 text included, pass through unchanged.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

void CScriptedPage::Open(const std::string& address) {
    log.push_back("open " + address);
    current = address;
}

std::vector<PageElement> CScriptedPage::Elements(const std::string& tagName, unsigned) {
    // The hook runs before the current page is read, so any change it makes to pages or current
    // shows in this result.
    if (beforeElements)
        beforeElements(*this);
    std::vector<PageElement> result;
    // operator[] adds an empty list for an address with no page, so such a page lists no elements
    // rather than failing.
    const auto& elements = pages[current];
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const ScriptedElement& e = elements[i];
        // With * every element is listed. Otherwise the asked name is upper-cased to meet the
        // stored upper-case names, so "input" finds INPUT.
        if (tagName != "*" && Upper(tagName) != e.tagName)
            continue;
        PageElement element;
        // The index is the position in the page's whole list, not among the matches, so a
        // reference is the same whichever tag was asked for.
        element.ref = current + "#" + std::to_string(i);
        element.tagName = e.tagName;
        element.id = e.id;
        element.innerHtml = e.innerHtml;
        element.type = e.type;
        element.href = e.href;
        element.onclick = e.onclick;
        result.push_back(element);
    }
    return result;
}

const ScriptedElement* CScriptedPage::Find(const std::string& ref) const {
    const std::size_t hash = ref.rfind('#');
    const auto page = pages.find(ref.substr(0, hash));
    // A reference into a page that is no longer current finds nothing, so acting on an element
    // read before a navigation fails.
    if (page == pages.end() || ref.substr(0, hash) != current)
        return nullptr;
    const std::size_t index = std::stoul(ref.substr(hash + 1));
    return index < page->second.size() ? &page->second[index] : nullptr;
}

std::string CScriptedPage::OuterText(const PageElement& element) {
    const ScriptedElement* e = Find(element.ref);
    return e ? e->outerText : std::string();
}

bool CScriptedPage::Click(const PageElement& element) {
    const ScriptedElement* e = Find(element.ref);
    if (e == nullptr)
        return false;
    // Logged only once the element is found; a failed click neither logs nor moves.
    log.push_back("click " + element.ref);
    if (!e->navigatesTo.empty())
        current = e->navigatesTo;
    return true;
}

bool CScriptedPage::SetValue(const PageElement& element, const std::string& value) {
    if (Find(element.ref) == nullptr)
        return false;
    // The value is only logged; the page keeps no field values.
    log.push_back("set " + element.ref + "=" + value);
    return true;
}

void CScriptedPage::WaitForPage(const std::string& what) {
    // The wait is logged before onWait runs.
    log.push_back("wait");
    if (onWait)
        onWait(what);
}
