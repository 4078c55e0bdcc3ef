#pragma once
// The pre-level dialog's booster help page ("item_booster.ccbi"): a help page like the item
// bar's (KQItemInfoLayer.h), under its own class name.

#include <string>

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/WorldMap/KQItemInfoLayer.h"
#include "engine/scenes/LayerKindLoader.h"

class KQBoosterInfoLayer : public KQItemInfoLayer {
public:
    static KQBoosterInfoLayer* create() { return initialised(new KQBoosterInfoLayer); }
    std::string className() const override { return "KQBoosterInfoLayer"; }

protected:
    KQBoosterInfoLayer() = default;
};

KQ_DECLARE_NODE_LOADER(KQBoosterInfoLayer, engine::LayerKindLoader)
