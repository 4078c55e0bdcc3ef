/*
 * Carries out the request held by a KQHttpResponse and writes the outcome back into that response.
 * perform has init set the common options and setMethod the ones for the HTTP method, then
 * attaches the two sinks and runs the blocking transfer. During it libcurl calls Collect for
 * incoming data and StopWhenAborted for the abort flag. The error buffer and the oversized flag
 * belong to the object and are not reset, so each object serves one perform call.
 */
#include "CURLRaii.h"

#include <cstring>

#include "Classes/Network/KQHttpResponse.h"

namespace {

// Where Collect puts its data. Body and header each have a sink with its own byte count against
// the limit, but both point to the same oversized flag.
struct Sink {
    std::string* bytes;
    std::size_t limit;
    bool* oversized;
};

// Returning less than the chunk makes libcurl end the transfer with a write error.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    const size_t length = size * count;
    // The limit itself is still allowed: with a limit of 100 and 90 bytes held, a chunk of 10 is
    // kept and one of 11 ends the transfer.
    if (sink->bytes->size() + length > sink->limit) {
        *sink->oversized = true;
        return 0;
    }
    sink->bytes->append(data, length);
    return length;
}

int StopWhenAborted(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A result other than zero makes libcurl end the transfer with an error.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

CURLRaii::CURLRaii() : m_pCurl(curl_easy_init()) {}

CURLRaii::~CURLRaii() {
    // The handle may still refer to the header list, so it goes first. Freeing a null list does
    // nothing.
    if (m_pCurl != nullptr) {
        curl_easy_cleanup(m_pCurl);
    }
    curl_slist_free_all(m_pHeaders);
}

template <class Value>
bool CURLRaii::set(CURLoption option, Value value) {
    // The option call is variadic and converts nothing, so callers must pass the exact type
    // libcurl expects, such as 1L and not 1.
    return curl_easy_setopt(m_pCurl, option, value) == CURLE_OK;
}

void CURLRaii::perform(KQHttpResponse& response, const Settings& settings,
                       const std::atomic<bool>& abort) {
    const KQHttpRequestType type = response.getHttpRequest()->getRequestType();
    if (type != KQHttpRequestType::GET && type != KQHttpRequestType::POST &&
        type != KQHttpRequestType::PUT && type != KQHttpRequestType::DELETE) {
        response.setSucceed(true);
        return;
    }
    // libcurl keeps only the addresses of these sinks, so they must live until curl_easy_perform
    // returns.
    Sink body{&response.responseData(), settings.maxReplyBytes, &m_bOversized};
    Sink header{&response.responseHeader(), settings.maxReplyBytes, &m_bOversized};
    // The null check comes first because the later steps use the handle, and the first refusal
    // stops the rest.
    bool ready = m_pCurl != nullptr && init(response, settings, abort) && setMethod(response) &&
                 set(CURLOPT_WRITEDATA, &body) && set(CURLOPT_HEADERDATA, &header);
    if (!ready) {
        response.setSucceed(false);
        response.setErrorBuffer(m_szError[0] != '\0' ? m_szError : "a transfer option was refused");
        return;
    }
    const CURLcode code = curl_easy_perform(m_pCurl);
    long status = -1;
    if (code == CURLE_OK &&
        curl_easy_getinfo(m_pCurl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
        response.setResponseCode(status);
    }
    // Other 2xx replies count as failures too: a 204 ends with the text "HTTP status 204".
    if (code == CURLE_OK && status == 200) {
        response.setSucceed(true);
        return;
    }
    response.setSucceed(false);
    // Checked before libcurl's own text, which would speak only of a write error and not of the
    // limit.
    if (m_bOversized) {
        response.setErrorBuffer("the reply is longer than " +
                                std::to_string(settings.maxReplyBytes) + " bytes");
    } else if (m_szError[0] != '\0') {
        response.setErrorBuffer(m_szError);
    } else if (code != CURLE_OK) {
        response.setErrorBuffer(curl_easy_strerror(code));
    } else {
        response.setErrorBuffer("HTTP status " + std::to_string(status));
    }
}

bool CURLRaii::init(KQHttpResponse& response, const Settings& settings,
                    const std::atomic<bool>& abort) {
    const KQHttpRequest& request = *response.getHttpRequest();
    // The error buffer is set first so that libcurl can describe later failures in it.
    if (!set(CURLOPT_ERRORBUFFER, m_szError) ||
        !set(CURLOPT_TIMEOUT, settings.totalTimeoutSeconds) ||
        !set(CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds) ||
        !set(CURLOPT_SSL_VERIFYPEER, 1L) || !set(CURLOPT_SSL_VERIFYHOST, 2L) ||
        !set(CURLOPT_NOSIGNAL, 1L)) {
        return false;
    }
    for (const std::string& line : request.getHeaders()) {
        // On failure the append returns null and leaves the old list alone. The separate variable
        // keeps that list reachable for the destructor.
        curl_slist* grown = curl_slist_append(m_pHeaders, line.c_str());
        if (grown == nullptr) {
            return false;
        }
        m_pHeaders = grown;
    }
    if (m_pHeaders != nullptr && !set(CURLOPT_HTTPHEADER, m_pHeaders)) {
        return false;
    }
    // Addresses come from server replies too: nothing but HTTP(S), never a local file.
    if (!set(CURLOPT_URL, request.getUrl().c_str()) || !set(CURLOPT_PROTOCOLS_STR, "http,https") ||
        !set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https") || !set(CURLOPT_MAXREDIRS, kMaxRedirects) ||
        !set(CURLOPT_WRITEFUNCTION, &Collect) || !set(CURLOPT_HEADERFUNCTION, &Collect) ||
        !set(CURLOPT_XFERINFOFUNCTION, &StopWhenAborted) ||
        !set(CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort)) ||
        !set(CURLOPT_NOPROGRESS, 0L)) {
        return false;
    }
    return settings.caFile.empty() || set(CURLOPT_CAINFO, settings.caFile.c_str());
}

bool CURLRaii::setMethod(KQHttpResponse& response) {
    const KQHttpRequest& request = *response.getHttpRequest();
    const std::string& body = request.getRequestData();
    switch (request.getRequestType()) {
        case KQHttpRequestType::GET:
            return set(CURLOPT_FOLLOWLOCATION, 1L);
        case KQHttpRequestType::POST:
            // libcurl does not copy the body, so the request must stay unchanged until the
            // transfer ends. The explicit size lets a body contain zero bytes.
            return set(CURLOPT_POST, 1L) && set(CURLOPT_POSTFIELDS, body.data()) &&
                   set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        case KQHttpRequestType::PUT:
            // The post fields supply the body, and the custom request replaces the POST method
            // name with PUT.
            return set(CURLOPT_CUSTOMREQUEST, "PUT") && set(CURLOPT_POSTFIELDS, body.data()) &&
                   set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        case KQHttpRequestType::DELETE:
            return set(CURLOPT_CUSTOMREQUEST, "DELETE") && set(CURLOPT_FOLLOWLOCATION, 1L);
        case KQHttpRequestType::UNKNOWN:
            break;
    }
    return false;
}
