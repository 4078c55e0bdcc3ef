#pragma once
// The prompt to rate the game ("Havingfun.ccbi"), offered on the world map after a won level
// while the player data allows it. OK ("onOK", a control) marks the game rated and opens the
// store's rating page; close ("onClose", a menu item) stores the refusal time, which keeps the
// prompt away for three days. Both act only behind the gate, click, then close. No back key.
// Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQRateLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "Havingfun.ccbi";

    static KQRateLayer* create() { return initialised(new KQRateLayer); }
    std::string className() const override { return "KQRateLayer"; }

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQRateLayer();
};

KQ_DECLARE_NODE_LOADER(KQRateLayer, engine::LayerKindLoader)
