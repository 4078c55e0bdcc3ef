#pragma once
// The screens outside the level (stores, rewards, events, settings, social and friends
// dialogs) as scene files name them; until their screens are built they keep what the view
// manager gives them. The event map is a
// dialog until the map's own base lands.

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

#include <cstdint>

// The crystal store, told where it was opened from.
class KQCrystalStoreLayer : public KQCCBDialog {
public:
    static KQCrystalStoreLayer* create() { return initialised(new KQCrystalStoreLayer()); }
    std::string className() const override { return "KQCrystalStoreLayer"; }
    virtual void SetFromWhere(int32_t fromWhere) { m_iFromWhere = fromWhere; }
    int32_t GetFromWhere() const { return m_iFromWhere; }

protected:
    KQCrystalStoreLayer() = default;

private:
    int32_t m_iFromWhere = 0;
};
KQ_DECLARE_NODE_LOADER(KQCrystalStoreLayer, engine::LayerKindLoader)

// The free crystals of a rewarded video, before or after it.
class KQFreeCrystalLayer : public KQCCBDialog {
public:
    static constexpr int32_t kBeforeVideo = 0;
    static constexpr int32_t kAfterVideo = 1;
    static KQFreeCrystalLayer* create() { return initialised(new KQFreeCrystalLayer()); }
    std::string className() const override { return "KQFreeCrystalLayer"; }
    virtual void setState(int32_t state) { m_iState = state; }
    int32_t GetState() const { return m_iState; }

protected:
    KQFreeCrystalLayer() = default;

private:
    int32_t m_iState = kBeforeVideo;
};
KQ_DECLARE_NODE_LOADER(KQFreeCrystalLayer, engine::LayerKindLoader)

#include "Classes/View/Dialogs/KQUnlockLevelLayer.h"

#include "Classes/View/Dialogs/KQPlayWithFriendsLayer.h"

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

#include "Classes/View/Dialogs/KQSettingLayer.h"
KQ_DECLARE_NODE_CLASS(KQFirstRecharge, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelRankLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQPurchaseLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQPurchaseBalloonLayer, KQPurchaseLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQRestoreHeartLayer, KQCCBDialog, engine::LayerKindLoader)
#include "Classes/View/Dialogs/KQWorldSettingLayer.h"
KQ_DECLARE_NODE_CLASS(KQFruitStoreLayer, KQCCBDialog, engine::LayerKindLoader)
#include "Classes/View/Dialogs/KQMailLayer.h"
#include "Classes/View/Dialogs/KQVersionUpdateLayer.h"
KQ_DECLARE_NODE_CLASS(KQRankListLayer, KQCCBDialog, engine::LayerKindLoader)
#include "Classes/View/Dialogs/KQRewardLayer.h"
KQ_DECLARE_NODE_CLASS(KQAskFriendLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQMerryChristmasLayer, KQCCBDialog, engine::LayerKindLoader)
#include "Classes/View/Dialogs/KQBeatFriendLayer.h"
#include "Classes/View/Dialogs/KQLikeUsOnFacebookLayer.h"
#include "Classes/View/Dialogs/KQToULayer.h"
KQ_DECLARE_NODE_CLASS(KQInviteFriendLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQInviteFriendConfirmLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQAskFriendsForHeartsLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQSendHeartLayer, KQCCBDialog, engine::LayerKindLoader)
#include "Classes/View/Dialogs/KQProfileLayer.h"
KQ_DECLARE_NODE_CLASS(KQEventMapLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventMapUILayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventRankLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBalloonRankLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventWelcomeLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBalloonEventWelcomeLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventBeatLayer, KQCCBDialog, engine::LayerKindLoader)
#include "Classes/View/Dialogs/KQAvatarStoreLayer.h"
#include "Classes/View/Dialogs/KQBuyAvatarFrameLayer.h"
#include "Classes/View/Dialogs/KQLoginRewardLayer.h"
#include "Classes/View/Dialogs/KQNoMoongrassLayer.h"
KQ_DECLARE_NODE_CLASS(KQBalloonEventLevelFailLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQSendHeartsLayer, KQCCBDialog, engine::LayerKindLoader)
#include "Classes/View/Dialogs/KQCongratulationLayer.h"
#include "Classes/View/Dialogs/KQFacebookSuccessLayer.h"
KQ_DECLARE_NODE_CLASS(KQInvitedAllFriendsLayer, KQCCBDialog, engine::LayerKindLoader)
#include "Classes/View/Dialogs/KQGiftLayer.h"
KQ_DECLARE_NODE_CLASS(KQAskForHelpLayer, KQCCBDialog, engine::LayerKindLoader)
#include "Classes/View/Dialogs/KQPopUpRewardLayer.h"
#include "Classes/View/Dialogs/KQRateLayer.h"
KQ_DECLARE_NODE_CLASS(KQStarterPackRewardLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQWeekendSaleLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQSpecialOfferLayer, KQCCBDialog, engine::LayerKindLoader)
