/*
 * Wraps a finished layer in a new engine scene; when both are missing, only the scene's error line
 * is logged.
 */
#include "KQSceneOf.h"

#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Scene.h"
#include "libQorSDK/core/internal/QorLog.h"

engine::Scene* KQSceneOf(GameBaseScene* layer, const char* noScene, const char* noLayer) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) {
        QorLog(2, "%s", noScene);
        return nullptr;
    }
    if (!layer) {
        QorLog(2, "%s", noLayer);
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}
