// A browser page for tests: pages are lists of elements, clicks may move to another page, and
// every action is logged so a test can check what was done in which order.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "formpilot/BrowserPage.h"

struct ScriptedElement {
    ScriptedElement(std::string tagName, std::string id = "", std::string innerHtml = "",
                    std::string type = "", std::string href = "", std::string navigatesTo = "",
                    std::string outerText = "", std::optional<std::string> onclick = {})
        : tagName(std::move(tagName)),
          id(std::move(id)),
          innerHtml(std::move(innerHtml)),
          type(std::move(type)),
          href(std::move(href)),
          navigatesTo(std::move(navigatesTo)),
          outerText(std::move(outerText)),
          onclick(std::move(onclick)) {}

    std::string tagName;  // upper case, as a browser reports it
    std::string id;
    std::string innerHtml;
    std::string type;
    std::string href;
    std::string navigatesTo;  // the page a click leads to; empty: the click stays
    std::string outerText;
    std::optional<std::string> onclick;
};

class CScriptedPage : public CBrowserPage {
public:
    std::map<std::string, std::vector<ScriptedElement>> pages;
    std::string current;
    std::vector<std::string> log;  // "open X", "click PAGE#N", "set PAGE#N=V", "wait", ...
    std::function<void(CScriptedPage&)> beforeElements;   // runs before each read (to change pages)
    std::function<void(const std::string& what)> onWait;  // runs at each wait (to fail one)

    void Open(const std::string& address) override;
    std::vector<PageElement> Elements(const std::string& tagName, unsigned properties) override;
    std::string OuterText(const PageElement& element) override;
    bool Click(const PageElement& element) override;
    bool SetValue(const PageElement& element, const std::string& value) override;
    void WaitForPage(const std::string& what) override;
    void AnswerConfirmationsYes() override { log.push_back("answer yes"); }
    void Pause(std::chrono::milliseconds) override { log.push_back("pause"); }
    void Close() override { log.push_back("close"); }
    void KeepOpen() override { log.push_back("keep open"); }

private:
    const ScriptedElement* Find(const std::string& ref) const;
};

// Hands a scripted page to code that takes ownership of its browser, while the test keeps the
// page (and its log) after that code is done.
class CBorrowedPage : public CBrowserPage {
public:
    explicit CBorrowedPage(CBrowserPage& page) : m_page(page) {}
    void Open(const std::string& address) override { m_page.Open(address); }
    std::vector<PageElement> Elements(const std::string& tagName, unsigned properties) override {
        return m_page.Elements(tagName, properties);
    }
    std::string OuterText(const PageElement& element) override { return m_page.OuterText(element); }
    bool Click(const PageElement& element) override { return m_page.Click(element); }
    bool SetValue(const PageElement& element, const std::string& value) override {
        return m_page.SetValue(element, value);
    }
    void WaitForPage(const std::string& what) override { m_page.WaitForPage(what); }
    void AnswerConfirmationsYes() override { m_page.AnswerConfirmationsYes(); }
    void Pause(std::chrono::milliseconds span) override { m_page.Pause(span); }
    void Close() override { m_page.Close(); }
    void KeepOpen() override { m_page.KeepOpen(); }

private:
    CBrowserPage& m_page;
};
