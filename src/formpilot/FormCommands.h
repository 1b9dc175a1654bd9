// The form operations of the instruction file, the calculation and the wait for its outcome,
// carried out on a browser page.
#pragma once

#include <chrono>
#include <string>

#include "BrowserPage.h"
#include "Deadline.h"
#include "Instructions.h"

enum class CommandResult {
    performed,         // an element qualified and was acted on
    nothingQualified,  // no element qualified; the command did nothing (but may have waited)
    unknownCommand,    // not a command of ours; ignored
};

enum class CalculationOutcome { error, details };

class CFormCommands {
public:
    // Loops that wait for the service end at `runDeadline`; single attempts at something the
    // page does not offer yet stop after `waitLimit`.
    CFormCommands(CBrowserPage& page, CDeadline runDeadline, std::chrono::milliseconds waitLimit)
        : m_page(page), m_runDeadline(runDeadline), m_waitLimit(waitLimit) {}

    CommandResult Perform(const OperationRecord& record);

    // "clsAll": confirmation prompts answer yes, then the first link that reads like "クリア".
    void ClearForm();

    // Clicks the "計算" link and waits for the page.
    void StartCalculation();

    // Looks for the error message or the details link; while neither shows, goes to the
    // service's top page and to its photovoltaics page and looks again.
    CalculationOutcome AwaitOutcome(const std::string& serviceRoot);

    // Clicks the "[詳細]" link, trying again until the page offers it, and waits for the page.
    void OpenDetails();

private:
    bool ClickFirst(const std::string& tagName, unsigned properties,
                    bool (*qualifies)(const PageElement&, const std::string&),
                    const std::string& target);
    bool SetFirst(const std::string& tagName, const std::string& id, const std::string& value);
    bool AnyElement(const std::string& tagName,
                    bool (*qualifies)(const PageElement&, const std::string&),
                    const std::string& target);

    CBrowserPage& m_page;
    CDeadline m_runDeadline;
    std::chrono::milliseconds m_waitLimit;
};

// Texts of the service that the commands look for.
inline constexpr const char* kCalculateLinkText = "計算";
inline constexpr const char* kDetailsLinkText = "[詳細]";
inline constexpr const char* kClearLinkPattern = "*クリア*";
inline constexpr const char* kErrorPattern = "*エラーが発生しました。*";
inline constexpr const char* kPhotovoltaicsPath = "/Generation/PV";
