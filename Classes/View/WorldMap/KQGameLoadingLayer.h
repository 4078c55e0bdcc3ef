#pragma once
// The curtain of clouds over a scene change ("worldmap/CloudMapLayer.ccbi", timelines
// "cloud_close", "waiting_cloud_open" and "cloud_open"). While shown it claims and swallows
// every touch ahead of every other handler (priority -1000001, z order 1000001). The end of
// "cloud_close" replaces the running scene by a loading scene of the type and scene id given
// to cloudClose (when none can be built, the clouds hide and the view state from before the
// switch returns); the end of "cloud_open" hides it again; after "waiting_cloud_open" it stays
// shown until cloudOpen. Never pushed on the dialog stack. Render thread only.
//
//   layer->cloudClose(LOADING_GUEST_LOGIN, GameScene::getInvalidSceneId());

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Framework/KQTouchClaimingLayer.h"
#include "Classes/View/Scenes/LoadingSceneType.h"
#include "engine/scenes/LayerKindLoader.h"

class KQGameLoadingLayer : public KQTouchClaimingLayer {
public:
    static constexpr const char* kFileName = "worldmap/CloudMapLayer.ccbi";
    static constexpr int kTouchPriority = -1000001;
    static constexpr int kZOrder = 1000001;

    static KQGameLoadingLayer* create();
    std::string className() const override { return "KQGameLoadingLayer"; }

    // Its own completion handler in place of the dialog base's.
    void AfterCreate() override;

    // Each shows the layer, switches touches on and plays its timeline.
    void cloudClose(LoadingSceneType type, int32_t sceneId);
    void waitingCloudOpen();
    void cloudOpen();

    // What the end of a timeline leads to, by the last completed timeline's name.
    void OnCloudAnimationCompleted();

    int32_t GetLoadingType() const { return m_iLoadingType; }
    int32_t GetSceneId() const { return m_iSceneId; }

protected:
    KQGameLoadingLayer() : KQTouchClaimingLayer(kTouchPriority, kZOrder) {}

private:
    void ShowAndPlay(const std::string& timeline);

    int32_t m_iLoadingType = 0;
    int32_t m_iSceneId = 0;
};

KQ_DECLARE_NODE_LOADER(KQGameLoadingLayer, engine::LayerKindLoader)
