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
#include <vector>

#include "Classes/Network/KQGameNetworkBackend.h"

class IJsonSerializable;
struct KQSocialUserInfo;
struct REWARD_TABLE_ENTRY;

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

    // A plain JSON post (compact text, not enciphered); the completion gets (true, the parsed
    // reply) or (false, null). Priority 0.
    static void CallPostHTTPRequest(const std::string& url, const Json::Value& json,
                                    KQJsonCompletion completion);
    // A text post of the bytes (priority 0) and a text GET (priority 1); the completion gets
    // (true, the body) after status 200, else (false, "").
    static void PostHTTPText(const std::string& url, const std::string& bytes,
                             KQTextCompletion completion);
    static void GetHTTPText(const std::string& url, KQTextCompletion completion);
    // Asks "version2" of the game server for a newer version (KQVersionCallback).
    static void StartVersionCheck();

    // Game-server paths with a payload the caller builds.
    // "api/user/load" (given "user_facebook_id"): the stored progress.
    static void GetUserData(const Json::Value& payload, KQJsonCompletion completion);
    // "user/userdata/delete" (given "user_facebook_id").
    static void DeleteUserData(const Json::Value& payload, KQJsonCompletion completion);
    // "user/query" (given "user_facebook_ids"): friends' levels and scores.
    static void QuerySocialUserScores(const Json::Value& payload, KQJsonCompletion completion);
    // "event/query" (given "version", "type") and "event/query/daily" (given "id").
    static void QueryEvent(const Json::Value& payload, KQJsonCompletion completion);
    static void QueryCurrentDailyEventConfirm(const Json::Value& payload,
                                              KQJsonCompletion completion);
    // "message/add", "message/get", "message/delete": messages between players.
    static void AddMessage(const Json::Value& payload, KQJsonCompletion completion);
    // Mails the rewards to the player themselves: one "message/add" per reward row ("type" by
    // its target, "num" its count; hearts one message each, at most 100), none without rows
    // or a social id. The rows are the runtime's, so this is built with the reward table
    // (KQGameNetworkRewardMail.cpp in the runtime library).
    static void SendMeRewardByMail(const std::vector<const REWARD_TABLE_ENTRY*>& rewards,
                                   const std::string& socialId);
    static void GetMessage(const Json::Value& payload, KQJsonCompletion completion);
    static void DeleteMessage(const Json::Value& payload, KQJsonCompletion completion);
    // "invite/desc" (given "uuid"): the invite-event description.
    static void GetInviteEventDesc(const Json::Value& payload, KQJsonCompletion completion);
    // Request "gamedata/config": the description of the newest data package.
    static void GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion);
    // "time/get" (given "data"), "tableadjust" and "api/abtestlevel/getKeys" (given "uuid").
    static void GetServerTime(const Json::Value& payload, KQJsonCompletion completion);
    static void CheckAdjustTables(const Json::Value& payload, KQJsonCompletion completion);
    static void CheckGroupKeys(const Json::Value& payload, KQJsonCompletion completion);

    // Game-server paths whose payload is built here.
    // "api/login" {"user_facebook_id"}: the number of accepted invitations.
    static void GetNumberOfInvitedFriends(const std::string& socialId, KQJsonCompletion completion);
    // "api/user/save" {"user_facebook_id", "device_unique_id", "data", "hash"}: data is the
    // styled JSON text of the player data, hash the MD5 of exactly that text.
    static void SaveUserData(const std::string& socialId, const std::string& deviceUniqueId,
                             IJsonSerializable& userData, KQJsonCompletion completion);
    // "api/user/sync2" {"sync_critical_data", "user_facebook_id", "data", "hash"}.
    static void SyncUserData(const std::string& socialId, IJsonSerializable& userData,
                             bool critical, KQJsonCompletion completion);
    // "api/user/invite" {"user_facebook_id", "friendIds"}, both for invitations and asks.
    static void RecordInvitingFriends(const std::string& socialId,
                                      const std::vector<std::string>& friendIds,
                                      KQJsonCompletion completion);
    static void AskForHelp(const std::string& socialId, const std::vector<std::string>& friendIds,
                           KQJsonCompletion completion);
    // "userinfo/put" {"id", "name", "first_name", "last_name", "gender", "locale", "email",
    // "photo_url", "ingame_props": the compact JSON text of the in-game properties}.
    static void SendSocialUserInfo(const KQSocialUserInfo& info, KQJsonCompletion completion);
    // "api/levelrecord/begin" {"uuid", "level_id", "abtestGroupId"} and
    // "api/levelrecord/end" {"uuid", "level_id", "is_succ"}; uuid is the device id.
    static void RecordBeginLevel(int levelId, int groupId, KQJsonCompletion completion);
    static void RecordEndLevel(int levelId, bool success, KQJsonCompletion completion);
    // "api/pushstat/receive" {"pnType", "pnData"}.
    static void PushReceive(const std::string& type, const std::string& data,
                            KQJsonCompletion completion);
    // "recordcreate2" {"id": device id, "groupid": A/B group as text, "platform": store
    // platform}: the launch record; the reply is only logged.
    static void SendRecord();

    // Start-up configuration.
    // Request "login": the server configuration of this start.
    static void Login(const Json::Value& payload, KQJsonCompletion completion);
    // End of start-up configuration.
};
