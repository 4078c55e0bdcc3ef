/*
 * Fills the loader registry that lets scene files create the game's nodes by class name. One
 * function makes a long run of add calls through a local macro, which derives both the key and the
 * loader type from the class name. The loader types come from this file's own header and from the
 * included class headers, so a class can be listed only if one of them declares its loader.
 */
#include "KQNodeClassLoaders.h"

#include "Classes/View/Dialogs/KQLoginSceneLayer.h"
#include "Classes/View/Dialogs/KQLoginSocialSelectLayer.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/KQCCBWidgetClasses.h"
#include "Classes/View/Framework/KQSmallNodeClasses.h"
#include "Classes/View/Level/KQLevelViewClasses.h"
#include "Classes/View/Level/KQWaterNode.h"
#include "Classes/View/WorldMap/KQGameLoadingLayer.h"
#include "Classes/View/WorldMap/KQLevelFlowClasses.h"
#include "engine/scenes/LoaderRegistry.h"

// KQ_REGISTER(KQMessageBox) becomes registry.add("KQMessageBox", KQMessageBoxLoader::loader()).
// Because the key is the class name itself, renaming a class also changes the name scene files
// must use. The macro relies on a variable called registry being in scope, so it works only inside
// the function below.
#define KQ_REGISTER(Class) registry.add(#Class, Class##Loader::loader())

void RegisterNodeClassLoaders(engine::LoaderRegistry& registry) {
    // The dialog base class has an entry of its own, so a scene file can name it directly without
    // a subclass.
    KQ_REGISTER(KQCCBDialog);
    KQ_REGISTER(KQCCBAnimNode);
    // The price label, the login invitation and the three KQCCBUser widgets get their loaders from
    // KQCCBWidgetClasses.h, while KQCCBItem, listed among them, has its loader declared in this
    // file's header.
    KQ_REGISTER(KQCCBPriceLabel);
    KQ_REGISTER(KQCCBFBLoginInvite);
    KQ_REGISTER(KQCCBUserCrystal);
    KQ_REGISTER(KQCCBUserFruit);
    KQ_REGISTER(KQCCBItem);
    KQ_REGISTER(KQCCBUserItem);
    KQ_REGISTER(KQObjectSprite);
    KQ_REGISTER(KQOutOfMoveLayer);
    KQ_REGISTER(KQClimberOutLayer);
    KQ_REGISTER(KQEventOutOfMoveLayer);
    KQ_REGISTER(KQTargetLayer);
    KQ_REGISTER(KQItemLayer);
    KQ_REGISTER(KQWorldMapLayer);
    KQ_REGISTER(KQWorldMapUILayer);
    KQ_REGISTER(KQStartLevelLayer);
    KQ_REGISTER(KQEventStartLevelLayer);
    KQ_REGISTER(KQSettingLayer);
    KQ_REGISTER(KQConfirmLayer);
    KQ_REGISTER(KQCrystalStoreLayer);
    KQ_REGISTER(KQFreeCrystalLayer);
    KQ_REGISTER(KQFirstRecharge);
    KQ_REGISTER(KQContactUsLayer);
    KQ_REGISTER(KQWaitingLayer);
    KQ_REGISTER(KQSyncUserDataLayer);
    KQ_REGISTER(KQPlayWithFriendsLayer);
    KQ_REGISTER(KQLevelRankLayer);
    KQ_REGISTER(KQLevelSuccessLayer);
    KQ_REGISTER(KQLevelFailLayer);
    KQ_REGISTER(KQPurchaseLayer);
    KQ_REGISTER(KQPurchaseBalloonLayer);
    KQ_REGISTER(KQRestoreHeartLayer);
    KQ_REGISTER(KQWorldSettingLayer);
    // KQMessageBox passes this same name when it loads a box, and custom box files need a root of
    // this class too, so one entry serves all of them.
    KQ_REGISTER(KQMessageBox);
    KQ_REGISTER(KQFruitStoreLayer);
    KQ_REGISTER(KQBossStartLayer);
    KQ_REGISTER(KQObstacleLevelLayer);
    KQ_REGISTER(KQIntroLayer);
    KQ_REGISTER(KQItemUnlockLayer);
    KQ_REGISTER(KQLevelTargetLayer);
    KQ_REGISTER(KQVersionUpdateLayer);
    KQ_REGISTER(KQMailLayer);
    KQ_REGISTER(KQItemInfoLayer);
    KQ_REGISTER(KQBoosterInfoLayer);
    KQ_REGISTER(KQRankListLayer);
    KQ_REGISTER(KQRewardLayer);
    KQ_REGISTER(KQAskFriendLayer);
    KQ_REGISTER(KQMerryChristmasLayer);
    KQ_REGISTER(KQNoticeBox);
    KQ_REGISTER(KQBeatFriendLayer);
    KQ_REGISTER(KQUnlockLevelLayer);
    KQ_REGISTER(KQLoginSceneLayer);
    KQ_REGISTER(KQToULayer);
    KQ_REGISTER(KQNewInviteFriendLayer);
    KQ_REGISTER(KQLikeUsOnFacebookLayer);
    KQ_REGISTER(KQInviteFriendLayer);
    KQ_REGISTER(KQInviteFriendConfirmLayer);
    // Separate from KQAskFriendLayer above; similar names are distinct classes, each with its own
    // key.
    KQ_REGISTER(KQAskFriendsForHeartsLayer);
    KQ_REGISTER(KQSyncProgressLayer);
    KQ_REGISTER(KQSendHeartLayer);
    KQ_REGISTER(KQProfileLayer);
    KQ_REGISTER(KQNodeWithBoundBox);
    // Its loader handles colour and opacity as well as creating the node.
    KQ_REGISTER(KQWaterNode);
    KQ_REGISTER(KQRepeatLoopNode);
    KQ_REGISTER(KQBackgroundLayer);
    KQ_REGISTER(KQEventMapLayer);
    KQ_REGISTER(KQEventMapUILayer);
    KQ_REGISTER(KQEventRankLayer);
    KQ_REGISTER(KQBalloonRankLayer);
    KQ_REGISTER(KQEventWelcomeLayer);
    KQ_REGISTER(KQBalloonEventWelcomeLayer);
    KQ_REGISTER(KQEventBeatLayer);
    KQ_REGISTER(KQProjectNode);
    KQ_REGISTER(KQStencilNode);
    KQ_REGISTER(KQClippingNode);
    KQ_REGISTER(KQScrollVNode);
    KQ_REGISTER(KQEnergySprite);
    KQ_REGISTER(KQMaskSprite);
    KQ_REGISTER(KQParticleBounce);
    KQ_REGISTER(KQParticleBounceShine);
    KQ_REGISTER(KQLoginSocialSelectLayer);
    KQ_REGISTER(KQAvatarStoreLayer);
    KQ_REGISTER(KQBuyAvatarFrameLayer);
    KQ_REGISTER(KQNoMoongrassLayer);
    KQ_REGISTER(KQLoginRewardLayer);
    KQ_REGISTER(KQCausticSprite);
    // The key follows the class, not the scene file: the balloon failure file is called
    // EventBalloonsLevelFailLayer.ccbi, with the words in another order.
    KQ_REGISTER(KQBalloonEventLevelFailLayer);
    // Not a repeat of KQSendHeartLayer: the plural is a different class with its own loader.
    KQ_REGISTER(KQSendHeartsLayer);
    KQ_REGISTER(KQCongratulationLayer);
    KQ_REGISTER(KQFacebookSuccessLayer);
    KQ_REGISTER(KQInvitedAllFriendsLayer);
    KQ_REGISTER(KQGiftLayer);
    KQ_REGISTER(KQWelcomeBackLayer);
    KQ_REGISTER(KQAskForHelpLayer);
    KQ_REGISTER(KQLevelBonusLayer);
    KQ_REGISTER(KQRateLayer);
    KQ_REGISTER(KQPopUpRewardLayer);
    KQ_REGISTER(KQDailyBonusReceivedLayer);
    KQ_REGISTER(KQArchiveSelectLayer);
    KQ_REGISTER(KQGameLoadingLayer);
    KQ_REGISTER(KQMapListLayer);
    KQ_REGISTER(KQMapItem);
    KQ_REGISTER(KQSwitchSceneHintLayer);
    KQ_REGISTER(KQStarterPackRewardLayer);
    KQ_REGISTER(KQWeekendSaleLayer);
    // A new node class needs a line in this list and a loader declared in an included header.
    // Leaving out the loader stops the build, but leaving out the line compiles and the class is
    // simply not registered here.
    KQ_REGISTER(KQSpecialOfferLayer);
}

#undef KQ_REGISTER
