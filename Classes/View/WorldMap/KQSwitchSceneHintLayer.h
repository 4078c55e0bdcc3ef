#pragma once
// The arrow hint at the map's top or bottom end ("MapArrow.ccbi"): hidden above every dialog
// after loading, shown only while its "up" or "down" timeline plays. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQSwitchSceneHintLayer : public KQCCBDialog {
public:
    static constexpr const char* ANIMATION_UP = "up";
    static constexpr const char* ANIMATION_DOWN = "down";
    static constexpr int kZOrder = 100001;

    static KQSwitchSceneHintLayer* create() { return initialised(new KQSwitchSceneHintLayer()); }
    std::string className() const override { return "KQSwitchSceneHintLayer"; }

    void OnLoad() override;
    void playUpAnimation();
    void playDownAnimation();
    void stopAnimation();

private:
    KQSwitchSceneHintLayer() = default;
};
KQ_DECLARE_NODE_LOADER(KQSwitchSceneHintLayer, engine::LayerKindLoader)
