/*
 * Takes a finished HTTP response apart and passes its result to the stored function. The body must
 * be a JSON object with a "content" string, which is deciphered and parsed again to get the real
 * reply. Each path with a function set calls it exactly once, and failures before the last step
 * pass false with a null value.
 */
#include "KQCallback.h"

#include "Classes/Network/KQHttpResponse.h"
#include "Classes/Network/KQNetworkEnvelope.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

void KQCallback::onNetworkResponse(KQHttpClient*, KQHttpResponse* response) {
    if (!m_kFunction) {
        QorLog(2, "KQCallback, no response function");
        return;
    }
    if (response == nullptr) {
        m_kFunction(false, Json::Value());
        return;
    }
    const char* url = response->getHttpRequest()->getUrl().c_str();
    QorLog(0, "NET: receive %s", url);
    Json::Value reply;
    if (!response->parseJsonBody(reply)) {
        m_kFunction(false, Json::Value());
        return;
    }
    // The object test must come first, because looking up a key in another kind of value is an
    // error in JsonCpp.
    if (!reply.isObject() || !reply.get("content", Json::Value()).isString()) {
        QorLog(2, "NET: the reply of %s has no content", url);
        m_kFunction(false, Json::Value());
        return;
    }
    // A missing "error" key reads as null, which counts as no error.
    const Json::Value& error = reply["error"];
    if (!error.isNull()) {
        QorLog(2, "Server Error: %s",
               error.isString() ? error.asCString() : CompactJsonText(error).c_str());
    }
    const std::string plain = GenerateDecryptedContent(reply["content"].asString());
    QorLog(0, "RECEIVE:\n%s", plain.c_str());
    Json::Value content;
    // A wrong key or a damaged reply deciphers to noise.
    if (!ParseJsonText(plain, content, false)) {
        QorLog(2, "NET: the content of the reply of %s does not decipher to JSON", url);
        m_kFunction(false, Json::Value());
        return;
    }
    // A server error still delivers the parsed content, but with false, so the receiver can read
    // details from it.
    m_kFunction(error.isNull(), content);
}
