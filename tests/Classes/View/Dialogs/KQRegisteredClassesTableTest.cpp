// Every registered scene-file class from the demo file that names it: the node made is of that
// very class (its name and its dynamic type), and a dialog or animated node has passed its
// set-up with the members it requires bound (one spot-checked per class that has any). The
// table lists all the registrations, so a class left as a bare subclass of its base stands out
// by its row.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "SocialDialogStage.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/Loader.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/SceneReader.h"
#include "support/DynamicClassName.h"

namespace {

// How a row's node comes out of its file.
enum class Made {
    Dialog,    // the file's root, loaded and set up by the game scene
    AnimNode,  // the file's root, taken through the animated nodes' cache
    Root,      // the file's root as read, without the set-up
    Inner,     // a node inside the file (the root is another class)
    Loader,    // no demo file names the class: made by its loader alone
};

struct Row {
    const char* className;
    const char* file;    // the demo file, or null for Made::Loader
    const char* member;  // a required member, bound at set-up; null when the class has none
    Made made = Made::Dialog;
};

// Every registration, in the order of registration.
const std::vector<Row> kRows = {
    // The plain dialog: files without a class of their own (the praise pop-ups, the sample).
    {"KQCCBDialog", "Great.ccbi", nullptr},
    {"KQCCBAnimNode", "gfx/grass.ccbi", nullptr, Made::AnimNode},
    {"KQCCBPriceLabel", "PriceLabel.ccbi", "m_pCrystalPriceNode", Made::AnimNode},
    {"KQCCBFBLoginInvite", "FBLoginInvite.ccbi", "m_pRewardNode", Made::AnimNode},
    {"KQCCBUserCrystal", "UserCrystal.ccbi", "m_pUserCrystalLabel", Made::AnimNode},
    {"KQCCBUserFruit", "UserFruit.ccbi", "m_pUserFruitLabel", Made::AnimNode},
    {"KQCCBItem", "RewardItem.ccbi", nullptr, Made::AnimNode},
    {"KQCCBUserItem", "UserItem.ccbi", "m_pItemNumLabel", Made::AnimNode},
    // An object's look: the tinted piece inside its animation file.
    {"KQObjectSprite", "anim/banana.ccbi", nullptr, Made::Inner},
    // The out-of-moves and result dialogs are set up only around a level, and the crystal
    // store only with the store's table: here their files' roots as read, members bound but
    // not set up (their set-up is checked where a level runs, and in the store suite).
    {"KQOutOfMoveLayer", "OutOfMoveLayer.ccbi", "m_pTitleMove", Made::Root},
    {"KQClimberOutLayer", "ClimberOut.ccbi", "m_pCrystalLabel"},
    {"KQEventOutOfMoveLayer", "EventOutOfMoveLayer.ccbi", "m_pTitleMove", Made::Root},
    {"KQTargetLayer", "TargetLayer.ccbi", "m_pNPCGirl"},
    {"KQItemLayer", "ItemLayer.ccbi", "m_pItemNode1"},
    {"KQWorldMapLayer", "WorldMapLayer1.ccbi", "m_pBackLayer"},
    {"KQWorldMapUILayer", "WorldMapUILayer.ccbi", "m_pItemLabel1"},
    {"KQStartLevelLayer", "StartLevelLayer.ccbi", "m_pLevelNumLabel"},
    {"KQEventStartLevelLayer", "EventLevelStartLayer.ccbi", "m_pLevelNumLabel"},
    {"KQSettingLayer", "SettingLayer.ccbi", nullptr},
    {"KQConfirmLayer", "KQConfirmLayer.ccbi", "m_pTitleText"},
    {"KQCrystalStoreLayer", "CrystalStoreLayer.ccbi", "m_pDiscount1", Made::Root},
    {"KQFreeCrystalLayer", "FreeCrystal.ccbi", "m_pBeforeWatch"},
    {"KQFirstRecharge", "FirstRechargeGifts.ccbi", nullptr},
    {"KQContactUsLayer", "ContactUs.ccbi", nullptr},
    {"KQWaitingLayer", "WaitingLayer.ccbi", nullptr},
    {"KQSyncUserDataLayer", "UserSync.ccbi", nullptr},
    {"KQPlayWithFriendsLayer", "PlayWithFriends.ccbi", "m_pBonusNotReceived"},
    {"KQLevelRankLayer", "LevelRank.ccbi", "m_pYourRank"},
    {"KQLevelSuccessLayer", "LevelSuccessLayer.ccbi", "m_pLevelNumLabel", Made::Root},
    {"KQLevelFailLayer", "LevelFailLayer.ccbi", "m_pLevelNumLabel", Made::Root},
    {"KQPurchaseLayer", "PurchaseLayer.ccbi", "m_pTitleLabel"},
    // Its own class by design, with its base's behaviour: only the balloon items' file differs.
    {"KQPurchaseBalloonLayer", "PurchaseBalloonLayer.ccbi", "m_pTitleLabel"},
    {"KQRestoreHeartLayer", "RestoreHeartLayer.ccbi", "m_pMoneyLabel"},
    {"KQWorldSettingLayer", "WorldSettingLayer.ccbi", "m_pUserIdLabel"},
    {"KQMessageBox", "MessageBox.ccbi", "m_pMessageLabel"},
    {"KQFruitStoreLayer", "FruitStoreLayer.ccbi", nullptr},
    {"KQBossStartLayer", "BossStartLayer.ccbi", "m_pPrice1"},
    {"KQObstacleLevelLayer", "ObstacleLevelLayer.ccbi", "m_pTimeCount"},
    {"KQIntroLayer", "intro/IntroBooster.ccbi", nullptr},
    {"KQItemUnlockLayer", "ItemUnlockLayer.ccbi", "m_pTitleLabel"},
    {"KQLevelTargetLayer", "gfx/leveltargetshow.ccbi", "m_pTargetNodeParent"},
    {"KQVersionUpdateLayer", "VersionUpdateLayer.ccbi", "m_pForceUpdate"},
    {"KQMailLayer", "Mail.ccbi", "m_pMailScroll"},
    {"KQItemInfoLayer", "Item_help.ccbi", nullptr},
    {"KQBoosterInfoLayer", "item_booster.ccbi", nullptr},
    // The friends' rank strip is its own file, which the level dialogs embed as a member.
    {"KQRankListLayer", "ccbanim/FriendRankList.ccbi", "m_pFriendNode1"},
    {"KQRewardLayer", "Reward.ccbi", "m_pNumLabel"},
    {"KQAskFriendLayer", "Askfriends.ccbi", nullptr},
    {"KQMerryChristmasLayer", "MerryChristmas.ccbi", "m_pEventPerc"},
    {"KQNoticeBox", "NoticeBox.ccbi", nullptr},
    {"KQBeatFriendLayer", "BeatFriend.ccbi", "m_pDescLabel"},
    {"KQUnlockLevelLayer", "UnlockLevel.ccbi", "m_pPhoto1"},
    {"KQLoginSceneLayer", "Login.ccbi", "m_pLoginNode"},
    {"KQToULayer", "ToULayer.ccbi", "m_pTick1"},
    {"KQNewInviteFriendLayer", "NewInviteFriend.ccbi", "m_pF8ScrollBar"},
    {"KQLikeUsOnFacebookLayer", "LikeUs.ccbi", nullptr},
    {"KQInviteFriendLayer", "InviteFriend.ccbi", "m_pInviteCountLabel"},
    {"KQInviteFriendConfirmLayer", "KQInviteFriendConfirm.ccbi", "m_pNameLabel"},
    {"KQAskFriendsForHeartsLayer", "AskFriendsForHearts.ccbi", "m_pScroll"},
    {"KQSyncProgressLayer", "SyncProgressLayer.ccbi", "m_pLevelName"},
    {"KQSendHeartLayer", "SendHeart.ccbi", "m_pScrollNode"},
    {"KQProfileLayer", "ProfilePopup.ccbi", "m_pNameLabel"},
    // The next two and the stencil, clipping, scroll, mask, shine and caustic nodes below are
    // made by code or by level scenes the demo does not ship: their loaders alone make them.
    {"KQNodeWithBoundBox", nullptr, nullptr, Made::Loader},
    {"KQWaterNode", nullptr, nullptr, Made::Loader},
    {"KQRepeatLoopNode", nullptr, nullptr, Made::Loader},
    {"KQBackgroundLayer", "BackgroundLayer.ccbi", "m_pBossNode"},
    {"KQEventMapLayer", "EventMapLayer.ccbi", nullptr},
    {"KQEventMapUILayer", "EventMapUILayer.ccbi", "m_pItemLabel1"},
    {"KQEventRankLayer", "EventRank.ccbi", "m_pScoreLabel"},
    {"KQBalloonRankLayer", "EventRankBalloons.ccbi", "m_pScroll"},
    {"KQEventWelcomeLayer", "EventWelcome.ccbi", "m_pTitleLabel"},
    {"KQBalloonEventWelcomeLayer", "EventBalloons.ccbi", "m_pTimeLabel"},
    {"KQEventBeatLayer", "EventBeat.ccbi", "m_pCountLabel"},
    // The map's projected picture, inside the map file.
    {"KQProjectNode", "WorldMapLayer1.ccbi", nullptr, Made::Inner},
    {"KQStencilNode", nullptr, nullptr, Made::Loader},
    {"KQClippingNode", nullptr, nullptr, Made::Loader},
    {"KQScrollVNode", nullptr, nullptr, Made::Loader},
    // The star bar's energy, inside the goal display.
    {"KQEnergySprite", "TargetLayer.ccbi", nullptr, Made::Inner},
    {"KQMaskSprite", nullptr, nullptr, Made::Loader},
    // A bouncing particle system inside a board effect.
    {"KQParticleBounce", "gfx/xingxingxiaochu.ccbi", nullptr, Made::Inner},
    {"KQParticleBounceShine", nullptr, nullptr, Made::Loader},
    {"KQLoginSocialSelectLayer", "LoginSocialSelectLayer.ccbi", nullptr},
    {"KQAvatarStoreLayer", "AvatarStore.ccbi", "m_pNameLabel"},
    {"KQBuyAvatarFrameLayer", "AvatarBuy.ccbi", "m_pAvatarName"},
    {"KQNoMoongrassLayer", "NoenoughMoongrass.ccbi", nullptr},
    {"KQLoginRewardLayer", "DailyBonus.ccbi", "m_pDayNode1"},
    {"KQCausticSprite", nullptr, nullptr, Made::Loader},
    {"KQBalloonEventLevelFailLayer", "EventBalloonsLevelFailLayer.ccbi", "m_pUserRankLabel"},
    {"KQSendHeartsLayer", "Sendhearts.ccbi", nullptr},
    {"KQCongratulationLayer", "EventShare.ccbi", "m_pWeekEventClearLabel"},
    {"KQFacebookSuccessLayer", "FacebookSuccess.ccbi", nullptr},
    {"KQInvitedAllFriendsLayer", "InvitedAllFriends.ccbi", "m_pInviteCountLabel"},
    {"KQGiftLayer", "Gift.ccbi", "m_pRewardRect"},
    {"KQWelcomeBackLayer", "WelcomeBack.ccbi", nullptr},
    {"KQAskForHelpLayer", "Askforhelp.ccbi", nullptr},
    {"KQLevelBonusLayer", "LevelBonus.ccbi", "m_pHint"},
    {"KQRateLayer", "Havingfun.ccbi", nullptr},
    {"KQPopUpRewardLayer", "PopUpRewardLayer.ccbi", "m_pPopUpNode"},
    {"KQDailyBonusReceivedLayer", "ccbanim/DailyBonusReceived.ccbi", nullptr},
    {"KQArchiveSelectLayer", "ArchiveSelect.ccbi", "m_pServerLevel"},
    {"KQGameLoadingLayer", "worldmap/CloudMapLayer.ccbi", nullptr},
    {"KQMapListLayer", "ccbanim/MapListLayer.ccbi", "m_pMapScroll"},
    {"KQMapItem", "ccbanim/MapItem.ccbi", "m_pItemBackground", Made::AnimNode},
    {"KQSwitchSceneHintLayer", "MapArrow.ccbi", nullptr},
    {"KQStarterPackRewardLayer", "StarterPackReward.ccbi", "m_pCrystalLabel"},
    {"KQWeekendSaleLayer", "WeekendSale.ccbi", "m_pEndTimeHint"},
    {"KQSpecialOfferLayer", "SpecialOffer.ccbi", "m_pCrystalNumberForSpecialOffer"},
};

// The first node of the class in the tree, depth first.
engine::Node* findOfClass(engine::Node* node, const std::string& className) {
    if (node->className() == className) {
        return node;
    }
    for (engine::Node* child : node->children()) {
        if (engine::Node* found = findOfClass(child, className)) {
            return found;
        }
    }
    return nullptr;
}

class KQRegisteredClassesTableTest : public view_testing::SocialDialogStage,
                                     public testing::WithParamInterface<Row> {
protected:
    // The row's node; members bound at set-up land in *helper where the class has a helper.
    engine::Node* make(const Row& row, KQCCBNodeHelper** helper) {
        switch (row.made) {
            case Made::Dialog: {
                KQCCBDialog* dialog = m_pScene->loadFromFile(row.file);
                EXPECT_EQ(dialog->GetFileName(), row.file);  // set up, AfterCreate passed
                *helper = &dialog->GetNodeHelper();
                return dialog;
            }
            case Made::AnimNode: {
                KQCCBAnimNode* node = KQCCBAnimNode::CreateWithCache(row.file, false);
                *helper = &node->GetNodeHelper();
                return node;
            }
            case Made::Root:
            case Made::Inner: {
                engine::SceneReader reader;
                m_pKeep = engine::Rc<engine::Node>(reader.readFile(row.file, nullptr, {320, 480}));
                if (!m_pKeep || row.made == Made::Inner) {
                    return m_pKeep ? findOfClass(m_pKeep.get(), row.className) : nullptr;
                }
                auto* dialog = dynamic_cast<KQCCBDialog*>(m_pKeep.get());
                *helper = dialog ? &dialog->GetNodeHelper() : nullptr;
                return m_pKeep.get();
            }
            case Made::Loader:
                m_pKeep = engine::Rc<engine::Node>(
                    engine::LoaderRegistry::shared().find(row.className)->createNode());
                return m_pKeep.get();
        }
        return nullptr;
    }

    engine::Rc<engine::Node> m_pKeep;
};

TEST_P(KQRegisteredClassesTableTest, IsItsOwnClassWithItsRequiredMembersBound) {
    const Row& row = GetParam();
    ASSERT_NE(engine::LoaderRegistry::shared().find(row.className), nullptr);
    KQCCBNodeHelper* helper = nullptr;
    engine::Node* node = make(row, &helper);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->className(), row.className);
    EXPECT_EQ(testing_support::DynamicClassName(*node), row.className);
    if (row.member) {
        ASSERT_NE(helper, nullptr);
        EXPECT_NE(helper->TryGetVar(row.member), nullptr) << row.member;
    }
}

INSTANTIATE_TEST_SUITE_P(Registrations, KQRegisteredClassesTableTest, testing::ValuesIn(kRows),
                         [](const auto& test) { return std::string(test.param.className); });

TEST_F(KQRegisteredClassesTableTest, TheTableHoldsEveryRegistrationInItsOrder) {
    ASSERT_EQ(kRows.size(), 107u);
    const std::vector<std::string> names = engine::LoaderRegistry::shared().names();
    ASSERT_GE(names.size(), kRows.size());
    const std::vector<std::string> game(names.end() - kRows.size(), names.end());
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        EXPECT_EQ(game[i], kRows[i].className) << "registration " << i + 1;
    }
}

}  // namespace
