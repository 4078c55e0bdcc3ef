#pragma once
// The network as kq_play has it: none. Every request, to the game server or to a full
// address, fails, logged, at the next drain of the main-thread queue.

#include "Classes/Network/KQGameNetworkBackend.h"

class PlayOfflineNetwork : public KQGameNetworkBackend {
public:
    void PostHTTPRequest(const std::string& path, const Json::Value& payload,
                         KQJsonCompletion completion) override;
    void DownloadImage(const std::string& url, const std::string& fileName,
                       const std::string& userData, KQDownloadCompletion completion,
                       bool force) override;
    void LogBIEvent(const QorAppEvent& event) override;
    void CallPostHTTPRequest(const std::string& url, const Json::Value& json,
                             KQJsonCompletion completion) override;

private:
    static void Fail(const std::string& target, KQJsonCompletion completion);
};
