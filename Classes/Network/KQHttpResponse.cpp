/*
 * Turns the body of a finished reply into JSON, with the URL in the log when that fails.
 */
#include "KQHttpResponse.h"

#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

bool KQHttpResponse::parseJsonBody(Json::Value& out) const {
    const char* url = m_pRequest->getUrl().c_str();
    // An error status such as 404 still passes; only -1 stops here.
    if (!isComplete()) {
        QorLog(2, "NET: %s failed: %s", url, m_strError.c_str());
        return false;
    }
    if (!ParseJsonText(m_strData, out, false) || out.isNull()) {
        QorLog(2, "NET: the reply of %s is not JSON", url);
        out = Json::Value();
        return false;
    }
    return true;
}
