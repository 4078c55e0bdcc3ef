#pragma once
// What carries the game-server client's requests: the HTTP client in the game, a fake that
// records requests in tests. Completions run on the main thread.

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <string>

class QorAppEvent;
struct KQSocialUserInfo;

// Success flag and the deciphered reply.
using KQJsonCompletion = std::function<void(bool ok, const Json::Value& reply)>;
// Success flag and the reply text of a plain post.
using KQPostCompletion = std::function<void(bool ok, const std::string& reply)>;
// Success flag, the saved file's path and the user data given with the request.
using KQDownloadCompletion =
    std::function<void(bool ok, const std::string& path, const std::string& userData)>;

class KQGameNetworkBackend {
public:
    virtual ~KQGameNetworkBackend() = default;

    virtual void GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion) = 0;
    virtual void DownloadImage(const std::string& url, const std::string& fileName,
                               const std::string& userData, KQDownloadCompletion completion,
                               bool force) = 0;
    virtual void LogBIEvent(const QorAppEvent& event) = 0;

    virtual void CallPostHTTPRequest(const std::string& url, const std::string& body,
                                     KQPostCompletion completion) = 0;
    // User binding.
    virtual void GetNumberOfInvitedFriends(const std::string& userId,
                                           KQJsonCompletion completion) = 0;
    virtual void SendSocialUserInfo(const KQSocialUserInfo& info, KQJsonCompletion completion) = 0;
    virtual void DeleteUserData(const Json::Value& payload, KQJsonCompletion completion) = 0;
    // End of user binding.
    // Server data at launch.
    virtual void GetServerTime(const Json::Value& payload, KQJsonCompletion completion) = 0;
    virtual void CheckAdjustTables(const Json::Value& payload, KQJsonCompletion completion) = 0;
    virtual void CheckGroupKeys(const Json::Value& payload, KQJsonCompletion completion) = 0;
    // End of server data at launch.
    // Level records.
    virtual void RecordBeginLevel(int32_t levelId, int32_t groupId,
                                  KQJsonCompletion completion) = 0;
    virtual void RecordEndLevel(int32_t levelId, bool won, KQJsonCompletion completion) = 0;
    // End of level records.
    // Start-up configuration.
    virtual void Login(const Json::Value& payload, KQJsonCompletion completion) = 0;
    // End of start-up configuration.
};
