#pragma once
// The balloon event's rank list ("EventRankBalloons.ccbi"), pushed above its welcome dialog:
// two tabs ("m_pTopButton" the world's top players, "m_pFriendButton" the player's friends),
// the count-down or "Last Event" ("m_pTitleLabel"), the player's own world rank
// ("m_pRankLabel") and the rows ("ccbanim/EventBalloonsRankList.ccbi") of the selected list,
// grown once a second as the player scrolls (KQEventRankRows) in the place of "m_pScroll".
// The rules ("onRule") show the crystals of the five rank brackets. The lists and their pages
// are the balloon logic's; a load asks it to refresh them at most once a minute, or every time
// for a player ranked 1..100 (one stamp for the process). Render thread only.

#include <cstdint>
#include <string>

#include "Classes/View/Dialogs/KQEventRankDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

class KQBalloonRankLayer : public KQEventRankDialog {
public:
    static constexpr const char* kFileName = "EventRankBalloons.ccbi";
    static constexpr const char* kRowFile = "ccbanim/EventBalloonsRankList.ccbi";
    static constexpr const char* kRulesFile = "EventRankRewardsBalloons.ccbi";

    static KQBalloonRankLayer* create() { return initialised(new KQBalloonRankLayer); }
    std::string className() const override { return "KQBalloonRankLayer"; }

    void AfterCreate() override { SetUpList(); }
    void OnLoad() override;
    // The tab buttons' disabled pictures follow the selection too.
    void OnResumeTop() override;

    void UpdateUI() override;
    void onTopRank(engine::Node* sender);
    void onFriendRank(engine::Node* sender);
    void onRule(engine::Node* sender);
    // The process-wide time of the last refresh request, for the tests' reset.
    static void ResetRefreshStamp();

protected:
    KQBalloonRankLayer();
};

KQ_DECLARE_NODE_LOADER(KQBalloonRankLayer, engine::LayerKindLoader)
