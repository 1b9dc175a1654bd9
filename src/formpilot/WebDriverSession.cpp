/*
 * Talks to a local WebDriver driver over HTTP and turns every answer into a WebDriverReply rather
 * than an exception. Each command goes through Command, which sends an optional JSON body to the
 * base address plus a path and sorts the outcome into transport failure, unreadable answer,
 * success or driver error. Create must succeed first, because it stores the session id that
 * Navigate, Execute and Delete put into their paths; Delete clears it again.
 */
#include "WebDriverSession.h"

CWebDriverSession::CWebDriverSession(int port)
    : m_strBase("http://127.0.0.1:" + std::to_string(port)) {}

WebDriverReply CWebDriverSession::Command(const char* method, const std::string& path,
                                          const nlohmann::json* body, const CDeadline& deadline) {
    WebDriverReply reply;
    // A null body is sent as an empty string, and invalid UTF-8 inside the body's strings becomes
    // U+FFFD instead of raising an exception.
    const HttpReply http = m_http.Send(
        method, m_strBase + path,
        body ? body->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : std::string(),
        deadline);
    // Exactly one of timedOut and driverUnreachable is set, so callers can tell a missed deadline
    // from a driver that is not listening.
    if (!http.delivered) {
        reply.timedOut = http.timedOut;
        reply.driverUnreachable = !http.timedOut;
        reply.error = http.timedOut ? "timeout" : "driver unreachable";
        reply.message = http.error;
        return reply;
    }
    // Bad JSON yields a discarded value here, which the next test catches along with answers that
    // lack a top-level value.
    const nlohmann::json answer = nlohmann::json::parse(http.body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object() || !answer.contains("value")) {
        reply.error = "unknown error";
        reply.message = "the driver's answer (HTTP " + std::to_string(http.status) +
                        ") is not a WebDriver reply";
        return reply;
    }
    const nlohmann::json& value = answer["value"];
    // Only status 200 counts as success; any other status takes its error code and message from
    // the value object.
    if (http.status == 200) {
        reply.ok = true;
        reply.value = value;
        return reply;
    }
    if (value.is_object()) {
        if (value.contains("error") && value["error"].is_string())
            reply.error = value["error"];
        if (value.contains("message") && value["message"].is_string()) {
            reply.message = value["message"];
        }
    }
    // For example, a bare 404 answer still gets the error code "HTTP 404".
    if (reply.error.empty())
        reply.error = "HTTP " + std::to_string(http.status);
    // The driver appends its session details to every message; the first line is the news.
    reply.message = reply.message.substr(0, reply.message.find('\n'));
    reply.timedOut = reply.error == "timeout" || reply.error == "script timeout";
    return reply;
}

WebDriverReply CWebDriverSession::Create(const nlohmann::json& capabilities,
                                         const CDeadline& deadline) {
    WebDriverReply reply = Command("POST", "/session", &capabilities, deadline);
    if (reply.ok) {
        // A 200 answer without a string sessionId becomes a failed reply and leaves the stored id
        // untouched.
        if (reply.value.is_object() && reply.value.contains("sessionId") &&
            reply.value["sessionId"].is_string()) {
            m_strSessionId = reply.value["sessionId"];
        } else {
            reply.ok = false;
            reply.error = "session not created";
            reply.message = "the driver's answer names no session";
        }
    }
    return reply;
}

WebDriverReply CWebDriverSession::Navigate(const std::string& url, const CDeadline& deadline) {
    const nlohmann::json body = {{"url", url}};
    return Command("POST", "/session/" + m_strSessionId + "/url", &body, deadline);
}

WebDriverReply CWebDriverSession::Execute(const std::string& script,
                                          const nlohmann::json& arguments,
                                          const CDeadline& deadline) {
    const nlohmann::json body = {{"script", script}, {"args", arguments}};
    return Command("POST", "/session/" + m_strSessionId + "/execute/sync", &body, deadline);
}

WebDriverReply CWebDriverSession::Delete(const CDeadline& deadline) {
    WebDriverReply reply = Command("DELETE", "/session/" + m_strSessionId, nullptr, deadline);
    // Cleared whatever the reply says, so Exists() is false after any Delete.
    m_strSessionId.clear();
    return reply;
}
