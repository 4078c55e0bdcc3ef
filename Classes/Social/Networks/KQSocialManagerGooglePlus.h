#pragma once
// The Google+ network (type 5): drives the Google+ bridge and is its delegate. Google+ has
// no app requests, so a request to friends is a share of a page of the game server and,
// when the share succeeded, a game-server message to the same friends ("message/add"),
// which their message stores fetch. Ids carry the prefix "gp", dropped towards the bridge.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/Networks/KQSocialNetworkManager.h"
#include "Classes/Social/Networks/QorSocialGooglePlus.h"

class KQSocialManagerGooglePlus : public KQSocialNetworkManager, public QorIGooglePlusDelegate {
public:
    // The friends cache is read from store, the message store from messageStore (neither
    // owned); the manager is the bridge's delegate while it lives.
    KQSocialManagerGooglePlus(IStore* store, IStore* messageStore, QorSocialGooglePlus& bridge,
                              KQSocialNetworkPeers peers);
    ~KQSocialManagerGooglePlus() override;
    KQSocialManagerGooglePlus(const KQSocialManagerGooglePlus&) = delete;
    KQSocialManagerGooglePlus& operator=(const KQSocialManagerGooglePlus&) = delete;

    void OnSessionCleared() override;
    TYPE GetType() const override { return kTypeGooglePlus; }
    bool HasSession() const override { return m_rBridge.IsGooglePlusLogined(); }
    void Login(LoginCompletion completion) override;
    void Logout(LoginCompletion completion) override;
    void ClearSession() override;
    void Unregister(LoginCompletion completion) override;
    void OnGameActived() override {}
    void UpdateFriends(Completion completion) override;
    std::vector<std::shared_ptr<KQSocialUser>> GetFriends() const override;
    void PostGameMessage(const std::string& caption, const std::string& message,
                         const std::string& link, Completion completion) override;
    void InviteFriend(IdsCompletion completion) override;
    void InviteFriend(const std::vector<std::string>& ids, IdsCompletion completion) override;
    void GiveFriendHeart(const std::vector<std::string>& ids, IdsCompletion completion) override;
    std::vector<KQSocialRequest> GetRequests() const override;
    void ConsumeRequest(const std::vector<KQSocialRequest>& requests) override;
    void AskFriendHeart(IdsCompletion completion) override;
    void AskFriendHeart(const std::vector<std::string>& ids, IdsCompletion completion) override;
    void AskFriendUnlock(int32_t level, const std::vector<std::string>& ids,
                         IdsCompletion completion) override;
    void GiveFriendUnlock(const std::vector<std::string>& ids, IdsCompletion completion) override;
    void AskFriendHelp(const std::string& levelName, const std::vector<std::string>& ids,
                       IdsCompletion completion) override;
    void GiveFriendHelp(const std::vector<std::string>& ids, IdsCompletion completion) override;
    void BeatFriend(const std::string& levelName, int32_t value,
                    const std::vector<std::string>& ids) override;
    void InviteOneFriend(const std::string&, Completion) override {}
    void CheckNewRequests() override;
    void GetBands(BandsCompletion) override {}
    void PostBandGameMessage(const std::string&, const std::string&, const std::string&,
                             const std::string&, Completion) override {}
    void FetchStrangerPhoto(const std::string& id, PhotoCompletion completion) override;
    void FetchStrangerName(const std::string& id, NameCompletion completion) override;
    void FetchUserInfo(UserInfoCompletion completion) override;
    void AutoPostMessage(const std::string& action, const std::string& objectType,
                         const std::string& title, const std::string& description,
                         const std::string& image, Completion completion) override;

    // The bridge's results.
    void OnAuthCallback(bool ok, const std::string& message) override;
    void OnUnregisterCallback(bool ok, const std::string& message) override;
    void OnGetUserInfoCallback(bool ok, const std::string& message,
                               const QorGooglePlus_UserInfo& profile) override;
    void OnGetFriendsCallback(bool ok, const std::string& message,
                              const std::vector<QorGooglePlus_UserInfo>& friends) override;
    void OnSendMessageCallback(bool, const std::string&) override {}
    void OnShareCallback(bool ok, const std::string& message) override;
    void OnPersonInfoCallback(bool, const std::string&, const QorGooglePlus_UserInfo*) override {}

private:
    // Shares the game server's page of the title, image and text with the people, then runs
    // the step with the share's outcome.
    void DoShare(const std::string& title, const std::string& text, const std::string& image,
                 std::function<void(bool ok)> step, const std::vector<std::string>& recipients);
    // A share whose success sends the message fields to the ids and reports them.
    void ShareThenMessage(const std::string& title, const std::string& text,
                          const std::vector<std::string>& recipients,
                          const std::vector<std::string>& messageIds, const Json::Value& fields,
                          IdsCompletion completion);
    void DoSendMessageTo(const std::vector<std::string>& ids, const Json::Value& fields);
    void AppendCachedFriends();

    QorSocialGooglePlus& m_rBridge;
    LoginCompletion m_kLoginCallback;
    Completion m_kFriendsCallback;
    std::function<void(bool ok)> m_kShareCallback;
    // Names of users by id, as FetchStrangerName found them.
    std::map<std::string, std::string> m_kNames;
};
