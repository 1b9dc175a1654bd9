// The browser page on Chromium, driven through chromedriver.
//
// Page reads and element actions run as small scripts in the page, as the service's own pages
// do (element.click(), .value =). The driver is told not to wait for page loads by itself;
// instead every document is stamped when formpilot has seen it complete, and a wait for a page
// looks for a document without the stamp (a new page) or a stamped one that announced it is
// being left (beforeunload).
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "BrowserFolder.h"
#include "BrowserPage.h"
#include "Deadline.h"
#include "DriverProcess.h"

class CWebDriverSession;
struct WebDriverReply;

struct BrowserSettings {
    std::string chromiumPath = "/usr/bin/chromium";
    std::string chromedriverPath = "/usr/bin/chromedriver";
    bool headless = true;
    bool mayStayOpen = false;  // the browser may outlive the run (visible, no "c")
    CDeadline runDeadline;
    std::chrono::milliseconds waitLimit{60000};
};

class CWebDriverPage : public CBrowserPage {
public:
    // Starts the driver and the browser; throws CRunFailure (after ending whatever started).
    static std::unique_ptr<CWebDriverPage> Start(const BrowserSettings& settings);

    ~CWebDriverPage() override;

    void Open(const std::string& address) override;
    std::vector<PageElement> Elements(const std::string& tagName, unsigned properties) override;
    std::string OuterText(const PageElement& element) override;
    bool Click(const PageElement& element) override;
    bool SetValue(const PageElement& element, const std::string& value) override;
    void WaitForPage(const std::string& what) override;
    void AnswerConfirmationsYes() override;
    void Pause(std::chrono::milliseconds span) override;
    void Close() override;
    void KeepOpen() override;

private:
    explicit CWebDriverPage(const BrowserSettings& settings);
    void Launch();

    // Waits for a page. With `navigationExpected` only a new document will do; otherwise the
    // current one is accepted once it is complete and `settleTime` has passed without a sign
    // of leaving it.
    void WaitFor(const std::string& what, std::chrono::milliseconds settleTime,
                 bool navigationExpected);
    // Waits, without the settle time, for a load that is under way to finish.
    void Settle();

    CDeadline OperationDeadline() const;
    // Throws CRunFailure when the reply says the browser is gone or the time is up.
    void ThrowIfFatal(const WebDriverReply& reply, const std::string& what) const;
    WebDriverReply ActOn(const PageElement& element, const char* script, const std::string& value);

    BrowserSettings m_settings;
    CBrowserFolder m_folder;  // the browser profile, its temporary files and the driver's log
    std::string m_strToken;   // the stamp of documents that formpilot has seen complete
    CDriverProcess m_driver;
    std::unique_ptr<CWebDriverSession> m_session;
    bool m_bEnded = false;
};
