#pragma once
// The level's node classes as scene files name them (object sprites, the goal display, the
// item bar, the tutorial overlay, the background, projected, stencil, clipping and scrolling
// nodes, shader sprites and bouncing particles); they add nothing yet to their bases but the
// background, which keeps the level it was started with. The
// clipping node is a plain node until the engine clips.

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/NodeKindLoader.h"
#include "engine/scenes/ParticleKindLoader.h"
#include "engine/scenes/SpriteKindLoader.h"

#include <memory>

class KQLevelRuntime;

// The in-level background under the board; not stacked.
class KQBackgroundLayer : public KQCCBDialog {
public:
    static KQBackgroundLayer* create() { return initialised(new KQBackgroundLayer()); }
    std::string className() const override { return "KQBackgroundLayer"; }
    virtual void OnStartLevel(const std::shared_ptr<KQLevelRuntime>& level) { m_pLevel = level; }
    const std::shared_ptr<KQLevelRuntime>& GetLevel() const { return m_pLevel; }

protected:
    KQBackgroundLayer() = default;

private:
    std::shared_ptr<KQLevelRuntime> m_pLevel;
};
KQ_DECLARE_NODE_LOADER(KQBackgroundLayer, engine::LayerKindLoader)

KQ_DECLARE_NODE_CLASS(KQObjectSprite, engine::Sprite, engine::SpriteKindLoader)
KQ_DECLARE_NODE_CLASS(KQTargetLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQItemLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQIntroLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQProjectNode, engine::Node, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQStencilNode, engine::Sprite, engine::SpriteKindLoader)
KQ_DECLARE_NODE_CLASS(KQClippingNode, engine::Node, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQScrollVNode, KQScrollView, engine::NodeKindLoader)
KQ_DECLARE_NODE_CLASS(KQEnergySprite, engine::Sprite, engine::SpriteKindLoader)
KQ_DECLARE_NODE_CLASS(KQParticleBounce, engine::ParticleSystem, engine::ParticleKindLoader)
KQ_DECLARE_NODE_CLASS(KQParticleBounceShine, KQParticleBounce, engine::ParticleKindLoader)
KQ_DECLARE_NODE_CLASS(KQCausticSprite, engine::Sprite, engine::SpriteKindLoader)
