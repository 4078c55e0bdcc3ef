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

    // Posts the JSON text to the absolute address as it is, without the request envelope (the
    // analytics client's records).
    static void CallPostHTTPRequest(const std::string& url, const std::string& body,
                                    KQPostCompletion completion);
    // User binding.
    // Request "api/login" with "user_facebook_id": the number of friends the user invited.
    static void GetNumberOfInvitedFriends(const std::string& userId, KQJsonCompletion completion);
    // Request "userinfo/put": the user's social profile with its in-game properties.
    static void SendSocialUserInfo(const KQSocialUserInfo& info, KQJsonCompletion completion);
    // Request "user/userdata/delete": forgets the user's data on the server.
    static void DeleteUserData(const Json::Value& payload, KQJsonCompletion completion);
    // End of user binding.
    // Server data at launch.
    // Request "time/get": the server's clock ("time", seconds since the epoch).
    static void GetServerTime(const Json::Value& payload, KQJsonCompletion completion);
    // Request "tableadjust": the server's list of table adjustments.
    static void CheckAdjustTables(const Json::Value& payload, KQJsonCompletion completion);
    // Request "api/abtestlevel/getKeys": the player's A/B group keys.
    static void CheckGroupKeys(const Json::Value& payload, KQJsonCompletion completion);
    // End of server data at launch.
    // Level records of the A/B level tests.
    // Request "api/levelrecord/begin" with "uuid", "level_id" and "abtestGroupId".
    static void RecordBeginLevel(int32_t levelId, int32_t groupId, KQJsonCompletion completion);
    // Request "api/levelrecord/end" with "uuid", "level_id" and "is_succ".
    static void RecordEndLevel(int32_t levelId, bool won, KQJsonCompletion completion);
    // End of level records.
    // Start-up configuration.
    // Request "login": the server configuration of this start.
    static void Login(const Json::Value& payload, KQJsonCompletion completion);
    // End of start-up configuration.
};
