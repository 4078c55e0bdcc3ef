/*
 * Turns backend calls into entries of public vectors and returns at once, without running a
 * completion. Arguments passed by reference are copied into the entry, so it outlives the caller's
 * objects, and the completion is moved in for the test to run. Entries keep call order within one
 * vector, but nothing records the order between vectors.
 */
#include "FakeGameNetwork.h"

#include "Classes/Social/KQSocialUserInfo.h"
#include "libQorSDK/core/internal/QorAppEvent.h"

namespace testing_support {

void FakeGameNetwork::GetGameDataConfig(const Json::Value& payload, KQJsonCompletion completion) {
    configRequests.push_back({payload, std::move(completion)});
}

void FakeGameNetwork::DownloadImage(const std::string& url, const std::string& fileName,
                                    const std::string& userData, KQDownloadCompletion completion,
                                    bool force) {
    downloads.push_back({url, fileName, userData, force, std::move(completion)});
}

// Keeps the event's JSON rather than the event, which is passed by reference and need not outlive
// the call. There is no completion to answer.
void FakeGameNetwork::LogBIEvent(const QorAppEvent& event) {
    biEvents.push_back(event.toJSON());
}

void FakeGameNetwork::CallPostHTTPRequest(const std::string& url, const std::string& body,
                                          KQPostCompletion completion) {
    posts.push_back({url, body, std::move(completion)});
}

// Shares UserRequest with the other user calls, so the payload this call lacks is stored as a null
// JSON value.
void FakeGameNetwork::GetNumberOfInvitedFriends(const std::string& userId,
                                                KQJsonCompletion completion) {
    invitedFriendsRequests.push_back({userId, Json::Value(), std::move(completion)});
}

void FakeGameNetwork::SendSocialUserInfo(const KQSocialUserInfo& info,
                                         KQJsonCompletion completion) {
    socialUserInfos.push_back({info.m_strId, info.m_kInGameProps, std::move(completion)});
}

// No id is passed separately, so the entry's id stays empty and a test looks in the payload.
void FakeGameNetwork::DeleteUserData(const Json::Value& payload, KQJsonCompletion completion) {
    deleteRequests.push_back({"", payload, std::move(completion)});
}

void FakeGameNetwork::GetServerTime(const Json::Value& payload, KQJsonCompletion completion) {
    serverTimeRequests.push_back({payload, std::move(completion)});
}

void FakeGameNetwork::CheckAdjustTables(const Json::Value& payload, KQJsonCompletion completion) {
    adjustTableRequests.push_back({payload, std::move(completion)});
}

void FakeGameNetwork::CheckGroupKeys(const Json::Value& payload, KQJsonCompletion completion) {
    groupKeyRequests.push_back({payload, std::move(completion)});
}

void FakeGameNetwork::RecordBeginLevel(int32_t levelId, int32_t groupId,
                                       KQJsonCompletion completion) {
    levelBegins.push_back({levelId, groupId, std::move(completion)});
}

// RecordEndLevel(12, true, done) stores {12, 1, done}; a loss stores 0 as the value.
void FakeGameNetwork::RecordEndLevel(int32_t levelId, bool won, KQJsonCompletion completion) {
    levelEnds.push_back({levelId, won ? 1 : 0, std::move(completion)});
}

// Start-up configuration.
void FakeGameNetwork::Login(const Json::Value& payload, KQJsonCompletion completion) {
    loginRequests.push_back({payload, std::move(completion)});
}
// End of start-up configuration.

}  // namespace testing_support
