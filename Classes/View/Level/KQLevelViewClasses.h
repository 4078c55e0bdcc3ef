#pragma once
// The level's node classes as scene files name them (the goal display, the item bar, the
// tutorial overlay, the background); they add nothing yet to their bases but the background,
// which keeps the level it was started with, and the item bar, which keeps its selected
// booster. The object sprite and the projected, stencil, clipping, scrolling, bouncing
// particle and shader sprite classes have their own headers, included here.

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Level/KQClippingNode.h"
#include "Classes/View/Level/KQFlowSprite.h"
#include "Classes/View/Level/KQObjectSprite.h"
#include "Classes/View/Level/KQParticleBounce.h"
#include "Classes/View/Level/KQProjectNode.h"
#include "Classes/View/Level/KQScrollVNode.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/scenes/LayerKindLoader.h"
#include "engine/scenes/NodeKindLoader.h"
#include "engine/scenes/SpriteKindLoader.h"

#include <memory>

class KQItem;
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

KQ_DECLARE_NODE_CLASS(KQTargetLayer, KQCCBDialog, engine::LayerKindLoader)
// The item bar: only the selected booster, which the board view asks for, until the bar lands.
class KQItemLayer : public KQCCBDialog {
public:
    static KQItemLayer* create() { return initialised(new KQItemLayer()); }
    std::string className() const override { return "KQItemLayer"; }
    // The selected booster; null when none.
    std::shared_ptr<KQItem> GetSelectedItem() const { return m_pSelectedItem; }
    void SetSelectedItem(std::shared_ptr<KQItem> item) { m_pSelectedItem = std::move(item); }

protected:
    KQItemLayer() = default;

private:
    std::shared_ptr<KQItem> m_pSelectedItem;
};
KQ_DECLARE_NODE_LOADER(KQItemLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQIntroLayer, KQCCBDialog, engine::LayerKindLoader)
