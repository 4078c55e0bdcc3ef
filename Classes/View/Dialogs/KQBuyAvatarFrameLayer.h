#pragma once
// The purchase of an avatar frame ("AvatarBuy.ccbi"): its name, picture and price in crystals
// or moongrass beside the player's picture; every member is required ("Miss control!"). Buy
// ("onBuy") closes it and buys the frame when the player can pay (the store then wears it),
// else opens the no-moongrass dialog or the crystal store. Close ("onClose") and the back key
// close. Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

namespace engine {
class Sprite;
}

class KQBuyAvatarFrameLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "AvatarBuy.ccbi";
    static constexpr const char* kNoMoongrassFile = "NoenoughMoongrass.ccbi";
    // The crystal store's origin for every opener but an in-level purchase.
    static constexpr int32_t kCrystalStoreOrigin = 1;

    static KQBuyAvatarFrameLayer* create() { return initialised(new KQBuyAvatarFrameLayer); }
    std::string className() const override { return "KQBuyAvatarFrameLayer"; }

    // Loaded into the current scene and filled, not pushed; null for an id below 1.
    static KQBuyAvatarFrameLayer* Create(int32_t frameId);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void onBackKey() override;

    void onBuy(engine::Node* sender);
    void onClose(engine::Node* sender);

    int32_t GetFrameId() const { return m_iFrameId; }

protected:
    KQBuyAvatarFrameLayer();

private:
    void InitLayer();

    KQLabel* m_pAvatarName = nullptr;
    engine::Sprite* m_pIcon = nullptr;
    engine::Sprite* m_pPhoto = nullptr;
    KQLabel* m_pPrice = nullptr;
    engine::Node* m_pCrystal = nullptr;
    engine::Node* m_pMoongrass = nullptr;
    int32_t m_iFrameId = 0;
};

KQ_DECLARE_NODE_LOADER(KQBuyAvatarFrameLayer, engine::LayerKindLoader)
