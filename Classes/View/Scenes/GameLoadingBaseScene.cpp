/*
 * Keeps one cloud dialog under the root node from init on and passes the cloud calls straight to
 * it, so they need an init that succeeded.
 */
#include "GameLoadingBaseScene.h"

#include "Classes/View/WorldMap/KQGameLoadingLayer.h"
#include "libQorSDK/core/internal/QorLog.h"

bool GameLoadingBaseScene::init() {
    if (!GameBaseScene::init()) {
        return false;
    }
    // A file without any dialog is already fatal in loadFromFile; the check below catches a dialog
    // of another class.
    m_pCloudLayer = dynamic_cast<KQGameLoadingLayer*>(loadFromFile(KQGameLoadingLayer::kFileName));
    if (!m_pCloudLayer) {
        QorLog(2, "GameLoadingBaseScene::init: %s is no cloud layer",
               KQGameLoadingLayer::kFileName);
        return false;
    }
    return true;
}

void GameLoadingBaseScene::cloudClose(LoadingSceneType type, int sceneId) {
    m_pCloudLayer->cloudClose(type, sceneId);
}

void GameLoadingBaseScene::waitingCloudOpen() {
    m_pCloudLayer->waitingCloudOpen();
}

void GameLoadingBaseScene::cloudOpen() {
    m_pCloudLayer->cloudOpen();
}
