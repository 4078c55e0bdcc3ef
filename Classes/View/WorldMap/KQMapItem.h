#pragma once
// One entry of the map list ("ccbanim/MapItem.ccbi"): the scene's picture in
// "m_pItemBackground" and its levels' shown numbers as "first-last" in "m_pLevelRange".
// Tapping it ("onSwitchScene") travels to that scene through the loading clouds, unless the map
// already shows it. Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/NodeKindLoader.h"

class KQMapItem : public KQCCBAnimNode {
public:
    static KQMapItem* create() { return initialised(new KQMapItem()); }
    std::string className() const override { return "KQMapItem"; }

    // Remembers the id and shows its picture and level range.
    void setSceneId(int32_t sceneId);
    int32_t getSceneId() const { return m_iSceneId; }
    void setBackgroundTexture(int32_t sceneId);
    void setLevelRange(int32_t sceneId);

    engine::ControlHandler resolveControlHandler(engine::Object* target,
                                                 const std::string& name) override;
    void onSwitchScene(engine::Node* sender);

private:
    KQMapItem() = default;

    int32_t m_iSceneId = 0;
};
KQ_DECLARE_NODE_LOADER(KQMapItem, engine::NodeKindLoader)
