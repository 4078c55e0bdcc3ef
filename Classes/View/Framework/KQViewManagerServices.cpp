// The view manager's store, event and social operations: dialogs opened by file name, the
// social login, logout and unregistering, hearts and unlocks for friends, invitations, the
// social pop-ups at the map and the screen capture.

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"
#include "Classes/MatchKernel/Runtime/Economy/KQBalloonEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekEventLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailItem.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/Network/KQNetworkHelpers.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialGameData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/WorldMap/KQConfirmLayer.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "engine/Alert.h"
#include "engine/app/Director.h"
#include "engine/render/RenderTexture.h"
#include "libQorSDK/core/ads/QorRewardedVideoAbstraction.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

// ShowLikeUsOnFacebookReward hands this id to ExecuteAndShowReward from the map's queue.
constexpr int32_t kLikeUsRewardId = 301;
constexpr const char* kEventMapFile = "EventMapLayer.ccbi";
constexpr const char* kEventMapUIFile = "EventMapUILayer.ccbi";
// The event map over the world map, its display over the map.
constexpr int kEventMapZOrder = 30;
constexpr float kMusicFade = 1.0f;
// The heart mails a day that record the hearts sent.
constexpr int32_t kMaxHeartMailsADay = 3;
// Map entries to wait for the friend lists before a social pop-up gives up.
constexpr int32_t kMaxSocialPopUpTries = 300;

// The capture's square texture, kept from its first use.
engine::Rc<engine::RenderTexture> s_pRenderTexture;

// Looked up anew at each use instead of being kept, because the callbacks in this file can run
// after the runtime has gone. Null then, and callers test for it.
std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// Loads the file on the current scene under its root node and pushes it.
KQCCBDialog* PushBelow(const char* file) {
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    if (!scene) {
        QorLog(2, "KQViewManager: no scene to open %s", file);
        return nullptr;
    }
    return scene->pushDialog(file);
}

// Quiet when there is no scene, unlike PushBelow, because its callers are queued on the map and
// run later. The null result passes through their dynamic_cast, so the settings for the dialog are
// skipped.
KQCCBDialog* Popup(const char* file) {
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    return scene ? scene->tryPopup(file) : nullptr;
}

std::shared_ptr<KQSocialManager> SocialManager() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    // Null for a missing runtime as well, so a manager that is not null proves that the runtime
    // existed at the time of the call.
    return runtime ? runtime->GetSocialManager() : nullptr;
}

// The social user data with its daily counters refreshed; null, logged for the operation,
// without a social session.
std::shared_ptr<KQSocialUserData> DailySocialData(const char* operation) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialUserData> social =
        runtime ? runtime->GetSocialUserData() : nullptr;
    if (!social || !SocialManager()) {
        QorLog(2, "%s, no social session", operation);
        return nullptr;
    }
    // The counters are refreshed before the caller reads them. Without this, a friend given a
    // heart yesterday could still count as served today.
    social->UpdateDaily();
    return social;
}

// "FreeCrystal.ccbi" in the state, pushed; false, logged for the operation, when the file is
// another dialog.
bool PushFreeCrystalLayer(int32_t state, const char* operation) {
    // The file is loaded and pushed in two steps, so the dialog knows its state before it appears.
    GameBaseScene* scene = KQCCBDialog::CurrentScene();
    auto* dialog = scene
                       ? dynamic_cast<KQFreeCrystalLayer*>(scene->loadFromFile("FreeCrystal.ccbi"))
                       : nullptr;
    if (!dialog) {
        QorLog(2, "KQViewManager::%s: invalid free crystal layer", operation);
        return false;
    }
    dialog->setState(state);
    scene->pushDialog(dialog);
    return true;
}

// The locally stored player profiles.
int32_t StoredProfileCount() {
    // Existence is asked before the handler is fetched. A device without a database gives 0, which
    // fails both tests made of this count: exactly one profile and more than one.
    return KQDBHandler::IsDBExist() ? KQDBHandler::GetInstance()->GetUserData() : 0;
}

}  // namespace

void KQViewManagerImpl::ShowBuyCrystalLayer(int32_t fromWhere) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQCrystalStoreLogic> store =
        runtime ? runtime->GetCrystalStoreLogic() : nullptr;
    // The holiday store wins over the player's payment state: a paying player sees
    // HolidayStoreLayer during the sale and CrystalStoreLayer outside it. The first-purchase file
    // remains for everyone else, and also when there is no runtime to ask.
    const char* file = "CrystalStoreLayerFirst.ccbi";
    if (store && store->IsInHolidayEvent()) {
        file = "HolidayStoreLayer.ccbi";
    } else if (runtime && runtime->IsUserPaidInGame()) {
        file = "CrystalStoreLayer.ccbi";
    }
    // PushBelow has already opened the dialog when the origin is set. The cast guards against a
    // file whose root is another class, for which the origin is not passed on.
    if (auto* dialog = dynamic_cast<KQCrystalStoreLayer*>(PushBelow(file))) {
        dialog->SetFromWhere(fromWhere);
    } else {
        QorLog(2, "the crystal store layer should not be null.");
    }
}

// Offers the video while today's count is below the limit for the player's level. The count is
// read and reset here but not raised, so opening the offer does not itself use up a show.
bool KQViewManagerImpl::ShowFreeCrystalLayerWhenRewardedVideoWillShow() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    const std::shared_ptr<KQLoginLogic> login = runtime ? runtime->GetLoginLogic() : nullptr;
    if (!user || !login) {
        return false;
    }
    const std::string today = GenerateDateStrByTime(KQClock::Get().WallSeconds());
    // The date rolls over before the limit is tested. With a limit of 3 and 3 shows stored from
    // yesterday, the count is reset first, so the test compares 0 with 3 and the offer opens;
    // without the reset the player would stay refused.
    if (user->GetShowRewardedVideoDate() != today) {
        user->SetShowRewardedVideoDate(today);
        user->ResetShowRewardedVideoTimes();
    }
    const int32_t limit =
        login->GetDynamicConfig().GetRewardedVideoMaxShowTimeByLevelId(user->GetCurrentLevel());
    // A limit of 0 refuses at once, since 0 shows already reach it.
    if (user->GetShowRewardedVideoTimes() >= limit || user->isPaid()) {
        return false;
    }
    return PushFreeCrystalLayer(KQFreeCrystalLayer::kBeforeVideo,
                                "ShowFreeCrystalLayerWhenRewardedVideoWillShow");
}

bool KQViewManagerImpl::IsRewardedVideoReady() {
    QorRewardedVideoAbstraction* video = QorSDKUtil::getInstance()->GetRewardedVideoAbstraction();
    // A build or device without a provider answers false, the same as one whose video has not
    // loaded.
    return video && video->isRewardedVideoReady();
}

bool KQViewManagerImpl::ShowPlayWithFriendsDialogWhenCanNotAffordCrystal() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    // A missing database counts as 0 profiles and refuses here, as do two or more profiles.
    if (!user || user->HasSocialUserId() || StoredProfileCount() != 1) {
        return false;
    }
    KQCCBDialog* dialog = PushBelow("PlayWithFriends.ccbi");
    if (auto* prompt = dynamic_cast<KQPlayWithFriendsLayer*>(dialog)) {
        prompt->updateUiWhenSettingBonusReceived(false);
    }
    // The answer follows the dialog and not the cast: whatever opened is on the screen, and the
    // caller must not put the free-crystal offer over it.
    return dialog != nullptr;
}

bool KQViewManagerImpl::ShowPlayWithFriendsOrFreeCrystal() {
    if (ShowPlayWithFriendsDialogWhenCanNotAffordCrystal()) {
        return true;
    }
    // The tests run from left to right and stop at the first refusal. The last one can reset the
    // player's daily counter and open a dialog, so it must come after the build switch and the
    // ready video.
    return KQVersionConfig::Config().m_bRewardedVideoEnabled && IsRewardedVideoReady() &&
           ShowFreeCrystalLayerWhenRewardedVideoWillShow();
}

void KQViewManagerImpl::ShowFreeCrystalLayerWhenRewardedVideoFinished() {
    // No limit is tested, because the video has already been watched. The result is dropped since
    // nothing follows, and a failure is logged by the helper.
    PushFreeCrystalLayer(KQFreeCrystalLayer::kAfterVideo,
                         "ShowFreeCrystalLayerWhenRewardedVideoFinished");
}

void KQViewManagerImpl::ChangeAvatarFrame(int32_t) {
    // The frame id is not used: the layers redraw from what the caller has stored, so storing must
    // come before this call. The world map is redrawn in the event view too, because it lies under
    // the event map and shows again without being built anew.
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    if (KQWorldMapLayerBase* map = runtime ? runtime->GetWorldMapLayer() : nullptr) {
        map->UpdateAvatars();
    }
    if (m_vState == VIEW_EVENT_MAP && m_pEventMapLayer) {
        m_pEventMapLayer->UpdateAvatars();
    }
}

void KQViewManagerImpl::ShowBuyLifeLayer() {
    PushBelow("RestoreHeartLayer.ccbi");
}

void KQViewManagerImpl::ShowBuyFruitLayer() {
    PushBelow("FruitStoreLayer.ccbi");
}

void KQViewManagerImpl::ShowFirstRecharge() {
    PushBelow("FirstRechargeGifts.ccbi");
}

void KQViewManagerImpl::ShowContactUsLayer() {
    PushBelow("ContactUs.ccbi");
}

void KQViewManagerImpl::ShowLevelBonusLayer(bool claimed) {
    GameBaseScene* scene = CurrentScene();
    auto* dialog =
        scene ? dynamic_cast<KQLevelBonusLayer*>(scene->loadFromFile(KQLevelBonusLayer::kFileName))
              : nullptr;
    if (!dialog) {
        QorLog(2, "something wrong: level bonus layer is null");
        return;
    }
    // The reward and its claimed state are set before the push, so the dialog does not first
    // appear with other contents.
    dialog->SetReward(KQLevelBonusLayer::kRewardId);
    dialog->SetRewardClaimed(claimed);
    scene->pushDialog(dialog);
}

void KQViewManagerImpl::ShowNoticeLayer() {
    PushBelow("NoticeBox.ccbi");
}

// The gates go from cheap and general to specific: build, level, the level's own permission, then
// friends. Each logs its own reason, and the null test must stay ahead of the first use of the
// level.
bool KQViewManagerImpl::AskForHelpOnLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    if (!KQVersionConfig::Config().m_bAskForHelpEnabled) {
        QorLog(2, "KQViewManager::AskForHelpOnLevel, this version does not support ask for help");
        return false;
    }
    if (!level) {
        QorLog(2, "KQViewManager::AskForHelpOnLevel, current level is null");
        return false;
    }
    if (!level->CanAskForHelp()) {
        QorLog(2, "KQViewManager::AskForHelpOnLevel, Can not ask for help for this level");
        return false;
    }
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    // The friend list says something only once the ids are initialized; before that an empty list
    // may just mean that it has not arrived. Both cases refuse, because the dialog would have
    // nobody to ask.
    if (!manager || !manager->GetSocialUserIdsInitialized() || manager->GetFriends().empty()) {
        QorLog(2,
               "KQViewManager::AskForHelpOnLevel, social user ids not initialized or no "
               "available friends");
        return false;
    }
    const auto user = std::dynamic_pointer_cast<KQUserData>(level->GetUserData());
    if (user && user->TryAskForHelpOnCurrentLevel()) {
        PushBelow("Askforhelp.ccbi");
    }
    return true;
}

void KQViewManagerImpl::ShowArchiveSelectLayer() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQIntroManager> intro = runtime ? runtime->GetIntroManager() : nullptr;
    // The presentation is reset before the tutorial is cancelled, so the cancelling does not run
    // while the presentation is still in the tutorial's state. Without a running tutorial the
    // state is left alone.
    if (intro && intro->IsIntroShowed()) {
        m_pAnimation->setState(KQ_ANIM_STATE_NONE);
        intro->CancelIntroduction();
    }
    PushBelow("ArchiveSelect.ccbi");
}

bool KQViewManagerImpl::TryShowWeekendSaleLayer() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQWeekendSaleLogic> sale =
        runtime ? runtime->GetWeekendSaleLogic() : nullptr;
    // The sale logic decides whether the layer may open. Callers at map entry take false as leave
    // to go on with their other offers.
    if (!sale || !sale->TryTriggerWeekendSale()) {
        return false;
    }
    PushBelow("WeekendSale.ccbi");
    return true;
}

// Moves from the world map to the event map. Both layers and the event player's data are obtained
// before any state changes, so a failure leaves the manager in view 1.
void KQViewManagerImpl::EnterWeekEvent() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQWeekEventLogic> week = runtime ? runtime->GetWeekEventLogic() : nullptr;
    if (m_vState != VIEW_WORLD_MAP || !week || !week->IsEventCanEnter()) {
        return;
    }
    GameBaseScene* scene = CurrentScene();
    auto* map =
        scene ? dynamic_cast<KQEventMapLayer*>(scene->loadFromFile(kEventMapFile)) : nullptr;
    auto* display =
        scene ? dynamic_cast<KQEventMapUILayer*>(scene->loadFromFile(kEventMapUIFile)) : nullptr;
    // The runtime is not tested again: the event logic came from it and was found not null above.
    const std::shared_ptr<KQEventUserData> eventUser = runtime->GetEventUserData();
    if (!map || !display || !eventUser) {
        QorLog(2, "KQViewManager::EnterWeekEvent: no event map, display or event player data");
        return;
    }
    m_vState = VIEW_EVENT_MAP;
    map->setZOrder(kEventMapZOrder);
    display->setZOrder(kEventMapZOrder + 1);
    // The display is attached before the map is entered, so the entry can already reach it.
    map->SetUILayer(display);
    map->EnterWorldMap(eventUser->GetCurrentLevel(), false, false);
    // The pointer is set before UpdateMailUI, which in view 2 finds the display through it and
    // would otherwise refresh nothing.
    m_pEventMapLayer = map;
    UpdateMailUI();
}

void KQViewManagerImpl::ExitWeekEvent() {
    LeaveWeekEvent(true);
}

void KQViewManagerImpl::EndWeekEvent() {
    if (m_vState != VIEW_EVENT_MAP) {
        return;
    }
    KQMessageBox::Show(
        STR("Week event end!"), "OK",
        [view = std::weak_ptr<KQViewManagerImpl>(GetInstance())] {
            if (const std::shared_ptr<KQViewManagerImpl> alive = view.lock()) {
                alive->LeaveWeekEvent(false);
            }
        },
        nullptr);
}

// Shared by the exit on request and the end of the event, which differ in whether the map music
// starts. Calling it outside view 2 does nothing, so a double exit is harmless to the state.
void KQViewManagerImpl::LeaveWeekEvent(bool mapMusic) {
    if (m_vState != VIEW_EVENT_MAP) {
        return;
    }
    // The state changes first because CurrentMapLayer and UpdateMailUI below choose by it: left at
    // view 2, they would look for the event map that is being closed and the world map would stay
    // hidden.
    m_vState = VIEW_WORLD_MAP;
    if (m_pEventMapLayer) {
        // The layers play their closing animation and are not removed here. The link to the
        // display and the manager's pointer are cleared at once, so later calls do not reach
        // layers that are on their way out.
        m_pEventMapLayer->PlayAnimation(KQCCBDialog::kDisappear);
        if (KQEventMapUILayer* display = m_pEventMapLayer->GetUILayer()) {
            display->PlayAnimation(KQCCBDialog::kDisappear);
        }
        m_pEventMapLayer->SetUILayer(nullptr);
        m_pEventMapLayer = nullptr;
    }
    if (KQWorldMapLayerBase* map = CurrentMapLayer()) {
        map->Show();
    }
    if (mapMusic) {
        KQAudioManager::PlayMusic(KQBGM_MAP, kMusicFade);
    }
    UpdateMailUI();
}

void KQViewManagerImpl::ShowEventWelcome() {
    if (m_vState != VIEW_WORLD_MAP) {
        PushBelow("EventWelcome.ccbi");
    }
}

void KQViewManagerImpl::ShowBalloonWelcome() {
    if (m_vState != VIEW_WORLD_MAP) {
        PushBelow("EventBalloons.ccbi");
    }
}

// Queues the prompt for a guest once in the life of this manager. True means queued and not yet
// visible, which is enough for EnterWorldMap to leave out its later offers.
bool KQViewManagerImpl::ShowPlayWithFriendsDialogWhenEnterWorldMap() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    const std::shared_ptr<KQIntroManager> intro = runtime ? runtime->GetIntroManager() : nullptr;
    if (!user || user->HasSocialUserId() || m_bPlayWithFriendsShown ||
        (intro && intro->HasEnterWorldMap())) {
        return false;
    }
    // Marked when queued and not when shown, so a second map entry before the callback runs does
    // not add a second prompt.
    m_bPlayWithFriendsShown = true;
    // The count is taken now and copied into the callback, which needs neither the manager nor the
    // database when it runs.
    const bool severalProfiles = StoredProfileCount() > 1;
    AddDelayCallback([severalProfiles] {
        if (auto* dialog = dynamic_cast<KQPlayWithFriendsLayer*>(Popup("PlayWithFriends.ccbi"))) {
            dialog->updateUiWhenSettingBonusReceived(severalProfiles);
            dialog->SetShowWeekendSaleAfterClose(true);
        }
    });
    return true;
}

void KQViewManagerImpl::ShowLikeUsOnFacebookReward() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (user && user->GetLikeUsOnFacebookDone()) {
        // Run from the map's queue so that the reward appears once the map takes input and not
        // during its entry.
        AddDelayCallback([this] { ExecuteAndShowReward(kLikeUsRewardId); });
    }
}

// Refreshes the display that is on top. The world map's count is not touched in the event view;
// LeaveWeekEvent calls this again after switching back, which brings it up to date.
void KQViewManagerImpl::UpdateMailUI() {
    if (m_vState == VIEW_EVENT_MAP) {
        if (m_pEventMapLayer && m_pEventMapLayer->GetUILayer()) {
            m_pEventMapLayer->GetUILayer()->UpdateMail();
        }
        return;
    }
    if (m_vState != VIEW_WORLD_MAP) {
        return;
    }
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    // The cast of a null map gives null, so a missing runtime, a missing map and a map of another
    // class all end at the test below.
    auto* map = dynamic_cast<KQWorldMapLayer*>(runtime ? runtime->GetWorldMapLayer() : nullptr);
    if (map && map->GetUILayer()) {
        map->GetUILayer()->UpdateMail();
    }
}

void KQViewManagerImpl::LoginSocial() {
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    if (!manager) {
        QorLog(2, "%s, no social manager", "LoginSocial");
        return;
    }
    // A login that is running or complete is refused, so a second tap does not start another one
    // over it.
    if (manager->GetLoginState() != KQSocialManager::kLoginStateLoggedOut) {
        QorLog(2, "%s, Current SocialManager is not in LOGOUT state", "LoginSocial");
        return;
    }
    // The choice of network exists only for the proxy type; for any other type nothing opens here.
    if (KQSocialManager::GetGameSocialType() == KQSocialManager::kTypeProxy) {
        if (KQPlatformUtil::GetIapPlatform() == "Amazon") {
            LoginSocialByType(KQSocialManager::kTypeFacebook);
        } else {
            PushBelow("LoginSocialSelectLayer.ccbi");
        }
    }
}

void KQViewManagerImpl::TryLogout() {
    KQConfirmLayer::Show("ConfirmLogout.ccbi", [this](bool yes) {
        // Declining leaves the session as it is: the work starts in LogoutSocial and not before
        // the answer.
        if (yes) {
            LogoutSocial();
        }
    });
}

void KQViewManagerImpl::TryUnregister() {
    KQConfirmLayer::Show("ConfirmUnregister.ccbi", [this](bool yes) {
        if (yes) {
            UnregisterSocial();
        }
    });
}

void KQViewManagerImpl::LogoutSocial() {
    EndSocialSession(false);
}

void KQViewManagerImpl::UnregisterSocial() {
    EndSocialSession(true);
}

// Ends the session for both logout and unregistering. A manager that is logged in has to confirm
// first, and local data is cleared in its answer. A manager without a login has nobody to ask, so
// a guest goes straight to the login scene.
void KQViewManagerImpl::EndSocialSession(bool unregister) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    if (!manager) {
        QorLog(2, "%s, no social manager", unregister ? "UnregisterSocial" : "LogoutSocial");
        return;
    }
    // A manager was found, so the runtime it came from exists and is used without a test.
    const std::shared_ptr<KQSetting> setting = runtime->GetSetting();
    if (manager->GetLoginState() != KQSocialManager::kLoginStateLoggedIn) {
        const std::shared_ptr<KQUserData> user = runtime->GetUserData();
        // The player has a social id while the manager is not logged in, so this is no guest, and
        // the session is kept.
        if (user && user->HasSocialUserId()) {
            return;
        }
        if (unregister && setting) {
            setting->SetLogined(false);
        }
        SwitchLoginScene();
        return;
    }
    // Raised before the request and lowered as the first step of the answer, so the waiting layer
    // is released on success and failure alike. An answer path that skipped the lowering would
    // leave the count above 0 and the layer showing.
    TransactionRaiseOn();
    auto done = [this, unregister](KQ_SOCIAL_LOGIN_RESULT result, int32_t,
                                   const std::string& message) {
        TransactionRaiseOff();
        // The runtime is fetched again because the answer can come after the one that sent the
        // request has gone.
        const std::shared_ptr<KQGameRuntimeImpl> current = Runtime();
        // Any result other than logged out counts as a failure. The manager's message is filled
        // into the translated text, and the session, settings and scene stay as they were.
        if (result != KQ_SOCIAL_LOGGED_OUT || !current) {
            const std::string text = FillPlaceholders(
                STR(unregister ? "Unregister failed!" : "Logout failed!"), {message});
            engine::Alert::show(text, STR("GAME_NAME"));
            return;
        }
        // The settings are taken before the session is cleared and held by their own pointer, so
        // they can still be written after the scene has changed.
        const std::shared_ptr<KQSetting> settings = current->GetSetting();
        if (unregister) {
            // The session is cleared before the user is unregistered. The acceptance of the terms
            // is withdrawn last and saved at once, so the next start asks for it again.
            current->ClearWhenLogoutUserSession();
            current->UnRegisterUser();
            if (settings) {
                settings->SetLogined(false);
            }
            SwitchLoginScene();
            if (settings) {
                QorLog("Setting tou");
                settings->SetToUAccepted(false);
                settings->Save();
            }
        } else {
            current->OnLogout();
            SwitchLoginScene();
            if (settings) {
                settings->SetLogined(false);
            }
        }
    };
    if (unregister) {
        // The answer is moved into whichever request is made; since one branch runs, it is not
        // used after the move.
        manager->Unregister(std::move(done));
    } else {
        manager->Logout(std::move(done));
    }
}

// Brings the dialogs, the mail count and the live events up to date after a friends' refresh, then
// picks one welcome route. The balloon event comes first in both choices, and the week event gets
// its turn when the balloon's conditions do not hold.
void KQViewManagerImpl::OnFriendsDataReady(KQSocialGameData& gameData) {
    QorLog("OnFriendsDataReady! Friends Count: %d ", gameData.GetFriendCount());
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    // The friends' data can arrive after a logout, so the login is tested again before anything is
    // shown or joined.
    if (!manager || manager->GetLoginState() != KQSocialManager::kLoginStateLoggedIn) {
        return;
    }
    KQCCBDialog::DispatchOnFriendChanged();
    UpdateMailUI();
    const std::shared_ptr<KQBalloonEventLogic> balloon = runtime->GetBalloonEventLogic();
    const std::shared_ptr<KQWeekEventLogic> week = runtime->GetWeekEventLogic();
    if (!balloon || !week) {
        return;
    }
    // A single event is logged into per refresh. An open balloon event in state 5 passes the test
    // and keeps the week event out; in state 4 it does not, and the week event is tried.
    if (balloon->IsEventOpen() && balloon->GetState() > 4) {
        balloon->Login(runtime->GetUserData());
    } else if (week->IsEventOpen() && week->GetState() > 4) {
        week->Login(runtime->GetEventUserData());
    }
    // This runs at each refresh. Without dropping the earlier listeners, each refresh would leave
    // one more behind, and a state change would be answered several times.
    m_kBalloonWelcomeConnection.disconnect();
    m_kWeekWelcomeConnection.disconnect();
    // Generic so that the same test serves both event types, here and later inside the listeners.
    // It reads the event at the time of the call, so a listener sees the new visibility.
    const auto welcomeDue = [](const auto& event) {
        return event->IsEventVisible() && !event->IsEventVersionTooLow();
    };
    // The listeners hold weak pointers to the manager and to the event. A strong pointer to the
    // event, stored in that event's own signal, would keep it alive through itself.
    const std::weak_ptr<KQViewManagerImpl> view = GetInstance();
    // This branch is taken in state 9 or above even when no welcome is due, so the week event is
    // then not considered. An open balloon event in state 8 was logged into above but moves on to
    // the tests below.
    if (balloon->IsEventOpen() && balloon->GetState() >= 9) {
        if (welcomeDue(balloon)) {
            m_bShowBalloonWelcome = true;
        }
    } else if (balloon->IsShowRank()) {
        m_kBalloonWelcomeConnection = balloon->GetStateChangedSignal().connect(
            [view, welcomeDue, logic = std::weak_ptr<KQBalloonEventLogic>(balloon)](int32_t) {
                const std::shared_ptr<KQViewManagerImpl> alive = view.lock();
                const std::shared_ptr<KQBalloonEventLogic> event = logic.lock();
                if (alive && event && welcomeDue(event)) {
                    // The listener sets the flag and opens nothing: EnterWorldMap picks it up at
                    // the next entry.
                    alive->m_bShowBalloonWelcome = true;
                }
            });
    } else if (!week->IsLogin()) {
        // The week event has not been joined yet, so its welcome waits for a state change that
        // makes it visible. Once joined, the last branch tests it right away.
        m_kWeekWelcomeConnection = week->GetStateChangedSignal().connect(
            [view, welcomeDue, logic = std::weak_ptr<KQWeekEventLogic>(week)](int32_t) {
                const std::shared_ptr<KQViewManagerImpl> alive = view.lock();
                const std::shared_ptr<KQWeekEventLogic> event = logic.lock();
                if (alive && event && welcomeDue(event)) {
                    alive->ShowEventWelcome();
                }
            });
    } else if (welcomeDue(week)) {
        ShowEventWelcome();
    }
}

void KQViewManagerImpl::OnGameActived() {
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    if (!manager) {
        return;
    }
    // The social manager is told in every view; the mail refresh after it is limited to the world
    // map with a logged-in player.
    manager->OnGameActived();
    if (m_vState == VIEW_WORLD_MAP &&
        manager->GetLoginState() == KQSocialManager::kLoginStateLoggedIn) {
        OnUpdateMail();
    }
}

std::string KQViewManagerImpl::GetInviteFriendCcbiFileName() {
    return KQVersionConfig::Config().m_bNewInviteFriendDialog ? "NewInviteFriend.ccbi"
                                                              : "InviteFriend.ccbi";
}

void KQViewManagerImpl::InviteFriends() {
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    if (!manager) {
        return;
    }
    // Both the build's switch and the manager's support are needed for the game's own dialog. If
    // either is missing, the manager's invitation is used and its ids come back through the
    // callback.
    if (KQVersionConfig::Config().m_bCustomInviteDialog && manager->SupportCustomInvite()) {
        PushBelow(GetInviteFriendCcbiFileName().c_str());
        return;
    }
    manager->InviteFriend([this](const std::vector<std::string>& ids) {
        // An empty list means that nobody was invited, so nothing is recorded or saved.
        if (!ids.empty()) {
            OnInviteFriends(ids);
        }
    });
}

void KQViewManagerImpl::OnInviteFriends(const std::vector<std::string>& ids) {
    QorLog("OnInviteFriends!\r\n");
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialUserData> social =
        runtime ? runtime->GetSocialUserData() : nullptr;
    if (ids.empty() || !social) {
        return;
    }
    for (const std::string& id : ids) {
        // Friends already invited or already rewarded are skipped, so inviting the same person
        // again does not add a new record.
        if (!social->IsFriendInvited(id) && !social->IsFriendGotReward(id)) {
            social->AddFriendInvite(id);
        }
    }
    // Saved once after the loop, so a long list costs one write.
    social->Save();
}

bool KQViewManagerImpl::ConfirmSendMessage(const std::string&, const std::vector<std::string>&,
                                           bool, const std::function<void(bool)>& answer) {
    // The answer is given before this returns, so a caller's callback has finished by the next
    // line and must not count on a delay.
    answer(true);
    return true;
}

// True means that a request was made, not that the hearts arrived: the friends actually served are
// handed to the completion. False means that nothing was sent, and then the completion is not
// called.
bool KQViewManagerImpl::SendHeart(const std::vector<std::string>& friendIds,
                                  std::function<void(const std::vector<std::string>&)> done) {
    const std::shared_ptr<KQSocialUserData> social = DailySocialData("SendHeart");
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    if (!social || !manager) {
        return false;
    }
    std::vector<std::string> kept;
    for (const std::string& id : friendIds) {
        // Friends served earlier today are filtered out. For ids A, B and C with B already served,
        // the request goes to A and C; if all were served, the answer is false and no transaction
        // opens.
        if (!social->IsFriendDailySendHeart(id)) {
            kept.push_back(id);
        }
    }
    if (kept.empty()) {
        return false;
    }
    // The social manager keeps its completion: it holds nothing of the runtime that owns it,
    // which it would keep alive.
    const std::weak_ptr<KQSocialUserData> weakSocial = social;
    // The default capture copies what the body names. The body and the inner callback must go on
    // using the weak pointer: naming the strong one would copy it into the completion and undo the
    // line above.
    ConfirmSendMessage("ConfirmSendHeart", kept, false, [=, this](bool yes) {
        if (!yes) {
            return;
        }
        TransactionRaiseOn();
        manager->GiveFriendHeart(kept, [=, this](const std::vector<std::string>& sent) {
            // Lowered before any early return, so an empty answer or a lost session still releases
            // the waiting layer.
            TransactionRaiseOff();
            // The completion hears the result even when no heart was sent, so the caller can
            // restore its own display.
            if (done) {
                done(sent);
            }
            const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
            const std::shared_ptr<KQSocialUserData> daily = weakSocial.lock();
            if (sent.empty() || !runtime || !daily) {
                return;
            }
            const std::shared_ptr<KQMailManager> inbox = runtime->GetMailManager();
            for (const std::string& id : sent) {
                // The friend is marked and saved before the count is read, so the count includes
                // this heart. With 2 already sent today and two friends served now, the counts are
                // 3 and 4: the first leaves a mail with tag 3, the second leaves none.
                daily->AddFriendDailySendHeart(id);
                daily->Save();
                const int32_t count = daily->GetFriendDailySendHeartCount();
                if (inbox && count <= kMaxHeartMailsADay) {
                    if (const std::shared_ptr<KQMailItem> mail =
                            inbox->AddMail(KQMAIL_HEART_SENT, "", id, true)) {
                        mail->m_iTag = count;
                    }
                }
            }
            // The display is refreshed once after the loop, when all new mails are in the box, and
            // the box is then saved once.
            UpdateMailUI();
            if (inbox) {
                inbox->Save();
            }
        });
    });
    return true;
}

// Sends to all given friends, with no filter for those already served today. With no session or an
// empty list it returns silently and the completion is not called, so a caller must not wait for
// it in those cases.
void KQViewManagerImpl::SendUnlock(const std::vector<std::string>& friendIds,
                                   std::function<void()> completion) {
    const std::shared_ptr<KQSocialUserData> social = DailySocialData("SendUnlock");
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    if (!social || !manager) {
        return;
    }
    if (friendIds.empty()) {
        return;
    }
    TransactionRaiseOn();
    // The list of friends reached is ignored: the completion runs on any answer, including an
    // empty one. The transaction is closed first, so a dialog opened by the completion does not
    // start under it.
    manager->GiveFriendUnlock(friendIds, [this, completion](const std::vector<std::string>&) {
        TransactionRaiseOff();
        if (completion) {
            completion();
        }
    });
}

void KQViewManagerImpl::ShowDialogsRelatedToSocialNetwork() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (!user) {
        return;
    }
    const std::string today = GenerateDateStrByTime(KQClock::Get().WallSeconds());
    // Holds the logins counted today before this one. The first login of a day leaves it at 0 and
    // stores 1, the second reads 1 and stores 2, and the third reads 2 and matches neither pop-up
    // below.
    int32_t loginsBefore = 0;
    if (user->GetLoginSocialNetworkDate() != today) {
        user->SetLoginSocialNetworkDate(today);
        user->SetLoginSocialNetworkTimesAtCurrentDate(1);
    } else {
        loginsBefore = user->GetLoginSocialNetworkTimesAtCurrentDate();
        user->SetLoginSocialNetworkTimesAtCurrentDate(loginsBefore + 1);
    }
    const KQVersionConfig& config = KQVersionConfig::Config();
    // A build without the invitation shows nothing at the first login; the hearts still wait for
    // the second, because they test for 1.
    if (loginsBefore == 0 && config.m_bPopUpInviteFriend) {
        AddDelayCallback([this] { PopUpInviteFriendDialog(); });
    } else if (loginsBefore == 1 && config.m_bPopUpSendHearts) {
        AddDelayCallback([this] { PopUpSendHeartsDialog(); });
    }
}

void KQViewManagerImpl::PopUpSendHeartsDialog() {
    PopUpDialogRelatedToSocialNetwork(true);
}

void KQViewManagerImpl::PopUpInviteFriendDialog() {
    PopUpDialogRelatedToSocialNetwork(false);
}

// Waits for the friend lists by queuing itself again on the map, then queues the dialog if there
// are enough friends for it. The lists arrive on their own time, and a dialog opened earlier would
// have nobody to show.
void KQViewManagerImpl::PopUpDialogRelatedToSocialNetwork(bool sendHearts) {
    const std::string file = sendHearts ? "Sendhearts.ccbi" : GetInviteFriendCcbiFileName();
    // A reference, so the increments and resets below change the member of the chosen pop-up, and
    // the two waits do not share their tries.
    int32_t& tries =
        sendHearts ? m_iTryTimesToPopUpSendHeartsDialog : m_iTryTimesToPopUpInviteFriendDialog;
    // Calls 1 to 300 go on. Call 301 sets the count back to 0 and gives up, so a later login
    // starts with a full wait.
    if (++tries > kMaxSocialPopUpTries) {
        tries = 0;
        return;
    }
    const std::shared_ptr<KQSocialManager> manager = SocialManager();
    if (!manager) {
        return;
    }
    if (!manager->GetSocialUserIdsInitialized()) {
        AddDelayCallback([this, sendHearts] { PopUpDialogRelatedToSocialNetwork(sendHearts); });
        return;
    }
    QorLog("%s: %s: %d",
           sendHearts ? "KQGameRuntime::PopUpSendHeartsDialog"
                      : "KQGameRuntime::PopUpInviteFriendDialog",
           sendHearts ? "TryTimesToPopUpSendHeartsDialog" : "TryTimesToPopUpInviteFriendDialog",
           tries);
    // The lists are in, so the wait is over and the next request starts counting from 0.
    tries = 0;
    std::vector<std::string> inGame;
    std::vector<std::string> notInGame;
    manager->GetIdsOfSocialUsersInGame(inGame);
    manager->GetIdsOfSocialUsersNotInGame(notInGame);
    // Hearts need at least 2 friends who play, the invitation at least 1 who does not. With one
    // playing friend, the hearts dialog is left out.
    const bool due = sendHearts ? inGame.size() >= 2 : !notInGame.empty();
    if (file.empty() || !due) {
        return;
    }
    AddDelayCallback([file, sendHearts] {
        KQCCBDialog* dialog = Popup(file.c_str());
        // The file can be the older invitation dialog, which need not be of this class. The cast
        // then gives null and the weekend sale is not attached; the hearts dialog is excluded as
        // well.
        if (auto* invite = dynamic_cast<KQNewInviteFriendLayer*>(dialog); invite && !sendHearts) {
            invite->SetShowWeekendSaleAfterClose(true);
        }
    });
}

// Draws the running scene once more into an off-screen square. The scene is scaled and moved for
// this and then put back, all within the call, so the next frame shows it as before.
void KQViewManagerImpl::CaptureScreen() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.runningScene();
    if (!scene) {
        QorLog(2, "KQViewManager::CaptureScreen: no running scene");
        return;
    }
    const engine::Size visible = director.visibleSize();
    // The half added before the cast rounds to the nearest whole number: a width of 640 gives 960,
    // and 641 gives 961.5, which becomes 962.
    const int side = static_cast<int>(1.5f * visible.width + 0.5f);
    // Created at the first capture and reused by later ones until ReleaseCapture. If creation
    // fails, the scene has not been touched yet and the call can simply return.
    if (!s_pRenderTexture) {
        s_pRenderTexture =
            engine::Rc<engine::RenderTexture>(engine::RenderTexture::create(side, side));
        if (!s_pRenderTexture) {
            return;
        }
        s_pRenderTexture->setPosition({static_cast<float>(side / 2), static_cast<float>(side / 2)});
    }
    const engine::Point position = scene->position();
    // The visible width is stretched to fill the side of the square, so 640 becomes 960 at a scale
    // of 1.5.
    scene->setScale(static_cast<float>(side) / visible.width);
    // The shift is half the difference between the square and the visible area. For 640 by 960 and
    // a side of 960 it is 160 and 0; for a height of 1136 the second value is -88, since the
    // screen is taller than the square.
    scene->setPosition({(side - visible.width) / 2, (side - visible.height) / 2});
    // The texture starts from zero in all four channels, so nothing of an earlier capture shows
    // through. The drawing must lie between begin and end, or it would not go to the texture.
    scene->visit(s_pRenderTexture->begin({0, 0, 0, 0}));
    s_pRenderTexture->end();
    // The same scene is still the running one, so leaving out this step would show the enlarged
    // and shifted picture to the player.
    scene->setPosition(position);
    scene->setScale(1.0f);
}

void KQViewManagerImpl::ReleaseCapture() {
    // Drops the texture, after which saving answers false until the next capture creates a new
    // one.
    s_pRenderTexture.reset();
}

bool KQViewManagerImpl::SaveCapturedScreen(const std::string& path) {
    // The texture is tested first, so saving without a capture gives false and writes no file.
    return s_pRenderTexture && s_pRenderTexture->saveToFile(path);
}
