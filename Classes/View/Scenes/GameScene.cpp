/*
 * Builds the world map and the level views under one root, lends them to the runtime and the level
 * presentation, and takes them back when the scene is left. init does the building and lending,
 * onEnterFinished starts the game, update drives the frame, and onExitStarting undoes the lending.
 * The runtime is looked up afresh in each method that needs it, and outside init its absence just
 * skips that step. A separate visible-time count limits how long the waiting layer can stay up.
 */
#include "Classes/View/Scenes/GameScene.h"

#include <memory>
#include <string>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQSyncUserDataManager.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Ports/KQViewManager.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Dialogs/KQSyncUserDataLayer.h"
#include "Classes/View/Dialogs/KQWaitingLayer.h"
#include "Classes/View/Framework/KQCCBCache.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "engine/nodes/Scene.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kMapLayerZ = 2;
constexpr int kLevelBarZ = 3;
constexpr int kWorldMapZ = 10;
constexpr int kPopUpRewardZ = 10000;
constexpr int kSyncIndicatorZ = 999999;

constexpr const char* kItemLayerFile = "ItemLayer.ccbi";
constexpr const char* kWorldMapUIFile = "WorldMapUILayer.ccbi";
constexpr const char* kTargetLayerFile = "TargetLayer.ccbi";
constexpr const char* kPopUpRewardFile = "PopUpRewardLayer.ccbi";
constexpr const char* kSyncIndicatorFile = "UserSync.ccbi";
constexpr const char* kSwitchSceneHintFile = "MapArrow.ccbi";
constexpr const char* kWaitingLayerFile = "WaitingLayer.ccbi";
constexpr const char* kHolidayNoticeFile = "MerryChristmas.ccbi";

// Null when either the runtime or its presentation is missing, so both callers test the result
// before touching a view.
std::shared_ptr<KQAnimation> presentation() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetAnimation() : nullptr;
}

}  // namespace

GameScene::GameScene(LoadingSceneType type, int sceneId)
    : m_eLoadingSceneType(type), m_iSceneId(sceneId) {
    QorLog(1, "scene_log: the game scene is constructing.");
}

GameScene::~GameScene() {
    QorLog(1, "scene_log: the game scene is destructing.");
}

engine::Scene* GameScene::scene(LoadingSceneType type, int sceneId) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) {
        QorLog(2, "GameScene::scene: can not create a scene");
        return nullptr;
    }
    GameScene* layer = create(type, sceneId);
    if (!layer) {
        QorLog(2, "GameScene::scene: can not create the game scene");
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create(LoadingSceneType type, int sceneId) {
    auto* layer = new GameScene(type, sceneId);
    // A failed initialisation releases the reference from new, which nobody else has taken over,
    // and the caller sees null.
    if (!layer->doAfterCreate()) {
        layer->release();
        return nullptr;
    }
    return layer;
}

// Loads a view of the game scene as a dialog of the class; another class is fatal.
template <class View>
static View* loadView(GameScene& scene, const std::string& file, int z) {
    // The cast gives null both for a file that loads nothing and for a view of another class, so
    // one test covers the two cases. The file name is printed first because the abort message
    // doesn't carry it.
    auto* view = dynamic_cast<View*>(scene.loadFromFile(file));
    if (!view) {
        QOR_CONTEXT().print_current_val(file, "file");
        AbortWithError("the scene file gives no view of its class");
    }
    view->setZOrder(z);
    return view;
}

// The order matters: the base comes first, then the views, then the runtime and presentation that
// receive them, and the frame update only once everything it may reach exists. A missing runtime
// or board view returns false, while a bad scene file aborts in loadView.
bool GameScene::init() {
    if (!GameLoadingBaseScene::init()) {
        QorLog(2, "GameScene::init: the base scene failed");
        return false;
    }
    // The start-up makes the runtime before any scene; the scene never makes one itself.
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (!runtime) {
        QorLog(2, "GameScene::init: no game runtime");
        return false;
    }
    QorLog(1, "GameScene::init: the board view");
    m_pMapLayer = KQMapLayer::create();
    if (!m_pMapLayer) {
        QorLog(2, "GameScene::init: can not create the board view");
        return false;
    }
    getRootNode()->addChild(m_pMapLayer, kMapLayerZ);

    QorLog(1, "GameScene::init: the item bar");
    m_pItemLayer = loadView<KQItemLayer>(*this, kItemLayerFile, kLevelBarZ);
    m_pItemLayer->stopAllActions();

    QorLog(1, "GameScene::init: the world map of scene %d", m_iSceneId);
    m_pWorldMapLayer =
        loadView<KQWorldMapLayer>(*this, runtime->GetWorldMapCcbFileName(m_iSceneId), kWorldMapZ);
    // The scene id and loading type are set before InitUi, so the map's set-up can already read
    // them.
    m_pWorldMapLayer->SetSceneId(m_iSceneId);
    m_pWorldMapLayer->SetLoadingSceneType(m_eLoadingSceneType);
    m_pWorldMapLayer->InitUi();

    QorLog(1, "GameScene::init: the world map's display");
    m_pWorldMapUILayer = loadView<KQWorldMapUILayer>(*this, kWorldMapUIFile, kWorldMapZ);
    m_pWorldMapLayer->SetUILayer(m_pWorldMapUILayer);

    QorLog(1, "GameScene::init: the goal display");
    m_pTargetLayer = loadView<KQTargetLayer>(*this, kTargetLayerFile, kLevelBarZ);
    m_pTargetLayer->stopAllActions();

    // With the setting off the pointer stays null, so users of getPopUpRewardLayer must test it.
    if (KQVersionConfig::Config().m_bPopUpRewardLayer) {
        QorLog(1, "GameScene::init: the pop-up reward notice");
        m_pPopUpRewardLayer = loadView<KQPopUpRewardLayer>(*this, kPopUpRewardFile, kPopUpRewardZ);
        m_pPopUpRewardLayer->stopAllActions();
    }

    QorLog(1, "GameScene::init: the sync indicator");
    m_pSyncUserDataLayer =
        loadView<KQSyncUserDataLayer>(*this, kSyncIndicatorFile, kSyncIndicatorZ);
    m_pSyncUserDataLayer->playNonSyncAnimation();

    QorLog(1, "GameScene::init: the scene-switch hint");
    // The hint is optional: a failed cast leaves null here instead of aborting as loadView does,
    // and its z order isn't changed.
    m_pSwitchSceneHintLayer =
        dynamic_cast<KQSwitchSceneHintLayer*>(loadFromFile(kSwitchSceneHintFile));

    runtime->SetWorldMapLayer(m_pWorldMapLayer);
    // Must follow the loading above, since it copies the member pointers as they are now; a view
    // loaded later would reach the presentation as null.
    givePresentationItsViews();

    QorLog(1, "GameScene::init: the waiting layer");
    auto* waiting = dynamic_cast<KQWaitingLayer*>(loadFromFile(kWaitingLayerFile));
    QOR_REQUIRE(waiting != nullptr, "WaitingLayer.ccbi gives no waiting layer");
    // Until this assignment isWaitingLayerShowing reports false, and showing or hiding does
    // nothing.
    m_pWaitingLayer = waiting;

    enableUpdate();
    listenToHolidaySale();
    return true;
}

bool GameScene::isWaitingLayerShowing() {
    return m_pWaitingLayer && m_pWaitingLayer->isVisible();
}

void GameScene::showWaitingLayer() {
    if (!m_pWaitingLayer) {
        return;
    }
    // The count restarts only when the layer goes from hidden to visible. Showing it again while
    // visible doesn't extend the limit: shown at 0 s and again at 100 s, it is still hidden just
    // after 120 s.
    if (!m_pWaitingLayer->isVisible()) {
        m_fWaitingLayerVisibleTime = 0;
    }
    m_pWaitingLayer->Show();
}

void GameScene::hideWaitingLayer() {
    if (m_pWaitingLayer) {
        m_pWaitingLayer->Hide();
    }
}

void GameScene::updateWaitingLayer(float seconds) {
    if (!isWaitingLayerShowing()) {
        return;
    }
    m_fWaitingLayerVisibleTime += seconds;
    // The limit itself is still allowed: with steps of 0.5 s, a count of 120 keeps the layer and
    // 120.5 hides it. The count isn't cleared here; the next showWaitingLayer finds the layer
    // hidden and does that.
    if (m_fWaitingLayerVisibleTime <= kWaitingLayerLimit) {
        return;
    }
    hideWaitingLayer();
    // An open transaction would keep the count raised and the layer from ever showing again.
    QorLog(2,
           "GameScene::updateWaitingLayer: the waiting layer showed for more than %.0f s; "
           "the open transactions are dropped",
           kWaitingLayerLimit);
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    // The conditional keeps the lookup from dereferencing a missing runtime; without a view
    // manager the layer is still hidden, but no count is reset.
    if (const std::shared_ptr<KQViewManager> viewManager =
            runtime ? runtime->GetViewManager() : nullptr) {
        viewManager->ResetTransactionCount();
    }
}

void GameScene::syncUserDataUpdate() {
    KQSyncUserDataManager* sync = KQSyncUserDataManager::getInstance();
    // The origin is set before the request, so the request is made with the scheduler as its
    // source.
    sync->setFromWhereAndCriticalDataSynchronized(KQSyncUserDataManager::SyncUserDataScheduler);
    sync->request();
}

void GameScene::update(float seconds) {
    KQAudioManager::Update(seconds);
    GameLoadingBaseScene::update(seconds);
    KQCCBCache::Update(seconds);
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        runtime->Update(seconds);
    }
    // Runs even when there is no runtime, and after its update, so the request follows whatever
    // the runtime did in this frame.
    syncUserDataUpdate();
}

void GameScene::onEnterFinished() {
    GameLoadingBaseScene::onEnterFinished();
    cloudOpen();
    // The game starts only after the base's entry work and the call that opens the clouds.
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        runtime->StartGame();
    }
}

void GameScene::onExitStarting() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    // Another scene may have registered its own world map by now; clearing without this comparison
    // would take that map from the runtime.
    if (runtime && runtime->GetWorldMapLayer() == m_pWorldMapLayer) {
        runtime->SetWorldMapLayer(nullptr);
    }
    // The views are taken back before the base begins its leaving, so the presentation no longer
    // points at them by then.
    forgetPresentationViews();
    GameLoadingBaseScene::onExitStarting();
}

void GameScene::givePresentationItsViews() {
    const std::shared_ptr<KQAnimation> animation = presentation();
    if (!animation) {
        QorLog(2, "GameScene::init: no level presentation to give the views to");
        return;
    }
    animation->m_pMapLayer = m_pMapLayer;
    animation->m_pTargetLayer = m_pTargetLayer;
    animation->m_pItemLayer = m_pItemLayer;
    animation->SetSyncUserDataLayer(m_pSyncUserDataLayer);
    animation->SetSwitchSceneHintLayer(m_pSwitchSceneHintLayer);
    // Comes last, when the presentation already holds this scene's views and not those of an
    // earlier one.
    animation->HideGameUI();
}

// Only what is still this scene's: a view a newer scene gave in the meantime stays.
void GameScene::forgetPresentationViews() {
    const std::shared_ptr<KQAnimation> animation = presentation();
    if (!animation) {
        return;
    }
    if (animation->m_pMapLayer == m_pMapLayer) {
        animation->m_pMapLayer = nullptr;
    }
    if (animation->m_pTargetLayer == m_pTargetLayer) {
        animation->m_pTargetLayer = nullptr;
    }
    if (animation->m_pItemLayer == m_pItemLayer) {
        animation->m_pItemLayer = nullptr;
    }
    if (animation->GetSyncUserDataLayer() == m_pSyncUserDataLayer) {
        animation->SetSyncUserDataLayer(nullptr);
    }
    // When this scene has no hint and the presentation has none either, both sides are null and
    // the call merely stores null again.
    if (animation->GetSwitchSceneHintLayer() == m_pSwitchSceneHintLayer) {
        animation->SetSwitchSceneHintLayer(nullptr);
    }
}

void GameScene::listenToHolidaySale() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQCrystalStoreLogic> store =
        runtime ? runtime->GetCrystalStoreLogic() : nullptr;
    if (!store) {
        return;
    }
    // Drops every slot on the signal, not just one of this class, so after this call the newest
    // game scene is the sole listener. Code that connects elsewhere before a scene is built loses
    // its connection here.
    store->m_kHolidayReadySignal.disconnect_all_slots();
    m_kHolidayConnection = store->m_kHolidayReadySignal.connect([this] {
        // The runtime and store are looked up when the signal fires, so the slot keeps neither
        // alive. A non-null logic implies a non-null current, which is why current is used below
        // without its own test.
        const std::shared_ptr<KQGameRuntimeImpl> current = KQGameRuntimeImpl::GetExistingInstance();
        const std::shared_ptr<KQCrystalStoreLogic> logic =
            current ? current->GetCrystalStoreLogic() : nullptr;
        if (logic && logic->IsInHolidayEvent()) {
            tryPopup(kHolidayNoticeFile);
            current->AutoPostHolidayEvent();
        }
    });
}
