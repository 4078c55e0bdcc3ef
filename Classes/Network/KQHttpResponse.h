#pragma once
// The answer to one request, filled by a worker: the request it answers (owned), the success
// flag of the transfer, the body and header bytes, the HTTP status (-1 while the transfer
// reported none: a transport error, a time-out, a cut or oversized reply) and libcurl's
// error text.

#include <json/value.h>

#include <memory>
#include <string>

#include "Classes/Network/KQHttpRequest.h"

class KQHttpResponse {
public:
    explicit KQHttpResponse(std::unique_ptr<KQHttpRequest> request)
        : m_pRequest(std::move(request)) {}
    KQHttpResponse(const KQHttpResponse&) = delete;
    KQHttpResponse& operator=(const KQHttpResponse&) = delete;

    KQHttpRequest* getHttpRequest() const { return m_pRequest.get(); }

    // Status 200 after a transfer without a transport error.
    bool isSucceed() const { return m_bSucceed; }
    void setSucceed(bool succeed) { m_bSucceed = succeed; }
    const std::string& getResponseData() const { return m_strData; }
    std::string& responseData() { return m_strData; }
    const std::string& getResponseHeader() const { return m_strHeader; }
    std::string& responseHeader() { return m_strHeader; }
    long getResponseCode() const { return m_lResponseCode; }
    void setResponseCode(long code) { m_lResponseCode = code; }
    // Whether the whole reply arrived: a status was read after a transfer without a
    // transport error.
    bool isComplete() const { return m_lResponseCode != -1; }
    const std::string& getErrorBuffer() const { return m_strError; }
    void setErrorBuffer(std::string error) { m_strError = std::move(error); }

    // The body parsed as JSON; false, with one log line naming the URL, when the reply did
    // not arrive whole or is not JSON.
    bool parseJsonBody(Json::Value& out) const;

private:
    std::unique_ptr<KQHttpRequest> m_pRequest;
    bool m_bSucceed = false;
    std::string m_strData;
    std::string m_strHeader;
    long m_lResponseCode = -1;
    std::string m_strError;
};
