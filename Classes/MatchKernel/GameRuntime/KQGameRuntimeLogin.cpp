/*
 * Takes a player through login, logout and removal of the account. A social login enters at
 * OnLoginSuccess, which binds the records to the user id through InitWhenUserLogin, then asks for
 * the invite count and the social profile; the analytics session starts once that profile has
 * arrived. A guest login binds nothing here and only offers an event dialog and an ad. Replies
 * come back through lambdas that capture the bare this pointer, so the runtime has to be alive
 * whenever one of them runs.
 */
#include <json/writer.h>

#include <utility>

#include "Classes/Base/KQGameVersion.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameCfgTable.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQDailyEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/MatchKernel/Runtime/Records/EventUserDataStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Records/UserDataStore.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQInviteFriendLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialGameData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/Social/KQSocialUserInfo.h"
#include "libQorSDK/core/internal/QorBIAnalytics.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

// The tracking event of a user bound for the first time on this device.
constexpr int kNewUserBoundTrackingEvent = 10054;

// The settings' install-attribution event of the first social login on the device.
constexpr const char* kLoginAttributionEvent = "OnMATEvent_Login";

}  // namespace

// InitUserDataByUserId has to come first: it hands the level, reward, crystal store, ad and login
// reward logic their user data and tables, and the login hooks below run on top of that.
void KQGameRuntimeImpl::InitWhenUserLogin(const std::string& userId) {
    InitUserDataByUserId(userId);
    m_pLevelLogic->InitWhenUserLogin();
    m_pRewardLogic->InitWhenUserLogin();
    m_pCrystalStoreLogic->InitWhenUserLogin();
    m_pAdLogic->InitWhenUserLogin();
    m_pLoginRewardLogic->InitWhenUserLogin();
    m_pWeekendSaleLogic->InitWhenUserLogin();
}

// Returns the value it leaves in m_bUserInited, which is true only if each Init step succeeded. It
// can run again for another user, since the stores and logic objects are reused and pointed at the
// new id.
bool KQGameRuntimeImpl::InitUserDataByUserId(const std::string& userId) {
    // The two stores are created together, so testing one covers both. Later logins keep the
    // objects and only change their user id.
    if (!m_pUserDataStore) {
        m_pUserDataStore = std::make_unique<UserDataStore>();
        m_pEventUserDataStore = std::make_unique<EventUserDataStore>();
    }
    // Both stores must carry the new id before they are passed to the Init calls below, or those
    // would work on the previous user's records.
    m_pUserDataStore->ResetUserId(userId);
    m_pEventUserDataStore->ResetUserId(userId);
    // Asked before the user data is initialized from the store, so the flag tells whether a
    // profile row existed on entry. An empty query result counts as a new row.
    m_bUserRowIsNew = KQDBHandler::GetInstance()->QueryUserProfileById(userId).empty();
    // Registered ahead of the early return, so the listener is in place even when the user data
    // fails to initialize.
    m_pLoginLogic->ListenToOnLoginToServerFinished(
        [this](std::shared_ptr<KQLoginLogic> loginLogic) { OnLoginToServerFinished(loginLogic); });
    const int adInterval = m_pGameCfgTable->GetValueAsInt("AD_INTERVAL_SECONDS");
    m_bUserInited = m_pUserData->Init(m_pUserDataStore.get());
    if (!m_bUserInited) {
        return false;
    }
    // The level records are corrected against the world level table before the level logic
    // receives the user data, so that it starts from the corrected ones.
    m_pUserData->FixIncorrectLevelRecords(m_pWorldLevelTable.get());
    // The chain stops at the first failure and leaves the later objects without their Init. Its
    // order matters: the event user data precedes the level logic that takes it, and the reward
    // logic precedes the merchandise logic. A runtime without an intro manager passes that step,
    // and PostInitUserData is reached only when the rest has succeeded.
    m_bUserInited =
        m_pEventUserData->Init(m_pEventUserDataStore.get(), m_pUserData) &&
        m_pLevelLogic->Init(m_pUserData, m_pEventUserData, m_pWorldLevelTable) &&
        m_pRewardLogic->Init(m_pUserData, m_pRewardTable) &&
        m_pMerchandiseLogic->Init(m_pUserData, m_pMerchandiseTable, m_pRewardLogic) &&
        m_pEventStoreLogic->Init(m_pUserData, m_pEventStoreTable) &&
        m_pCrystalStoreLogic->Init(m_pUserData, m_pCrystalStore) &&
        (!m_pIntroManager || m_pIntroManager->Init(m_pIntroductionTable, m_pUserData)) &&
        m_pAdLogic->Init(adInterval, m_pUserData, m_pLoginLogic) &&
        m_pDailyEventLogic->Init(m_pUserData, m_pLoginLogic) &&
        m_pLoginRewardLogic->Init(m_pUserData) && m_pStarterPackLogic->Init() &&
        PostInitUserData(userId);
    return m_bUserInited;
}

// Hands the id to the objects that keep a current user of their own. It returns true in every
// case, so as the last link of the chain in InitUserDataByUserId it cannot turn a success into a
// failure.
bool KQGameRuntimeImpl::PostInitUserData(const std::string& userId) {
    m_pSocialUserData->SetCurrentUserId(userId);
    m_pMailManager->SetCurrentUserId(userId);
    m_pUserData->SetSocialUserId(userId);
    m_pSocialGameData->Init(userId, m_pUserData);
    if (!m_bExistingUser) {
        QorEventManager::GetInstance()->DispatchEvent(QorEvent(kNewUserBoundTrackingEvent));
    }
    return true;
}

// Applies what had to wait for the server's dynamic config. The life recovery time is set on the
// class, not on one user's record, and the rewarded video is set up only now because the config
// may choose its provider.
void KQGameRuntimeImpl::OnLoginToServerFinished(const std::shared_ptr<KQLoginLogic>& loginLogic) {
    ScheduleLocalNotifaction();
    KQUserDataBase::SetLifeRecoverSeconds(loginLogic->GetDynamicConfig().GetLifeRecoverSeconds());
    InitRewardedVideo(loginLogic->GetDynamicConfig());
}

void KQGameRuntimeImpl::OnLoginSuccess() {
    m_pInviteFriendLogic->onLogin();
    const std::shared_ptr<KQSocialUser> user = m_pSocialManager->GetCurrentUser();
    // Everything below needs the user's id. Without a user the login setting is not touched, no
    // records are bound and no success event goes out.
    if (!user) {
        QorLog(2,
               "%s, KQGameRuntime::OnLoginSuccess must be called with valid SocialManager's "
               "current user",
               "OnLoginSuccess");
        return;
    }
    QorLog("Setting login");
    m_pSetting->SetLogined(true);
    m_pSetting->Save();
    QorSDKUtil::getInstance()->SafeAsyncCall([this] { RefreshFriends(); });
    // From here on the user data belongs to the player who logged in. The push value, the event
    // checks and the ad below must stay after this call, or they would see the records bound
    // before.
    InitWhenUserLogin(user->GetUserID());
    if (KQVersionConfig::Config().m_bPushNotificationEnabled) {
        KQRecordPnInformationManager::getInstance()->setPnValueWhenUserDataReady();
    }
    KQGameNetwork::GetNumberOfInvitedFriends(user->GetUserID(),
                                             [this](bool ok, const Json::Value& reply) {
                                                 GetNumberOfInvitedFriendsCallback(ok, reply);
                                             });
    m_pWeekEventLogic->CheckBlackList(m_pEventUserData);
    // Only an open balloon event refreshes its user data, while the black list check runs either
    // way and comes after the refresh.
    if (m_pBalloonEventLogic->IsEventOpen()) {
        m_pBalloonEventLogic->RefreshUserData(m_pUserData);
    }
    m_pBalloonEventLogic->CheckBlackList(m_pUserData);
    ClearAdShowTimeCount();
    // The answer of RecordMATEvent decides about tracking, so a login for which it returns false
    // sends no login event.
    if (m_pSetting->RecordMATEvent(kLoginAttributionEvent)) {
        QorSDKUtil::getInstance()->TrackEventLogin(user->GetUserID());
    }
    FetchSocialUserInfo();
    ShowAdOnLogin();
    // Sent last, so listeners find the setting saved and the user's records bound. They can't
    // count on m_pSocialUserInfo, as the profile request may still be waiting for its answer.
    QorEventManager::GetInstance()->DispatchEvent(QorLoginSuccessEvent(user->GetUserID()));
}

// Works in two stages: the friends are updated first, then the ids are initialized, and only the
// completion of the second stage tells the invite logic. If the update fails, neither the ids nor
// the invite logic are touched.
void KQGameRuntimeImpl::RefreshFriends() {
    m_pSocialManager->UpdateFriends([this](bool ok) {
        if (!ok) {
            return;
        }
        m_pSocialManager->InitializeIdsOfSocialUsers(
            [this] { m_pInviteFriendLogic->onSocialDataUpdated(); });
        QorLog("Update User Friends Game Data, Total %d Friends",
               static_cast<int>(m_pSocialManager->GetSocialUserIds(false).size()));
    });
}

// On a failure or an empty answer the earlier m_pSocialUserInfo stays and no analytics session is
// started from here.
void KQGameRuntimeImpl::FetchSocialUserInfo() {
    m_pSocialManager->FetchUserInfo([this](bool ok, std::shared_ptr<KQSocialUserInfo> info) {
        if (!ok || !info) {
            return;
        }
        // A copy is changed, because the object in the answer is shared and its other holders
        // should not see the avatar frame added.
        auto profile = std::make_shared<KQSocialUserInfo>(*info);
        profile->m_kInGameProps["frame"] = m_pUserData->GetCurAvatarFrame();
        // The answer is not needed, but a request without a completion is not sent.
        KQGameNetwork::SendSocialUserInfo(*profile, [](bool, const Json::Value&) {});
        // The move empties profile, so it has to follow the request that reads it. It has to
        // precede BISessionStart, which takes the social id, gender and email from the member.
        m_pSocialUserInfo = std::move(profile);
        BISessionStart();
    });
}

namespace {

// The analytics name of a social network; empty for one it does not know.
std::string AnalyticsSocialType(KQSocialManager::TYPE type) {
    switch (type) {
        case KQSocialManager::kTypeFacebook:
            return "facebook";
        case KQSocialManager::kTypeGooglePlus:
            return "google_plus";
        case KQSocialManager::kTypeKakao:
            return "kakao";
        default:
            return std::string();
    }
}

}  // namespace

// Fills in what is known at the time. Without a social manager or a profile the matching fields
// keep their defaults. The userId is the device's id; the network's own id goes into socialId.
void KQGameRuntimeImpl::BISessionStart() {
    QorBIAnalytics::AccountInfo account;
    account.appVersion = std::to_string(KQ_GAME_VERSION);
    account.userId = KQPlatformUtil::GetOpenUDID();
    if (m_pSocialManager) {
        account.socialType = AnalyticsSocialType(m_pSocialManager->GetLoginType());
    }
    if (m_pSocialUserInfo) {
        account.socialId = m_pSocialUserInfo->m_strId;
        account.gender = m_pSocialUserInfo->m_strGender;
        account.email = m_pSocialUserInfo->m_strEmail;
    }
    account.level = m_pUserData->GetCurrentLevel();
    // Both conditions must hold: with m_bExistingUser false, a player at level 1 is reported as
    // new and one at level 2 is not.
    account.newUser = !m_bExistingUser && account.level <= 1;
    QorBIAnalytics::onSessionStart(account);
}

// A failed request keeps the count from before, whereas a reply that arrives but has the wrong
// shape sets it to zero.
void KQGameRuntimeImpl::GetNumberOfInvitedFriendsCallback(bool ok, const Json::Value& reply) {
    if (!ok) {
        QorLog(2,
               "GetNumberOfInvitedFriendsCallback: getting the number of the invited friends "
               "failed. Response: %s",
               Json::StyledWriter().write(reply).c_str());
        return;
    }
    QorLog("GetNumberOfInvitedFriendsCallback: Response: \n%s\n",
           Json::StyledWriter().write(reply).c_str());
    m_iInvitedFriends = 0;
    // Each test guards the one after it. isObject comes first because jsoncpp does not allow a
    // lookup by key in, say, an array or a string; a missing key reads as null and fails its type
    // test. A count of 3 is stored as 3, while the text "3" is refused and leaves 0.
    if (!reply.isObject() || !reply["success"].isBool()) {
        QorLog(2, "GetNumberOfInvitedFriendsCallback: response[\"%s\"] is not the boolean type.",
               "success");
    } else if (!reply["success"].asBool()) {
        QorLog(2, "GetNumberOfInvitedFriendsCallback: response[\"%s\"] is false.", "success");
    } else if (!reply["data"].isObject()) {
        QorLog(2, "GetNumberOfInvitedFriendsCallback: response[\"%s\"] is not the object type.",
               "data");
    } else if (!reply["data"]["accepted_invite_count"].isInt()) {
        QorLog(2,
               "GetNumberOfInvitedFriendsCallback: response[\"%s\"][\"%s\"] is not the integer "
               "type.",
               "data", "accepted_invite_count");
    } else {
        m_iInvitedFriends = reply["data"]["accepted_invite_count"].asInt();
    }
}

void KQGameRuntimeImpl::OnGuestLogin() {
    const char* dialog = nullptr;
    // The balloon event takes precedence. The week event is considered only if the balloon event
    // is hidden, closed or needs a newer version, and if neither qualifies dialog stays null and
    // nothing is pushed.
    if (m_pBalloonEventLogic->IsEventVisible() && m_pBalloonEventLogic->IsEventOpen() &&
        !m_pBalloonEventLogic->IsEventVersionTooLow()) {
        dialog = "EventBalloons.ccbi";
    } else if (m_pWeekEventLogic->IsEventVisible() && m_pWeekEventLogic->IsEventOpen() &&
               !m_pWeekEventLogic->IsEventVersionTooLow()) {
        dialog = "EventWelcome.ccbi";
    }
    if (dialog && m_pCurrentScene) {
        m_pCurrentScene->pushDialogInParentOf(dialog, m_pWorldMapLayer);
    }
    ShowAdOnLogin();
    QorEventManager::GetInstance()->DispatchEvent(QorLoginGuestEvent());
}

// Drops the login and the ToU acceptance together, so both are false in the saved setting
// afterwards. The social game data is told first, while the login flag and the friends' ids are
// still in place.
void KQGameRuntimeImpl::OnLogout() {
    m_pSocialGameData->onGameLogout();
    QorLog("Setting login");
    m_pSetting->SetLogined(false);
    m_pSetting->Save();
    QorLog("Setting tou");
    m_pSetting->SetToUAccepted(false);
    m_pSetting->Save();
    m_pSocialManager->UnsetSocialUserIds();
    unsetNumberOfInvitedFriends();
    m_pInviteFriendLogic->onLogout();
}

void KQGameRuntimeImpl::UnRegisterUser() {
    QorLog("KQGameRuntime::UnRegisterUser!");
    // Held as a copy, since both the local and the server removal need the id after the current
    // user has been cleared. An empty id means no social user is bound, and then there is nothing
    // to remove.
    const std::string id = m_pUserData->GetSocialUserId();
    if (id.empty()) {
        return;
    }
    m_pSocialUserData->ClearCurrentUser();
    m_pMailManager->ClearCurrentUser();
    // A failure here is only logged; the server is still asked to delete its data.
    if (!KQDBHandler::GetInstance()->RemoveUserProfileById(id)) {
        QorLog(2, "Failed to remove user profile by id: %s", id.c_str());
    }
    Json::Value payload(Json::objectValue);
    payload["user_facebook_id"] = id;
    // The empty completion has to stay, because a request without one is not sent.
    KQGameNetwork::DeleteUserData(payload, [](bool, const Json::Value&) {});
}

bool KQGameRuntimeImpl::IsConnectedToSocial() const {
    return m_pSocialManager &&
           m_pSocialManager->GetLoginState() == KQSocialManager::kLoginStateLoggedIn;
}

bool KQGameRuntimeImpl::IsUserPaidInGame() const {
    return m_pUserData && m_pUserData->isPaid();
}

// Either source is enough to block: the network user's own notice setting or the flag in the user
// data. Without a current user the flag alone decides.
bool KQGameRuntimeImpl::GetIsBlockSocialMsg() const {
    const std::shared_ptr<KQSocialUser> user =
        m_pSocialManager ? m_pSocialManager->GetCurrentUser() : nullptr;
    return (user && user->BlockNotice()) || m_pUserData->IsBlockSocialMessage();
}

// Changes only the flag in the user data, and only for a bound social user. Passing false
// therefore does not unblock a player whose network user still reports BlockNotice.
void KQGameRuntimeImpl::SetBlockSocialMsg(bool block) {
    if (m_pUserData->GetSocialUserId().empty()) {
        QorLog("Not a logged in social user");
        return;
    }
    m_pUserData->SetBlockSocialMessage(block);
    SaveUserData(false);
}
