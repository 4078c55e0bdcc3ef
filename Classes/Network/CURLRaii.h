#pragma once
// One libcurl easy transfer: a fresh handle, its header list and its own error buffer, all
// released when the object goes; handles are never reused or shared between threads.
//
// Set-up, in order: error buffer, total and connect time-outs, TLS peer and host checks,
// no signals, header lines, URL, body and header sinks; then HTTP(S) only (redirects too, at
// most kMaxRedirects), the CA file when one is set, the reply limit and the abort flag. GET
// and DELETE follow redirects, POST and PUT do not. A refused option fails the transfer.

#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <string>

class KQHttpResponse;

class CURLRaii {
public:
    // What the client sets for every transfer.
    struct Settings {
        long connectTimeoutSeconds = 30;
        long totalTimeoutSeconds = 60;
        // PEM file of the certificates to trust; empty: the system's.
        std::string caFile;
        // A longer body fails the transfer.
        std::size_t maxReplyBytes = 32 * 1024 * 1024;
    };
    static constexpr long kMaxRedirects = 5;

    CURLRaii();
    ~CURLRaii();
    CURLRaii(const CURLRaii&) = delete;
    CURLRaii& operator=(const CURLRaii&) = delete;

    // Performs the response's request into it: body, headers, the status when the transfer
    // completed, succeed by the success rule (status exactly 200), else the error text. A
    // request without a method is not sent and counts as succeeded. The transfer stops early
    // once abort is set.
    void perform(KQHttpResponse& response, const Settings& settings,
                 const std::atomic<bool>& abort);

private:
    bool init(KQHttpResponse& response, const Settings& settings, const std::atomic<bool>& abort);
    bool setMethod(KQHttpResponse& response);
    template <class Value>
    bool set(CURLoption option, Value value);

    CURL* m_pCurl = nullptr;
    curl_slist* m_pHeaders = nullptr;
    char m_szError[CURL_ERROR_SIZE] = {};
    bool m_bOversized = false;
};
