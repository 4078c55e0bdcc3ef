#pragma once
// The board view of the level screen, made in code by the game scene; a plain layer until the
// board view lands.

#include <string>

#include "engine/nodes/Layer.h"

class KQMapLayer : public engine::Layer {
public:
    // Constructed, initialised and autoreleased; null when the initialisation fails.
    static KQMapLayer* create() { return initialised(new KQMapLayer); }
    std::string className() const override { return "KQMapLayer"; }

private:
    KQMapLayer() = default;
};
