#pragma once
// The game-server client: each operation turns its arguments into a JSON payload, wraps it
// in the request envelope and queues it on the HTTP client; the completion runs once, on the
// main thread. Server addresses are the deployment settings "server_url" and
// "bi_server_url"; while one is empty each operation that needs it logs one line and
// completes at once with failure. A backend set for tests takes the requests instead.
//
//   KQGameNetwork::GetGameDataConfig(payload, [](bool ok, const Json::Value& reply) {...});

#include <memory>
#include <string>

#include "Classes/Network/KQGameNetworkBackend.h"

class KQGameNetwork {
public:
    // Replaces the transport; null restores the HTTP client.
    static void SetBackend(std::shared_ptr<KQGameNetworkBackend> backend);

    // Transport.
    // An enciphered post to the game server's base address, "/" and the path (no leading
    // slash); priority 0.
    static void PostHTTPRequest(const std::string& path, const Json::Value& payload,
                                KQJsonCompletion completion);
    // An enciphered post to the address; nothing is sent without a completion.
    static void PostHTTPRequestToServer(const std::string& url, const Json::Value& payload,
                                        KQJsonCompletion completion);
    // Downloads the address into the named file below the writable folder; without force an
    // existing file answers at once. A missing address or file name, or a file name that is
    // not a plain name ("/", "\\" or ".." in it), fails at once. Priority 1.
    static void DownloadImage(const std::string& url, const std::string& fileName,
                              const std::string& userData, KQDownloadCompletion completion,
                              bool force);
    // An analytics post: the body carries only "content", the enciphered record of the event
    // with the device's user id, A/B group, platforms and versions; nothing is sent without
    // a completion.
    static void PostHTTPRequestToBIServer(const std::string& url, const Json::Value& event,
                                          KQJsonCompletion completion);
    // Sends an application event to the analytics server's "api/bi/log_event"; no completion.
    static void LogBIEvent(const QorAppEvent& event);
    // Stops the HTTP client; when the application ends.
    static void Finalize();

    // Request "gamedata/config": the description of the newest data package.
    static void GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion);

    // Start-up configuration.
    // Request "login": the server configuration of this start.
    static void Login(const Json::Value& payload, KQJsonCompletion completion);
    // End of start-up configuration.
};
