/*
 * Fills a map list entry for one scene and handles the tap on it. setSceneId stores the id that
 * the tap later compares and travels to, then refreshes the picture and range; calling the other
 * two setters directly changes the display but not the destination. The runtime and view manager
 * are fetched anew at each use, and a missing one ends that step without effect.
 */
#include "Classes/View/WorldMap/KQMapItem.h"

#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/WorldMap/KQWorldMapLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace {

// The scene the world map shows, 0 while there is no map.
int32_t ShownSceneId() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const auto* map =
        runtime ? dynamic_cast<KQWorldMapLayer*>(runtime->GetWorldMapLayer()) : nullptr;
    return map ? map->GetSceneId() : 0;
}

}  // namespace

void KQMapItem::setSceneId(int32_t sceneId) {
    m_iSceneId = sceneId;
    setBackgroundTexture(sceneId);
    setLevelRange(sceneId);
}

void KQMapItem::setBackgroundTexture(int32_t sceneId) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    auto* background =
        dynamic_cast<engine::Sprite*>(GetNodeHelper().TryGetVar("m_pItemBackground"));
    if (!runtime || !background) {
        return;
    }
    // When no texture comes back, the entry keeps the picture it had.
    if (engine::Texture* picture =
            engine::TextureCache::shared().load(runtime->GetWorldMapIconFileName(sceneId))) {
        SetSpriteTexture(background, picture);
    }
}

void KQMapItem::setLevelRange(int32_t sceneId) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    if (!runtime) {
        return;
    }
    const int32_t first = runtime->GetShowIdOfLevelWorld(runtime->GetStartLevel(sceneId));
    const int32_t last = runtime->GetShowIdOfLevelWorld(runtime->GetEndLevel(sceneId));
    TrySetLabelText("m_pLevelRange", std::to_string(first) + "-" + std::to_string(last));
}

engine::ControlHandler KQMapItem::resolveControlHandler(engine::Object* target,
                                                        const std::string& name) {
    // The returned handler holds a plain pointer to this item, so it must not be called after the
    // item is gone.
    if (target == this && name == "onSwitchScene") {
        return [this](engine::Node* sender) { onSwitchScene(sender); };
    }
    return KQCCBAnimNode::resolveControlHandler(target, name);
}

void KQMapItem::onSwitchScene(engine::Node*) {
    // Without a map the shown id is 0, so an item that was never given an id stays put, while one
    // with a nonzero id still travels.
    if (ShownSceneId() == m_iSceneId) {
        return;
    }
    if (const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance()) {
        view->SwitchLoadingScene(LOADING_PICKED_SCENE, m_iSceneId);
    }
}
