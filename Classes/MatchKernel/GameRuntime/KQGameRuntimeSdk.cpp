/*
 * Connects the game to the store, the ads, the rewarded videos, the offer wall and the support
 * mail. Purchase results and version news are not acted on where they arrive: they become messages
 * in m_kGameMessages, while the waiting overlay is changed through queued calls.
 * PurchaseIAPProduct starts a purchase and its outcome comes back through the onIAP callbacks.
 * ExecuteFirstPaidReward grants the rewards of a player's first purchase a single time.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQGameVersion.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Data/KQPopUpRewardType.h"
#include "Classes/MatchKernel/Data/KQScriptTable.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQDynamicConfig.h"
#include "Classes/MatchKernel/Runtime/Core/KQIAPFailMessage.h"
#include "Classes/MatchKernel/Runtime/Core/KQIAPLocalFinished.h"
#include "Classes/MatchKernel/Runtime/Core/KQIAPSucceedMessage.h"
#include "Classes/MatchKernel/Runtime/Core/KQVersionMessage.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/IGameScene.h"
#include "Classes/MatchKernel/Runtime/Ports/IMessageBox.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQAdLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLocalNotificationLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailItem.h"
#include "Classes/MatchKernel/Runtime/Session/KQMailManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "engine/EngineLog.h"
#include "engine/SoundEngine.h"
#include "engine/app/Director.h"
#include "libQorSDK/core/ads/QorRewardedVideoAbstraction.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/core/purchase/QorIapHandlerV1.h"

namespace {

// The first purchase's rewards: lives, then two popped up; for a starter pack bought in its
// offer, lives and a bonus.
constexpr int32_t kFirstPaidLivesReward = 201;
constexpr int32_t kFirstPaidReward = 202;
constexpr int32_t kFirstPaidBonusReward = 203;
constexpr int32_t kStarterPackLivesReward = 211;
constexpr int32_t kStarterPackBonusReward = 213;

}  // namespace

// The list is not used; GetIAPProductIDs answers from the crystal store entries instead.
void KQGameRuntimeImpl::onReceivedProducts(const qorsdk::ProductListV1& /*products*/) {}

// An error and a cancellation take the same path, and the product's sku becomes the text of the
// failure message.
void KQGameRuntimeImpl::onIAPError(const std::string& sku) {
    onIAPFailed(sku);
}

void KQGameRuntimeImpl::onIAPCancelled(const std::string& sku) {
    onIAPFailed(sku);
}

void KQGameRuntimeImpl::onIAPFailed(const std::string& text) {
    // The message may be handled after the view is gone. A weak pointer lets it find that out, and
    // keeps a waiting message from holding the view alive.
    const std::weak_ptr<KQViewManager> view = m_pViewManager;
    m_kGameMessages.AddMessage(std::make_shared<KQIAPFailMessage>(text, [view] {
        if (const std::shared_ptr<KQViewManager> manager = view.lock()) {
            manager->TransactionRaiseOff();
        }
    }));
}

// Only queues the result. The overlay is left up here and comes down with onIAPLocalFinished.
void KQGameRuntimeImpl::onIAPSuccess(const std::string& orderId, const std::string& sku,
                                     const std::string& text) {
    m_kGameMessages.AddMessage(std::make_shared<KQIAPSucceedMessage>(orderId, sku, text));
}

// The message goes in before the overlay's removal is queued. Unlike a failure message, this one
// carries no callback for the overlay, so the separate call is needed.
void KQGameRuntimeImpl::onIAPLocalFinished(const std::string& orderId, const std::string& sku) {
    m_kGameMessages.AddMessage(std::make_shared<KQIAPLocalFinished>(orderId, sku));
    onIAPTransactionRaiseOff();
}

// The overlay is the view's: the store's threads only queue its changes, which keeps them in
// order with the purchase results queued before and after.
void KQGameRuntimeImpl::onIAPTransactionRaiseOn() {
    // The weak pointer is taken now and locked when the queued call runs; if the view has been
    // destroyed in between, the change is dropped.
    QorSDKUtil::getInstance()->SafeAsyncCall([view = std::weak_ptr(m_pViewManager)] {
        if (const std::shared_ptr<KQViewManager> manager = view.lock()) {
            manager->TransactionRaiseOn();
        }
    });
}

void KQGameRuntimeImpl::onIAPTransactionRaiseOff() {
    QorSDKUtil::getInstance()->SafeAsyncCall([view = std::weak_ptr(m_pViewManager)] {
        if (const std::shared_ptr<KQViewManager> manager = view.lock()) {
            manager->TransactionRaiseOff();
        }
    });
}

void KQGameRuntimeImpl::OnAdFinished(const char* channel, int placement,
                                     QOR_AD_SHOW_RESULTS result) {
    m_pAdLogic->OnAdFinished(channel, placement, result);
}

// The level is asked first, so while one that refuses ads is shown the ad logic is not consulted
// at all.
bool KQGameRuntimeImpl::CanShowAdImmediately() {
    return !IsLevelShownRefusingAds() && m_pAdLogic->CanShowAdImmediately();
}

// Silences the game and stops its frames while the video plays. onRewardedVideoEnd has to follow,
// because nothing else here starts the frames again.
void KQGameRuntimeImpl::onRewardedVideoBegin() {
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    sound.setMusicVolume(0);
    sound.setEffectVolume(0);
    engine::Director::shared().stopFrames();
}

// Takes the volumes from the settings instead of remembering the earlier ones, so with music off
// and sound on they become 0 and 1.
void KQGameRuntimeImpl::onRewardedVideoEnd() {
    engine::SoundEngine& sound = engine::SoundEngine::shared();
    sound.setMusicVolume(m_pSetting->IsMusicOn() ? 1.0f : 0.0f);
    sound.setEffectVolume(m_pSetting->IsSoundOn() ? 1.0f : 0.0f);
    engine::Director::shared().startFrames();
}

// Only shows the free crystal layer; sound and frames are left to onRewardedVideoEnd.
void KQGameRuntimeImpl::onRewardedVideoFinished() {
    if (m_pViewManager) {
        m_pViewManager->ShowFreeCrystalLayerWhenRewardedVideoFinished();
    }
}

// The build decides whether there is rewarded video and names the provider; the dynamic config has
// a say in one case only. Runs after each finished server login, through OnLoginToServerFinished.
void KQGameRuntimeImpl::InitRewardedVideo(const DYNAMIC_CONFIG& dynamicConfig) {
    const KQVersionConfig& build = KQVersionConfig::Config();
    if (!build.m_bRewardedVideoEnabled) {
        return;
    }
    QorSDKUtil* sdk = QorSDKUtil::getInstance();
    const std::string& provider = build.m_strRewardedVideoProvider;
    if (provider == "fyber" || provider == "supersonic") {
        sdk->SetRewardedVideoAbstraction(provider);
        // The provider must be set before this line, as the abstraction fetched here is the one
        // that receives the app key.
        sdk->GetRewardedVideoAbstraction()->init(
            {{"app_key", KQDeployConfig::GetInstance().GetString("rewarded_video_app_key")}});
    } else if (provider == "applovin") {
        // Only for this provider can the dynamic config choose another. An empty name or "none"
        // keeps the build's own, and any other name replaces it.
        const std::string& chosen = dynamicConfig.GetRewardedVideoProvider();
        sdk->SetRewardedVideoAbstraction(chosen.empty() || chosen == "none" ? "applovin" : chosen);
    }
    sdk->SetRewardedVideoListener(this);
}

// Returns true in every case, so the result says nothing about the purchase itself; that is
// reported later through the onIAP callbacks.
bool KQGameRuntimeImpl::PurchaseIAPProduct(const std::string& productId) {
    QorLog("%s, PurchaseIAPProduct, %s", "PurchaseIAPProduct", productId.c_str());
    ClearAdShowTimeCount();
    if (m_pViewManager) {
        // Raised before the purchase starts, so a callback that lowers the overlay can't come
        // ahead of it.
        m_pViewManager->TransactionRaiseOn();
    }
    if (qorsdk::QorIapHandlerV1* handler = QorSDKUtil::getInstance()->GetIAPHandlerV1()) {
        QorLog("%s, PurchaseIAPProduct, get iapHandler", "PurchaseIAPProduct");
        handler->BuyProduct(productId);
    }
    // A picture of the player's state for the analytics event. The level runtime is read only
    // while a level is being played: level 12 gives "12", and outside a level the value is "-1".
    const std::map<std::string, std::string> parameters = {
        {"crystal", std::to_string(m_pUserData->GetCrystalCount())},
        {"fruit", std::to_string(m_pUserData->GetFruitCount())},
        {"max_life", std::to_string(m_pUserData->GetMaxLifeCount())},
        {"life", std::to_string(m_pUserData->GetCurrentLifeCount())},
        {"user_level", std::to_string(m_pUserData->GetCurrentLevel())},
        {"play_level", IsLevelBeingPlayed() ? std::to_string(m_pLevelRuntime->GetLevelId()) : "-1"},
    };
    KQPlatformUtil::FlurryLogEvent("buy_" + productId, parameters);
    return true;
}

void KQGameRuntimeImpl::ExecuteFirstPaidReward() {
    // The paid mark is the guard against granting twice. It is set before any reward is given, so
    // a later call, even one made while the rewards run, returns here.
    if (m_pUserData->isPaid()) {
        return;
    }
    m_pUserData->setPaid();
    if (KQVersionConfig::Config().m_bPushNotificationEnabled) {
        KQRecordPnInformationManager::getInstance()->setPnUserValueIsPaid(true);
    }
    QorEventManager* events = QorEventManager::GetInstance();
    // Worked out before the rewards run, since they may change the current lives. With 2 of 5
    // lives it gives 4, and with all 5 it still gives 1. The number is only what the popup shows;
    // the lives come from the reward with the fixed id.
    const int lives = m_pUserData->GetMaxLifeCount() - m_pUserData->GetCurrentLifeCount() + 1;
    // A weekend sale purchase takes this branch even if the starter pack mark is set too. The
    // first reward is executed silently and announced by its own event, while the other two pop up
    // by themselves.
    if (m_pUserData->IsWeekendSalePurchase() || !m_pUserData->IsStarterPackPurchase()) {
        m_pRewardLogic->ExecuteReward(kFirstPaidLivesReward, nullptr);
        events->DispatchEvent(KQPopUpRewardEvent(KQPOPUP_REWARD_LIFE, lives));
        m_pRewardLogic->ExecuteRewardAndPopUp(kFirstPaidReward);
        m_pRewardLogic->ExecuteRewardAndPopUp(kFirstPaidBonusReward);
        return;
    }
    // The mark is cleared before the offer is checked, so it is used up whichever way the check
    // goes. The pack's rewards need both the pack in effect and the offer in its purchase state.
    m_pUserData->SetStarterPackPurchase(false);
    if (!m_pUserData->IsStarterPackEffective() || !m_pSpecialOfferManager->isPurchaseState()) {
        return;
    }
    events->DispatchEvent(KQPopUpRewardEvent(KQPOPUP_REWARD_LIFE, lives));
    m_pRewardLogic->ExecuteReward(kStarterPackLivesReward, nullptr);
    // This reward's id comes from the starter pack logic, not from a constant. It runs without a
    // popup, and the event after it announces the crystal total.
    m_pRewardLogic->ExecuteReward(m_pStarterPackLogic->GetRewardId(), nullptr);
    events->DispatchEvent(
        KQPopUpRewardEvent(KQPOPUP_REWARD_CRYSTAL, m_pStarterPackLogic->GetCrystalTotal()));
    m_pRewardLogic->ExecuteRewardAndPopUp(kStarterPackBonusReward);
    if (m_pCurrentScene) {
        m_pCurrentScene->pushDialogInParentOf("StarterPackReward.ccbi", m_pWorldMapLayer);
    }
}

std::vector<std::string> KQGameRuntimeImpl::GetIAPProductIDs() const {
    std::vector<std::string> productIds;
    for (const CRYSTAL_STORE_ENTRY* entry : m_pCrystalStoreLogic->GetCrystalStoreEntries()) {
        productIds.push_back(entry->m_strProductId);
    }
    return productIds;
}

// Only queues the news. m_bNewVersion, which HandleVersionUpdate reads, is not set here.
void KQGameRuntimeImpl::NewVersionAvaiable(int version, bool forced, const std::string& text) {
    m_kGameMessages.AddMessage(std::make_shared<KQVersionMessage>(version, forced, text));
}

// Takes the announcement once: the flag is cleared even when no layer could be shown, and a second
// call returns false until the flag is set again. True means that a version was announced, not
// that the player has seen the layer.
bool KQGameRuntimeImpl::HandleVersionUpdate() {
    QorLog("Handle version update: %d\r\n", m_bNewVersion);
    const bool announced = m_bNewVersion;
    if (announced && m_pViewManager && m_pCurrentScene && m_pCurrentScene->isGameScene()) {
        m_pViewManager->ShowVersionUpdateLayer(m_bForceUpdate, m_strUpdateText);
    }
    m_bNewVersion = false;
    return announced;
}

// Builds a mail that identifies the player. With version 120 and user 42 the subject ends in
// "Feedback (User: 42)" and contains "(V120)"; a text such as "crash" is put in front as "[crash]
// ". Without a bound social user the id is empty, and without a current user the nickname is, but
// their lines stay in the body.
void KQGameRuntimeImpl::ContactUS(const std::string& text) {
    const std::string version = FormatStr("V%d", KQ_GAME_VERSION);
    const std::string userId = m_pUserData->GetSocialUserId();
    const std::shared_ptr<KQSocialUser> user =
        m_pSocialManager ? m_pSocialManager->GetCurrentUser() : nullptr;
    const std::string nickName = user ? user->GetUserName() : std::string();
    std::string subject = FillPlaceholders(
        STR("%s(%s)[%s] Feedback (User: %s)"),
        {GetConfigText("EMAIL_SUBJECT"), version, KQPlatformUtil::GetIapPlatform(), userId});
    if (!text.empty()) {
        subject = "[" + text + "] " + subject;
    }
    const std::string body =
        FillPlaceholders(STR("\n\n\n\n\n\nUser ID: %s\nNick name: %s\nGame version: %s"),
                         {userId, nickName, version});
    KQPlatformUtil::ContactUS(GetConfigText("SUPPORT_EMAIL"), subject, body);
}

// Posts only during a holiday event and with a social manager, and ignores whether the post
// succeeded. The values are passed as strings, even for %d. In the second text only %s gets a
// value here; !NAME does not.
void KQGameRuntimeImpl::AutoPostHolidayEvent() {
    if (!m_pCrystalStoreLogic->IsInHolidayEvent() || !m_pSocialManager) {
        return;
    }
    const std::string name = m_pCrystalStoreLogic->GetHolidayEventName();
    m_pSocialManager->AutoPostMessage(
        "get", "event",
        FillPlaceholders(STR("%d more crystals of %s"),
                         {std::to_string(m_pCrystalStoreLogic->GetPercentAddi()), name}),
        FillPlaceholders(STR("!NAME get a special offer of %s! Who is the next lucky one?"),
                         {name}),
        GetConfigText("ICON_URL"), [](bool) {});
}

void KQGameRuntimeImpl::DidGetTapJoyCrystalsSucceed(const std::string& name, int32_t crystals) {
    engine::log(engine::kLogInfo, "KQGameRuntime::DidChangeOfferWallCrystals, " + name + " " +
                                      std::to_string(crystals));
    // Zero or negative amounts end here, after the first log line, and leave no mail.
    if (crystals <= 0) {
        return;
    }
    QorLog("KQGameRuntime::DidChangeOfferWallCrystals, after add crystal %d to user", crystals);
    // The crystals are not added to the balance here; they go into a local mail that carries the
    // amount in m_iTag, so 30 crystals give a mail with tag 30. If no mail is returned there is
    // nothing to fill in, but the save and the notice still follow.
    if (const std::shared_ptr<KQMailItem> mail =
            m_pMailManager->AddLocalMail(KQMAIL_SERVER_CRYSTALS, false)) {
        mail->m_iTag = crystals;
        mail->m_strMessage = STR("Offer wall reward");
    }
    // Has to follow the two assignments, so that the amount and the text are set when the mails
    // are saved and the listeners are told.
    m_pMailManager->Save();
    m_pMailManager->TriggerMailChanged();
    QorLog("KQGameRuntime::DidChangeOfferWallCrystals, after show messagebox");
}

void KQGameRuntimeImpl::DidGetTapJoyCrystalsFailed(const std::string& text) {
    // Outside a game scene the failure text is dropped, not kept for later.
    if (!m_pCurrentScene || !m_pCurrentScene->isGameScene()) {
        return;
    }
    if (const std::shared_ptr<IMessageBox> box = GetMessageBox()) {
        box->Show(text, STR("OK"), nullptr, nullptr);
    }
}

void KQGameRuntimeImpl::UpdateScript() {
    m_pPebbleLuaHelper->UpdateScript(*m_pScriptTable);
}

void KQGameRuntimeImpl::RegisterLocalNotifications() {
    m_pLocalNotificationLogic->RegisterLocalNotifications();
}

void KQGameRuntimeImpl::ClearLocalNotifications() {
    m_pLocalNotificationLogic->ClearLocalNotifications();
}

// The size test comes first because std::equal takes its length from a alone and would otherwise
// read past the end of a shorter b. The bytes are passed as unsigned char since std::tolower is
// undefined for negative values. "AbC" equals "abc", but letters of several bytes are compared
// byte by byte and not folded as whole characters.
bool KQGameRuntimeImpl::caseInsensitiveStringCompare(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
