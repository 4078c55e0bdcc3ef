/*
 * Runs the player's Google+ session over a bridge that answers through the On... callbacks here. A
 * login goes from Login to OnAuthCallback to OnGetUserInfoCallback, which sets the player and
 * calls the pending completion. Friends come from the bridge, or from the friends cache when that
 * fails. Gifts and requests go out through DoShare, and ShareThenMessage adds a game server
 * message once OnShareCallback reports success. Pending callbacks have one slot per kind.
 * m_bInCallback is set during a profile reply, in which Login, Logout, GetFriends and DoShare must
 * not be called.
 */
#include "KQSocialManagerGooglePlus.h"

#include <json/writer.h>

#include <algorithm>
#include <utility>

#include "Classes/Base/KQStringEdit.h"
#include "Classes/Base/KQStringEscape.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/Networks/KQSocialCallbacks.h"
#include "Classes/Social/Networks/KQSocialUsersGP.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

const char kGameTitle[] = "Glimmerwood";

// The texts are those of KQSocialRequest::TypeOfText, where "give heart" is number 1; a text
// outside that table has no number.
Json::Value TypeFields(const char* type) {
    Json::Value fields(Json::objectValue);
    fields["type"] = type;
    return fields;
}

// The network's id of a user id: without the prefix (ids of other shapes go unchanged).
std::string NetworkId(const std::string& id) {
    const std::string prefix = KQSocialUserGP::kIdPrefix;
    // With the prefix gp, gp42 becomes 42. compare stops at the end of a shorter id, so even an
    // empty one is no error and comes back unchanged.
    return id.compare(0, prefix.size(), prefix) == 0 ? id.substr(prefix.size()) : id;
}

}  // namespace

// The bridge is kept by reference and must outlive the manager, whose destructor still calls it.
KQSocialManagerGooglePlus::KQSocialManagerGooglePlus(IStore* store, IStore* messageStore,
                                                     QorSocialGooglePlus& bridge,
                                                     KQSocialNetworkPeers peers)
    : KQSocialNetworkManager(store, messageStore, std::move(peers)), m_rBridge(bridge) {
    m_rBridge.SetDelegate(this);
}

KQSocialManagerGooglePlus::~KQSocialManagerGooglePlus() {
    // Later answers of the bridge would otherwise go to a destroyed object.
    m_rBridge.SetDelegate(nullptr);
}

// The callbacks are dropped without being called; a later reply finds an empty slot, which
// CallPendingOnce skips.
void KQSocialManagerGooglePlus::OnSessionCleared() {
    m_kLoginCallback = nullptr;
    m_kNewRequestCallback = nullptr;
    m_kShareCallback = nullptr;
}

void KQSocialManagerGooglePlus::Login(LoginCompletion completion) {
    m_kPeers.ResetAdTimer();
    QOR_REQUIRE(m_iLoginState == kLoginStateLoggedOut, "login invalid state");
    QOR_REQUIRE(!m_bInCallback, "in callback");
    // The bridge still has its session and the player is known, so the login ends here and no
    // callback is stored.
    if (m_rBridge.IsGooglePlusLogined() && m_pCurrentUser) {
        m_iLoginState = kLoginStateLoggedIn;
        if (completion) {
            QorLog("Login twice\r\n");
            completion(KQ_SOCIAL_LOGIN_SUCCESS, 0, "");
        }
        return;
    }
    m_kLoginCallback = std::move(completion);
    // Callback and state are set before the bridge is called: OnAuthCallback ignores an answer in
    // any state but logging in, so one given inside the call would be lost.
    m_iLoginState = kLoginStateLoggingIn;
    m_rBridge.GooglePlusLogin();
}

void KQSocialManagerGooglePlus::Logout(LoginCompletion completion) {
    QOR_REQUIRE(!m_bInCallback, "in callback");
    m_iLoginState = kLoginStateLoggedOut;
    // The shortcut in Login needs a player, so the next login has to go through the bridge.
    m_pCurrentUser = nullptr;
    m_rBridge.GooglePlusLogout();
    ForgetFriendsCache();
    if (completion) {
        completion(KQ_SOCIAL_LOGGED_OUT, 0, "Logout successfully");
    }
}

void KQSocialManagerGooglePlus::ClearSession() {
    m_rBridge.GooglePlusLogout();
    ForgetFriendsCache();
    m_iLoginState = kLoginStateLoggedOut;
}

// The completion does not wait for the bridge's answer, which arrives in OnUnregisterCallback.
void KQSocialManagerGooglePlus::Unregister(LoginCompletion completion) {
    m_iLoginState = kLoginStateLoggedOut;
    m_rBridge.Unregister();
    ForgetFriendsCache();
    if (completion) {
        completion(KQ_SOCIAL_LOGGED_OUT, 0, "Unregister successfully");
    }
}

void KQSocialManagerGooglePlus::OnAuthCallback(bool ok, const std::string& message) {
    QorLog("KQSocialManagerGooglePlus::OnAuthCallback: %d, %s", ok ? 1 : 0, message.c_str());
    // An answer outside a running login, such as one that comes after Logout, is ignored.
    if (m_iLoginState != kLoginStateLoggingIn) {
        return;
    }
    if (ok) {
        QorLog("GooglePlus: Login success!");
        // Signing in is only half of the login: the state stays at logging in until
        // OnGetUserInfoCallback has a player.
        m_rBridge.GetUserInfo();
        return;
    }
    // The state changes before the completion runs, so that the completion may call Login again,
    // which requires the logged-out state. CallPendingOnce empties the slot first, so the callback
    // of that new login survives.
    m_iLoginState = kLoginStateLoggedOut;
    QorLog("GooglePlus: Login failed : %s", message.c_str());
    CallPendingOnce(m_kLoginCallback, KQ_SOCIAL_LOGIN_FAILED, -1, message);
}

void KQSocialManagerGooglePlus::OnUnregisterCallback(bool ok, const std::string& message) {
    if (ok) {
        QorLog("GooglePlus: Unregister success!");
        m_iLoginState = kLoginStateLoggedOut;
    } else {
        QorLog("GooglePlus: Unregister failed : %s", message.c_str());
    }
}

void KQSocialManagerGooglePlus::OnGetUserInfoCallback(bool ok, const std::string& message,
                                                      const QorGooglePlus_UserInfo& profile) {
    QorLog("KQSocialManagerGooglePlus::OnGetUserInfoCallback %d %s", ok ? 1 : 0, message.c_str());
    // The destructor clears the flag on each return path. A completion run below that calls Login,
    // Logout, GetFriends or DoShare breaks their requirement.
    KQInCallbackScope scope(m_bInCallback);
    if (m_iLoginState == kLoginStateLoggedOut) {
        // The reply came after a logout.
        CallPendingOnce(m_kLoginCallback, KQ_SOCIAL_LOGIN_FAILED, -1, "Login Failed");
        return;
    }
    if (ok) {
        m_pCurrentUser = std::make_shared<KQSocialUserGP>(profile);
    } else {
        // When the profile cannot be had, the player last cached for this network stands in, which
        // lets a start without network log in. The pointer goes into the cache's own list, so it
        // is used at once and not kept.
        const KQSocialUserCache::Item* cached = m_kFriendsCache.FindPlayer(kTypeGooglePlus);
        m_pCurrentUser = cached ? std::make_shared<KQSocialUserCachedItem>(*cached) : nullptr;
        QorLog("Login with cache");
    }
    // There is neither a profile nor a cached player, so the login fails with the bridge's
    // message.
    if (!m_pCurrentUser) {
        m_iLoginState = kLoginStateLoggedOut;
        CallPendingOnce(m_kLoginCallback, KQ_SOCIAL_LOGIN_FAILED, -1, message);
        return;
    }
    // Player and state are in place before the completion runs, so it already sees a logged-in
    // manager.
    SetPlayer(m_pCurrentUser);
    m_iLoginState = kLoginStateLoggedIn;
    CallPendingOnce(m_kLoginCallback, KQ_SOCIAL_LOGIN_SUCCESS, 0, message);
    // Only a fetched profile is stored; a player taken from the cache is in it already.
    if (ok) {
        SaveFriendsCache();
    }
}

std::vector<std::shared_ptr<KQSocialUser>> KQSocialManagerGooglePlus::GetFriends() const {
    QOR_REQUIRE(!m_bInCallback, "in callback");
    return FriendsWithoutPlayer();
}

void KQSocialManagerGooglePlus::UpdateFriends(Completion completion) {
    if (!IsLoggedInOutsideReply()) {
        if (completion) {
            completion(false);
        }
        return;
    }
    // Stored before the bridge is asked, so that an answer given inside the call finds it.
    m_kFriendsCallback = std::move(completion);
    m_rBridge.GetFriendsInfo();
}

void KQSocialManagerGooglePlus::OnGetFriendsCallback(
    bool ok, const std::string&, const std::vector<QorGooglePlus_UserInfo>& friends) {
    // The list is rebuilt on each answer, so friends do not pile up over repeated updates.
    ResetFriendsToPlayer();
    if (ok) {
        for (const QorGooglePlus_UserInfo& info : friends) {
            QorLog("friend %s, install = %d\r\n", info.m_strDisplayName.c_str(),
                   info.m_bInstalled ? 1 : 0);
            m_aFriends.push_back(std::make_shared<KQSocialUserGP>(info));
        }
        // Stored only after a good fetch; a failed one leaves the cache as it was, for
        // AppendCachedFriends to read.
        SaveFriendsCache();
    } else if (m_pCurrentUser) {
        AppendCachedFriends();
    }
    // This is true even when the fetch failed and cached friends fill in: it says that the update
    // is over, not that the list is fresh.
    CallPendingOnce(m_kFriendsCallback, true);
}

void KQSocialManagerGooglePlus::AppendCachedFriends() {
    for (const KQSocialUserCache::Item& item : m_kFriendsCache.m_aItems) {
        // Only friends are wanted, so the cached player is skipped, and so are items saved by
        // another network, whose ids mean nothing on this one.
        if (!item.m_bIsUser && item.m_iNetwork == kTypeGooglePlus) {
            m_aFriends.push_back(std::make_shared<KQSocialUserCachedItem>(item));
        }
    }
}

std::vector<KQSocialRequest> KQSocialManagerGooglePlus::GetRequests() const {
    if (!m_pCurrentUser) {
        return {};
    }
    return m_kMessages.GetRequests(m_pCurrentUser->GetUserID());
}

void KQSocialManagerGooglePlus::ConsumeRequest(const std::vector<KQSocialRequest>& requests) {
    if (m_pCurrentUser && !m_pCurrentUser->GetUserID().empty()) {
        m_kMessages.ConsumeMessages(m_pCurrentUser->GetUserID(), requests);
    }
}

void KQSocialManagerGooglePlus::CheckNewRequests() {
    // The player's id decides whose messages are fetched, so nothing is asked before the login is
    // complete.
    if (m_iLoginState == kLoginStateLoggedIn && m_pCurrentUser) {
        m_kMessages.GetMessageFromServer(m_pCurrentUser->GetUserID());
    }
}

// The shares of this class pass through here. step hears the outcome once, from OnShareCallback or
// from a later share that takes its place, and may be empty.
void KQSocialManagerGooglePlus::DoShare(const std::string& title, const std::string& text,
                                        const std::string& image, std::function<void(bool ok)> step,
                                        const std::vector<std::string>& recipients) {
    m_kPeers.ResetAdTimer();
    QOR_REQUIRE(!m_bInCallback, "in callback");
    // Title, image and text are encoded, so that a & or = inside them cannot split the query.
    const std::string address = FillPlaceholders(
        "%s/googleplus/share?title=%s&image=%s&description=%s",
        {m_kPeers.ServerUrl(), UriEncode(title), UriEncode(image), UriEncode(text)});
    // There is one slot for a pending share. An earlier one still waiting is answered with false,
    // since its caller would otherwise never hear of it.
    CallPendingOnce(m_kShareCallback, false);
    m_kShareCallback = std::move(step);
    std::vector<std::string> networkIds;
    for (const std::string& id : recipients) {
        // The bridge gets the network's own ids, while DoSendMessageTo passes the user ids to the
        // game server unchanged.
        networkIds.push_back(NetworkId(id));
    }
    std::string shared = text;
    ReplaceStrAll(shared, "!NAME", PlayerName());
    m_rBridge.ShareToUrl(address, shared, networkIds);
}

void KQSocialManagerGooglePlus::OnShareCallback(bool ok, const std::string&) {
    CallPendingOnce(m_kShareCallback, ok);
}

void KQSocialManagerGooglePlus::DoSendMessageTo(const std::vector<std::string>& ids,
                                                const Json::Value& fields) {
    if (!m_pCurrentUser || m_pCurrentUser->GetUserID().empty()) {
        return;
    }
    const std::string playerId = m_pCurrentUser->GetUserID();
    Json::Value to(Json::arrayValue);
    for (const std::string& id : ids) {
        // The player may stand among the ids but gets no message from themselves.
        if (id != playerId) {
            to.append(id);
        }
    }
    Json::Value payload(Json::objectValue);
    // Despite its name, this member carries the Google+ user id here.
    payload["user_facebook_id"] = playerId;
    payload["to_user_ids"] = to;
    // The fields travel as JSON text in a string member and not as a nested object, so the reader
    // has to parse the message a second time.
    payload["message"] = CompactJsonLine(fields);
    // Nobody hears of the outcome.
    KQGameNetwork::AddMessage(payload, [](bool, const Json::Value&) {});
}

// The share is addressed to recipients, the game message to messageIds; an empty recipients list
// names nobody in the share. The completion gets messageIds when the share succeeded and an empty
// list when it did not, whatever becomes of the message.
void KQSocialManagerGooglePlus::ShareThenMessage(const std::string& title, const std::string& text,
                                                 const std::vector<std::string>& recipients,
                                                 const std::vector<std::string>& messageIds,
                                                 const Json::Value& fields,
                                                 IdsCompletion completion) {
    // The lists and fields are copied into the step, because the caller's references may be gone
    // when the share is answered. The step can hold a bare this, as it waits in a member of the
    // manager and goes away with it.
    DoShare(
        title, text, m_kPeers.ConfigText("ICON_URL"),
        [this, messageIds, fields, completion = std::move(completion)](bool ok) {
            if (ok) {
                DoSendMessageTo(messageIds, fields);
            }
            if (completion) {
                completion(ok ? messageIds : std::vector<std::string>());
            }
        },
        recipients);
}

// The friends named in the share are the same ones that get the game message.
void KQSocialManagerGooglePlus::GiveFriendHeart(const std::vector<std::string>& ids,
                                                IdsCompletion completion) {
    ShareThenMessage(STR("Gift!"), STR("I gave you one heart. Have a great day!"), ids, ids,
                     TypeFields("give heart"), std::move(completion));
}

// No friend is chosen, so no game message goes out, and the completion gets an empty list whatever
// the outcome of the share.
void KQSocialManagerGooglePlus::AskFriendHeart(IdsCompletion completion) {
    DoShare(STR("Help!"), STR("I ask you for one heart. Come on, help me out!"),
            m_kPeers.ConfigText("ICON_URL"),
            [completion = std::move(completion)](bool) {
                if (completion) {
                    completion({});
                }
            },
            {});
}

// The share names nobody; ids only decide who gets the game message.
void KQSocialManagerGooglePlus::AskFriendHeart(const std::vector<std::string>& ids,
                                               IdsCompletion completion) {
    ShareThenMessage(STR("Help!"), STR("I ask you for one heart. Come on, help me out!"), {}, ids,
                     TypeFields("ask heart"), std::move(completion));
}

// The finished sentence serves both as the share text and as custom_message, so friends read the
// same words in either place. With the player name Fox and the level name Level 12, the English
// text begins "Fox is trapped at Level 12."
void KQSocialManagerGooglePlus::AskFriendHelp(const std::string& levelName,
                                              const std::vector<std::string>& ids,
                                              IdsCompletion completion) {
    const std::string text =
        FillPlaceholders(STR("%s is trapped at %s. Could you help him by sending extra moves?"),
                         {PlayerName(), levelName});
    Json::Value fields = TypeFields("ask help");
    fields["custom_message"] = text;
    ShareThenMessage(STR("Help!"), text, {}, ids, fields, std::move(completion));
}

// After a successful share the completion gets the ids from GetSocialUserIds(false), not the ones
// passed in.
void KQSocialManagerGooglePlus::AskFriendUnlock(int32_t, const std::vector<std::string>&,
                                                IdsCompletion completion) {
    // Every friend is asked, whoever was chosen.
    ShareThenMessage(STR("Help!"),
                     STR("Need help for unlocking new levels. Come on, give me a hand!"), {},
                     GetSocialUserIds(false), TypeFields("ask unlock"), std::move(completion));
}

// Takes the same path as GiveFriendHeart with another text and type, as GiveFriendHelp does too.
void KQSocialManagerGooglePlus::GiveFriendUnlock(const std::vector<std::string>& ids,
                                                 IdsCompletion completion) {
    ShareThenMessage(STR("Gift!"), STR("I gave you a key to unlock levels. Have a great day!"), ids,
                     ids, TypeFields("give unlock"), std::move(completion));
}

void KQSocialManagerGooglePlus::GiveFriendHelp(const std::vector<std::string>& ids,
                                               IdsCompletion completion) {
    ShareThenMessage(STR("Gift!"), STR("I gave you a help. Have a great day!"), ids, ids,
                     TypeFields("give help"), std::move(completion));
}

void KQSocialManagerGooglePlus::InviteFriend(IdsCompletion completion) {
    InviteFriend({}, std::move(completion));
}

// This only shares and sends no game message. Success gives the completion a list of one element
// and failure an empty list, so callers can test the size but cannot learn who was invited.
void KQSocialManagerGooglePlus::InviteFriend(const std::vector<std::string>& ids,
                                             IdsCompletion completion) {
    DoShare(
        FillPlaceholders(STR("Play %s!"), {kGameTitle}),
        FillPlaceholders(STR("Let’s play %s with friends. I’m waiting for you, join me！"),
                         {kGameTitle}),
        m_kPeers.ConfigText("ICON_URL"),
        [completion = std::move(completion)](bool ok) {
            if (completion) {
                // The share does not tell who got it.
                completion(ok ? std::vector<std::string>{""} : std::vector<std::string>());
            }
        },
        ids);
}

// The game message goes out at once and does not wait for the share as in ShareThenMessage, so it
// is sent even when the share fails. With the null step nobody hears how the share ended.
void KQSocialManagerGooglePlus::BeatFriend(const std::string& levelName, int32_t,
                                           const std::vector<std::string>& ids) {
    DoShare(STR("Beat friends!"),
            FillPlaceholders(STR("Catch up, I just overtook you on %s!"), {levelName}),
            m_kPeers.ConfigText("ICON_URL"), nullptr, ids);
    Json::Value fields = TypeFields("beat");
    fields["level"] = levelName;
    DoSendMessageTo(ids, fields);
}

// The completion itself is the step, so it gets false when another share starts before this one is
// answered.
void KQSocialManagerGooglePlus::PostGameMessage(const std::string& caption,
                                                const std::string& message, const std::string& link,
                                                Completion completion) {
    DoShare(caption, message, link, std::move(completion), {});
}

// Nothing is posted on this network, and the caller is told so at once.
void KQSocialManagerGooglePlus::AutoPostMessage(const std::string&, const std::string&,
                                                const std::string&, const std::string&,
                                                const std::string&, Completion completion) {
    if (completion) {
        completion(false);
    }
}

// Answers inside the call from the player already known, without asking the bridge.
void KQSocialManagerGooglePlus::FetchUserInfo(UserInfoCompletion completion) {
    if (!completion) {
        return;
    }
    if (!m_pCurrentUser) {
        completion(false, nullptr);
        return;
    }
    auto record = std::make_shared<KQSocialUserInfo>();
    record->m_strId = m_pCurrentUser->GetUserID();
    record->m_strName = m_pCurrentUser->GetUserName();
    record->m_strEmail = m_pCurrentUser->GetUserEmail();
    // Gender, language and picture are taken only from a KQSocialUserGP; for a player of another
    // class they stay empty.
    if (const auto* user = dynamic_cast<const KQSocialUserGP*>(m_pCurrentUser.get())) {
        record->m_strGender = user->GetInfo().m_strGender;
        record->m_strLocale = user->GetInfo().m_strLanguage;
        record->m_strPhotoUrl = user->GetInfo().m_strImage;
    }
    completion(true, record);
}

// Tries three sources in turn: the names already known, the friends list, then FetchStranger. What
// the last two find goes into m_kNames even without a completion, so that a later call for that id
// needs no fetch.
void KQSocialManagerGooglePlus::FetchStrangerName(const std::string& id,
                                                  NameCompletion completion) {
    const auto known = m_kNames.find(id);
    if (known != m_kNames.end()) {
        if (completion) {
            completion(true, known->second);
        }
        return;
    }
    if (const std::shared_ptr<KQSocialUser> user = FindFriendById(id)) {
        m_kNames[id] = user->GetUserName();
        if (completion) {
            completion(true, user->GetUserName());
        }
        return;
    }
    FetchStranger(id, [this, completion = std::move(completion)](
                          bool ok, std::shared_ptr<KQSocialUserInfo> record) {
        if (!ok || !record) {
            if (completion) {
                completion(false, "");
            }
            return;
        }
        // The name is kept under the id in the record, not under the one asked for.
        m_kNames[record->m_strId] = record->m_strName;
        if (completion) {
            completion(true, record->m_strName);
        }
    });
}

// A friend fetches its own picture; for anybody else the record has to come first, as it holds the
// picture's address. Without a record the completion gets null.
void KQSocialManagerGooglePlus::FetchStrangerPhoto(const std::string& id,
                                                   PhotoCompletion completion) {
    if (const std::shared_ptr<KQSocialUser> user = FindFriendById(id)) {
        user->FetchPhoto(std::move(completion));
        return;
    }
    FetchStranger(id, [completion = std::move(completion)](
                          bool ok, std::shared_ptr<KQSocialUserInfo> record) {
        if (!ok || !record) {
            if (completion) {
                completion(nullptr);
            }
            return;
        }
        KQSocialUserBaseGP::DownloadPhoto(
            record->m_strPhotoUrl, KQSocialUserBaseGP::PhotoFileName(record->m_strId), completion);
    });
}
