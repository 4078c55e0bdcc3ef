#pragma once
// The weekly tournament's rank list ("EventRank.ccbi"), pushed above its welcome dialog or the
// map's display: two tabs ("m_pTopButton", "m_pFriendButton"), the count-down or "Last Event"
// ("m_pTitleLabel"), the player's own world rank ("m_pRankLabel") with an arrow for its last
// change ("m_pArrowUp", "m_pArrowDown"), the player's score ("m_pScoreLabel", the logic's total
// while logged in, else the last stored total; x 1000), medals ("Medal1".."3") and moongrass
// ("m_pMoongrass", optional), and the rows ("ccbanim/EventRankList.ccbi") of the selected list
// sorted by score, grown once a second (KQEventRankRows) in the place of "m_pScroll". The
// refresh rule is the balloon list's, with a stamp of its own. Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Dialogs/KQEventRankDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQEventRankLayer : public KQEventRankDialog {
public:
    static constexpr const char* kFileName = "EventRank.ccbi";
    static constexpr const char* kRowFile = "ccbanim/EventRankList.ccbi";
    static constexpr const char* kRulesFile = "EventRankRewards.ccbi";

    static KQEventRankLayer* create() { return initialised(new KQEventRankLayer); }
    std::string className() const override { return "KQEventRankLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;

    void UpdateUI() override;
    void onTopRank(engine::Node* sender);
    void onFriendRank(engine::Node* sender);
    void onRule(engine::Node* sender);
    static void ResetRefreshStamp();

protected:
    KQEventRankLayer();

private:
    engine::Node* m_pArrowUp = nullptr;
    engine::Node* m_pArrowDown = nullptr;
    KQLabel* m_pScoreLabel = nullptr;
    KQLabel* m_pMoongrass = nullptr;
};

KQ_DECLARE_NODE_LOADER(KQEventRankLayer, engine::LayerKindLoader)
