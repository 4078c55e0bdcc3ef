/*
 * Switches between the game's scenes and ties login, purchases, mail and the waiting layer to the
 * one on display. GetInstance creates the single manager and registers it with KQViewManager;
 * Initialize then loads the view configuration and sets up the presentation, audio and frames.
 * m_vState records the current view: the Switch methods set it, and AddDelayCallback and
 * AutoTestEventMap route their calls by it. GuestLogin and LoginSocialByType lead to
 * SwitchLoadingScene, while OnLoginSuccess connects the callbacks for friends' scores and new
 * requests. Methods that act on the running scene obtain it through CurrentScene and check it for
 * null.
 */
#include "KQViewManagerImpl.h"

#include <utility>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQClock.h"
#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameMessages.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Ports/IMessageBox.h"
#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "Classes/Social/KQSocialGameData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQCongratulationLayer.h"
#include "Classes/View/Dialogs/KQEventMapLayer.h"
#include "Classes/View/Dialogs/KQRewardLayer.h"
#include "Classes/View/Dialogs/KQVersionUpdateLayer.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQIntroViewImpl.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQUpdateMailMessage.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQAnimActionRuntime.h"
#include "Classes/View/Level/KQAnimationViews.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Scenes/GameLoginScene.h"
#include "Classes/View/Scenes/GameScene.h"
#include "engine/app/Director.h"
#include "engine/textures/FrameCache.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"

namespace {

constexpr const char* kViewConfigFile = "config/config.json";
constexpr const char* kCellMapFrames = "cellmap.plist";
constexpr const char* kCellMapTexture = "cellmap.png";
constexpr int32_t kFirstRechargeRewardId = 202;

std::shared_ptr<KQViewManagerImpl>& ImplInstance() {
    // The pointer is allocated once and not deleted, so static destruction at exit does not
    // destroy the manager while other globals are being torn down.
    static auto* const instance = new std::shared_ptr<KQViewManagerImpl>();
    return *instance;
}

// The level last chosen on a map or started.
int32_t s_curSelLevel = 0;

// The generic message box of the running scene, as the runtime reaches it.
class SceneMessageBox : public IMessageBox {
public:
    // Keeps no state of its own, which lets GetMessageBox hand out one shared object for whichever
    // scene is running.
    void Show(const std::string& text, const std::string& buttonText,
              std::function<void()> onButton, std::function<void()> onClose) override {
        KQMessageBox::Show(text, buttonText, std::move(onButton), std::move(onClose));
    }
};

}  // namespace

// Creates the manager on first use, and again after ResetForTests. Construction does not load the
// configuration; Initialize must follow.
std::shared_ptr<KQViewManagerImpl> KQViewManagerImpl::GetInstance() {
    std::shared_ptr<KQViewManagerImpl>& instance = ImplInstance();
    if (!instance) {
        instance = std::make_shared<KQViewManagerImpl>();
        KQViewManager::SetInstance(instance);
    }
    return instance;
}

void KQViewManagerImpl::ResetForTests() {
    if (ImplInstance()) {
        // The registered manager and intro view are cleared before the pointer is dropped, so
        // neither registry still names them when the manager goes.
        KQViewManager::SetInstance(nullptr);
        KQIntroView::SetInstance(nullptr);
        ImplInstance().reset();
    }
    // The chosen level lives outside the manager object, so dropping the instance would not clear
    // it.
    s_curSelLevel = 0;
    ReleaseCapture();
}

// The configuration object made here is filled in place by Initialize and then shared with the
// view definitions, the presentation and the audio manager.
KQViewManagerImpl::KQViewManagerImpl()
    : m_pConfig(std::make_shared<KQGameConfig>()),
      m_pAnimation(std::make_shared<KQAnimationViews>()) {}

KQViewManagerImpl::~KQViewManagerImpl() = default;

bool KQViewManagerImpl::Initialize() {
    // Loaded first because the steps below take their values from it. On failure nothing else is
    // set up, and the board sizes keep the values they had.
    if (!m_pConfig->Load(kViewConfigFile)) {
        QorLog(2, "%s, Failed to load view config file", "Initialize");
        return false;
    }
    // The globals are set before the presentation and the board variables are prepared, so
    // anything there that reads the sizes gets the configured ones.
    kq_InitializeViewDefs(m_pConfig);
    m_pAnimation->Initialize(m_pConfig);
    KQAnimActionRuntime::GetInstance().SetBoardVariables();
    // Seeded from wall-clock seconds: two starts within the same second get the same seed.
    KQRandomSeed(static_cast<long>(KQClock::Get().WallSeconds()));
    KQCCBCache::Initialize();
    KQAudioManager::Initialize(m_pConfig);
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        // Applied before the map music starts below, so the player's stored sound choice is in
        // force from the first note. Without a runtime the music starts with the audio manager's
        // own state.
        KQAudioManager::ApplySetting(runtime->GetSetting());
    }
    KQAudioManager::PlayMusic(KQBGM_MAP);
    KQCCBDialog::Initialize();
    KQIntroView::SetInstance(std::make_shared<KQIntroViewImpl>());
    engine::FrameCache::shared().addFrames(kCellMapFrames, kCellMapTexture);
    ListenOnEvent(KQ_GAME_EVENT_NOTIFY_IAP, [this](const QorEvent& event) {
        // The cast is unchecked, so this event name must only be sent with a KQNotifyIapEvent.
        NotifyIapSuccess(static_cast<const KQNotifyIapEvent&>(event));
    });
    return true;
}

void KQViewManagerImpl::SwitchLoginScene() {
    // These layers belong to the scene about to be replaced, so the manager lets go of them first.
    m_pBackgroundLayer = nullptr;
    m_pEventMapLayer = nullptr;
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (runtime) {
        // The session is cleared before the login scene is built, and stays cleared even if
        // building it fails.
        runtime->ClearWhenLogoutUserSession();
    }
    m_pAnimation->setState(KQ_ANIM_STATE_NONE);
    engine::Scene* scene = GameLoginScene::scene();
    if (!scene) {
        QorLog(2, "can not create the game login scene.");
        return;
    }
    engine::Director::shared().replaceScene(scene);
    // Set only once the scene has been handed to the director; after a failure above, the earlier
    // state still stands.
    m_vState = VIEW_LOGIN;
}

// Does not replace the scene itself: the running scene closes its clouds with the given type and
// scene id. Only the background layer is let go; the event map layer stays set, so a later return
// to VIEW_EVENT_MAP still finds it.
void KQViewManagerImpl::SwitchLoadingScene(LoadingSceneType type, int32_t sceneId) {
    m_pBackgroundLayer = nullptr;
    // Remembers the state only on entering loading. For world map, loading, loading, the stored
    // state stays VIEW_WORLD_MAP; without this test the second call would store VIEW_LOADING and
    // there would be no way back.
    if (m_vState != VIEW_LOADING) {
        m_vStateBeforeLoading = m_vState;
    }
    m_vState = VIEW_LOADING;
    if (GameBaseScene* scene = CurrentScene()) {
        scene->cloudClose(type, sceneId);
    } else {
        QorLog(2, "KQViewManager::SwitchLoadingScene: no current scene");
    }
}

// Does nothing unless loading is still the current state, so a late call cannot undo a switch to
// another view.
void KQViewManagerImpl::RestoreViewStateBeforeLoading() {
    if (m_vState == VIEW_LOADING) {
        m_vState = m_vStateBeforeLoading;
    }
}

void KQViewManagerImpl::SwitchGameScene(LoadingSceneType type, int32_t sceneId) {
    m_pBackgroundLayer = nullptr;
    m_pEventMapLayer = nullptr;
    m_vState = VIEW_WORLD_MAP;
    engine::Scene* scene = GameScene::scene(type, sceneId);
    if (!scene) {
        QorLog(2, "can not create the game scene.");
        return;
    }
    engine::Director::shared().replaceScene(scene);
}

void KQViewManagerImpl::GuestLogin() {
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        // The user is initialized before the session start, push values and special offers, which
        // come after it and work with the runtime. Without a runtime these steps are skipped and
        // the loading scene is still requested.
        runtime->InitWhenUserLogin("");
        runtime->BISessionStart();
        const KQVersionConfig& config = KQVersionConfig::Config();
        if (config.m_bPushNotificationEnabled) {
            KQRecordPnInformationManager::getInstance()->setPnValueWhenUserDataReady();
        }
        if (config.m_bSpecialOfferEnabled) {
            if (const std::shared_ptr<KQSpecialOfferManager> offers =
                    runtime->GetSpecialOfferManager()) {
                offers->setInitialState();
            }
        }
    }
    SwitchLoadingScene(LOADING_GUEST_LOGIN, GameScene::getInvalidSceneId());
}

// False means that no login could be attempted: the platform lacks social login, or there is no
// manager. True means either that the loading scene was requested or that the manager was not
// logged out to begin with.
bool KQViewManagerImpl::LoginSocialByType(int32_t type) {
    if (!KQPlatformUtil::SupportSocialLogin()) {
        return false;
    }
    // The proxy type stands for no concrete network, so passing it is a caller's mistake and
    // fatal, not a failed login.
    if (type == KQSocialManager::kTypeProxy) {
        QorLog(2,
               "%s, You should specify the social manager type(%d) before calling this function!",
               "LoginSocialByType", type);
        QOR_FATAL("You should specify the social manager type before calling this function!");
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQSocialManager> manager =
        runtime ? runtime->GetSocialManager() : nullptr;
    if (!manager) {
        QorLog(2, "%s, no social manager", "LoginSocialByType");
        return false;
    }
    const int32_t state = manager->GetLoginState();
    // A login under way or completed is left alone: neither the manager nor the scene is switched,
    // and the caller gets true.
    if (state != KQSocialManager::kLoginStateLoggedOut) {
        QorLog(2, "%s, Current social manager is not in logout state (%d)", "LoginSocialByType",
               state);
        return true;
    }
    const auto socialType = static_cast<KQSocialManager::TYPE>(type);
    if (KQSocialManager::IsTypeSupported(socialType)) {
        manager->SwitchSocialManager(socialType);
    }
    if (const std::shared_ptr<KQSetting> setting = runtime->GetSetting()) {
        setting->SetLogined(false);
    }
    SwitchLoadingScene(LOADING_SOCIAL_LOGIN, GameScene::getInvalidSceneId());
    return true;
}

void KQViewManagerImpl::OnLoginSuccess() {
    QorLog("OnLoginSuccess!");
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQSocialManager> manager =
        runtime ? runtime->GetSocialManager() : nullptr;
    // A manager can only come from a runtime, so passing this test also proves that `runtime` is
    // not null for the rest of the method.
    if (!manager || !manager->GetCurrentUser()) {
        return;
    }
    if (const std::shared_ptr<KQSetting> setting = runtime->GetSetting()) {
        // Stored before the runtime handles the login below, so the setting already names the
        // network in use.
        setting->SetSocialLoginType(manager->GetLoginType());
    }
    runtime->OnLoginSuccess();
    UpdateMailUI();
    if (const std::shared_ptr<KQSocialGameData> gameData = runtime->GetSocialGameData()) {
        gameData->SetOnUserScoreUpdated(
            [view = std::weak_ptr<KQViewManagerImpl>(GetInstance())](KQSocialGameData& data) {
                if (const std::shared_ptr<KQViewManagerImpl> alive = view.lock()) {
                    alive->OnFriendsDataReady(data);
                }
            });
    }
    // The network may tell of new requests from its own thread: OnUpdateMail only queues.
    manager->SetNewRequestCallback([view = std::weak_ptr<KQViewManagerImpl>(GetInstance())] {
        if (const std::shared_ptr<KQViewManagerImpl> alive = view.lock()) {
            alive->OnUpdateMail();
        }
    });
    // Queues one update at once, so requests that arrived before the callback was set are not left
    // waiting for the next one.
    OnUpdateMail();
    // A screenshot run plays on the device's data.
    if (!QorSDKUtil::getInstance()->GetGameOptions()->IsScreenShotMode()) {
        runtime->LoadUserData(false);
    }
}

void KQViewManagerImpl::NotifyIapSuccess(const KQNotifyIapEvent& event) {
    // The text is translated with its placeholder still in place and filled afterwards, so one
    // translation serves every amount: 50 gives "50 Crystals bought!" in English.
    const std::string text =
        FillPlaceholders(STR("%d Crystals bought!"), {std::to_string(event.GetCrystalNum())});
    // An empty function body stands in when there is no follow-up, so the message box gets
    // something callable in either case.
    std::function<void()> callback = [] {};
    if (event.CanShowFirstPurchaseReward()) {
        callback = [] {
            const std::shared_ptr<KQGameRuntimeImpl> runtime =
                KQGameRuntimeImpl::GetExistingInstance();
            const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
            // Checked when the box is answered, not when it opens, so a reward credited in the
            // meantime counts. The runtime and user are also fetched anew, as they may have
            // changed by then.
            if (user && user->GetRewardCount(kFirstRechargeRewardId) >= 1) {
                KQMessageBox::ShowCustom("FirstRechargeReward.ccbi", nullptr, nullptr);
            }
        };
    }
    KQMessageBox::Show(text, STR("OK"), callback, callback);
}

// May be called off the render thread, so it touches no view and only adds a message to the
// runtime's queue. Without a runtime the notice is dropped.
void KQViewManagerImpl::OnUpdateMail() {
    if (const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance()) {
        auto message = std::make_shared<KQUpdateMailMessage>();
        message->SetUniqueCode(0);
        runtime->GetGameMessages().AddMessage(message);
    }
}

engine::Texture* KQViewManagerImpl::GetObjectTargetTexture(int32_t type) const {
    // The leading :: is essential: without it the name would resolve to this very method, which
    // would call itself without end.
    return ::GetObjectTargetTexture(type);
}

int32_t KQViewManagerImpl::GetCurSelLevelID() {
    return s_curSelLevel;
}

void KQViewManagerImpl::SetCurSelLevelID(int32_t levelId) {
    s_curSelLevel = levelId;
}

std::shared_ptr<IMessageBox> KQViewManagerImpl::GetMessageBox() const {
    // Tested on every call, because the box itself outlives scenes and cannot show anything
    // without one.
    if (!CurrentScene()) {
        return nullptr;
    }
    static const std::shared_ptr<IMessageBox> box = std::make_shared<SceneMessageBox>();
    return box;
}

// Counts open transactions so that overlapping ones share a single waiting layer. Two begun and
// one finished go 1, 2, 1 and the layer stays; the second finish reaches 0 and hides it. Each call
// must be matched by one TransactionRaiseOff.
void KQViewManagerImpl::TransactionRaiseOn() {
    ++m_iTransactionCount;
    QorLog("%s, TransactionCount Changed: %d xxx", "TransactionRaiseOn", m_iTransactionCount);
    // Only the step from 0 to 1 shows the layer; further transactions just raise the count.
    if (m_iTransactionCount == 1) {
        if (GameBaseScene* scene = CurrentScene()) {
            scene->showWaitingLayer();
        }
        QorLog("%s, TransactionCount From 0 -> 1, ShowWaitingLayer", "TransactionRaiseOn");
    }
}

void KQViewManagerImpl::TransactionRaiseOff() {
    // A completion reported twice would keep the count below 0, and the waiting layer would
    // never show again.
    if (m_iTransactionCount <= 0) {
        QorLog(2, "%s, no transaction is open, the count stays 0", "TransactionRaiseOff");
        m_iTransactionCount = 0;
        return;
    }
    --m_iTransactionCount;
    QorLog("%s, TransactionCount Changed: %d xxx", "TransactionRaiseOff", m_iTransactionCount);
    if (m_iTransactionCount == 0) {
        if (GameBaseScene* scene = CurrentScene()) {
            scene->hideWaitingLayer();
        }
        QorLog("%s, TransactionCount From 1 -> 0, HideWaitingLayer", "TransactionRaiseOff");
    }
}

// Hands the callback to the map on display, which decides when to run it. In other states, or when
// the map layer is missing, it is logged and never run, so callers must not rely on it for work
// that has to happen.
void KQViewManagerImpl::AddDelayCallback(std::function<void()> callback) {
    if (m_vState == VIEW_WORLD_MAP) {
        const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
        if (KQWorldMapLayerBase* map = runtime ? runtime->GetWorldMapLayer() : nullptr) {
            // Moved only in the branch that takes it, so the callback is still intact for the
            // event map test below when no world map layer was found.
            map->AddDelayCallback(std::move(callback));
            return;
        }
    }
    if (m_vState == VIEW_EVENT_MAP && m_pEventMapLayer) {
        m_pEventMapLayer->AddDelayCallback(std::move(callback));
        return;
    }
    QorLog("KQViewManager::AddDelayCallback: dropped in view state %d", m_vState);
}

void KQViewManagerImpl::DispatchOnUserDataSynchronized() {
    KQCCBDialog::DispatchOnUserDataSynchronized();
}

void KQViewManagerImpl::AutoTestEventMap() {
    if (m_vState == VIEW_EVENT_MAP && m_pEventMapLayer) {
        m_pEventMapLayer->AutoTest();
    }
}

void KQViewManagerImpl::ExecuteAndShowReward(int32_t rewardId) {
    KQRewardLayer::ExecuteAndShow(rewardId);
}

void KQViewManagerImpl::ShowVersionUpdateLayer(bool forced, const std::string& text) {
    KQVersionUpdateLayer::Show(forced, text);
}

void KQViewManagerImpl::ShowRewardShareAndContinue(int32_t shareKind, const std::string& text,
                                                   const std::string& shareText) {
    // The dialog is created only when there is a scene to push it on.
    if (GameBaseScene* scene = CurrentScene()) {
        scene->pushDialog(KQCongratulationLayer::Create(shareKind, text, shareText));
    } else {
        QorLog(2, "KQViewManager::ShowRewardShareAndContinue: no scene");
    }
}

GameBaseScene* KQViewManagerImpl::CurrentScene() {
    return KQCCBDialog::CurrentScene();
}
