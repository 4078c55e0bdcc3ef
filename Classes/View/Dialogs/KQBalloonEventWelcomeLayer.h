#pragma once
// The balloon event's home screen ("EventBalloons.ccbi"): the count-down ("m_pTimeLabel"), the
// player's balloons against the reward tiers (KQBalloonRewardBar, with the collect texts
// "m_pCollectLabel1" and "m_pCollectLabel2"), the own world rank ("m_pUserRankLabel"), the top
// three of the world list ("m_pRankItem1".."3", guest rows until the list has players) and the
// play buttons: the daily free play ("m_pStartLevelNode"), a bought play ("m_pBuyLevelNode",
// "m_pBuyLevelBtn", price "m_pCrystalLabel", plays left "m_pPlayTimesLabel") with the next free
// play's timer ("m_pFreeInNode": "m_pFreeInLabel", "m_pPlayTimeLabel"), or the social login
// ("m_pLoginNode"). Refreshed every second, fully on load and after a sync. Render thread
// only.

#include <cstdint>
#include <string>

#include "Classes/View/Dialogs/KQBalloonRewardBar.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQLabel;

namespace engine {
class Button;
}

class KQBalloonEventWelcomeLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "EventBalloons.ccbi";
    static constexpr const char* kRulesFile = "EventRankRewardsrulesBalloons.ccbi";
    static constexpr const char* kGiftFile = "EventGiftsForYou.ccbi";
    static constexpr const char* kRewardBoxFile = "EventballoonRewards.ccbi";
    static constexpr int32_t kFirstPlayGift = 405;

    static KQBalloonEventWelcomeLayer* create() {
        return initialised(new KQBalloonEventWelcomeLayer);
    }
    std::string className() const override { return "KQBalloonEventWelcomeLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnUserDataSynchronized() override { UpdateUI(true); }
    void onBackKey() override { onClose(nullptr); }
    void AutoTest() override { onStartLevel(nullptr); }

    void UpdateUI(bool full);
    // True when the next play costs more crystals than the player has (the crystal store
    // opens): the play must not start.
    bool handleOnPlay();
    // The reward of the tier in the reward box, with the description's text.
    void ShowBoxBonus(const std::string& descKey, int32_t tier);

    void onClose(engine::Node* sender);
    void onInfo(engine::Node* sender);
    void onStartLevel(engine::Node* sender);
    void onCheckRank(engine::Node* sender);
    void onConnect(engine::Node* sender);

    const KQBalloonRewardBar& GetRewardBar() const { return m_kBar; }
    KQCCBAnimNode* GetRankItem(int row) const { return m_aRankItems[row]; }

protected:
    KQBalloonEventWelcomeLayer();

private:
    void UpdateTimeLabel();
    void UpdatePlayFreeTime();
    void UpdateSelfRank();
    void UpdateBalloonScore();
    void UpdatePlayer(bool restart);
    void UpdateGuest();

    KQLabel* m_pTimeLabel = nullptr;
    KQLabel* m_pPlayTimeLabel = nullptr;
    KQLabel* m_pPlayTimesLabel = nullptr;
    KQLabel* m_pUserRankLabel = nullptr;
    KQLabel* m_pScoreLabel = nullptr;
    KQLabel* m_pCrystalLabel = nullptr;
    KQLabel* m_pFreeInLabel = nullptr;
    KQLabel* m_pCollectLabel1 = nullptr;
    KQLabel* m_pCollectLabel2 = nullptr;
    KQTopThree m_aRankItems = {};
    engine::Node* m_pTimeToBuyNode = nullptr;
    engine::Node* m_pFreeInNode = nullptr;
    engine::Node* m_pCheckRankNode = nullptr;
    engine::Node* m_pLastRankNode = nullptr;
    engine::Node* m_pStartLevelNode = nullptr;
    engine::Node* m_pBuyLevelNode = nullptr;
    engine::Node* m_pLoginNode = nullptr;
    engine::Button* m_pBuyLevelBtn = nullptr;
    KQBalloonRewardBar m_kBar;
    bool m_bTopThreeShown = false;
    bool m_bPlayStarted = false;
};

KQ_DECLARE_NODE_LOADER(KQBalloonEventWelcomeLayer, engine::LayerKindLoader)
