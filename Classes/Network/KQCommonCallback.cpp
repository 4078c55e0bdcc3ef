/*
 * Logs the reply to a plain JSON post and passes its parsed body to the stored function, or false
 * and null when there is none.
 */
#include "KQCommonCallback.h"

#include "Classes/Network/KQHttpResponse.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQCommonCallback::onNetworkResponse(KQHttpClient*, KQHttpResponse* response) {
    // Calling an empty std::function throws, so this test precedes every call below.
    if (!m_kFunction) {
        QorLog(2, "KQCommonCallback, no response function");
        return;
    }
    if (response == nullptr) {
        m_kFunction(false, Json::Value());
        return;
    }
    QorLog(0, "NET: receive %s", response->getHttpRequest()->getUrl().c_str());
    QorLog(0, "RECEIVE:\n%s", response->getResponseData().c_str());
    Json::Value reply;
    if (!response->parseJsonBody(reply)) {
        m_kFunction(false, Json::Value());
        return;
    }
    m_kFunction(true, reply);
}
