// Plain HTTP requests to the browser driver on the loopback interface, each bounded in time.
#pragma once

#include <string>

#include "Deadline.h"

struct HttpReply {
    bool delivered = false;  // a response arrived (of any status)
    bool timedOut = false;   // the deadline passed first
    long status = 0;
    std::string body;
    std::string error;  // what went wrong when not delivered
};

class CHttpClient {
public:
    CHttpClient();
    ~CHttpClient();
    CHttpClient(const CHttpClient&) = delete;
    CHttpClient& operator=(const CHttpClient&) = delete;

    // `method` is GET, POST or DELETE; `body` is sent as JSON with POST.
    HttpReply Send(const char* method, const std::string& url, const std::string& body,
                   const CDeadline& deadline);

private:
    void* m_pCurl;  // CURL*, kept for connection reuse
};
