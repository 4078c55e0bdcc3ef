#pragma once
// The out-of-moves offer of a weekly-event level ("EventOutOfMoveLayer.ccbi"): the same
// dialog (KQOutOfMoveLayer.h) with its own choice of number form, and in the two-number
// form only the unfinished goals' labels show.

#include <string>

#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/WorldMap/KQOutOfMoveLayer.h"
#include "engine/scenes/LayerKindLoader.h"

class KQEventOutOfMoveLayer : public KQOutOfMoveLayer {
public:
    static KQEventOutOfMoveLayer* create() { return initialised(new KQEventOutOfMoveLayer); }
    std::string className() const override { return "KQEventOutOfMoveLayer"; }

    bool IsUseSingleTargetNum() const override;
    bool IsLabelVisibleWhenUsingMultipleTargetNum(bool finished) const override {
        return !finished;
    }

protected:
    KQEventOutOfMoveLayer() = default;
};

KQ_DECLARE_NODE_LOADER(KQEventOutOfMoveLayer, engine::LayerKindLoader)
