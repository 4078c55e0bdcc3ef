#pragma once
// The target of a plain JSON post: the function gets (true, the parsed reply body), or
// (false, null) with one log line when the reply did not arrive whole or is not JSON. The
// HTTP status is not consulted.

#include <json/value.h>

#include <functional>

#include "Classes/Network/KQCallbackBase.h"

class KQCommonCallback : public KQCallbackBase {
public:
    using Function = std::function<void(bool ok, const Json::Value& reply)>;
    explicit KQCommonCallback(Function function) : m_kFunction(std::move(function)) {}
    void onNetworkResponse(KQHttpClient* client, KQHttpResponse* response) override;

private:
    Function m_kFunction;
};
