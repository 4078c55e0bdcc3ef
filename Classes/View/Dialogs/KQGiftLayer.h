#pragma once
// The received gifts ("Gift.ccbi"): up to three reward rows spread over the width of
// "m_pRewardRect" on the icons "Reward1" to "Reward3" (KQCCBItem; all required, "Miss
// control!"), at 1/2 of the width for one, 1/4 and 3/4 for two, 0, 1/2 and 1 for three, each
// at 1.5 times its size; further rows are left out. Share ("onShare") posts the invitation
// bonus under the waiting layer and closes when the post completes; OK ("onOk") and close
// ("onClose") close. The optional "m_pOk" and "m_pShare" follow the player's platform.
// Render thread only.
//
//   if (KQGiftLayer* gift = KQGiftLayer::Create(rows)) scene->pushDialog(gift);

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBItem;
struct REWARD_TABLE_ENTRY;

class KQGiftLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "Gift.ccbi";
    static constexpr std::size_t kRewardCount = 3;
    static constexpr float kRewardScale = 1.5f;

    static KQGiftLayer* create() { return initialised(new KQGiftLayer); }
    std::string className() const override { return "KQGiftLayer"; }

    // Loaded into the current scene and laid out, not pushed; null (logged) without the file
    // or a scene.
    static KQGiftLayer* Create(const std::vector<REWARD_TABLE_ENTRY>& rewards);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void onBackKey() override;

    void onShare(engine::Node* sender);
    void onOk(engine::Node* sender);
    void onClose(engine::Node* sender);

    KQCCBItem* GetReward(std::size_t index) const { return m_apRewards.at(index); }

protected:
    KQGiftLayer();

private:
    void LayOut(const std::vector<REWARD_TABLE_ENTRY>& rewards);

    engine::Node* m_pRewardRect = nullptr;
    engine::Node* m_pOk = nullptr;
    engine::Node* m_pShare = nullptr;
    std::array<KQCCBItem*, kRewardCount> m_apRewards{};
};

KQ_DECLARE_NODE_LOADER(KQGiftLayer, engine::LayerKindLoader)
