/*
 * Sends JSON requests to the browser driver through one libcurl handle per client. Each request is
 * bounded by the caller's deadline and can be aborted by a run interruption. Send resets the
 * handle's options on every call but keeps the handle, so connections can be reused. Transport
 * failure, timeout or a delivered status are reported in HttpReply.
 */
#include "HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "Interruption.h"

namespace {

// libcurl treats any return other than size * count as a write failure, so the whole chunk is
// always taken.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* sink) {
    static_cast<std::string*>(sink)->append(data, size * count);
    return size * count;
}

// The driver may hold a request for as long as a page takes to load; a signal must not have to
// wait for that. Called by the library about once a second, and more often while data flows.
int AbortWhenInterrupted(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl abort the transfer, which Send then reports as an
    // undelivered reply.
    return RunInterrupted() ? 1 : 0;
}

}  // namespace

CHttpClient::CHttpClient() {
    // curl_global_init must run once per process before handles are used; call_once keeps
    // concurrent constructions from repeating it.
    static std::once_flag initialized;
    std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_pCurl = curl_easy_init();
}

CHttpClient::~CHttpClient() {
    if (m_pCurl)
        curl_easy_cleanup(static_cast<CURL*>(m_pCurl));
}

HttpReply CHttpClient::Send(const char* method, const std::string& url, const std::string& body,
                            const CDeadline& deadline) {
    HttpReply reply;
    CURL* curl = static_cast<CURL*>(m_pCurl);
    if (curl == nullptr) {
        reply.error = "the HTTP library could not be initialised";
        return reply;
    }
    if (deadline.Expired()) {
        reply.timedOut = true;
        reply.error = "no time left for the request";
        return reply;
    }
    // The reset clears the previous request's options while keeping the handle's connections for
    // reuse.
    curl_easy_reset(curl);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The driver listens on the loopback interface; a proxy from the environment must not
    // stand in between.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // Stops libcurl from using signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // libcurl reads a timeout of 0 as no limit, so at least 1 ms is set. With 250 ms left, both
    // the request and the connect get 250 ms; with 30000 ms left, the connect is capped at 10000
    // ms.
    const long timeoutMs = std::max<long>(1, static_cast<long>(deadline.Remaining().count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min<long>(timeoutMs, 10000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenInterrupted);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    curl_slist* headers =
        curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8");
    // An empty Expect header stops libcurl from waiting for a 100-continue reply before sending a
    // POST body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (std::strcmp(method, "POST") == 0) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl does not copy POSTFIELDS, but body is the caller's string and outlives
        // curl_easy_perform.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    } else if (std::strcmp(method, "DELETE") == 0) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
    }

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    // Any HTTP status counts as delivered. Only transport errors fill error, which prefers
    // libcurl's detailed buffer over the generic code text.
    if (code == CURLE_OK) {
        reply.delivered = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    } else {
        reply.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        reply.error = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    }
    return reply;
}
