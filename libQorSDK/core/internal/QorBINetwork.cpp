/*
 * Sends analytics records through a post function supplied from outside. The three record methods
 * differ only in their path; PostHTTPRequest adds server and package name, and
 * PostHTTPRequestToServer checks, serializes and posts. The function and the beta flag are shared
 * state, read under the mutex and used after it is released. Register must come before the first
 * record, because a record is dropped rather than queued when no function is set.
 */
#include "QorBINetwork.h"

#include <utility>

#include "QorBIAnalyticsConfig.h"
#include "QorJsonText.h"
#include "QorLog.h"
#include "QorSDKUtil.h"

QorBINetwork* QorBINetwork::getInstance() {
    // Allocated once and not deleted, so it can still be used while other static objects are
    // destroyed at exit.
    static QorBINetwork* const instance = new QorBINetwork();
    return instance;
}

void QorBINetwork::Register(PostFunction post, bool beta) {
    std::lock_guard lock(m_kMutex);
    m_kPost = std::move(post);
    m_bBeta = beta;
}

QorBINetwork::PostFunction QorBINetwork::GetPostFunction() const {
    std::lock_guard lock(m_kMutex);
    return m_kPost;
}

void QorBINetwork::SessionStart(const Json::Value& record, PostCompletion completion) {
    PostHTTPRequest("ga/session_start", record, std::move(completion));
}

void QorBINetwork::SessionEnd(const Json::Value& record, PostCompletion completion) {
    PostHTTPRequest("ga/session_end", record, std::move(completion));
}

void QorBINetwork::Payment(const Json::Value& record, PostCompletion completion) {
    PostHTTPRequest("vc/pay", record, std::move(completion));
}

void QorBINetwork::PostHTTPRequest(const std::string& path, const Json::Value& record,
                                   PostCompletion completion) {
    bool beta = false;
    {
        std::lock_guard lock(m_kMutex);
        beta = m_bBeta;
    }
    const char* address = beta ? QorBIAnalyticsConfig::BETA_SERVER_ADDRESS
                               : QorBIAnalyticsConfig::ONLINE_SERVER_ADDRESS;
    const std::string url =
        std::string(address) + "/" + path + "/" + QorSDKUtil::getInstance()->GetPackageName();
    PostHTTPRequestToServer(url, record, std::move(completion));
}

void QorBINetwork::PostHTTPRequestToServer(const std::string& url, const Json::Value& record,
                                           PostCompletion completion) {
    // Calling a copy without the lock lets the post function call Register itself, and a
    // replacement made meanwhile does not disturb this post.
    const PostFunction post = GetPostFunction();
    if (!post) {
        QorLog(2, "postHttpRequest does not register!");
        // The completion is not called for a dropped record, so a caller must not wait for it.
        return;
    }
    if (!completion) {
        QorLog(2, "Response function must be valid!");
        return;
    }
    const std::string body = CompactJsonLine(record);
    QorLog("NET: sent %s", url.c_str());
    QorLog("Request data: %s", body.c_str());
    post(url, body, std::move(completion));
}
