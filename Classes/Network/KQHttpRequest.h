#pragma once
// One HTTP request as the client carries it: method, absolute URL, body, complete header
// lines and a free tag for the log, with the target that receives the answer. Made by the
// caller and owned by the client once sent; the client keeps the target on the main thread,
// so only the transfer's own data reaches a worker.
//
//   auto request = std::make_unique<KQHttpRequest>();
//   request->setRequestType(KQHttpRequestType::POST);
//   request->setUrl(url);
//   request->setTarget(std::make_unique<KQCommonCallback>(fn));
//   KQHttpClient::getInstance()->send(std::move(request), 0);

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Network/KQCallbackBase.h"

enum class KQHttpRequestType { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };

class KQHttpRequest {
public:
    KQHttpRequest() = default;
    KQHttpRequest(const KQHttpRequest&) = delete;
    KQHttpRequest& operator=(const KQHttpRequest&) = delete;

    void setRequestType(KQHttpRequestType type) { m_eType = type; }
    KQHttpRequestType getRequestType() const { return m_eType; }
    void setUrl(std::string url) { m_strUrl = std::move(url); }
    const std::string& getUrl() const { return m_strUrl; }
    // The body of POST and PUT.
    void setRequestData(std::string bytes) { m_strData = std::move(bytes); }
    const std::string& getRequestData() const { return m_strData; }
    void setTag(std::string tag) { m_strTag = std::move(tag); }
    const std::string& getTag() const { return m_strTag; }
    // Complete lines, such as "Content-Type: application/json; charset=utf-8".
    void setHeaders(std::vector<std::string> headers) { m_kHeaders = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return m_kHeaders; }

    // A new target replaces (and destroys) the previous one.
    void setTarget(std::unique_ptr<KQCallbackBase> target) { m_pTarget = std::move(target); }
    KQCallbackBase* getTarget() const { return m_pTarget.get(); }
    std::unique_ptr<KQCallbackBase> takeTarget() { return std::move(m_pTarget); }

    // The client's number of the request, given by send.
    void setSerial(std::uint64_t serial) { m_uSerial = serial; }
    std::uint64_t getSerial() const { return m_uSerial; }

private:
    KQHttpRequestType m_eType = KQHttpRequestType::UNKNOWN;
    std::string m_strUrl;
    std::string m_strData;
    std::string m_strTag;
    std::vector<std::string> m_kHeaders;
    std::unique_ptr<KQCallbackBase> m_pTarget;
    std::uint64_t m_uSerial = 0;
};
