/*
 * Builds the JSON payloads of a live event's requests and posts them through KQGameNetwork. Init
 * must come first, since the event name forms the path and decides, through IsWeek, which extra
 * keys are added. Most operations start from Payload, add their own keys and hand the completion
 * on to PostHTTPRequest. The object keeps no record of running requests, only the server URL, the
 * event name and the version.
 */
#include "KQBaseEventNetwork.h"

#include <json/value.h>

#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Platform/KQPlatformUtil.h"

namespace {

// The three counts keep their order, since the array carries no names for them.
Json::Value Medals(const std::array<int32_t, 3>& medals) {
    Json::Value array(Json::arrayValue);
    for (const int32_t count : medals) {
        array.append(count);
    }
    return array;
}

}  // namespace

void KQBaseEventNetwork::Init(const std::string& serverUrl, const std::string& eventName,
                              int32_t version) {
    m_strServerUrl = serverUrl;
    m_strEventName = eventName;
    m_iEventVersion = version;
}

void KQBaseEventNetwork::PostHTTPRequest(const std::string& path, const Json::Value& payload,
                                         KQJsonCompletion completion) const {
    // An event named "week" and the path "desc" give "week/desc".
    KQGameNetwork::PostHTTPRequest(FormatStr("%s/%s", m_strEventName.c_str(), path.c_str()),
                                   payload, std::move(completion));
}

Json::Value KQBaseEventNetwork::Payload(const std::string& userId) const {
    Json::Value payload(Json::objectValue);
    payload["userId"] = userId;
    // The version is read when the payload is built, so SetEventVersion affects later requests
    // only.
    payload["eventVersion"] = m_iEventVersion;
    return payload;
}

void KQBaseEventNetwork::GetEventDesc(const std::string& userId,
                                      KQJsonCompletion completion) const {
    PostHTTPRequest("desc", Payload(userId), std::move(completion));
}

void KQBaseEventNetwork::GetLevelRecords(const std::string& userId,
                                         const std::array<int32_t, 3>& medals,
                                         KQJsonCompletion completion) const {
    Json::Value payload = Payload(userId);
    payload["platform"] = KQPlatformUtil::GetIapPlatform();
    // Another event ignores the medals argument, so its caller may pass any counts.
    if (IsWeek()) {
        payload["userMedals"] = Medals(medals);
    }
    PostHTTPRequest("getscore", payload, std::move(completion));
}

void KQBaseEventNetwork::NotifyLevelStart(const std::string& userId, int32_t levelId,
                                          KQJsonCompletion completion) const {
    Json::Value payload = Payload(userId);
    if (IsWeek()) {
        payload["levelId"] = levelId;
    }
    PostHTTPRequest("levelstart", payload, std::move(completion));
}

void KQBaseEventNetwork::UploadLevelRecord(const std::string& userId, int32_t weekId,
                                           int32_t levelId, int32_t finishTime, bool isBuy,
                                           const Json::Value& record,
                                           const std::array<int32_t, 3>& medals,
                                           KQJsonCompletion completion) const {
    // Starts from the record and not from Payload, so its own keys travel along. A record that is
    // not an object is replaced by an empty one, because named keys can only be set on an object.
    Json::Value payload = record.isObject() ? record : Json::Value(Json::objectValue);
    // Written after the copy, so these values replace keys of the same name in the record.
    payload["userId"] = userId;
    payload["isBuy"] = isBuy;
    payload["weekId"] = weekId;
    payload["eventVersion"] = m_iEventVersion;
    if (IsWeek()) {
        payload["levelId"] = levelId;
        payload["userMedals"] = Medals(medals);
        payload["finishTime"] = finishTime;
    }
    PostHTTPRequest("savescore", payload, std::move(completion));
}

void KQBaseEventNetwork::GetRankList(const std::string& userId, int32_t group, int32_t minRank,
                                     int32_t maxRank, KQJsonCompletion completion) const {
    Json::Value payload = Payload(userId);
    // Both ranks go out as given; their order and range are not looked at here.
    payload["minRank"] = minRank;
    payload["maxRank"] = maxRank;
    if (IsWeek()) {
        payload["group"] = group;
    }
    PostHTTPRequest("ranklist", payload, std::move(completion));
}

void KQBaseEventNetwork::GetSelfRankList(const std::string& userId,
                                         KQJsonCompletion completion) const {
    PostHTTPRequest("selfranklist", Payload(userId), std::move(completion));
}

void KQBaseEventNetwork::GetFriendsData(const std::vector<std::string>& friendIds,
                                        KQJsonCompletion completion) const {
    // Built by hand because this request carries no userId, which Payload would add.
    Json::Value payload(Json::objectValue);
    // Created as an array so that an empty friend list is sent as [] and not as null.
    Json::Value ids(Json::arrayValue);
    for (const std::string& id : friendIds) {
        ids.append(id);
    }
    payload["friendIds"] = ids;
    payload["eventVersion"] = m_iEventVersion;
    PostHTTPRequest("friends", payload, std::move(completion));
}

void KQBaseEventNetwork::IsBlackList(const std::string& userId, KQJsonCompletion completion) const {
    PostHTTPRequest("blacklist", Payload(userId), std::move(completion));
}
