#pragma once
// The target of a text request: the function gets (true, the body) after a successful
// transfer (status 200), else (false, empty text) with one log line.

#include <functional>
#include <string>

#include "Classes/Network/KQCallbackBase.h"

class KQTextCallback : public KQCallbackBase {
public:
    using Function = std::function<void(bool ok, const std::string& text)>;
    explicit KQTextCallback(Function function) : m_kFunction(std::move(function)) {}
    void onNetworkResponse(KQHttpClient* client, KQHttpResponse* response) override;

private:
    Function m_kFunction;
};
