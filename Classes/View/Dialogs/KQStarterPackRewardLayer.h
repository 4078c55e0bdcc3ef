#pragma once
// The starter pack's reward notice ("StarterPackReward.ccbi"), pushed after a starter-pack
// purchase was granted: the pack's crystals in the optional "m_pCrystalLabel". OK ("onOK"),
// close ("onClose", a menu item) and the back key close it, the click before the gate. It
// stays cached after closing and is reused. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

class KQStarterPackRewardLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "StarterPackReward.ccbi";

    static KQStarterPackRewardLayer* create();
    std::string className() const override { return "KQStarterPackRewardLayer"; }

    // The click, then the gate, "Disappear" and the pop.
    void Close(engine::Node* sender);
    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;
    void AutoTest() override;

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    KQLabel* GetCrystalLabel() const { return m_pCrystalLabel; }

protected:
    KQStarterPackRewardLayer();

private:
    KQLabel* m_pCrystalLabel = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQStarterPackRewardLayer, engine::LayerKindLoader)
