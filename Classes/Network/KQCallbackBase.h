#pragma once
// The receiver of a finished request: called once, on the main thread, by the HTTP client's
// per-frame dispatch; the response goes right after the call.

class KQHttpClient;
class KQHttpResponse;

class KQCallbackBase {
public:
    virtual ~KQCallbackBase() = default;
    virtual void onNetworkResponse(KQHttpClient* client, KQHttpResponse* response) = 0;
};
