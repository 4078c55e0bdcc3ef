#pragma once
// What can stand in for the game-server client's transport: a fake that records requests in
// the tests of its callers. Without one the client sends through the HTTP client.
// Completions run on the main thread.

#include <json/value.h>

#include <functional>
#include <string>

class QorAppEvent;

// Success flag and the deciphered reply.
using KQJsonCompletion = std::function<void(bool ok, const Json::Value& reply)>;
// Success flag and the body of a text request.
using KQTextCompletion = std::function<void(bool ok, const std::string& text)>;
// Success flag, the saved file's path (the bare file name on failure) and the user data
// given with the request.
using KQDownloadCompletion =
    std::function<void(bool ok, const std::string& path, const std::string& userData)>;

class KQGameNetworkBackend {
public:
    virtual ~KQGameNetworkBackend() = default;

    // An enciphered post of the payload to the game server's path.
    virtual void PostHTTPRequest(const std::string& path, const Json::Value& payload,
                                 KQJsonCompletion completion) = 0;
    virtual void DownloadImage(const std::string& url, const std::string& fileName,
                               const std::string& userData, KQDownloadCompletion completion,
                               bool force) = 0;
    virtual void LogBIEvent(const QorAppEvent& event) = 0;
    // A plain JSON post to a full address (the analytics client's records).
    virtual void CallPostHTTPRequest(const std::string& url, const Json::Value& json,
                                     KQJsonCompletion completion) = 0;
};
