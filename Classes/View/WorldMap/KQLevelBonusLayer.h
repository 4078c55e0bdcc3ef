#pragma once
// The level bonus a push notification offers ("LevelBonus.ccbi"): two rewards ("Reward1",
// "Reward2") for clearing a level before a deadline. Before the level is cleared the hint
// ("m_pHint") names the level and the time left ("m_pEndingTime") counts down every second;
// once it is cleared the hint congratulates and closing grants the rewards, once. Close
// ("onClose") and OK ("onOk", its text "m_pButtonText") act alike behind the dialog gate.
// Every member is required ("Miss control!"). The dialog stays in the scene's cache. Render
// thread only.
//
//   dialog->SetReward(520);
//   dialog->SetRewardClaimed(false);

#include <array>
#include <cstdint>
#include <string>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBItem;
class KQLabel;

class KQLevelBonusLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "LevelBonus.ccbi";
    static constexpr int32_t kRewardId = 520;
    static constexpr const char* kCountdown = "KQLevelBonusLayer::UpdateEndingTime";

    static KQLevelBonusLayer* create();
    std::string className() const override { return "KQLevelBonusLayer"; }

    // Shows the reward's two parts; any other number of parts is logged and the icons stay.
    void SetReward(int32_t rewardId);
    void SetRewardClaimed(bool claimed);
    void UpdateEndingTime();
    // Gate; claimed: grants the reward and marks the bonus used; not claimed: stops the
    // countdown. Then "Disappear" and pop.
    void CloseImplementation();

    void onClose(engine::Node* sender);
    void onOk(engine::Node* sender);

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;

    int32_t GetRewardId() const { return m_iRewardId; }
    bool IsClaimed() const { return m_bClaimed; }
    KQCCBItem* GetReward(int index) const { return m_apRewards.at(index); }
    KQLabel* GetHint() const { return m_pHint; }
    KQLabel* GetEndingTime() const { return m_pEndingTime; }
    KQLabel* GetButtonText() const { return m_pButtonText; }

protected:
    KQLevelBonusLayer();

private:
    std::array<KQCCBItem*, 2> m_apRewards{};
    KQLabel* m_pHint = nullptr;
    KQLabel* m_pEndingTime = nullptr;
    KQLabel* m_pButtonText = nullptr;
    int32_t m_iRewardId = 0;
    bool m_bClaimed = false;
};

KQ_DECLARE_NODE_LOADER(KQLevelBonusLayer, engine::LayerKindLoader)
