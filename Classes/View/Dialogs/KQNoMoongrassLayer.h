#pragma once
// Not enough moongrass ("NoenoughMoongrass.ccbi"): play ("onPlay") closes it and sends the
// player to the weekend event (event 12 on the bus); close ("onClose") and the back key only
// close. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQNoMoongrassLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "NoenoughMoongrass.ccbi";

    static KQNoMoongrassLayer* create() { return initialised(new KQNoMoongrassLayer); }
    std::string className() const override { return "KQNoMoongrassLayer"; }

    void AfterCreate() override;
    void onBackKey() override;

    void onPlay(engine::Node* sender);
    void onClose(engine::Node* sender);

protected:
    KQNoMoongrassLayer();
};

KQ_DECLARE_NODE_LOADER(KQNoMoongrassLayer, engine::LayerKindLoader)
