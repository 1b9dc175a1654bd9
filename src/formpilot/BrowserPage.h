// What formpilot needs of a browser: the elements of the page it shows, clicks and values on
// them, and waiting for pages to load. The real one drives Chromium; tests script their own.
//
// Operations that fail for good (the browser went away, a wait ran out of time) throw
// CRunFailure.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct PageElement {
    std::string ref;      // the browser's handle for the element
    std::string tagName;  // as the browser reports it: upper case for HTML elements
    std::string id;
    std::string innerHtml;
    std::string type;                    // lower case for inputs ("radio", "text", ...)
    std::string href;                    // the link address, absolute
    std::optional<std::string> onclick;  // the attribute's text; none without the attribute
};

// Which element properties to read.
enum PageProperty : unsigned {
    kPropTagName = 1u << 0,
    kPropId = 1u << 1,
    kPropInnerHtml = 1u << 2,
    kPropType = 1u << 3,
    kPropHref = 1u << 4,
    kPropOnclick = 1u << 5,
};

class CBrowserPage {
public:
    virtual ~CBrowserPage() = default;

    // Loads `address` and waits until the new page is complete.
    virtual void Open(const std::string& address) = 0;

    // The elements with this tag name ("*" for all), in document order, read once the page has
    // finished any loading that is under way.
    virtual std::vector<PageElement> Elements(const std::string& tagName, unsigned properties) = 0;

    // The element's text as the page shows it, line breaks included.
    virtual std::string OuterText(const PageElement& element) = 0;

    // Act on an element; false when the element left the page after it was read.
    virtual bool Click(const PageElement& element) = 0;
    virtual bool SetValue(const PageElement& element, const std::string& value) = 0;

    // After an action that may load a page: waits until a page that began to load has loaded,
    // or, when none began within a short while, until the current page is complete. `what`
    // names the occasion for the message when the time runs out.
    virtual void WaitForPage(const std::string& what) = 0;

    // Makes the page's confirmation prompts answer yes by themselves.
    virtual void AnswerConfirmationsYes() = 0;

    // A pause between two attempts at something the page does not offer yet.
    virtual void Pause(std::chrono::milliseconds span) = 0;

    // Ends the browser session and the browser.
    virtual void Close() = 0;

    // Leaves the browser open for the user when it has a window; a headless one is closed.
    virtual void KeepOpen() = 0;
};
