#pragma once
// The requests of a live event to the game server's event service: each operation builds its
// JSON payload with the event's protocol version ("eventVersion") and posts it in the request
// envelope to the game server's base address, "/", the event name, "/" and the path. The
// keys marked "week" are sent only by the weekly tournament. Nothing is checked here: replies
// reach the completion once, on the main thread, and are read by the event logic.
//
//   KQWeekEventNetwork network;
//   network.Init(serverUrl);
//   network.GetEventDesc(userId, [](bool ok, const Json::Value& desc) { ... });

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Network/KQGameNetworkBackend.h"

class KQBaseEventNetwork {
public:
    static constexpr const char* EVENT_TYPE_WEEKEVENT = "week";
    static constexpr const char* EVENT_TYPE_BALLOONEVENT = "balloon";
    // The protocol version before any event description names one.
    static constexpr int32_t kDefaultEventVersion = 3;

    // The URL is kept; requests go to the game server's base address all the same.
    void Init(const std::string& serverUrl, const std::string& eventName, int32_t version);
    void SetEventVersion(int32_t version) { m_iEventVersion = version; }
    int32_t GetEventVersion() const { return m_iEventVersion; }
    const std::string& GetEventName() const { return m_strEventName; }
    const std::string& GetServerUrl() const { return m_strServerUrl; }

    // Posts to "<event name>/<path>" with priority 0.
    void PostHTTPRequest(const std::string& path, const Json::Value& payload,
                         KQJsonCompletion completion) const;

    // "desc": the current event's description.
    void GetEventDesc(const std::string& userId, KQJsonCompletion completion) const;
    // "getscore": the player's records (login); week: the three medal counts.
    void GetLevelRecords(const std::string& userId, const std::array<int32_t, 3>& medals,
                         KQJsonCompletion completion) const;
    // "levelstart"; week: the level id.
    void NotifyLevelStart(const std::string& userId, int32_t levelId,
                          KQJsonCompletion completion) const;
    // "savescore": a copy of the record with the keys of the request; week: the level id, the
    // medals and the finish time (Unix seconds).
    void UploadLevelRecord(const std::string& userId, int32_t weekId, int32_t levelId,
                           int32_t finishTime, bool isBuy, const Json::Value& record,
                           const std::array<int32_t, 3>& medals, KQJsonCompletion completion) const;
    // "ranklist": the world ranks minRank to maxRank (1-based); week: the player's group.
    void GetRankList(const std::string& userId, int32_t group, int32_t minRank, int32_t maxRank,
                     KQJsonCompletion completion) const;
    // "selfranklist": the ranks around the player.
    void GetSelfRankList(const std::string& userId, KQJsonCompletion completion) const;
    // "friends": the friends' records, by id in the given order.
    void GetFriendsData(const std::vector<std::string>& friendIds,
                        KQJsonCompletion completion) const;
    // "blacklist": whether the player is barred from the rank lists.
    void IsBlackList(const std::string& userId, KQJsonCompletion completion) const;

private:
    bool IsWeek() const { return m_strEventName == EVENT_TYPE_WEEKEVENT; }
    Json::Value Payload(const std::string& userId) const;

    std::string m_strServerUrl;
    std::string m_strEventName;
    int32_t m_iEventVersion = kDefaultEventVersion;
};
