#pragma once
// The fruit store ("FruitStoreLayer.ccbi"): the six packs of the fruit store table (ids 1 to
// 6 on rows 0 to 5) with their fruit and crystal prices, the fourth preselected. Buy
// ("onBuyCrystal") pays the selected pack in crystals and closes the store; when the crystals
// do not suffice the crystal store opens above it. "onFruitHelp" shows "FruitHelp.ccbi";
// close ("onClose", a menu item) and the back key close it. Every member of the rows
// (KQStoreRowsLayer) is required. Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Dialogs/KQStoreRowsLayer.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQFruitStoreLayer : public KQStoreRowsLayer {
public:
    static constexpr const char* kFileName = "FruitStoreLayer.ccbi";
    static constexpr const char* kHelpFileName = "FruitHelp.ccbi";
    static constexpr int32_t kPreselectedRow = 3;

    static KQFruitStoreLayer* create();
    std::string className() const override { return "KQFruitStoreLayer"; }

    void onBuyCrystal(engine::Node* sender);
    void onFruitHelp(engine::Node* sender);
    void onClose(engine::Node* sender);
    void onBackKey() override;

    void AfterCreate() override;
    void OnLoad() override;

protected:
    KQFruitStoreLayer();
};

KQ_DECLARE_NODE_LOADER(KQFruitStoreLayer, engine::LayerKindLoader)
