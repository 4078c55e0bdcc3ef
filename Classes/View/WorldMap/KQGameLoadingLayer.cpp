/*
 * Plays the cloud timelines and acts when one ends. Each of the three play operations goes through
 * ShowAndPlay, which claims touches first; the completion callback set in AfterCreate then picks
 * the next step by the timeline's name. cloudClose leaves the scene type and id in the members,
 * where the callback finds them when the clouds have shut.
 */
#include "KQGameLoadingLayer.h"

#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameLoadingScene.h"
#include "Classes/View/Scenes/GameScene.h"
#include "engine/app/Director.h"
#include "engine/scenes/TimelineManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// These names both start a timeline and identify it on completion, so they must match the scene
// file's timelines.
constexpr const char* kCloudClose = "cloud_close";
constexpr const char* kWaitingCloudOpen = "waiting_cloud_open";
constexpr const char* kCloudOpen = "cloud_open";

}  // namespace

KQGameLoadingLayer* KQGameLoadingLayer::create() {
    return initialised(new KQGameLoadingLayer);
}

void KQGameLoadingLayer::AfterCreate() {
    if (m_pAnimManager) {
        m_pAnimManager->setCompletionCallback([this] { OnCloudAnimationCompleted(); });
    }
}

// Both values are stored before the timeline starts, since its completion reads them to build the
// loading scene.
void KQGameLoadingLayer::cloudClose(LoadingSceneType type, int32_t sceneId) {
    m_iLoadingType = type;
    m_iSceneId = sceneId;
    ShowAndPlay(kCloudClose);
}

void KQGameLoadingLayer::waitingCloudOpen() {
    ShowAndPlay(kWaitingCloudOpen);
}

void KQGameLoadingLayer::cloudOpen() {
    ShowAndPlay(kCloudOpen);
}

void KQGameLoadingLayer::ShowAndPlay(const std::string& timeline) {
    SetClaiming(true);
    PlayCCBAnimation(this, timeline, 0);
}

void KQGameLoadingLayer::OnCloudAnimationCompleted() {
    if (!m_pAnimManager) {
        QorLog(2, "%s:%d, %s", "OnCloudAnimationCompleted", __LINE__,
               "the animation manager should not be null.");
        return;
    }
    // One callback serves all timelines, so only the name tells which one ended.
    const std::string name = m_pAnimManager->lastCompletedName();
    if (name == kCloudClose) {
        engine::Scene* scene =
            GameLoadingScene::scene(static_cast<LoadingSceneType>(m_iLoadingType), m_iSceneId);
        if (!scene) {
            QorLog(2, "%s:%d, %s", "OnCloudAnimationCompleted", __LINE__,
                   "can not create the game loading scene.");
            // Closed clouds would swallow every touch for good: the scene stays usable.
            SetClaiming(false);
            KQViewManagerImpl::GetInstance()->RestoreViewStateBeforeLoading();
            return;
        }
        // Touches stay claimed after the switch; the stored request is reset once it has been
        // used. When no scene could be built, the early return above leaves it as it was.
        engine::Director::shared().replaceScene(scene);
        m_iLoadingType = 0;
        m_iSceneId = GameScene::getInvalidSceneId();
    } else if (name == kCloudOpen) {
        SetClaiming(false);
    } else if (name != kWaitingCloudOpen) {
        // An unknown name is only logged: touches stay claimed, just as after
        // "waiting_cloud_open", which needs no step of its own.
        QorLog(2, "%s:%d, %s", "OnCloudAnimationCompleted", __LINE__,
               "wrong animation name on game laoding layer.");
    }
}
