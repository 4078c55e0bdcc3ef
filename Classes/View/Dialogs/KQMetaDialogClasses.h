#pragma once
// The screens outside the level (stores, rewards, events, settings, social and friends
// dialogs) as scene files name them; until their screens are built they keep what the view
// manager gives them. The screens built in files of their own come first.

#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"
#include "Classes/View/Dialogs/KQEventMapLayer.h"
#include "Classes/View/Dialogs/KQEventMapUILayer.h"
#include "Classes/View/Dialogs/KQFirstRecharge.h"
#include "Classes/View/Dialogs/KQFreeCrystalLayer.h"
#include "Classes/View/Dialogs/KQFruitStoreLayer.h"
#include "Classes/View/Dialogs/KQMerryChristmasLayer.h"
#include "Classes/View/Dialogs/KQPurchaseLayer.h"
#include "Classes/View/Dialogs/KQRestoreHeartLayer.h"
#include "Classes/View/Dialogs/KQSpecialOfferLayer.h"
#include "Classes/View/Dialogs/KQStarterPackRewardLayer.h"
#include "Classes/View/Dialogs/KQWeekendSaleLayer.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "engine/scenes/LayerKindLoader.h"

#include <cstdint>

// The roadblock opened through friends' help (method 1).
class KQUnlockLevelLayer : public KQCCBDialog {
public:
    static KQUnlockLevelLayer* create() { return initialised(new KQUnlockLevelLayer()); }
    std::string className() const override { return "KQUnlockLevelLayer"; }
    virtual void setUnlockMethod(int32_t method) { m_iUnlockMethod = method; }
    virtual void setLevelId(int32_t levelId) { m_iLevelId = levelId; }
    int32_t GetUnlockMethod() const { return m_iUnlockMethod; }
    int32_t GetLevelId() const { return m_iLevelId; }

protected:
    KQUnlockLevelLayer() = default;

private:
    int32_t m_iUnlockMethod = 0;
    int32_t m_iLevelId = 0;
};
KQ_DECLARE_NODE_LOADER(KQUnlockLevelLayer, engine::LayerKindLoader)

// The prompt to play with friends through a social login.
class KQPlayWithFriendsLayer : public KQCCBDialog {
public:
    static KQPlayWithFriendsLayer* create() { return initialised(new KQPlayWithFriendsLayer()); }
    std::string className() const override { return "KQPlayWithFriendsLayer"; }
    virtual void updateUiWhenSettingBonusReceived(bool received) { m_bBonusReceived = received; }
    virtual void SetShowWeekendSaleAfterClose(bool show) { m_bWeekendSaleAfterClose = show; }
    bool IsBonusReceived() const { return m_bBonusReceived; }
    bool ShowsWeekendSaleAfterClose() const { return m_bWeekendSaleAfterClose; }

protected:
    KQPlayWithFriendsLayer() = default;

private:
    bool m_bBonusReceived = false;
    bool m_bWeekendSaleAfterClose = false;
};
KQ_DECLARE_NODE_LOADER(KQPlayWithFriendsLayer, engine::LayerKindLoader)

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

KQ_DECLARE_NODE_CLASS(KQSettingLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLevelRankLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQWorldSettingLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQVersionUpdateLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQMailLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQRankListLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQRewardLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQAskFriendLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBeatFriendLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQToULayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLikeUsOnFacebookLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQInviteFriendLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQInviteFriendConfirmLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQAskFriendsForHeartsLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQSendHeartLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQProfileLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventRankLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBalloonRankLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventWelcomeLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBalloonEventWelcomeLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQEventBeatLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQAvatarStoreLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBuyAvatarFrameLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQNoMoongrassLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQLoginRewardLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQBalloonEventLevelFailLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQSendHeartsLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQCongratulationLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQFacebookSuccessLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQInvitedAllFriendsLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQGiftLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQAskForHelpLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQRateLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQPopUpRewardLayer, KQCCBDialog, engine::LayerKindLoader)
