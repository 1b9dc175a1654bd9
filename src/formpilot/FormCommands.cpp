/*
 * Carries out instruction-file commands by looking up a rule for each name. A rule gives the tag
 * to search, a qualifier on the element, the properties to read, whether to click or set a value,
 * and when to wait for a page. Perform finds the rule, acts on the first qualifying element
 * through ClickFirst or SetFirst, and waits as the rule says. ClearForm, StartCalculation,
 * AwaitOutcome and OpenDetails build on the same steps. AwaitOutcome alternates between two pages
 * until an outcome shows or the run's deadline passes. OpenDetails retries its click until its own
 * limit.
 */
#include "FormCommands.h"

#include "RunFailure.h"
#include "Wildcard.h"

namespace {

using Qualifier = bool (*)(const PageElement&, const std::string&);

bool InnerHtmlEquals(const PageElement& e, const std::string& target) {
    return e.innerHtml == target;
}
bool InnerHtmlMatches(const PageElement& e, const std::string& target) {
    return MatchesWildcard(e.innerHtml, target);
}
bool IdEquals(const PageElement& e, const std::string& target) {
    return e.id == target;
}
bool RadioIdEquals(const PageElement& e, const std::string& target) {
    return e.id == target && e.type == "radio";
}
bool HrefEquals(const PageElement& e, const std::string& target) {
    return e.href == target;
}

enum class Action { click, setValue };
enum class Wait { never, always, whenActed };

struct CommandRule {
    const char* name;
    const char* tagName;
    Qualifier qualifies;
    unsigned properties;  // what the qualifier reads
    Action action;
    Wait wait;
};

// The names are matched exactly. Only "aTagClkjavaLike" waits conditionally, and only when a click
// happened. Set-value rules ignore their qualifier and match on the id.
constexpr CommandRule kCommandRules[] = {
    {"btnJavPop", "button", InnerHtmlEquals, kPropInnerHtml, Action::click, Wait::always},
    {"btnJavPopLike", "button", InnerHtmlMatches, kPropInnerHtml, Action::click, Wait::always},
    {"aTagClkjava", "a", InnerHtmlEquals, kPropInnerHtml, Action::click, Wait::never},
    {"aTagClkjavaLike", "a", InnerHtmlMatches, kPropInnerHtml, Action::click, Wait::whenActed},
    {"inpText", "input", IdEquals, kPropId, Action::setValue, Wait::never},
    {"rdioBtn", "input", RadioIdEquals, kPropId | kPropType, Action::click, Wait::never},
    {"atagJump", "a", HrefEquals, kPropHref, Action::click, Wait::always},
    {"pullDn", "select", IdEquals, kPropId, Action::setValue, Wait::never},
};

// Handled before the table is searched, so it needs no rule.
constexpr const char* kClearCommand = "clsAll";

// An element can leave the page between reading and acting (a script rebuilt the form); the
// command then looks again, a few times.
constexpr int kAttempts = 3;

constexpr std::chrono::milliseconds kRetryPause(250);

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

bool CFormCommands::ClickFirst(const std::string& tagName, unsigned properties, Qualifier qualifies,
                               const std::string& target) {
    // Each attempt reads the elements again. When no element qualifies, the result is false at
    // once. A new attempt follows only when the chosen element left the page, and there is no
    // pause between attempts.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::vector<PageElement> elements = m_page.Elements(tagName, properties);
        const PageElement* chosen = nullptr;
        for (const PageElement& element : elements) {
            if (qualifies(element, target)) {
                chosen = &element;
                break;
            }
        }
        if (chosen == nullptr)
            return false;
        if (m_page.Click(*chosen))
            return true;
    }
    return false;
}

bool CFormCommands::SetFirst(const std::string& tagName, const std::string& id,
                             const std::string& value) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Only the id is read, whatever the rule's properties are.
        const std::vector<PageElement> elements = m_page.Elements(tagName, kPropId);
        const PageElement* chosen = nullptr;
        for (const PageElement& element : elements) {
            if (element.id == id) {
                chosen = &element;
                break;
            }
        }
        if (chosen == nullptr)
            return false;
        if (m_page.SetValue(*chosen, value))
            return true;
    }
    return false;
}

bool CFormCommands::AnyElement(const std::string& tagName, Qualifier qualifies,
                               const std::string& target) {
    // Only inner HTML is read, so the qualifiers given here must look at nothing else.
    for (const PageElement& element : m_page.Elements(tagName, kPropInnerHtml)) {
        if (qualifies(element, target))
            return true;
    }
    return false;
}

CommandResult CFormCommands::Perform(const OperationRecord& record) {
    if (record.command == kClearCommand) {
        ClearForm();
        return CommandResult::performed;
    }
    for (const CommandRule& rule : kCommandRules) {
        if (record.command != rule.name)
            continue;
        // For a set-value rule, the record's target is the element's id and its value is the text
        // to set.
        const bool acted =
            rule.action == Action::click
                ? ClickFirst(rule.tagName, rule.properties, rule.qualifies, record.target)
                : SetFirst(rule.tagName, record.target, record.value);
        // The wait happens even when nothing qualified for rules with Wait::always. WaitForPage
        // throws CRunFailure when its time runs out.
        if (rule.wait == Wait::always || (rule.wait == Wait::whenActed && acted)) {
            m_page.WaitForPage("the page after " + record.command + " " + Quoted(record.target) +
                               " (line " + std::to_string(record.line) + ")");
        }
        return acted ? CommandResult::performed : CommandResult::nothingQualified;
    }
    return CommandResult::unknownCommand;
}

void CFormCommands::ClearForm() {
    // Waits first so that the link is searched for on a finished page. Confirmations are switched
    // to yes before the click, so any prompt the click raises is answered.
    m_page.WaitForPage("the page before clearing the form");
    m_page.AnswerConfirmationsYes();
    if (ClickFirst("a", kPropInnerHtml, InnerHtmlMatches, kClearLinkPattern)) {
        m_page.WaitForPage("the page after clearing the form");
    }
}

void CFormCommands::StartCalculation() {
    // Whether the click succeeded is not checked; the page wait runs either way.
    ClickFirst("A", kPropInnerHtml, InnerHtmlEquals, kCalculateLinkText);
    m_page.WaitForPage("the page after starting the calculation");
}

CalculationOutcome CFormCommands::AwaitOutcome(const std::string& serviceRoot) {
    const std::string topPage = serviceRoot + "/";
    const std::string photovoltaicsPage = serviceRoot + kPhotovoltaicsPath;
    for (;;) {
        // The error message is checked before the details link in each round, so it wins when both
        // show.
        if (AnyElement("DIV", InnerHtmlMatches, kErrorPattern))
            return CalculationOutcome::error;
        if (AnyElement("a", InnerHtmlEquals, kDetailsLinkText))
            return CalculationOutcome::details;
        if (m_runDeadline.Expired()) {
            throw CRunFailure(kExitTimeout,
                              "the run's time limit passed while waiting for the calculation's "
                              "outcome (neither an error message nor the \"[詳細]\" link "
                              "appeared)");
        }
        Perform({0, "0", true, "atagJump", topPage, ""});
        Perform({0, "0", true, "atagJump", photovoltaicsPage, ""});
    }
}

void CFormCommands::OpenDetails() {
    // The limit is whichever comes first: the wait limit from now, or the run's deadline.
    const CDeadline deadline = CDeadline::After(m_waitLimit).Earlier(m_runDeadline);
    while (!ClickFirst("a", kPropInnerHtml, InnerHtmlEquals, kDetailsLinkText)) {
        if (deadline.Expired()) {
            throw CRunFailure(kExitTimeout,
                              "gave up waiting for the \"[詳細]\" link to be clicked");
        }
        // Pauses between attempts so the page has time to offer the link.
        m_page.Pause(kRetryPause);
    }
    m_page.WaitForPage("the details page");
}
