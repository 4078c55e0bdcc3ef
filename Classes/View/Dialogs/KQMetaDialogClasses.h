#pragma once
// The screens outside the level (stores, rewards, events, settings, social and friends
// dialogs) as scene files name them; until their screens are built they keep what the view
// manager gives them. The screens built in files of their own come first.

#include "Classes/View/Dialogs/KQAskForHelpLayer.h"
#include "Classes/View/Dialogs/KQAskFriendLayer.h"
#include "Classes/View/Dialogs/KQAskFriendsForHeartsLayer.h"
#include "Classes/View/Dialogs/KQAvatarStoreLayer.h"
#include "Classes/View/Dialogs/KQBalloonEventLevelFailLayer.h"
#include "Classes/View/Dialogs/KQBalloonEventWelcomeLayer.h"
#include "Classes/View/Dialogs/KQBalloonRankLayer.h"
#include "Classes/View/Dialogs/KQBeatFriendLayer.h"
#include "Classes/View/Dialogs/KQBuyAvatarFrameLayer.h"
#include "Classes/View/Dialogs/KQCongratulationLayer.h"
#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"
#include "Classes/View/Dialogs/KQEventBeatLayer.h"
#include "Classes/View/Dialogs/KQEventMapLayer.h"
#include "Classes/View/Dialogs/KQEventMapUILayer.h"
#include "Classes/View/Dialogs/KQEventRankLayer.h"
#include "Classes/View/Dialogs/KQEventWelcomeLayer.h"
#include "Classes/View/Dialogs/KQFacebookSuccessLayer.h"
#include "Classes/View/Dialogs/KQFirstRecharge.h"
#include "Classes/View/Dialogs/KQFreeCrystalLayer.h"
#include "Classes/View/Dialogs/KQFruitStoreLayer.h"
#include "Classes/View/Dialogs/KQGiftLayer.h"
#include "Classes/View/Dialogs/KQLevelRankLayer.h"
#include "Classes/View/Dialogs/KQLikeUsOnFacebookLayer.h"
#include "Classes/View/Dialogs/KQLoginRewardLayer.h"
#include "Classes/View/Dialogs/KQMailLayer.h"
#include "Classes/View/Dialogs/KQMerryChristmasLayer.h"
#include "Classes/View/Dialogs/KQNoMoongrassLayer.h"
#include "Classes/View/Dialogs/KQPlayWithFriendsLayer.h"
#include "Classes/View/Dialogs/KQPopUpRewardLayer.h"
#include "Classes/View/Dialogs/KQProfileLayer.h"
#include "Classes/View/Dialogs/KQPurchaseLayer.h"
#include "Classes/View/Dialogs/KQRankListLayer.h"
#include "Classes/View/Dialogs/KQRateLayer.h"
#include "Classes/View/Dialogs/KQRestoreHeartLayer.h"
#include "Classes/View/Dialogs/KQRewardLayer.h"
#include "Classes/View/Dialogs/KQSendHeartLayer.h"
#include "Classes/View/Dialogs/KQSendHeartsLayer.h"
#include "Classes/View/Dialogs/KQSettingLayer.h"
#include "Classes/View/Dialogs/KQSpecialOfferLayer.h"
#include "Classes/View/Dialogs/KQStarterPackRewardLayer.h"
#include "Classes/View/Dialogs/KQToULayer.h"
#include "Classes/View/Dialogs/KQUnlockLevelLayer.h"
#include "Classes/View/Dialogs/KQVersionUpdateLayer.h"
#include "Classes/View/Dialogs/KQWeekendSaleLayer.h"
#include "Classes/View/Dialogs/KQWorldSettingLayer.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The invitation of friends not yet in the game.
class KQNewInviteFriendLayer : public KQCCBDialog {
public:
    static KQNewInviteFriendLayer* create() { return initialised(new KQNewInviteFriendLayer()); }
    std::string className() const override { return "KQNewInviteFriendLayer"; }
    virtual void SetShowWeekendSaleAfterClose(bool show) { m_bWeekendSaleAfterClose = show; }
    bool ShowsWeekendSaleAfterClose() const { return m_bWeekendSaleAfterClose; }

protected:
    KQNewInviteFriendLayer() = default;

private:
    bool m_bWeekendSaleAfterClose = false;
};
KQ_DECLARE_NODE_LOADER(KQNewInviteFriendLayer, engine::LayerKindLoader)

KQ_DECLARE_NODE_CLASS(KQInviteFriendLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQInviteFriendConfirmLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQInvitedAllFriendsLayer, KQCCBDialog, engine::LayerKindLoader)
