/*
 * Checks which class names scene files may use, by comparing a table of expected registrations
 * with the engine's loader registry. SetUp() has KQCCBDialog::Initialize() add the game's loaders,
 * and TearDown() takes them out again. The first tests go through the table for the type and kind
 * of each loader, the node it makes and the order of the names. The last ones read small scene
 * files, to see the same loaders at work behind the scene reader. A class added to the game's
 * registrations needs its row in the table at the same position.
 */
#include "Classes/View/Framework/KQNodeClassLoaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Level/KQCustomShaderManager.h"
#include "Classes/View/Level/KQWaterNode.h"
#include "engine/nodes/Node.h"
#include "engine/scenes/Loader.h"
#include "engine/scenes/LoaderRegistry.h"
#include "engine/scenes/SceneReader.h"
#include "support/DynamicClassName.h"
#include "support/Engine/EngineLogCapture.h"
#include "support/Engine/ImageFiles.h"
#include "support/Engine/StageFixture.h"

namespace {

// The kinds as a loader reports them; a scene file writes the same words under "kind".
constexpr const char* kLayer = "layer";
constexpr const char* kNode = "node";
constexpr const char* kSprite = "sprite";
constexpr const char* kParticles = "particleSystem";

// One expected registration. The loader's class is not listed because it follows from the name:
// "KQMapItem" must have a "KQMapItemLoader".
struct Registration {
    const char* className;
    const char* kind;
};

// Every class scene files may name, in the order of registration, with its loader's kind.
const std::vector<Registration> kRegistrations = {
    {"KQCCBDialog", kLayer},
    {"KQCCBAnimNode", kNode},
    {"KQCCBPriceLabel", kNode},
    {"KQCCBFBLoginInvite", kNode},
    {"KQCCBUserCrystal", kNode},
    {"KQCCBUserFruit", kNode},
    {"KQCCBItem", kNode},
    {"KQCCBUserItem", kNode},
    {"KQObjectSprite", kSprite},
    {"KQOutOfMoveLayer", kLayer},
    {"KQClimberOutLayer", kLayer},
    {"KQEventOutOfMoveLayer", kLayer},
    {"KQTargetLayer", kLayer},
    {"KQItemLayer", kLayer},
    {"KQWorldMapLayer", kLayer},
    {"KQWorldMapUILayer", kLayer},
    {"KQStartLevelLayer", kLayer},
    {"KQEventStartLevelLayer", kLayer},
    {"KQSettingLayer", kLayer},
    {"KQConfirmLayer", kLayer},
    {"KQCrystalStoreLayer", kLayer},
    {"KQFreeCrystalLayer", kLayer},
    {"KQFirstRecharge", kLayer},
    {"KQContactUsLayer", kLayer},
    {"KQWaitingLayer", kLayer},
    {"KQSyncUserDataLayer", kLayer},
    {"KQPlayWithFriendsLayer", kLayer},
    {"KQLevelRankLayer", kLayer},
    {"KQLevelSuccessLayer", kLayer},
    {"KQLevelFailLayer", kLayer},
    {"KQPurchaseLayer", kLayer},
    {"KQPurchaseBalloonLayer", kLayer},
    {"KQRestoreHeartLayer", kLayer},
    {"KQWorldSettingLayer", kLayer},
    {"KQMessageBox", kLayer},
    {"KQFruitStoreLayer", kLayer},
    {"KQBossStartLayer", kLayer},
    {"KQObstacleLevelLayer", kLayer},
    {"KQIntroLayer", kLayer},
    {"KQItemUnlockLayer", kLayer},
    {"KQLevelTargetLayer", kLayer},
    {"KQVersionUpdateLayer", kLayer},
    {"KQMailLayer", kLayer},
    {"KQItemInfoLayer", kLayer},
    {"KQBoosterInfoLayer", kLayer},
    {"KQRankListLayer", kLayer},
    {"KQRewardLayer", kLayer},
    {"KQAskFriendLayer", kLayer},
    {"KQMerryChristmasLayer", kLayer},
    {"KQNoticeBox", kLayer},
    {"KQBeatFriendLayer", kLayer},
    {"KQUnlockLevelLayer", kLayer},
    {"KQLoginSceneLayer", kLayer},
    {"KQToULayer", kLayer},
    {"KQNewInviteFriendLayer", kLayer},
    {"KQLikeUsOnFacebookLayer", kLayer},
    {"KQInviteFriendLayer", kLayer},
    {"KQInviteFriendConfirmLayer", kLayer},
    {"KQAskFriendsForHeartsLayer", kLayer},
    {"KQSyncProgressLayer", kLayer},
    {"KQSendHeartLayer", kLayer},
    {"KQProfileLayer", kLayer},
    {"KQNodeWithBoundBox", kNode},
    {"KQWaterNode", kNode},
    {"KQRepeatLoopNode", kNode},
    {"KQBackgroundLayer", kLayer},
    {"KQEventMapLayer", kLayer},
    {"KQEventMapUILayer", kLayer},
    {"KQEventRankLayer", kLayer},
    {"KQBalloonRankLayer", kLayer},
    {"KQEventWelcomeLayer", kLayer},
    {"KQBalloonEventWelcomeLayer", kLayer},
    {"KQEventBeatLayer", kLayer},
    {"KQProjectNode", kNode},
    {"KQStencilNode", kSprite},
    {"KQClippingNode", kNode},
    {"KQScrollVNode", kNode},
    {"KQEnergySprite", kSprite},
    {"KQMaskSprite", kSprite},
    {"KQParticleBounce", kParticles},
    {"KQParticleBounceShine", kParticles},
    {"KQLoginSocialSelectLayer", kLayer},
    {"KQAvatarStoreLayer", kLayer},
    {"KQBuyAvatarFrameLayer", kLayer},
    {"KQNoMoongrassLayer", kLayer},
    {"KQLoginRewardLayer", kLayer},
    {"KQCausticSprite", kSprite},
    {"KQBalloonEventLevelFailLayer", kLayer},
    {"KQSendHeartsLayer", kLayer},
    {"KQCongratulationLayer", kLayer},
    {"KQFacebookSuccessLayer", kLayer},
    {"KQInvitedAllFriendsLayer", kLayer},
    {"KQGiftLayer", kLayer},
    {"KQWelcomeBackLayer", kLayer},
    {"KQAskForHelpLayer", kLayer},
    {"KQLevelBonusLayer", kLayer},
    {"KQRateLayer", kLayer},
    {"KQPopUpRewardLayer", kLayer},
    {"KQDailyBonusReceivedLayer", kLayer},
    {"KQArchiveSelectLayer", kLayer},
    {"KQGameLoadingLayer", kLayer},
    {"KQMapListLayer", kLayer},
    {"KQMapItem", kNode},
    {"KQSwitchSceneHintLayer", kLayer},
    {"KQStarterPackRewardLayer", kLayer},
    {"KQWeekendSaleLayer", kLayer},
    {"KQSpecialOfferLayer", kLayer},
};

// Each test starts with the game's classes registered and has to leave the engine without them.
class KQNodeClassLoadersTest : public testing_support::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The engine's own classes are registered before the game's, an order that the test of the
        // names relies on.
        KQCCBDialog::Initialize();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp(): the game's loaders and programs go while the
        // engine is still up.
        KQCCBDialog::Finalize();
        KQCustomShaderManager::Finalize();  // the shader nodes' programs
        StageFixture::TearDown();
    }
};

TEST_F(KQNodeClassLoadersTest, EveryNameCreatesExactlyItsClassThroughItsOwnLoaderOfItsKind) {
    engine::LoaderRegistry& registry = engine::LoaderRegistry::shared();
    for (const Registration& registration : kRegistrations) {
        // Names the row in every failure of this round. Without it, a failed check in the loop
        // would not tell which class it was about.
        SCOPED_TRACE(registration.className);
        engine::Loader* loader = registry.find(registration.className);
        // A missing loader ends the whole test here, since the checks below use the pointer.
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->kind(), registration.kind);
        // The loader's run-time type is compared, not just its kind. A class registered by mistake
        // with another layer's loader would have the right kind and still fail here.
        EXPECT_EQ(testing_support::DynamicClassName(*loader),
                  std::string(registration.className) + "Loader");

        // The node is made straight from the loader, without a scene file, so a failure points to
        // the class or its loader and not to the reader.
        engine::Node* node = loader->createNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(testing_support::DynamicClassName(*node), registration.className);
        // The run-time type and the name the node gives for itself are separate facts. A class
        // that inherits className() from its base would pass the line above and fail this one.
        EXPECT_EQ(node->className(), registration.className);
    }
}

TEST_F(KQNodeClassLoadersTest, NamesFollowTheEnginesOwnInTheirFixedOrder) {
    const std::vector<std::string> names = engine::LoaderRegistry::shared().names();
    // Guards the subtraction below: with fewer names than rows, the iterator would step back past
    // the beginning.
    ASSERT_GE(names.size(), kRegistrations.size());
    // The game's names are the tail of the list. Taking them from the end keeps the test
    // independent of how many classes the engine registers itself.
    const std::vector<std::string> game(names.end() - kRegistrations.size(), names.end());
    for (std::size_t i = 0; i < kRegistrations.size(); ++i) {
        // Positions are reported from 1, so "registration 1" is the first row of the table.
        EXPECT_EQ(game[i], kRegistrations[i].className) << "registration " << i + 1;
    }
}

TEST_F(KQNodeClassLoadersTest, FinalizeLeavesOnlyTheEnginesOwnClasses) {
    // TearDown() calls Finalize() once more after this, so it has to bear being called twice.
    KQCCBDialog::Finalize();
    for (const Registration& registration : kRegistrations) {
        EXPECT_EQ(engine::LoaderRegistry::shared().find(registration.className), nullptr)
            << registration.className;
    }
    // Only the game's names may go; emptying the whole registry would pass the loop above and fail
    // here.
    EXPECT_NE(engine::LoaderRegistry::shared().find("Layer"), nullptr);
}

TEST_F(KQNodeClassLoadersTest, SceneFileNamesAGameClassOfItsKindAndNoOther) {
    // A game layer holding a game node, each given with the kind its loader reports.
    asset("OutOfMoves.ccbi", R"({"format": "scene/1",
      "root": {"class": "KQEventOutOfMoveLayer", "kind": "layer", "children": [
        {"class": "KQScrollVNode", "kind": "node"}]}})");
    // The class is registered, but as a node and not as a layer. The reader must refuse the file
    // and give null, not make the node regardless.
    asset("WrongKind.ccbi", R"({"format": "scene/1",
      "root": {"class": "KQScrollVNode", "kind": "layer"}})");
    engine::SceneReader reader;
    testing_support::EngineLogCapture log;

    engine::Node* root = reader.readFile("OutOfMoves.ccbi", nullptr, {320, 480});
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(testing_support::DynamicClassName(*root), "KQEventOutOfMoveLayer");
    EXPECT_EQ(root->children().front()->className(), "KQScrollVNode");
    EXPECT_EQ(reader.readFile("WrongKind.ccbi", nullptr, {320, 480}), nullptr);
}

TEST_F(KQNodeClassLoadersTest, WaterNodeTakesItsColourAndOpacityAndSkipsItsBlend) {
    asset("water_normal.jpg", testing_support::PngHeader({}));  // the node's normal map
    // Four different numbers for the colour and the opacity, so that a mixed-up channel shows in
    // the checks.
    asset("Water.ccbi", R"({"format": "scene/1",
      "root": {"class": "KQWaterNode", "kind": "node",
               "props": {"color": [10, 20, 30], "opacity": 40, "blend": [1, 771]}}})");
    engine::SceneReader reader;
    testing_support::EngineLogCapture log;

    // The cast gives null both when the file is not read and when the root is of another class, so
    // the one assertion below covers both.
    auto* water = dynamic_cast<KQWaterNode*>(reader.readFile("Water.ccbi", nullptr, {320, 480}));
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->color().r, 10);
    EXPECT_EQ(water->color().g, 20);
    EXPECT_EQ(water->color().b, 30);
    EXPECT_EQ(water->opacity(), 40);
    // The blend function is a property the reader must accept for this node and pass over in
    // silence; an unknown property or a failed read would be expected to leave a line.
    EXPECT_TRUE(log.lines().empty());  // no warning about the blend function
}

}  // namespace
