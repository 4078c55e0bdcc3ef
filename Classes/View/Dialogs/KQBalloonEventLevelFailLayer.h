#pragma once
// The end of a balloon play ("EventBalloonsLevelFailLayer.ccbi"): the balloons of this play
// ("m_pBaloonCollectLabel"), the event total against the reward tiers (KQBalloonRewardBar,
// total in "m_pScoreLabel") and the own world rank ("m_pUserRankLabel"). One second after the
// load, and each time the dialog is top again, it grants the next tier the total reached, one
// tier per run, each in its reward box ("EventballoonRewards.ccbi") whose OK shares the reward;
// the player data counts the tier and the score is uploaded after each. The result can be
// shared ("onShare", shown in "m_pShareNode" unless a Google Play player on iOS gets
// "m_pOkNode"); every way out goes back to the world map and the balloon welcome dialog.
// Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Dialogs/KQBalloonRewardBar.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQLabel;
class KQMessageBox;

class KQBalloonEventLevelFailLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "EventBalloonsLevelFailLayer.ccbi";
    static constexpr const char* kRewardBoxFile = "EventballoonRewards.ccbi";
    static constexpr int kTrackRewardShared = 10037;
    static constexpr int kTrackRewardNotShared = 10038;
    static constexpr int kTrackResultShared = 10039;
    static constexpr int kTrackClosed = 10040;

    static KQBalloonEventLevelFailLayer* create() {
        return initialised(new KQBalloonEventLevelFailLayer);
    }
    std::string className() const override { return "KQBalloonEventLevelFailLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnResumeTop() override;
    void onBackKey() override { onClose(nullptr); }

    void Update();
    void UpdateUI();
    // Grants at most one tier: the first from the tiers granted on that the total reaches.
    void ShowRewardDialog();
    // The balloons of the running level's first collect target when it is the balloons.
    static int32_t GetCollectBalloonNum();

    void onOk(engine::Node* sender);
    void onShare(engine::Node* sender);
    void onClose(engine::Node* sender);

    const KQBalloonRewardBar& GetRewardBar() const { return m_kBar; }

protected:
    KQBalloonEventLevelFailLayer();

private:
    // "Disappear" and the pop (the dialog must be on top), or, for a late completion, its
    // removal from under the dialogs that cover it; then the map and the welcome dialog.
    void Close(bool mustBeTop);
    void GrantInto(int32_t rewardId, const char* icon, const char* number, const char* cross);

    KQLabel* m_pUserRankLabel = nullptr;
    KQLabel* m_pScoreLabel = nullptr;
    KQLabel* m_pBaloonCollectLabel = nullptr;
    engine::Node* m_pShareNode = nullptr;
    engine::Node* m_pOkNode = nullptr;
    KQBalloonRewardBar m_kBar;
    bool m_bCheckReward = false;
    // The reward box being filled, while ShowRewardDialog runs.
    KQMessageBox* m_pBox = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQBalloonEventLevelFailLayer, engine::LayerKindLoader)
