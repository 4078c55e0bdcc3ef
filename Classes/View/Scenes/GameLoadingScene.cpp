/*
 * Shows the clouds while it loads the pictures of the next scene, then asks the view manager to
 * switch to it. Each frame update runs the step for the loading type: a social login first waits
 * for its answer, both logins may still have to pick the scene from the player's level, and the
 * other types go straight to loading. Pictures are requested one per frame, and a shared counter
 * of finished requests tells when the switch may happen. The runtime is updated after the step in
 * each frame.
 */
#include "GameLoadingScene.h"

#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameScene.h"
#include "Classes/View/Scenes/KQSceneOf.h"
#include "engine/Alert.h"
#include "engine/textures/TextureCache.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

void notCalled(const char* operation) {
    QorLog(2, "GameLoadingScene::%s should not be called, figure it out", operation);
}

}  // namespace

engine::Scene* GameLoadingScene::scene(LoadingSceneType type, int32_t sceneId) {
    return KQSceneOf(create(type, sceneId), "GameLoadingScene::scene: can not create a scene",
                     "GameLoadingScene::scene: can not create the game loading");
}

GameLoadingScene* GameLoadingScene::create(LoadingSceneType type, int32_t sceneId) {
    // A failed doAfterCreate leaves the reference from new with this function, so it is released
    // here and null is returned.
    auto* layer = new GameLoadingScene(type, sceneId);
    return layer->doAfterCreate() ? layer : (layer->release(), nullptr);
}

GameLoadingScene::GameLoadingScene(LoadingSceneType type, int32_t sceneId)
    : m_eLoadingType(type), m_iSceneId(sceneId) {
    // Without a valid id the scene's own pictures can't be looked up yet; loadResourcesWhenUpdate
    // then fetches them once an id has been chosen.
    if (m_iSceneId != GameScene::getInvalidSceneId()) {
        fetchPictures();
    }
    QorLog("scene_log: the game loading scene is constructing.");
}

GameLoadingScene::~GameLoadingScene() {
    QorLog("scene_log: the game loading scene is destructing.");
}

bool GameLoadingScene::init() {
    if (!GameLoadingBaseScene::init()) {
        return false;
    }
    enableUpdate();
    return true;
}

void GameLoadingScene::onEnterFinished() {
    GameLoadingBaseScene::onEnterFinished();
    waitingCloudOpen();
    // Only the social login has to start a request; the other types do all their work in update.
    if (m_eLoadingType != LOADING_SOCIAL_LOGIN) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQSocialManager> manager =
        runtime ? runtime->GetSocialManager() : nullptr;
    if (!manager) {
        QorLog(2, "GameLoadingScene::onEnterFinished: no social manager");
        return;
    }
    // The scene may be gone when the answer comes: the flag and result live in the layer,
    // which the callback keeps alive.
    const engine::Rc<GameLoadingScene> self(this);
    manager->Login([self](KQ_SOCIAL_LOGIN_RESULT result, int32_t, const std::string& message) {
        // The result is stored before the flag is raised, because socialLoginStep reads it as soon
        // as it sees the flag.
        self->m_pLoginResult = std::make_shared<SnsLogInData>(result, message);
        self->m_bLoginResultArrived = true;
    });
}

void GameLoadingScene::update(float dt) {
    switch (m_eLoadingType) {
        case LOADING_SOCIAL_LOGIN:
            socialLoginStep();
            break;
        case LOADING_GUEST_LOGIN:
            guestStep();
            break;
        case LOADING_PICKED_SCENE:
        case LOADING_NEXT_SCENE:
        case LOADING_PREVIOUS_SCENE:
            switchStep();
            break;
    }
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        runtime->Update(dt);
    }
}

// A picture named in both sets counts twice, which matches the two requests made for it.
int GameLoadingScene::getNumberOfPictures() const {
    return static_cast<int>(m_vFirstSet.size() + m_vSecondSet.size());
}

// Starts at most one picture per call, the shared set before the scene's own. With two shared
// pictures and one own, calls one and two request the shared ones, call three only changes the
// set, call four requests the own one, and later calls do nothing.
void GameLoadingScene::loadResourcesWhenUpdate() {
    if (!m_bPicturesKnown) {
        fetchPictures();
    }
    const std::vector<std::string>& set = m_bSecondSet ? m_vSecondSet : m_vFirstSet;
    if (m_iCursor >= set.size()) {
        if (!m_bSecondSet) {
            m_bSecondSet = true;
            m_iCursor = 0;
        }
        return;
    }
    // The callback takes a copy of the counter pointer and not the layer, so a picture that
    // arrives late does not touch the scene. It counts the arrival without looking at the texture.
    engine::TextureCache::shared().loadAsync(
        set[m_iCursor], [count = m_pLoadedCount](engine::Texture*) { ++*count; });
    ++m_iCursor;
}

// Id 0 gives the pictures shared by the scenes. Without a runtime both sets stay empty yet are
// marked as known, so there is nothing to wait for. The counter is not reset here, so fetching
// again after loading has begun would count earlier pictures towards the new total.
void GameLoadingScene::fetchPictures() {
    m_vFirstSet.clear();
    m_vSecondSet.clear();
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        const std::set<std::string>& shared = runtime->GetPictures(0);
        const std::set<std::string>& own = runtime->GetPictures(m_iSceneId);
        m_vFirstSet.assign(shared.begin(), shared.end());
        m_vSecondSet.assign(own.begin(), own.end());
    }
    m_bPicturesKnown = true;
    m_bSecondSet = false;
    m_iCursor = 0;
}

// Means something only after loadResourcesWhenUpdate has run: before the fetch both sets are
// empty, and a count of 0 would already satisfy a total of 0. The steps therefore call the two in
// that order.
bool GameLoadingScene::allLoaded() const {
    return *m_pLoadedCount >= getNumberOfPictures();
}

// Without player data the scene id stays as it was, so a step that found it invalid tries again in
// the next frame.
void GameLoadingScene::chooseSceneOfCurrentLevel() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (!user) {
        QorLog(2, "GameLoadingScene: no player data to choose the scene from");
        return;
    }
    m_iSceneId = runtime->GetSceneId(user->GetCurrentLevel());
}

// Moves on over several frames: wait for the answer, then choose a scene if none was given, then
// load and switch. A failed login clears the session, shows the message and returns to the login
// scene instead.
void GameLoadingScene::socialLoginStep() {
    if (!m_bLoginResultArrived) {
        return;
    }
    if (m_pLoginResult->getResult() != KQ_SOCIAL_LOGIN_SUCCESS) {
        const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
        if (const std::shared_ptr<KQSocialManager> manager =
                runtime ? runtime->GetSocialManager() : nullptr) {
            manager->ClearSession();
        }
        engine::Alert::show(FillPlaceholders(STR("Login Failed with Message:\r\n%s"),
                                             {m_pLoginResult->getMessage()}),
                            STR("GAME_NAME"));
        // Handled once: the next frames run in the scene that replaces this one.
        m_bLoginResultArrived = false;
        KQViewManagerImpl::GetInstance()->SwitchLoginScene();
        return;
    }
    if (m_iSceneId == GameScene::getInvalidSceneId()) {
        // Comes before the choice of scene, which reads the player data. Loading starts in the
        // next frame, once the id is valid.
        KQViewManagerImpl::GetInstance()->OnLoginSuccess();
        chooseSceneOfCurrentLevel();
        return;
    }
    loadResourcesWhenUpdate();
    if (allLoaded()) {
        KQViewManagerImpl::GetInstance()->SwitchGameScene(m_eLoadingType, m_iSceneId);
        KQCCBDialog::DispatchOnLoginSuccess();
    }
}

// Has no answer to wait for, so it begins with the choice of scene, which takes a frame of its
// own. The runtime hears of the guest login only after the switch has been requested.
void GameLoadingScene::guestStep() {
    if (m_iSceneId == GameScene::getInvalidSceneId()) {
        chooseSceneOfCurrentLevel();
        return;
    }
    loadResourcesWhenUpdate();
    if (allLoaded()) {
        KQViewManagerImpl::GetInstance()->SwitchGameScene(m_eLoadingType, m_iSceneId);
        if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
                KQGameRuntimeImpl::GetExistingInstance()) {
            runtime->OnGuestLogin();
        }
    }
}

// Uses the scene id given to create as it stands and never chooses one from the player's level.
void GameLoadingScene::switchStep() {
    loadResourcesWhenUpdate();
    if (allLoaded()) {
        KQViewManagerImpl::GetInstance()->SwitchGameScene(m_eLoadingType, m_iSceneId);
    }
}

// The base class demands the waiting layer operations, but this scene has no such layer: they only
// log the call, and this query answers false.
bool GameLoadingScene::isWaitingLayerShowing() {
    notCalled("isWaitingLayerShowing");
    return false;
}

void GameLoadingScene::showWaitingLayer() {
    notCalled("showWaitingLayer");
}

void GameLoadingScene::hideWaitingLayer() {
    notCalled("hideWaitingLayer");
}

void GameLoadingScene::updateWaitingLayer(float) {
    notCalled("updateWaitingLayer");
}
