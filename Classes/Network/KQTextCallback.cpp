/*
 * Passes the outcome of a text request to one stored function, which is called exactly once per
 * response on every path where it is set.
 */
#include "KQTextCallback.h"

#include "Classes/Network/KQHttpResponse.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQTextCallback::onNetworkResponse(KQHttpClient*, KQHttpResponse* response) {
    // Calling an empty std::function would throw, so this test comes before every path that calls
    // it.
    if (!m_kFunction) {
        QorLog(2, "KQTextCallback, no response function");
        return;
    }
    if (response == nullptr) {
        QorLog(2, "HTTP Response is invalid");
        m_kFunction(false, std::string());
        return;
    }
    // An error page is no answer.
    if (!response->isSucceed()) {
        QorLog(2, "NET: %s failed: %s", response->getHttpRequest()->getUrl().c_str(),
               response->getErrorBuffer().c_str());
        m_kFunction(false, std::string());
        return;
    }
    m_kFunction(true, response->getResponseData());
}
