#include "WebDriverPage.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "Interruption.h"
#include "RunFailure.h"
#include "WebDriverSession.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Chromium takes a few seconds to start on a slow machine, whatever the wait limit says.
constexpr auto kLeastStartTime = 60s;
constexpr auto kPollStep = 100ms;
// Without a sign that a new page is coming, the current one counts as the page to wait for
// once it has been complete this long after the action.
constexpr auto kSettleTime = 1000ms;
constexpr auto kEndRequestTime = 15s;

// Marks the document as seen complete, and notes when it is about to be left.
constexpr const char* kStampScript = R"JS(
window.__formpilotStamp = arguments[0];
window.__formpilotLeaving = false;
if (!window.__formpilotWatching) {
  window.__formpilotWatching = true;
  window.addEventListener('beforeunload', function () { window.__formpilotLeaving = true; });
}
return document.readyState;
)JS";

constexpr const char* kStateScript = R"JS(
return [window.__formpilotStamp === arguments[0], window.__formpilotLeaving === true,
        String(document.readyState), String(location.href)];
)JS";

// Rows of [element, property...]; properties that are not strings (or missing) come as null.
constexpr const char* kElementsScript = R"JS(
var names = arguments[1], list = document.getElementsByTagName(arguments[0]), rows = [];
for (var i = 0; i < list.length; ++i) {
  var e = list[i], row = [e];
  for (var k = 0; k < names.length; ++k) {
    var v = names[k] === 'onclick' ? e.getAttribute('onclick') : e[names[k]];
    row.push(typeof v === 'string' ? v : null);
  }
  rows.push(row);
}
return rows;
)JS";

constexpr const char* kOuterTextScript = R"JS(
var t = arguments[0].outerText;
return typeof t === 'string' ? t : '';
)JS";

constexpr const char* kClickScript = "arguments[0].click(); return true;";
constexpr const char* kSetValueScript = "arguments[0].value = arguments[1]; return true;";

// The page gets a script of its own that answers its confirmation prompts with yes, as its own
// code would see it; the direct assignment covers pages whose policy forbids inline scripts.
constexpr const char* kAnswerYesScript = R"JS(
if (document.body) {
  var s = document.createElement('script');
  s.type = 'text/javascript';
  s.text = 'function confirm() { return true; }';
  document.body.appendChild(s);
}
window.confirm = function () { return true; };
return true;
)JS";

struct PropertyName {
    PageProperty property;
    const char* name;
};
constexpr PropertyName kPropertyNames[] = {
    {kPropTagName, "tagName"}, {kPropId, "id"},     {kPropInnerHtml, "innerHTML"},
    {kPropType, "type"},       {kPropHref, "href"}, {kPropOnclick, "onclick"},
};

// One row of the elements script: the element reference, then the properties asked for, in
// the order of kPropertyNames. False for a row of another shape.
bool ParseElementRow(const nlohmann::json& row, unsigned properties, std::size_t count,
                     PageElement& element) {
    if (!row.is_array() || row.size() != count + 1 || !row[0].is_object() ||
        !row[0].contains(kWebElementKey) || !row[0][kWebElementKey].is_string()) {
        return false;
    }
    element = PageElement();
    element.ref = row[0][kWebElementKey];
    std::size_t column = 1;
    for (const PropertyName& entry : kPropertyNames) {
        if (!(properties & entry.property))
            continue;
        const nlohmann::json& value = row[column++];
        std::string text = value.is_string() ? value.get<std::string>() : "";
        switch (entry.property) {
            case kPropTagName:
                element.tagName = std::move(text);
                break;
            case kPropId:
                element.id = std::move(text);
                break;
            case kPropInnerHtml:
                element.innerHtml = std::move(text);
                break;
            case kPropType:
                element.type = std::move(text);
                break;
            case kPropHref:
                element.href = std::move(text);
                break;
            case kPropOnclick:
                if (value.is_string())
                    element.onclick = std::move(text);
                break;
        }
    }
    return true;
}

std::string RandomToken() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string token = "fp";
    for (int i = 0; i < 24; ++i)
        token += "0123456789abcdef"[digit(device)];
    return token;
}

std::string Seconds(std::chrono::milliseconds span) {
    const long long tenths = (span.count() + 50) / 100;
    return std::to_string(tenths / 10) + (tenths % 10 ? "." + std::to_string(tenths % 10) : "");
}

bool ElementLeftPage(const WebDriverReply& reply) {
    return reply.error == "stale element reference" || reply.error == "no such element" ||
           reply.error == "detached shadow root";
}

void SleepBounded(std::chrono::milliseconds span, const CDeadline& deadline) {
    std::this_thread::sleep_for(std::min(span, deadline.Remaining()));
}

}  // namespace

CWebDriverPage::CWebDriverPage(const BrowserSettings& settings)
    : m_settings(settings), m_strToken(RandomToken()) {}

CWebDriverPage::~CWebDriverPage() {
    Close();
}

std::unique_ptr<CWebDriverPage> CWebDriverPage::Start(const BrowserSettings& settings) {
    std::unique_ptr<CWebDriverPage> page(new CWebDriverPage(settings));
    page->Launch();  // on failure the page is destroyed, which ends what had started
    return page;
}

void CWebDriverPage::Launch() {
    const char* tmp = ::getenv("TMPDIR");
    const std::string parent = tmp && *tmp ? tmp : "/tmp";
    // What earlier runs left behind (a browser left open that the user has closed since, whose
    // watcher did not see it through) goes first.
    RemoveAbandonedBrowserFolders(parent);
    std::string error;
    if (!m_folder.Create(parent, error))
        throw CRunFailure(kExitFailure, error);
    const std::string profile = m_folder.Profile();

    const CDeadline startDeadline =
        CDeadline::After(std::max<std::chrono::milliseconds>(m_settings.waitLimit, kLeastStartTime))
            .Earlier(m_settings.runDeadline);
    int port = 0;
    if (!m_driver.Start(m_settings.chromedriverPath, m_folder.Path() + "/chromedriver.log",
                        m_folder.TemporaryFiles(), m_folder.Path(), startDeadline, port, error)) {
        throw CRunFailure(startDeadline.Expired() ? kExitTimeout : kExitFailure, error);
    }
    m_session = std::make_unique<CWebDriverSession>(port);

    nlohmann::json arguments = nlohmann::json::array();
    if (m_settings.headless) {
        arguments.push_back("--headless");
        arguments.push_back("--disable-gpu");
    }
    // The browser's own sandbox does not run for root; a headless browser does without it.
    if (m_settings.headless || ::geteuid() == 0)
        arguments.push_back("--no-sandbox");
    for (const char* argument :
         {"--disable-quic", "--no-first-run", "--no-default-browser-check",
          "--disable-background-networking", "--disable-component-update", "--disable-sync"}) {
        arguments.push_back(argument);
    }
    if (!m_settings.headless)
        arguments.push_back("--password-store=basic");
    arguments.push_back("--user-data-dir=" + profile);

    const long long waitMs = m_settings.waitLimit.count();
    const nlohmann::json capabilities = {
        {"capabilities",
         {{"alwaysMatch",
           {{"browserName", "chrome"},
            {"pageLoadStrategy", "none"},
            {"unhandledPromptBehavior", "accept"},
            {"timeouts", {{"script", waitMs}, {"pageLoad", waitMs}, {"implicit", 0}}},
            {"goog:chromeOptions",
             {{"binary", m_settings.chromiumPath},
              {"args", arguments},
              {"detach", m_settings.mayStayOpen && !m_settings.headless}}}}}}}};
    const WebDriverReply created = m_session->Create(capabilities, startDeadline);
    if (!created.ok) {
        throw CRunFailure(
            created.timedOut ? kExitTimeout : kExitFailure,
            "Chromium (" + m_settings.chromiumPath + ") could not be started: " + created.message);
    }
    const WebDriverReply stamped =
        m_session->Execute(kStampScript, nlohmann::json::array({m_strToken}), startDeadline);
    ThrowIfFatal(stamped, "the browser's first page");
}

CDeadline CWebDriverPage::OperationDeadline() const {
    return CDeadline::After(m_settings.waitLimit).Earlier(m_settings.runDeadline);
}

void CWebDriverPage::ThrowIfFatal(const WebDriverReply& reply, const std::string& what) const {
    if (reply.ok)
        return;
    if (RunInterrupted())
        throw CRunFailure(kExitInterrupted, "interrupted");
    if (reply.timedOut) {
        // A request bounded by the run's deadline can time out a few milliseconds before that
        // deadline (its timeout is whole milliseconds, rounded down): a run deadline within a
        // second is the limit that ended the wait.
        if (m_settings.runDeadline.Remaining() < std::chrono::seconds(1)) {
            throw CRunFailure(kExitTimeout,
                              "the run's time limit passed while waiting for " + what);
        }
        throw CRunFailure(kExitTimeout, "gave up after " + Seconds(m_settings.waitLimit) +
                                            " s waiting for " + what);
    }
    if (reply.driverUnreachable || reply.error == "invalid session id" ||
        reply.error == "no such window" || reply.error == "session not created") {
        throw CRunFailure(kExitFailure, "the browser went away during " + what + " (" +
                                            reply.error + ": " + reply.message + ")");
    }
}

void CWebDriverPage::WaitFor(const std::string& what, std::chrono::milliseconds settleTime,
                             bool navigationExpected) {
    const Clock::time_point started = Clock::now();
    const CDeadline deadline = OperationDeadline();
    for (;;) {
        if (RunInterrupted())
            throw CRunFailure(kExitInterrupted, "interrupted");
        const WebDriverReply state =
            m_session->Execute(kStateScript, nlohmann::json::array({m_strToken}), deadline);
        if (state.ok && state.value.is_array() && state.value.size() == 4 &&
            state.value[2].is_string() && state.value[3].is_string()) {
            const bool stamped = state.value[0] == true;
            const bool leaving = state.value[1] == true;
            const bool complete = state.value[2] == "complete";
            if (!stamped && complete) {
                const std::string address = state.value[3];
                if (address.rfind("chrome-error:", 0) == 0) {
                    throw CRunFailure(kExitFailure, "the browser could not load " + what +
                                                        " (the service did not answer or refused)");
                }
                const WebDriverReply stamp =
                    m_session->Execute(kStampScript, nlohmann::json::array({m_strToken}), deadline);
                if (stamp.ok)
                    return;
                ThrowIfFatal(stamp, what);
            } else if (stamped && !leaving && complete && !navigationExpected &&
                       Clock::now() - started >= settleTime) {
                return;
            }
        } else {
            // Script errors while a document is being replaced are expected; they pass.
            ThrowIfFatal(state, what);
        }
        if (deadline.Expired()) {
            WebDriverReply timedOut;
            timedOut.timedOut = true;
            ThrowIfFatal(timedOut, what);
        }
        SleepBounded(kPollStep, deadline);
    }
}

void CWebDriverPage::Settle() {
    WaitFor("the page to finish loading", 0ms, false);
}

void CWebDriverPage::Open(const std::string& address) {
    const WebDriverReply reply = m_session->Navigate(address, OperationDeadline());
    if (!reply.ok) {
        ThrowIfFatal(reply, "opening " + address);
        throw CRunFailure(kExitFailure,
                          "the browser did not open " + address + ": " + reply.message);
    }
    WaitFor("the page " + address + " to load", 0ms, true);
}

std::vector<PageElement> CWebDriverPage::Elements(const std::string& tagName, unsigned properties) {
    nlohmann::json names = nlohmann::json::array();
    for (const PropertyName& entry : kPropertyNames) {
        if (properties & entry.property)
            names.push_back(entry.name);
    }
    const std::string what = "reading the page's \"" + tagName + "\" elements";
    WebDriverReply reply;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Settle();
        reply = m_session->Execute(kElementsScript, nlohmann::json::array({tagName, names}),
                                   OperationDeadline());
        if (reply.ok && reply.value.is_array()) {
            std::vector<PageElement> elements;
            elements.reserve(reply.value.size());
            PageElement element;
            for (const nlohmann::json& row : reply.value) {
                if (ParseElementRow(row, properties, names.size(), element)) {
                    elements.push_back(std::move(element));
                }
            }
            return elements;
        }
        ThrowIfFatal(reply, what);
    }
    throw CRunFailure(kExitFailure, what + " failed: " + reply.error + ": " + reply.message);
}

WebDriverReply CWebDriverPage::ActOn(const PageElement& element, const char* script,
                                     const std::string& value) {
    const nlohmann::json arguments =
        nlohmann::json::array({nlohmann::json{{kWebElementKey, element.ref}}, value});
    return m_session->Execute(script, arguments, OperationDeadline());
}

std::string CWebDriverPage::OuterText(const PageElement& element) {
    const WebDriverReply reply = ActOn(element, kOuterTextScript, "");
    if (reply.ok && reply.value.is_string())
        return reply.value;
    ThrowIfFatal(reply, "reading a heading");
    return std::string();
}

bool CWebDriverPage::Click(const PageElement& element) {
    const WebDriverReply reply = ActOn(element, kClickScript, "");
    if (reply.ok)
        return true;
    if (ElementLeftPage(reply))
        return false;
    ThrowIfFatal(reply, "a click");
    throw CRunFailure(kExitFailure, "a click failed: " + reply.error + ": " + reply.message);
}

bool CWebDriverPage::SetValue(const PageElement& element, const std::string& value) {
    const WebDriverReply reply = ActOn(element, kSetValueScript, value);
    if (reply.ok)
        return true;
    if (ElementLeftPage(reply))
        return false;
    ThrowIfFatal(reply, "setting a value");
    throw CRunFailure(kExitFailure,
                      "setting a value failed: " + reply.error + ": " + reply.message);
}

void CWebDriverPage::WaitForPage(const std::string& what) {
    WaitFor(what, kSettleTime, false);
}

void CWebDriverPage::AnswerConfirmationsYes() {
    const WebDriverReply reply =
        m_session->Execute(kAnswerYesScript, nlohmann::json::array(), OperationDeadline());
    // Prompts that still come up are accepted by the session's prompt rule.
    ThrowIfFatal(reply, "preparing the page's confirmation prompts");
}

void CWebDriverPage::Pause(std::chrono::milliseconds span) {
    const CDeadline end = CDeadline::After(span).Earlier(m_settings.runDeadline);
    while (!end.Expired()) {
        if (RunInterrupted())
            throw CRunFailure(kExitInterrupted, "interrupted");
        SleepBounded(kPollStep, end);
    }
}

void CWebDriverPage::Close() {
    if (m_bEnded)
        return;
    m_bEnded = true;
    if (m_session && m_session->Exists())
        m_session->Delete(CDeadline::After(kEndRequestTime));
    m_driver.EndAll();
    m_folder.Remove();
}

void CWebDriverPage::KeepOpen() {
    if (m_settings.headless || !m_settings.mayStayOpen) {
        Close();
        return;
    }
    // The browser keeps its window and its profile folder; only the driver ends, and its
    // watcher removes the folder once the user has closed the browser (which its driver started
    // in a process group of its own). Without a browser to wait for, the folder is left to the
    // next run, which finds it abandoned.
    m_bEnded = true;
    const pid_t browser = m_folder.BrowserPid();
    const pid_t group = browser > 0 ? ::getpgid(browser) : -1;
    if (group > 0)
        m_driver.EndDriverCleaningUpAfter(group);
    else
        m_driver.EndDriverOnly();
    m_folder.Release();
}
