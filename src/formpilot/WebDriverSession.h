// A W3C WebDriver session with a local driver: the few commands formpilot uses.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "Deadline.h"
#include "HttpClient.h"

struct WebDriverReply {
    bool ok = false;
    bool timedOut = false;           // the request's deadline passed
    bool driverUnreachable = false;  // no HTTP answer from the driver at all
    nlohmann::json value;            // the command's value when ok
    std::string error;               // the WebDriver error code ("javascript error", ...)
    std::string message;
};

// The key under which WebDriver passes element references.
inline constexpr const char* kWebElementKey = "element-6066-11e4-a52e-4f735466cecf";

class CWebDriverSession {
public:
    explicit CWebDriverSession(int port);

    WebDriverReply Create(const nlohmann::json& capabilities, const CDeadline& deadline);
    WebDriverReply Navigate(const std::string& url, const CDeadline& deadline);
    WebDriverReply Execute(const std::string& script, const nlohmann::json& arguments,
                           const CDeadline& deadline);
    WebDriverReply Delete(const CDeadline& deadline);

    bool Exists() const { return !m_strSessionId.empty(); }

private:
    WebDriverReply Command(const char* method, const std::string& path, const nlohmann::json* body,
                           const CDeadline& deadline);

    CHttpClient m_http;
    std::string m_strBase;
    std::string m_strSessionId;
};
