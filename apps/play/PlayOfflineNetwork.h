#pragma once
// The game server as kq_play has it: none. Every request fails, logged, at the next drain of
// the main-thread queue.

#include "Classes/Network/KQGameNetworkBackend.h"

class PlayOfflineNetwork : public KQGameNetworkBackend {
public:
    void PostHTTPRequest(const std::string& path, const Json::Value& payload,
                         KQJsonCompletion completion) override;
    void DownloadImage(const std::string& url, const std::string& fileName,
                       const std::string& userData, KQDownloadCompletion completion,
                       bool force) override;
    void LogBIEvent(const QorAppEvent& event) override;
};
