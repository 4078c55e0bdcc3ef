#pragma once
// The reward dialog ("Reward.ccbi"): one granted reward row with the picture of its kind
// ("m_pCrystalNode", "m_pFruitNode", "m_pMoongrassNode", "m_pLifeNode" or the item picture
// "m_pItemSprite"), its count ("m_pNumLabel") and its localised reason ("m_pDescLabel"), all
// required ("Miss control!"). OK ("onOK", a control), close ("onClose", a menu item) and the
// back key close it behind the gate. Render thread only.
//
//   KQRewardLayer::ExecuteAndShow(18);   // grants reward 18, pops its notice, shows the dialog

#include <cstdint>
#include <string>

#include "Classes/MatchKernel/Runtime/Economy/KQRewardTableEntry.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;

namespace engine {
class Sprite;
}

class KQRewardLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "Reward.ccbi";
    // The connect reward, told by the connect-success dialog instead.
    static constexpr int32_t kConnectRewardId = 16;

    static KQRewardLayer* create() { return initialised(new KQRewardLayer); }
    std::string className() const override { return "KQRewardLayer"; }

    // Grants the reward and raises the pop-up notice of the first row granted; then pushes the
    // connect-success dialog for the connect reward, else this dialog with that row. Null when
    // nothing was granted, for the connect reward, and without a scene or a reward logic.
    static KQRewardLayer* ExecuteAndShow(int32_t rewardId);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void onBackKey() override;

    void onOK(engine::Node* sender);
    void onClose(engine::Node* sender);

    int32_t GetRewardId() const { return m_iRewardId; }
    const REWARD_TABLE_ENTRY& GetEntry() const { return m_kEntry; }

protected:
    KQRewardLayer();

private:
    void UpdateUI();

    KQLabel* m_pNumLabel = nullptr;
    KQLabel* m_pDescLabel = nullptr;
    engine::Node* m_pCrystalNode = nullptr;
    engine::Node* m_pFruitNode = nullptr;
    engine::Node* m_pMoongrassNode = nullptr;
    engine::Node* m_pLifeNode = nullptr;
    engine::Sprite* m_pItemSprite = nullptr;
    int32_t m_iRewardId = 0;
    REWARD_TABLE_ENTRY m_kEntry;
};

KQ_DECLARE_NODE_LOADER(KQRewardLayer, engine::LayerKindLoader)
