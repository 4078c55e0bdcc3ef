#pragma once
// The target of the version check. It acts only on a reply that carries "version" (integer),
// "forced" (boolean), "url" (text), "transfer" (boolean) and "gameid" (text): a transfer
// goes to the transfer handler (url, game id), anything else to the new-version handler
// (version, forced, url). The handlers are the runtime's and the platform's, set at start;
// one that is not set is logged. A reply that is not JSON is logged and dropped.

#include <functional>
#include <string>

#include "Classes/Network/KQCallbackBase.h"

class KQVersionCallback : public KQCallbackBase {
public:
    struct Handlers {
        std::function<void(const std::string& url, const std::string& gameId)> onTransfer;
        std::function<void(int version, bool forced, const std::string& url)> onNewVersion;
    };
    // Replaces the handlers; empty ones remove them.
    static void SetHandlers(Handlers handlers);

    void onNetworkResponse(KQHttpClient* client, KQHttpResponse* response) override;
};
