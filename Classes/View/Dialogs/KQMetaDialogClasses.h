/*
 * Gathers the dialogs' headers into one include and declares five more dialogs itself.
 * KQAskFriendLayer is written out in full because it has a Show function of its own; the other
 * four are made by one macro line each, which names the class, its base KQCCBDialog and the kind
 * of its loader.
 */
#pragma once
// The screens outside the level (stores, rewards, events, settings, social and friends
// dialogs) as scene files name them; until their screens are built they keep what the view
// manager gives them. The screens built in files of their own come first.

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
#include "Classes/View/Dialogs/KQInviteFriendConfirmLayer.h"
#include "Classes/View/Dialogs/KQInviteFriendLayer.h"
#include "Classes/View/Dialogs/KQInvitedAllFriendsLayer.h"
#include "Classes/View/Dialogs/KQLevelRankLayer.h"
#include "Classes/View/Dialogs/KQLikeUsOnFacebookLayer.h"
#include "Classes/View/Dialogs/KQLoginRewardLayer.h"
#include "Classes/View/Dialogs/KQMailLayer.h"
#include "Classes/View/Dialogs/KQMerryChristmasLayer.h"
#include "Classes/View/Dialogs/KQNewInviteFriendLayer.h"
#include "Classes/View/Dialogs/KQNoMoongrassLayer.h"
#include "Classes/View/Dialogs/KQPlayWithFriendsLayer.h"
#include "Classes/View/Dialogs/KQPopUpRewardLayer.h"
#include "Classes/View/Dialogs/KQProfileLayer.h"
#include "Classes/View/Dialogs/KQPurchaseLayer.h"
#include "Classes/View/Dialogs/KQRankListLayer.h"
#include "Classes/View/Dialogs/KQRateLayer.h"
#include "Classes/View/Dialogs/KQRestoreHeartLayer.h"
#include "Classes/View/Dialogs/KQRewardLayer.h"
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

// The prompt to connect with friends ("Askfriends.ccbi").
class KQAskFriendLayer : public KQCCBDialog {
public:
    // A constexpr static member is a compile-time constant and needs no definition in a source
    // file.
    static constexpr const char* kFileName = "Askfriends.ccbi";
    // Returns what initialised makes of the new object, the same way as in the other dialogs that
    // have a create function. Code outside the class cannot call the constructor and has to come
    // through here or through Show.
    static KQAskFriendLayer* create() { return initialised(new KQAskFriendLayer()); }
    // Spelled out by hand, so it has to follow if the class is renamed.
    std::string className() const override { return "KQAskFriendLayer"; }
    // Loads the prompt under the parent and pushes it; null, logged, while no scene runs.
    static KQAskFriendLayer* Show(engine::Node* parent);

protected:
    // Protected, so that outside code cannot make an object that has not gone through initialised.
    // The default is enough because this class adds no fields and no selectors.
    KQAskFriendLayer() = default;
};
// Used for a class whose body is written by hand. The macro on the next lines takes the base class
// as well, for dialogs that add nothing of their own.
KQ_DECLARE_NODE_LOADER(KQAskFriendLayer, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQAskFriendsForHeartsLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQSendHeartLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQSendHeartsLayer, KQCCBDialog, engine::LayerKindLoader)
KQ_DECLARE_NODE_CLASS(KQAskForHelpLayer, KQCCBDialog, engine::LayerKindLoader)
