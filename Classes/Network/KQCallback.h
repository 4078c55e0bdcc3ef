#pragma once
// The target of an enciphered post: the reply envelope's "content" is deciphered and parsed,
// and the function gets (ok, content), ok when the reply carries no "error" (or a null one).
// The HTTP status is not consulted. A reply that did not arrive whole, is not a JSON object,
// has no text "content", or whose content does not decipher to JSON gives (false, null)
// with one log line.

#include <json/value.h>

#include <functional>

#include "Classes/Network/KQCallbackBase.h"

class KQCallback : public KQCallbackBase {
public:
    using Function = std::function<void(bool ok, const Json::Value& content)>;
    explicit KQCallback(Function function) : m_kFunction(std::move(function)) {}
    void onNetworkResponse(KQHttpClient* client, KQHttpResponse* response) override;

private:
    Function m_kFunction;
};
