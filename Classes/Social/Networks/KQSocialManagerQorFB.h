#pragma once
// The Facebook network (type 8): drives the Facebook bridge and is its delegate. Keeps the
// login state, the player and the friends list (the player first), built from the friends
// who play and those who can be invited, stored as the friends cache so that a start
// without network still has them; sends the game's requests as app requests, turns
// incoming ones into requests of the message store, and posts stories.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/Networks/KQSocialNetworkManager.h"
#include "Classes/Social/Networks/QorSocialFacebook.h"

class KQSocialManagerQorFB : public KQSocialNetworkManager, public QorFacebookDelegate {
public:
    // Settings of the Facebook app: the request object id per request kind, and the
    // profile-picture address with "%s" for the user id and two "%d" for width and height
    // (empty: pictures come from the game server's account records).
    struct ObjectIds {
        std::string giveHeart;
        std::string askHeart;
        std::string askHelp;
        std::string askUnlock;
        std::string giveUnlock;
        std::string giveHelp;
        std::string pictureUrlTemplate;

        // The Facebook app's settings among the deployment settings. One that is missing or
        // malformed is logged and left empty: its requests are not sent, pictures not filled.
        static ObjectIds FromDeployConfig();
    };
    static constexpr int kFriendsLimit = 200;

    // The friends cache is read from store, the message store from messageStore (neither
    // owned); the manager is the bridge's delegate while it lives.
    KQSocialManagerQorFB(IStore* store, IStore* messageStore,
                         std::unique_ptr<QorSocialFacebook> bridge, KQSocialNetworkPeers peers,
                         ObjectIds objectIds = {});
    ~KQSocialManagerQorFB() override;
    KQSocialManagerQorFB(const KQSocialManagerQorFB&) = delete;
    KQSocialManagerQorFB& operator=(const KQSocialManagerQorFB&) = delete;

    void OnSessionCleared() override;
    TYPE GetType() const override { return kTypeFacebook; }
    bool HasSession() const override;
    void Login(LoginCompletion completion) override;
    void Logout(LoginCompletion completion) override;
    void ClearSession() override { m_iLoginState = kLoginStateLoggedOut; }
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
    void FetchStrangerPhoto(const std::string& id, PhotoCompletion completion) override;
    void FetchStrangerName(const std::string& id, NameCompletion completion) override;
    void FetchUserInfo(UserInfoCompletion completion) override;
    void AutoPostMessage(const std::string& action, const std::string& objectType,
                         const std::string& title, const std::string& description,
                         const std::string& image, Completion completion) override;
    bool CanGetNoInstalledFriends() const override { return true; }

    // The bridge's results.
    void fbSessionCallback(QOR_FB_ERROR_CODE code, const std::string& message) override;
    void fbUserDetailCallback(QOR_FB_ERROR_CODE code, const std::string& message,
                              const QorSocialUserInfo* profile) override;
    void fbMessageCallback(QOR_FB_ERROR_CODE code, const std::string& message) override;
    void fbFriendsCallback(QOR_FB_ERROR_CODE code, const std::string& message,
                           const std::vector<QorSocialBasicUserInfo>* friends) override;
    void fbInvitableFriendsCallback(QOR_FB_ERROR_CODE code, const std::string& message,
                                    const std::vector<QorFacebookInviteInfo>* friends) override;
    void fbSendRequestCallback(QOR_FB_ERROR_CODE code, const std::string& message,
                               const std::vector<std::string>* ids) override;
    void fbRecieveRequestCallback(QOR_FB_ERROR_CODE code, const std::string& message,
                                  const std::vector<QorFacebookIncomingRequest>* requests) override;
    void fbDeleteRequestCallback(QOR_FB_ERROR_CODE code, const std::string& message,
                                 const std::string& requestId) override;
    void fbPublishPermissionCallback(bool granted) override;

    // The request an incoming app request's data text stands for; false (logged) for data
    // that is no object with a known "type".
    static bool ReadIncomingRequest(const QorFacebookIncomingRequest& incoming,
                                    KQSocialRequest& request);

private:
    enum class RequestCall { kAskFor, kSentGift, kMessage };

    void SendRequest(RequestCall call, const std::string& title, const std::string& message,
                     const std::string& objectId, const Json::Value& data,
                     const std::vector<std::string>& ids, IdsCompletion completion);
    void OnUserDetail(bool ok);
    void AppendCachedFriends();
    void CompleteFriendsUpdate();

    std::unique_ptr<QorSocialFacebook> m_pBridge;
    ObjectIds m_kObjectIds;
    LoginCompletion m_kLoginCallback;
    std::function<void(bool ok)> m_kUserDetailCompletion;
    Completion m_kFriendsCallback;
    IdsCompletion m_kRequestCallback;
    Completion m_kPostCallback;
    std::string m_strAccessToken;
    std::shared_ptr<KQSocialUserInfo> m_pUserInfo;
    std::vector<QorFacebookIncomingRequest> m_aIncomingRequests;
    bool m_bInvitableReplySeen = false;
    bool m_bFriendsReplySeen = false;
    bool m_bFriendsReceived = false;
    bool m_bInvitableReceived = false;
};
