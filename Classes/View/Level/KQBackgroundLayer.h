#pragma once
// The in-level background under the board ("BackgroundLayer.ccbi", "BackgroundEventLayer.ccbi"),
// loaded by the view manager at each level start and never stacked. Its strategy draws it:
// the parallax sky and tree, or the level's own picture when the build configuration's
// per-level background is on. It shows the decoration "m_pBossNode" on boss levels and dims
// everything behind the board under a dark mask on request. The phone's last tilt reading is
// kept process-wide. Render thread only.
//
//   background->OnStartLevel(level);
//   background->MaskBackground(true);   // fades in over 0.2 s

#include <memory>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Level/KQBGLayerBase.h"
#include "engine/math/Geometry.h"
#include "engine/scenes/LayerKindLoader.h"

namespace engine {
class ColorLayer;
}

class KQBackgroundLayer : public KQCCBDialog {
public:
    static KQBackgroundLayer* create() { return initialised(new KQBackgroundLayer()); }
    std::string className() const override { return "KQBackgroundLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    // The mask (hidden, transparent) at z order 1, the tilt readings on and the per-frame
    // step; fatal "BGLayer must be valid here!" without a strategy.
    void AfterCreate() override;
    void OnLoad() override;
    void onAcceleration(float x, float y, float z) override;
    void update(float seconds) override;

    // The strategy's start, then the boss decoration on boss levels only; true.
    virtual bool OnStartLevel(const std::shared_ptr<KQLevelRuntime>& level);
    // On: the mask fades in to 150 over 0.2 s; off: out to 0 over 0.2 s, then hides.
    void MaskBackground(bool on);

    static engine::Point GetAcceleration();

    const std::shared_ptr<KQLevelRuntime>& GetLevel() const { return m_pLevel; }
    KQBGLayerBase* GetStrategy() const { return m_pStrategy.get(); }
    engine::ColorLayer* GetMask() const { return m_pMask; }
    engine::Node* GetBossNode() const { return m_pBossNode; }

protected:
    KQBackgroundLayer();

private:
    std::unique_ptr<KQBGLayerBase> m_pStrategy;
    engine::ColorLayer* m_pMask = nullptr;  // a child
    engine::Node* m_pBossNode = nullptr;
    std::shared_ptr<KQLevelRuntime> m_pLevel;
};
KQ_DECLARE_NODE_LOADER(KQBackgroundLayer, engine::LayerKindLoader)
