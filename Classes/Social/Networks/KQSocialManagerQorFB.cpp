/*
 * Runs the game's social features over a Facebook bridge: sessions, friends, requests and stories.
 * Calls go out through the bridge, and its fb... callbacks finish them through the completion kept
 * in a member for that kind of call. A login passes from the session reply to the player's profile
 * before it counts as done, with the cached player as a fallback. A friends update joins two
 * replies that may come in either order. Incoming requests are fetched, deleted at Facebook, and
 * offered to the message store only once their deletion is confirmed.
 */
#include "KQSocialManagerQorFB.h"

#include <json/writer.h>

#include <algorithm>
#include <utility>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQStringEdit.h"
#include "Classes/Base/KQStringEscape.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/Networks/KQSocialCallbacks.h"
#include "Classes/Social/Networks/KQSocialUsersQorFB.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

const char kGameTitle[] = "Glimmerwood";
// Prefixes the story action and the object type in AutoPostMessage, separated by a colon.
const char kAppNamespace[] = "glimmerwood";

// Builds the data object that travels with a request. The receiving side reads "type" in
// ReadIncomingRequest and maps it with KQSocialRequest::TypeOfText, so these texts are a format
// shared between players' devices: they stay untranslated and must match on both sides.
Json::Value TypeData(const char* type) {
    Json::Value data(Json::objectValue);
    data["type"] = type;
    return data;
}

// Takes the text by value, so the caller's string stays as it is. "!NAME did it" with the name
// "Ann" gives "Ann did it"; a text without the marker comes back unchanged.
std::string WithName(std::string text, const std::string& name) {
    ReplaceStrAll(text, "!NAME", name);
    return text;
}

// A request object id of the app: 15 or 16 digits.
std::string ObjectIdSetting(const char* key) {
    const std::string id = KQDeployConfig::GetInstance().GetString(key);
    const bool malformed =
        id.size() < 15 || id.size() > 16 || id.find_first_not_of("0123456789") != std::string::npos;
    // An unset id passes silently, because SendRequest handles an empty one. A malformed id is
    // logged and then treated as unset: 14 digits give "", while 16 digits are returned as they
    // are.
    if (!id.empty() && malformed) {
        QorLog(2, "KQSocialManagerQorFB, setting %s is no object id of 15 or 16 digits", key);
        return "";
    }
    return id;
}

// Returns the picture URL template, or "" if it has no placeholder, since without one each player
// would get the same address. An unset template is not logged; a profile that comes without a
// picture URL then simply keeps none.
std::string PictureUrlSetting(const char* key) {
    const std::string url = KQDeployConfig::GetInstance().GetString(key);
    if (!url.empty() && url.find("%s") == std::string::npos) {
        QorLog(2, "KQSocialManagerQorFB, setting %s holds no %%s for the user id", key);
        return "";
    }
    return url;
}

}  // namespace

KQSocialManagerQorFB::ObjectIds KQSocialManagerQorFB::ObjectIds::FromDeployConfig() {
    // The values are matched to the members of ObjectIds by position alone. All of them are
    // strings, so a swapped pair would still compile and send requests with the wrong object. An
    // id left empty here switches off sending for that kind of request.
    return {ObjectIdSetting("facebook_give_heart_object_id"),
            ObjectIdSetting("facebook_ask_heart_object_id"),
            ObjectIdSetting("facebook_ask_help_object_id"),
            ObjectIdSetting("facebook_ask_unlock_object_id"),
            ObjectIdSetting("facebook_give_unlock_object_id"),
            ObjectIdSetting("facebook_give_help_object_id"),
            PictureUrlSetting("facebook_picture_url")};
}

KQSocialManagerQorFB::KQSocialManagerQorFB(IStore* store, IStore* messageStore,
                                           std::unique_ptr<QorSocialFacebook> bridge,
                                           KQSocialNetworkPeers peers, ObjectIds objectIds)
    : KQSocialNetworkManager(store, messageStore, std::move(peers)),
      m_pBridge(std::move(bridge)),
      m_kObjectIds(std::move(objectIds)) {
    // Must come before the first use of the bridge, as the next line and the destructor both
    // dereference it unchecked.
    QOR_REQUIRE(m_pBridge != nullptr, "The Facebook manager needs its bridge");
    m_pBridge->SetDelegate(this);
}

KQSocialManagerQorFB::~KQSocialManagerQorFB() {
    // The destructor body runs before the members are destroyed, so the bridge loses its pointer
    // to this manager while both still exist. Without this step, a callback raised while the
    // bridge shuts down would reach a partly destroyed manager.
    m_pBridge->SetDelegate(nullptr);
}

// Drops the pending completions without calling them, so their callers get no answer after the
// session is cleared. The listener for new requests goes too and has to be set again to hear of
// later ones.
void KQSocialManagerQorFB::OnSessionCleared() {
    m_kLoginCallback = nullptr;
    m_kUserDetailCompletion = nullptr;
    m_kFriendsCallback = nullptr;
    m_kRequestCallback = nullptr;
    m_kNewRequestCallback = nullptr;
    m_kPostCallback = nullptr;
}

bool KQSocialManagerQorFB::HasSession() const {
    // Asks the bridge and not m_iLoginState. The two can differ: after the session has opened, the
    // state stays at logging in until the profile has been answered.
    return m_pBridge->IsSessionActive();
}

void KQSocialManagerQorFB::Login(LoginCompletion completion) {
    m_kPeers.ResetAdTimer();
    // A login may start only from the logged-out state, so a second call while one is under way is
    // refused. Starting one from inside a reply is refused as well, because that reply is still
    // changing the state and the pending completion.
    QOR_REQUIRE(m_iLoginState == kLoginStateLoggedOut, "login invalid state");
    QOR_REQUIRE(!m_bInCallback, "in callback");
    // With an open session and a known player there is nothing to ask the bridge. This can happen
    // after a failed login attempt, which resets the state to logged out but keeps m_pCurrentUser.
    if (m_pBridge->IsSessionActive() && m_pCurrentUser) {
        m_iLoginState = kLoginStateLoggedIn;
        if (completion) {
            QorLog("Login twice\r\n");
            completion(KQ_SOCIAL_LOGIN_SUCCESS, 0, "");
        }
        return;
    }
    // The completion and the state are set before the bridge is called, so that a reply arriving
    // during the call already finds both.
    m_kLoginCallback = std::move(completion);
    m_iLoginState = kLoginStateLoggingIn;
    m_pBridge->Login();
}

void KQSocialManagerQorFB::Logout(LoginCompletion completion) {
    QOR_REQUIRE(!m_bInCallback, "in callback");
    // Logout shares this member with Login, since both are answered by fbSessionCallback. The
    // state set next is what tells a failed logout from a failed login there.
    m_kLoginCallback = std::move(completion);
    m_iLoginState = kLoginStateLoggingOut;
    m_pBridge->Logout();
}

// Nothing is unregistered on this network: the bridge is not called and the completion is answered
// at once with a failure.
void KQSocialManagerQorFB::Unregister(LoginCompletion completion) {
    if (completion) {
        completion(KQ_SOCIAL_LOGOUT_FAILED, 0, "");
    }
}

void KQSocialManagerQorFB::fbSessionCallback(QOR_FB_ERROR_CODE code, const std::string& message) {
    QorLog("fbSessionCallback %d %s", code, message.c_str());
    // Marks the manager as being inside a reply. While the mark is set, Login and Logout refuse to
    // start, and GetFriends and GetRequests return empty lists, so a completion called from here
    // cannot rely on them.
    KQInCallbackScope scope(m_bInCallback);
    if (code == kSessionOpened) {
        QorLog("Facebook Login Successful\r\n");
        // Friends of an earlier session must not show up under the player who is now logging in.
        m_aFriends.clear();
        m_strAccessToken = m_pBridge->AccessToken();
        // An open session does not complete the login. The state stays at logging in, and
        // m_kLoginCallback waits until OnUserDetail has a player. The step is stored before the
        // fetch so that an immediate reply finds it.
        m_kUserDetailCompletion = [this](bool ok) { OnUserDetail(ok); };
        m_pBridge->FetchUserInfo();
        return;
    }
    if (code == kSessionClosed) {
        // State, friends, player and cache are all cleared before the completion runs, so the
        // caller already sees a logged-out manager.
        m_iLoginState = kLoginStateLoggedOut;
        QorLog("Facebook Logout Successful\r\n");
        m_aFriends.clear();
        m_pCurrentUser = nullptr;
        ForgetFriendsCache();
        CallPendingOnce(m_kLoginCallback, KQ_SOCIAL_LOGGED_OUT, code, message);
        return;
    }
    // A failed logout leaves the player logged in.
    m_iLoginState =
        m_iLoginState == kLoginStateLoggingOut ? kLoginStateLoggedIn : kLoginStateLoggedOut;
    CallPendingOnce(m_kLoginCallback, KQ_SOCIAL_LOGIN_FAILED, code, message);
    QorLog("Facebook Login Failed(%d): %s\r\n", code, message.c_str());
}

// Turns the profile into the current player and then runs the step that fbSessionCallback stored.
// A missing profile counts as a failure, even with a good code.
void KQSocialManagerQorFB::fbUserDetailCallback(QOR_FB_ERROR_CODE code, const std::string& message,
                                                const QorSocialUserInfo* profile) {
    QorLog("fbUserDetailCallback %d %s", code, message.c_str());
    KQInCallbackScope scope(m_bInCallback);
    if (code != kUserDetailReceived || profile == nullptr) {
        CallPendingOnce(m_kUserDetailCompletion, false);
        return;
    }
    // Works on a copy because the bridge's profile is const and the picture URL may have to be
    // filled in.
    QorSocialUserInfo player = *profile;
    // The bridge's own picture URL wins. Otherwise the template's placeholders take the user id
    // and then 100 twice, so a template with "%s", "%s" and "%s" for the id "42" receives 42, 100
    // and 100.
    if (player.m_strPicUrl.empty() && !m_kObjectIds.pictureUrlTemplate.empty()) {
        player.m_strPicUrl =
            FillPlaceholders(m_kObjectIds.pictureUrlTemplate, {player.m_strId, "100", "100"});
    }
    auto record = std::make_shared<KQSocialUserInfo>();
    record->m_strId = player.m_strId;
    record->m_strName = player.m_strName;
    record->m_strEmail = player.m_strEmail;
    record->m_strFirstName = player.m_strFirstName;
    record->m_strLastName = player.m_strLastName;
    record->m_strGender = player.m_strGender;
    record->m_strLocale = player.m_strLocale;
    record->m_strPhotoUrl = player.m_strPicUrl;
    // This record is what FetchUserInfo hands out later, without asking the bridge again.
    m_pUserInfo = record;
    // The player has to be set before the friends cache is saved, and both have to be done before
    // the completion, which reports the login to the caller.
    SetPlayer(std::make_shared<KQSocialUserQorFB>(this, player));
    SaveFriendsCache();
    CallPendingOnce(m_kUserDetailCompletion, true);
}

// Ends a login in one of three ways: with the fresh profile, with the player from the cache, or as
// failed.
void KQSocialManagerQorFB::OnUserDetail(bool ok) {
    if (ok) {
        m_iLoginState = kLoginStateLoggedIn;
        CallPendingOnce(m_kLoginCallback, KQ_SOCIAL_LOGIN_SUCCESS, 200, "Login successful");
        return;
    }
    // The session is open but the profile did not come, so a player saved earlier is good enough
    // to log in. Only m_pCurrentUser is set on this path; m_pUserInfo is not filled from the
    // cache.
    if (const KQSocialUserCache::Item* cached = m_kFriendsCache.FindPlayer(kTypeFacebook)) {
        m_pCurrentUser = std::make_shared<KQSocialUserCachedItemQorFB>(this, *cached);
        m_iLoginState = kLoginStateLoggedIn;
        CallPendingOnce(m_kLoginCallback, KQ_SOCIAL_LOGIN_SUCCESS, 200, "Login successful (Cache)");
        return;
    }
    m_iLoginState = kLoginStateLoggedOut;
    CallPendingOnce(m_kLoginCallback, KQ_SOCIAL_LOGIN_FAILED, 201, "Get init user info failed");
}

std::vector<std::shared_ptr<KQSocialUser>> KQSocialManagerQorFB::GetFriends() const {
    if (m_bInCallback) {
        return {};
    }
    return FriendsWithoutPlayer();
}

// Starts two fetches whose replies build one common list. The completion waits for both of them.
void KQSocialManagerQorFB::UpdateFriends(Completion completion) {
    if (!IsLoggedInOutsideReply()) {
        if (completion) {
            completion(false);
        }
        return;
    }
    m_kFriendsCallback = std::move(completion);
    // These flags tell which reply has already put entries in the list during this update. They
    // are cleared before the fetches, because the first reply uses them to decide whether to start
    // the list afresh.
    m_bFriendsReceived = false;
    m_bInvitableReceived = false;
    m_pBridge->FetchFriendsInfo(kFriendsLimit);
    m_pBridge->FetchInvitableFriends(kFriendsLimit);
}

void KQSocialManagerQorFB::fbFriendsCallback(QOR_FB_ERROR_CODE code, const std::string& message,
                                             const std::vector<QorSocialBasicUserInfo>* friends) {
    // Whichever reply fills the list first resets it, and the other one appends. With 3 invitable
    // friends first and 2 friends second, the second reply skips the reset and the list gains 5
    // entries; resetting here again would lose the 3.
    if (!m_bInvitableReceived) {
        ResetFriendsToPlayer();
    }
    QorLog("fbFriendsCallback %d %s", code, message.c_str());
    if (code == kListReceived && friends != nullptr) {
        for (const QorSocialBasicUserInfo& info : *friends) {
            QorLog("friend %s, url = %s\r\n", info.m_strName.c_str(), info.m_strPicUrl.c_str());
            m_aFriends.push_back(std::make_shared<KQSocialFriendQorFB>(this, info));
        }
        SaveFriendsCache();
    } else {
        // Without a fresh list, the friends saved earlier stand in. The cache is not written on
        // this path.
        AppendCachedFriends();
    }
    // Set after a failed reply too, because the cached friends are now in the list and a later
    // invitable reply must append to them.
    m_bFriendsReceived = true;
    m_pBridge->FetchRequests();
    m_bFriendsReplySeen = true;
    CompleteFriendsUpdate();
}

void KQSocialManagerQorFB::fbInvitableFriendsCallback(
    QOR_FB_ERROR_CODE code, const std::string& message,
    const std::vector<QorFacebookInviteInfo>* friends) {
    QorLog("fbInvitableFriendsCallback %d %s", code, message.c_str());
    // An empty or failed reply leaves the list and m_bInvitableReceived alone, so a friends reply
    // that comes later still starts the list afresh. It is nevertheless counted as seen below, or
    // the update would never complete.
    if (code == kListReceived && friends != nullptr && !friends->empty()) {
        if (!m_bFriendsReceived) {
            ResetFriendsToPlayer();
        }
        for (const QorFacebookInviteInfo& info : *friends) {
            QorLog("Invitable friend %s, \r\n", info.m_strName.c_str());
            m_aFriends.push_back(std::make_shared<KQSocialFriendQorFB>(this, info));
        }
        m_bInvitableReceived = true;
        SaveFriendsCache();
    }
    m_bInvitableReplySeen = true;
    CompleteFriendsUpdate();
}

void KQSocialManagerQorFB::AppendCachedFriends() {
    for (const KQSocialUserCache::Item& item : m_kFriendsCache.m_aItems) {
        // The cache also holds the player and may hold entries of other networks; neither belongs
        // in this friends list.
        if (!item.m_bIsUser && item.m_iNetwork == kTypeFacebook) {
            m_aFriends.push_back(std::make_shared<KQSocialUserCachedItemQorFB>(this, item));
        }
    }
}

// Called by both replies; the first call returns early and the second one finishes the update. The
// flags are cleared before the completion so that an update started afterwards waits for two new
// replies. The result is true even if a fetch failed, since cached friends may have filled in.
void KQSocialManagerQorFB::CompleteFriendsUpdate() {
    if (!m_bFriendsReplySeen || !m_bInvitableReplySeen) {
        return;
    }
    m_bFriendsReplySeen = false;
    m_bInvitableReplySeen = false;
    CallPendingOnce(m_kFriendsCallback, true);
}

std::vector<KQSocialRequest> KQSocialManagerQorFB::GetRequests() const {
    if (m_bInCallback || !m_pCurrentUser) {
        return {};
    }
    return m_kMessages.GetRequests(m_pCurrentUser->GetUserID());
}

void KQSocialManagerQorFB::ConsumeRequest(const std::vector<KQSocialRequest>& requests) {
    if (!m_bInCallback && m_pCurrentUser) {
        m_kMessages.ConsumeMessages(m_pCurrentUser->GetUserID(), requests);
    }
}

// Asks both sources of messages: Facebook's requests, which come back through
// fbRecieveRequestCallback, and the game server's messages for this player.
void KQSocialManagerQorFB::CheckNewRequests() {
    if (m_iLoginState != kLoginStateLoggedIn || !m_pCurrentUser) {
        return;
    }
    m_pBridge->FetchRequests();
    m_kMessages.GetMessageFromServer(m_pCurrentUser->GetUserID());
}

// The common path of gifts, pleas and invitations. The result reaches the completion through
// fbSendRequestCallback, with the ids the bridge reports.
void KQSocialManagerQorFB::SendRequest(RequestCall call, const std::string& title,
                                       const std::string& message, const std::string& objectId,
                                       const Json::Value& data, const std::vector<std::string>& ids,
                                       IdsCompletion completion) {
    m_kPeers.ResetAdTimer();
    if (!IsLoggedInOutsideReply()) {
        return;
    }
    // Gifts and pleas need an object id; a plain message does not. With none configured, the
    // caller gets an empty id list at once, and a request already pending is left undisturbed.
    if (call != RequestCall::kMessage && objectId.empty()) {
        QorLog(2, "KQSocialManagerQorFB, no object id for \"%s\" requests: nothing is sent",
               JsonMemberText(data, "type").c_str());
        if (completion) {
            completion({});
        }
        return;
    }
    // There is room for one pending request. The earlier caller is answered with no ids before its
    // completion is replaced, so that it is not left waiting.
    CallPendingOnce(m_kRequestCallback, std::vector<std::string>());
    m_kRequestCallback = std::move(completion);
    // Null data, as InviteFriend passes it, becomes an empty text and not the word "null".
    const std::string dataText = data.isNull() ? std::string() : StyledJsonText(data);
    switch (call) {
        case RequestCall::kAskFor:
            m_pBridge->AskFor(title, message, objectId, dataText, ids);
            break;
        case RequestCall::kSentGift:
            m_pBridge->SentGift(title, message, objectId, dataText, ids);
            break;
        case RequestCall::kMessage:
            m_pBridge->SendMessageToFriends(title, message, dataText, ids);
            break;
    }
}

void KQSocialManagerQorFB::GiveFriendHeart(const std::vector<std::string>& ids,
                                           IdsCompletion completion) {
    SendRequest(RequestCall::kSentGift, STR("Give Heart"),
                STR("I gave you one heart. Have a great day!"), m_kObjectIds.giveHeart,
                TypeData("give heart"), ids, std::move(completion));
}

void KQSocialManagerQorFB::AskFriendHeart(IdsCompletion completion) {
    // The empty id list names no recipients; it reaches the bridge as it is.
    AskFriendHeart({}, std::move(completion));
}

void KQSocialManagerQorFB::AskFriendHeart(const std::vector<std::string>& ids,
                                          IdsCompletion completion) {
    SendRequest(RequestCall::kAskFor, STR("Ask for heart"),
                STR("I ask you for one heart. Come on, help me out!"), m_kObjectIds.askHeart,
                TypeData("ask heart"), ids, std::move(completion));
}

void KQSocialManagerQorFB::AskFriendHelp(const std::string& levelName,
                                         const std::vector<std::string>& ids,
                                         IdsCompletion completion) {
    const std::string message =
        FillPlaceholders(STR("%s is trapped at %s. Could you help him by sending extra moves?"),
                         {PlayerName(), levelName});
    Json::Value data = TypeData("ask help");
    // The sentence travels in the data as well as in the visible message, because
    // ReadIncomingRequest takes it from there for the receiving player. For the player "Ann" at
    // "Level 12", the untranslated text begins "Ann is trapped at Level 12".
    data["custom_message"] = message;
    SendRequest(RequestCall::kAskFor, STR("Ask for help"), message, m_kObjectIds.askHelp, data, ids,
                std::move(completion));
}

// The level is not used: the request asks for help with unlocking without saying where.
void KQSocialManagerQorFB::AskFriendUnlock(int32_t, const std::vector<std::string>& ids,
                                           IdsCompletion completion) {
    SendRequest(RequestCall::kAskFor, STR("Ask for help"),
                STR("Need help for unlocking new levels. Come on, give me a hand!"),
                m_kObjectIds.askUnlock, TypeData("ask unlock"), ids, std::move(completion));
}

void KQSocialManagerQorFB::GiveFriendUnlock(const std::vector<std::string>& ids,
                                            IdsCompletion completion) {
    SendRequest(RequestCall::kSentGift, STR("Give Key"),
                STR("I gave you a key to unlock levels. Have a great day!"),
                m_kObjectIds.giveUnlock, TypeData("give unlock"), ids, std::move(completion));
}

void KQSocialManagerQorFB::GiveFriendHelp(const std::vector<std::string>& ids,
                                          IdsCompletion completion) {
    SendRequest(RequestCall::kSentGift, STR("Give Help"),
                STR("I gave you a help. Have a great day!"), m_kObjectIds.giveHelp,
                TypeData("give help"), ids, std::move(completion));
}

void KQSocialManagerQorFB::InviteFriend(IdsCompletion completion) {
    InviteFriend({}, std::move(completion));
}

void KQSocialManagerQorFB::InviteFriend(const std::vector<std::string>& ids,
                                        IdsCompletion completion) {
    // The empty object id is allowed because this goes out as a plain message. It carries no data,
    // so there is no type for the receiver to read.
    SendRequest(RequestCall::kMessage, STR("Invite Friends"),
                FillPlaceholders(STR("Let’s play %s with friends. I’m waiting for you, join me！"),
                                 {kGameTitle}),
                "", Json::Value(), ids, std::move(completion));
}

void KQSocialManagerQorFB::BeatFriend(const std::string& levelName, int32_t,
                                      const std::vector<std::string>& ids) {
    m_kPeers.ResetAdTimer();
    Json::Value data = TypeData("beat");
    // ReadIncomingRequest looks for the level under this key when it reads a "beat" request. The
    // int32_t value the caller passes is not sent.
    data["level"] = levelName;
    m_pBridge->SendTurnNotification(
        STR("Beat Friends"),
        FillPlaceholders(STR("Catch up, I just overtook you on %s!"), {levelName}),
        StyledJsonText(data), ids);
}

void KQSocialManagerQorFB::fbSendRequestCallback(QOR_FB_ERROR_CODE code, const std::string& message,
                                                 const std::vector<std::string>* ids) {
    QorLog("fbSendRequestCallback %d %s", code, message.c_str());
    // A null list, whatever the code, is reported as no recipients, so the caller always receives
    // a usable vector.
    CallPendingOnce(m_kRequestCallback, ids != nullptr ? *ids : std::vector<std::string>());
}

void KQSocialManagerQorFB::PostGameMessage(const std::string& caption, const std::string& message,
                                           const std::string& link, Completion completion) {
    // A story needs the access token stored when the session opened, besides a logged-in player.
    // If either is missing, the caller hears false and any post already pending is kept.
    if (!IsLoggedInOutsideReply() || m_strAccessToken.empty()) {
        if (completion) {
            completion(false);
        }
        return;
    }
    m_kPeers.ResetAdTimer();
    // PostGameMessage and AutoPostMessage share this one slot. A new post of either kind first
    // answers the earlier caller with false, then takes its place.
    CallPendingOnce(m_kPostCallback, false);
    m_kPostCallback = std::move(completion);
    m_pBridge->PostStory(kGameTitle, caption, WithName(message, PlayerName()), link,
                         m_kPeers.ConfigText("DEEPLINK_URL"));
}

void KQSocialManagerQorFB::AutoPostMessage(const std::string& action, const std::string& objectType,
                                           const std::string& title, const std::string& description,
                                           const std::string& image, Completion completion) {
    const std::shared_ptr<KQUserData> userData = m_kPeers.UserData();
    if (!userData || !userData->CanAutoPostToFacebook()) {
        return;
    }
    if (m_iLoginState != kLoginStateLoggedIn || !m_pCurrentUser || m_strAccessToken.empty()) {
        if (completion) {
            completion(false);
        }
        return;
    }
    const std::string text = WithName(description, PlayerName());
    // The story's object is a page on the game server that is described by the query. Title, text
    // and image are encoded as query values and then once more with the whole address, so the
    // inner encoding survives when the bridge's side decodes the address once. The type, such as
    // kAppNamespace + ":level" for "level", is encoded only with the whole.
    const std::string url = UriEncode(FillPlaceholders(
        "%s?title=%s&description=%s&image=%s&type=%s",
        {m_kPeers.ServerUrl() + "/facebooktemplate", UriEncode(title), UriEncode(text),
         UriEncode(image), std::string(kAppNamespace) + ":" + objectType}));
    CallPendingOnce(m_kPostCallback, false);
    m_kPostCallback = std::move(completion);
    // The action gets the namespace prefix here, while the object type is passed bare; its
    // prefixed form is already inside the url.
    m_pBridge->PostCustomStory(std::string(kAppNamespace) + ":" + action, objectType, url);
}

void KQSocialManagerQorFB::fbMessageCallback(QOR_FB_ERROR_CODE code, const std::string& message) {
    QorLog("fbMessageCallback %d %s", code, message.c_str());
    CallPendingOnce(m_kPostCallback, code == kStoryPosted);
}

void KQSocialManagerQorFB::fbPublishPermissionCallback(bool granted) {
    // The answer is kept in the same user data that AutoPostMessage consults. Without user data it
    // is dropped.
    if (const std::shared_ptr<KQUserData> userData = m_kPeers.UserData()) {
        userData->FacebookPublishPermission(granted);
    }
}

void KQSocialManagerQorFB::fbRecieveRequestCallback(
    QOR_FB_ERROR_CODE code, const std::string&,
    const std::vector<QorFacebookIncomingRequest>* requests) {
    if (requests == nullptr || code != kRequestsFetched) {
        return;
    }
    // The whole requests are kept because the deletion reply brings back only an id; sender and
    // data are looked up here. A later fetch replaces the list.
    m_aIncomingRequests = *requests;
    std::vector<std::string> ids;
    for (const QorFacebookIncomingRequest& request : m_aIncomingRequests) {
        ids.push_back(request.m_strRequestId);
    }
    // Deleting comes before storing: a request enters the message store when its deletion is
    // confirmed, so one that could not be deleted is not added now and again on a later fetch.
    m_pBridge->DeleteRequests(ids);
}

void KQSocialManagerQorFB::fbDeleteRequestCallback(QOR_FB_ERROR_CODE code, const std::string&,
                                                   const std::string& requestId) {
    if (code != kRequestDeleted) {
        return;
    }
    const auto incoming = std::find_if(m_aIncomingRequests.begin(), m_aIncomingRequests.end(),
                                       [&](const QorFacebookIncomingRequest& request) {
                                           return request.m_strRequestId == requestId;
                                       });
    KQSocialRequest request;
    // The end check has to come first, as the reader dereferences the iterator. An id that is not
    // in the current list, a missing player or unreadable data adds nothing.
    if (incoming != m_aIncomingRequests.end() && m_pCurrentUser &&
        ReadIncomingRequest(*incoming, request)) {
        QorLog("fbDeleteRequestCallback add %s %s", requestId.c_str(), incoming->m_strData.c_str());
        m_kMessages.AddRequest(m_pCurrentUser->GetUserID(), request);
    }
    // Runs after each confirmed deletion, including one whose request was refused, so the listener
    // must not take the call as proof of a new message.
    m_kMessages.Save();
    if (m_kNewRequestCallback) {
        m_kNewRequestCallback();
    }
}

bool KQSocialManagerQorFB::ReadIncomingRequest(const QorFacebookIncomingRequest& incoming,
                                               KQSocialRequest& request) {
    Json::Value data;
    // The object check precedes the lookup of "type", because jsoncpp does not allow member access
    // by key on an array or a plain value.
    if (!ParseJsonText(incoming.m_strData, data, false) || !data.isObject() ||
        !data["type"].isString()) {
        QorLog(2, "fbDeleteRequestCallback: request %s has no data object with a type",
               incoming.m_strRequestId.c_str());
        return false;
    }
    int32_t type = 0;
    const std::string typeText = data["type"].asString();
    const bool known = KQSocialRequest::TypeOfText(typeText, type);
    // Accepts the types up to kAskUnlock and three named ones beyond it. The comparison depends on
    // the order of the constants: a type added below kAskUnlock is accepted without further
    // change, one added above it is refused until it is listed here.
    if (!known || (type > KQSocialRequest::kAskUnlock && type != KQSocialRequest::kGiveFruit &&
                   type != KQSocialRequest::kAskHelp && type != KQSocialRequest::kGiveHelp)) {
        QorLog(2, "fbDeleteRequestCallback: request %s of type \"%s\" is not taken",
               incoming.m_strRequestId.c_str(), typeText.c_str());
        return false;
    }
    // The output is written only after all checks, so a refused request leaves the caller's object
    // untouched. Starting from a fresh value also clears the optional fields that are not set
    // below.
    request = KQSocialRequest();
    request.m_iType = type;
    request.m_strFriendId = incoming.m_strSenderId;
    request.m_strRequestId = incoming.m_strRequestId;
    request.m_iSource = KQSocialRequest::kSourceFacebook;
    if (type == KQSocialRequest::kBeat) {
        const Json::Value& level = data["level"];
        // The level may arrive as text or as a number: "12" and 12 both give "12". Anything else,
        // including a missing level, gives an empty string.
        request.m_strParam1 = level.isString() ? level.asString()
                              : level.isInt()  ? std::to_string(level.asInt())
                                               : std::string();
    } else if (type == KQSocialRequest::kAskHelp && data["custom_message"].isString()) {
        request.m_strMessage = data["custom_message"].asString();
    }
    return true;
}

// Answers at once from the record kept by fbUserDetailCallback; the bridge is not asked. Without a
// record the answer is false with a null pointer.
void KQSocialManagerQorFB::FetchUserInfo(UserInfoCompletion completion) {
    if (!completion) {
        return;
    }
    if (m_pUserInfo) {
        completion(true, m_pUserInfo);
    } else {
        completion(false, nullptr);
    }
}

void KQSocialManagerQorFB::FetchStrangerPhoto(const std::string& id, PhotoCompletion completion) {
    if (!completion || id.empty()) {
        QorLog(2, "%s, Invalid input", "FetchStrangerPhoto");
        return;
    }
    // The photo takes two steps: the stranger's record first, then a download from the URL in it.
    // If the first step fails or yields no URL, the completion gets null and no download starts.
    FetchStranger(id, [completion = std::move(completion)](
                          bool ok, std::shared_ptr<KQSocialUserInfo> record) {
        if (!ok || !record) {
            QorLog(2, "KQSocialManagerFB2::FetchStrangerPhoto, Failed to fetch stranger info");
            completion(nullptr);
            return;
        }
        if (record->m_strPhotoUrl.empty()) {
            QorLog(2, "KQSocialManagerFB2::FetchStrangerPhoto, Photo url is not valid");
            completion(nullptr);
            return;
        }
        KQSocialUserBaseQorFB::DownloadPhoto(record->m_strPhotoUrl, completion);
    });
}

void KQSocialManagerQorFB::FetchStrangerName(const std::string& id, NameCompletion completion) {
    if (!completion || id.empty()) {
        QorLog(2, "%s, Invalid input", "FetchStrangerName");
        return;
    }
    // The completion moves into the lambda because the record may arrive after this method has
    // returned.
    FetchStranger(id, [completion = std::move(completion)](
                          bool ok, std::shared_ptr<KQSocialUserInfo> record) {
        if (!ok || !record) {
            QorLog(2, "KQSocialManagerQorFB::FetchStrangerName, Failed to fetch stranger info");
            completion(false, "");
            return;
        }
        completion(true, record->m_strName);
    });
}
