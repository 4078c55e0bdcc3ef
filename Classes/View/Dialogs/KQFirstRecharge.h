#pragma once
// The first-purchase gift ("FirstRechargeGifts.ccbi"): it advertises what the first purchase
// gives; "onRecharge" closes it and opens the crystal store, close ("onClose", a menu item)
// and the back key only close it. Its texts are the scene file's. Render thread only.

#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQFirstRecharge : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "FirstRechargeGifts.ccbi";

    static KQFirstRecharge* create();
    std::string className() const override { return "KQFirstRecharge"; }

    void onRecharge(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;
    void AfterCreate() override;

protected:
    KQFirstRecharge();
};

KQ_DECLARE_NODE_LOADER(KQFirstRecharge, engine::LayerKindLoader)
