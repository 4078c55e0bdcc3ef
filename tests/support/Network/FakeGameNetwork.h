#pragma once
// A game-server backend that records every request and completes it when the test says.
//
//   auto network = std::make_shared<FakeGameNetwork>();
//   KQGameNetwork::SetBackend(network);
//   ...
//   network->configRequests[0].completion(true, reply);

#include <string>
#include <vector>

#include "Classes/Network/KQGameNetworkBackend.h"

namespace testing_support {

class FakeGameNetwork : public KQGameNetworkBackend {
public:
    struct ConfigRequest {
        Json::Value payload;
        KQJsonCompletion completion;
    };
    struct DownloadRequest {
        std::string url;
        std::string fileName;
        std::string userData;
        bool force;
        KQDownloadCompletion completion;
    };

    // Kept in the list of its path: "gamedata/config", "login", else the others.
    void PostHTTPRequest(const std::string& path, const Json::Value& payload,
                         KQJsonCompletion completion) override;
    void DownloadImage(const std::string& url, const std::string& fileName,
                       const std::string& userData, KQDownloadCompletion completion,
                       bool force) override;
    void LogBIEvent(const QorAppEvent& event) override;
    // Kept in urlRequests.
    void CallPostHTTPRequest(const std::string& url, const Json::Value& json,
                             KQJsonCompletion completion) override;

    struct PathRequest {
        std::string path;
        Json::Value payload;
        KQJsonCompletion completion;
    };

    std::vector<ConfigRequest> loginRequests;
    std::vector<ConfigRequest> configRequests;
    std::vector<PathRequest> otherRequests;
    // Plain posts to full addresses, kept as the address and the JSON.
    std::vector<PathRequest> urlRequests;
    // The other requests sent to the path, in order.
    std::vector<PathRequest> requestsTo(const std::string& path) const;
    std::vector<DownloadRequest> downloads;
    // The JSON of each analytics event sent.
    std::vector<Json::Value> biEvents;
};

}  // namespace testing_support
