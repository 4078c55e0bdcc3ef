#pragma once
// A help page whose whole content is its scene file (the item bar's "Item_help.ccbi", ...):
// OK ("onOK"), close ("onClose") and the back key close it behind the dialog gate, so nothing
// closes it while it opens. A closed page leaves the scene's cache. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQItemInfoLayer : public KQCCBDialog {
public:
    static KQItemInfoLayer* create();
    std::string className() const override { return "KQItemInfoLayer"; }

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;
    void AfterCreate() override;

protected:
    KQItemInfoLayer();
};

KQ_DECLARE_NODE_LOADER(KQItemInfoLayer, engine::LayerKindLoader)
