#pragma once
// The game-server client: the operations the game sends to its server, passed on to the
// backend that carries them. Without a backend each operation logs one line and completes
// at once with failure.
//
//   KQGameNetwork::GetGameDataConfig(payload, [](bool ok, const Json::Value& reply) {...});

#include <memory>
#include <string>

#include "Classes/Network/KQGameNetworkBackend.h"

class KQGameNetwork {
public:
    // Replaces the backend; null removes it.
    static void SetBackend(std::shared_ptr<KQGameNetworkBackend> backend);

    // Request "gamedata/config": the description of the newest data package.
    static void GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion);
    // Downloads the address into the named file below the writable folder; with force an
    // existing file is downloaded again.
    static void DownloadImage(const std::string& url, const std::string& fileName,
                              const std::string& userData, KQDownloadCompletion completion,
                              bool force);
    // Sends an application event to the analytics endpoint; no completion.
    static void LogBIEvent(const QorAppEvent& event);

    // Start-up configuration.
    // Request "login": the server configuration of this start.
    static void Login(const Json::Value& payload, KQJsonCompletion completion);
    // End of start-up configuration.
};
