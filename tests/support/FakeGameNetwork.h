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

    void GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion) override;
    void DownloadImage(const std::string& url, const std::string& fileName,
                       const std::string& userData, KQDownloadCompletion completion,
                       bool force) override;
    void LogBIEvent(const QorAppEvent& event) override;

    struct PostRequest {
        std::string url;
        std::string body;
        KQPostCompletion completion;
    };
    void CallPostHTTPRequest(const std::string& url, const std::string& body,
                             KQPostCompletion completion) override;
    std::vector<PostRequest> posts;

    // User binding: the requests, as (user id or profile id, payload).
    struct UserRequest {
        std::string id;
        Json::Value payload;
        KQJsonCompletion completion;
    };
    void GetNumberOfInvitedFriends(const std::string& userId, KQJsonCompletion completion) override;
    void SendSocialUserInfo(const KQSocialUserInfo& info, KQJsonCompletion completion) override;
    void DeleteUserData(const Json::Value& payload, KQJsonCompletion completion) override;
    std::vector<UserRequest> invitedFriendsRequests;
    // The profile's id and in-game properties.
    std::vector<UserRequest> socialUserInfos;
    std::vector<UserRequest> deleteRequests;
    // End of user binding.

    // Server data at launch.
    void GetServerTime(const Json::Value& payload, KQJsonCompletion completion) override;
    void CheckAdjustTables(const Json::Value& payload, KQJsonCompletion completion) override;
    void CheckGroupKeys(const Json::Value& payload, KQJsonCompletion completion) override;
    std::vector<ConfigRequest> serverTimeRequests;
    std::vector<ConfigRequest> adjustTableRequests;
    std::vector<ConfigRequest> groupKeyRequests;

    // Level records: the level id and, for a begin, the A/B group (won as 1 or 0 at the end).
    struct LevelRecord {
        int32_t levelId;
        int32_t value;
        KQJsonCompletion completion;
    };
    void RecordBeginLevel(int32_t levelId, int32_t groupId, KQJsonCompletion completion) override;
    void RecordEndLevel(int32_t levelId, bool won, KQJsonCompletion completion) override;
    std::vector<LevelRecord> levelBegins;
    std::vector<LevelRecord> levelEnds;

    // Start-up configuration.
    void Login(const Json::Value& payload, KQJsonCompletion completion) override;
    std::vector<ConfigRequest> loginRequests;
    // End of start-up configuration.

    std::vector<ConfigRequest> configRequests;
    std::vector<DownloadRequest> downloads;
    // The JSON of each analytics event sent.
    std::vector<Json::Value> biEvents;
};

}  // namespace testing_support
