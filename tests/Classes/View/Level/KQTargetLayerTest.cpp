/*
 * Checks how KQTargetLayer builds its target and progress groups, picks a pair for the level and
 * passes events on to them. Both arrays use the same index: 0 for normal levels, 1 for boss
 * levels, 2 for climber levels. KQVersionConfig decides the classes when the display is created,
 * so a test sets it before loadDisplay; CreateByLevel then only switches the current pair. State
 * changes drive the guide character, and timeline callbacks are looked up by name across the
 * groups before the node helper gets them.
 */
#include "Classes/View/Level/KQTargetLayer.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/View/Level/ProgressGroupBar.h"
#include "Classes/View/Level/ProgressGroupBossBar.h"
#include "Classes/View/Level/ProgressGroupBossFight.h"
#include "Classes/View/Level/ProgressGroupBossRainbow.h"
#include "Classes/View/Level/ProgressGroupClimberBar.h"
#include "Classes/View/Level/ProgressGroupRainbow.h"
#include "Classes/View/Level/TargetGroupBoss.h"
#include "Classes/View/Level/TargetGroupBossFight.h"
#include "Classes/View/Level/TargetGroupBossWithAnim.h"
#include "Classes/View/Level/TargetGroupClimber.h"
#include "Classes/View/Level/TargetGroupNormal.h"
#include "Classes/View/Level/TargetGroupNormalFixed.h"
#include "GoalDisplayStage.h"
#include "engine/scenes/TimelineManager.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using view_testing::BossLevel;
using view_testing::NormalLevel;

using KQTargetLayerTest = view_testing::GoalDisplayStage;
using KQTargetLayerDeathTest = KQTargetLayerTest;

// Loads the display once for each row of the table and compares the exact classes. The third row
// varies only the boss columns, since the normal ones have two variants and the boss ones three.
TEST_F(KQTargetLayerTest, EveryVariantOfTheBuildConfigurationBuildsAndBindsTheShippedFile) {
    struct Case {
        int normal, boss, progress, bossProgress;
        const std::type_info& normalGroup;
        const std::type_info& bossGroup;
        const std::type_info& progressGroup;
        const std::type_info& bossProgressGroup;
    };
    const Case cases[] = {
        {0, 0, 0, 0, typeid(TargetGroupNormal), typeid(TargetGroupBoss), typeid(ProgressGroupBar),
         typeid(ProgressGroupBossBar)},
        {1, 1, 1, 1, typeid(TargetGroupNormalFixed), typeid(TargetGroupBossWithAnim),
         typeid(ProgressGroupRainbow), typeid(ProgressGroupBossRainbow)},
        {0, 2, 0, 2, typeid(TargetGroupNormal), typeid(TargetGroupBossFight),
         typeid(ProgressGroupBar), typeid(ProgressGroupBossFight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.normal << c.boss << c.progress << c.bossProgress);
        // The four numbers are read while the display is being built, so they have to be in place
        // before loadDisplay.
        KQVersionConfig& config = KQVersionConfig::Config();
        config.m_iNormalTargetGroupType = c.normal;
        config.m_iBossTargetGroupType = c.boss;
        config.m_iProgressGroupType = c.progress;
        config.m_iBossProgressGroupType = c.bossProgress;
        KQTargetLayer* display = loadDisplay();
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(display->m_kTargetGroups.size(), 3u);
        // typeid on the dereferenced pointer gives the dynamic class, and unlike a dynamic_cast it
        // does not accept a class derived from the expected one.
        EXPECT_EQ(typeid(*display->m_kTargetGroups[0]), c.normalGroup);
        EXPECT_EQ(typeid(*display->m_kTargetGroups[1]), c.bossGroup);
        EXPECT_EQ(typeid(*display->m_kTargetGroups[2]), typeid(TargetGroupClimber));
        EXPECT_EQ(typeid(*display->m_kProgressGroups[0]), c.progressGroup);
        EXPECT_EQ(typeid(*display->m_kProgressGroups[1]), c.bossProgressGroup);
        EXPECT_EQ(typeid(*display->m_kProgressGroups[2]), typeid(ProgressGroupClimberBar));
        // The normal pair until the first level.
        EXPECT_EQ(display->m_pTargetGroup, display->m_kTargetGroups[0]);
        EXPECT_EQ(display->m_pProgressGroup, display->m_kProgressGroups[0]);
        // Takes this display off the stage before the next row loads its own.
        display->RemoveFromParentAndCache();
    }

    KQVersionConfig::Config().m_bClimberAndBalloonEnabled = false;
    // This display is created without a scene file and has no parent, so the Rc holds it for the
    // checks. With climbers switched off, slot 2 stays in both arrays but is null, and code that
    // indexes it must allow for that.
    engine::Rc<KQTargetLayer> withoutClimbers(KQTargetLayer::create());
    EXPECT_EQ(withoutClimbers->m_kTargetGroups[2], nullptr);
    EXPECT_EQ(withoutClimbers->m_kProgressGroups[2], nullptr);
}

TEST_F(KQTargetLayerDeathTest, AVariantNumberOutsideTheTableIsFatal) {
    int KQVersionConfig::*const fields[] = {
        &KQVersionConfig::m_iNormalTargetGroupType, &KQVersionConfig::m_iBossTargetGroupType,
        &KQVersionConfig::m_iProgressGroupType, &KQVersionConfig::m_iBossProgressGroupType};
    // One past the last variant of the field at the same index in the array above: boss targets
    // know 0, 1 and 2, so 3 is the first unknown. The -1 tries the lower end.
    const int firstUnknown[] = {2, 3, 2, 3};
    for (int i = 0; i < 4; ++i) {
        for (const int value : {firstUnknown[i], -1}) {
            SCOPED_TRACE(testing::Message() << "field " << i << " = " << value);
            EXPECT_FATAL(
                {
                    KQVersionConfig::Config().*fields[i] = value;
                    KQTargetLayer::create();
                },
                "ERROR TYPE!");
        }
    }
}

// One display goes through climber, boss and normal levels in turn, so each CreateByLevel must
// also hide what the previous level showed. The climber back layer, visible after the first call,
// has to be gone after the second.
TEST_F(KQTargetLayerTest, ALevelTakesThePairOfItsTypeAndHidesTheOtherGroups) {
    KQTargetLayer* display = loadDisplay();
    engine::Node* girl = display->GetNodeHelper().GetVar("m_pNPCGirl");
    engine::Node* yummy = display->GetNodeHelper().GetVar("m_pYummyTargetBackground");
    engine::Node* normalBack = display->GetNodeHelper().GetVar("m_pBackLayer");
    engine::Node* bossHit = display->GetNodeHelper().GetVar("m_pBossHitNode");
    engine::Node* climberBack = display->GetNodeHelper().GetVar("m_pClimberBackLayer");

    KQLevelData climber = NormalLevel({{1, 10}});
    // The goals are those of a normal level; the game type alone selects the climber pair.
    climber.m_iGameType = KQLEVEL_TYPE_CLIMBER;
    display->CreateByLevel(currentLevel(climber));
    EXPECT_EQ(display->m_pTargetGroup, display->m_kTargetGroups[2]);
    EXPECT_EQ(display->m_pProgressGroup, display->m_kProgressGroups[2]);
    EXPECT_FALSE(girl->isVisible());
    EXPECT_FALSE(yummy->isVisible());
    EXPECT_TRUE(climberBack->isVisible());
    EXPECT_FALSE(normalBack->isVisible());

    display->CreateByLevel(currentLevel(BossLevel(10, {1, 2})));
    EXPECT_EQ(display->m_pTargetGroup, display->m_kTargetGroups[1]);
    EXPECT_EQ(display->m_pProgressGroup, display->m_kProgressGroups[1]);
    EXPECT_FALSE(girl->isVisible());
    EXPECT_TRUE(yummy->isVisible());
    EXPECT_TRUE(bossHit->isVisible());
    EXPECT_FALSE(climberBack->isVisible());

    display->CreateByLevel(currentLevel(NormalLevel({{1, 10}})));
    EXPECT_EQ(display->m_pTargetGroup, display->m_kTargetGroups[0]);
    EXPECT_TRUE(girl->isVisible());
    EXPECT_TRUE(normalBack->isVisible());
    EXPECT_FALSE(bossHit->isVisible());
}

// Follows the guide character through one level. The level start makes the appearance pending, the
// next wait for input plays it and uses it up, and the level end chooses between two timelines by
// whether the goal was met.
TEST_F(KQTargetLayerTest, TheGuideCharacterAppearsOnceInputOpensAndCheersOrSighsAtTheEnd) {
    KQTargetLayer* display = loadDisplay();
    engine::Node* girl = display->GetNodeHelper().GetVar("m_pNPCGirl");
    const auto level = currentLevel(NormalLevel({{1, 10}}));
    display->CreateByLevel(level);

    display->OnAnimationStateChanged(KQ_ANIM_STATE_WAIT_INPUT);
    EXPECT_EQ(running(girl), "");  // not pending before the level start
    display->OnAnimationStateChanged(KQ_ANIM_STATE_LEVEL_START);
    display->OnAnimationStateChanged(KQ_ANIM_STATE_WAIT_INPUT);
    EXPECT_EQ(running(girl), "appear");
    // Long enough for "appear" to end, so an empty name after the next wait for input means that
    // it was not started again.
    frames(40);
    display->OnAnimationStateChanged(KQ_ANIM_STATE_WAIT_INPUT);
    EXPECT_EQ(running(girl), "");  // once only

    display->OnAnimationStateChanged(KQ_ANIM_STATE_LEVEL_END);
    EXPECT_EQ(running(girl), "failed");
    // Lets "failed" run out before the second level end, so that "win" starts from rest.
    frames(70);
    // All 10 of the 10 wanted pieces are now collected, which turns the same state change from
    // "failed" into "win".
    setCollected(*level, 0, 10);
    display->OnAnimationStateChanged(KQ_ANIM_STATE_LEVEL_END);
    EXPECT_EQ(running(girl), "win");

    // The same timeline again is refused and not restarted.
    testing_support::LogCapture capture;
    frames(10);
    EXPECT_FALSE(display->PlayGirlAnim("win"));
    EXPECT_TRUE(capture.contains("PlayGirlAnim, Still running CCB animation: win, skip"));
    EXPECT_FALSE(display->PlayGirlAnim(""));
    EXPECT_TRUE(capture.contains("PlayGirlAnim, Invalid animation name"));
    frames(50);
    EXPECT_EQ(running(girl), "");  // the first run ended: it was not restarted
}

TEST_F(KQTargetLayerTest, OnABossLevelTheGuideCharacterNeverPlays) {
    KQTargetLayer* display = loadDisplay();
    engine::Node* girl = display->GetNodeHelper().GetVar("m_pNPCGirl");
    display->CreateByLevel(currentLevel(BossLevel(10, {1})));
    // A boss level hides the character. Showing it by hand makes sure that the silence below comes
    // from the level type and not from the node being invisible.
    girl->setVisible(true);
    for (const KQLEVEL_ANIM_STATE state :
         {KQ_ANIM_STATE_LEVEL_START, KQ_ANIM_STATE_WAIT_INPUT, KQ_ANIM_STATE_LEVEL_END}) {
        display->OnAnimationStateChanged(state);
        EXPECT_EQ(running(girl), "");
    }
}

TEST_F(KQTargetLayerTest, TimelineCallbacksGoToTheFirstGroupThatAnswersThenToTheNodeHelper) {
    // These variants give the names below their answers: boss target group 1 knows "onSetupBoss",
    // and boss progress group 0 competes with the normal bar for the star sparks. No level is
    // created, so the lookup does not depend on a current pair.
    KQVersionConfig::Config().m_iBossTargetGroupType = 1;
    KQVersionConfig::Config().m_iBossProgressGroupType = 0;
    KQTargetLayer* display = loadDisplay();
    // Both bar groups answer the star sparks: the normal one is asked first.
    const engine::TimelineCallback spark =
        display->resolveTimelineCallback(display, "onEffectStar1");
    EXPECT_EQ(spark.receiver.get(), display->m_kProgressGroups[0]);
    const engine::TimelineCallback boss = display->resolveTimelineCallback(display, "onSetupBoss");
    EXPECT_EQ(boss.receiver.get(), display->m_kTargetGroups[1]);
    // Names of no group are the node helper's commands.
    const engine::TimelineCallback command =
        display->resolveTimelineCallback(display, "sound:button");
    ASSERT_TRUE(command.fn);
    EXPECT_NE(command.receiver.get(), display->m_kProgressGroups[0]);
    // An unknown name gives a callback with an empty fn, which a caller has to test before calling
    // it.
    EXPECT_FALSE(display->resolveTimelineCallback(display, "onNothing").fn);
}

// Calls the resolved callback directly, without a timeline. The spark becomes a sibling of the
// star, so equal positions mean the same place on screen, and z-order 1000 sets it above siblings
// of lower order.
TEST_F(KQTargetLayerTest, AStarSparkRunsOnTheGroupThatAnsweredIt) {
    KQTargetLayer* display = loadDisplay();
    display->CreateByLevel(currentLevel(NormalLevel({{1, 10}})));
    auto* bar = dynamic_cast<ProgressGroupBar*>(display->m_pProgressGroup);
    engine::Node* parent = bar->GetStar(2)->parent();
    const size_t before = parent->children().size();
    display->resolveTimelineCallback(display, "onEffectStar2").fn(display);
    ASSERT_EQ(parent->children().size(), before + 1);
    engine::Node* spark = parent->children().back();
    EXPECT_EQ(spark->zOrder(), 1000);
    EXPECT_EQ(spark->position(), bar->GetStar(2)->position());
}

// Each star's own "Appear" sparks at that star 0.2 s in, through the display to its bar.
TEST_F(KQTargetLayerTest, EachStarsAppearSparksAtThatStar) {
    KQTargetLayer* display = loadDisplay();
    display->CreateByLevel(currentLevel(NormalLevel({{1, 10}})));
    auto* bar = dynamic_cast<ProgressGroupBar*>(display->m_pProgressGroup);
    ASSERT_NE(bar, nullptr);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        engine::Node* star = bar->GetStar(k);
        engine::Node* parent = star->parent();
        // Counted afresh for each star, since sparks from earlier passes may still be under the
        // same parent.
        const size_t before = parent->children().size();
        // The timeline manager of a star hangs on the star node itself as its user object; it is
        // not the one that plays the display's own timelines.
        auto* timelines = dynamic_cast<engine::TimelineManager*>(star->userObject());
        ASSERT_NE(timelines, nullptr);
        ASSERT_TRUE(timelines->run("Appear"));
        // Eleven frames stop just short of 0.2 s and two more pass it, at 60 frames a second:
        // 0.183 s and 0.217 s. The spark must fall in between.
        frames(11);
        EXPECT_EQ(parent->children().size(), before);
        frames(2);
        ASSERT_EQ(parent->children().size(), before + 1);
        engine::Node* spark = parent->children().back();
        EXPECT_EQ(spark->zOrder(), 1000);
        EXPECT_EQ(spark->position(), star->position());
    }
}

TEST_F(KQTargetLayerTest, TheExitLeavesAfterTheBossesTimeOrAShortDelay) {
    for (const bool bossLevel : {false, true}) {
        SCOPED_TRACE(bossLevel ? "boss level" : "normal level");
        KQTargetLayer* display = loadDisplay();
        display->CreateByLevel(
            currentLevel(bossLevel ? BossLevel(10, {1}) : NormalLevel({{1, 10}})));
        frames(30);
        display->ExitLevel();
        // At 60 frames a second this is 0.7 s on a boss level and 0.1 s otherwise. Stepping one
        // frame less and then one more pins the start of "Exit" to the exact frame, so a change of
        // either delay shows up here.
        const int wait = bossLevel ? 42 : 6;
        frames(wait - 1);
        EXPECT_NE(display->GetAnimManager()->runningName(), "Exit");
        frames(1);
        EXPECT_EQ(display->GetAnimManager()->runningName(), "Exit");
        display->RemoveFromParentAndCache();
    }
}

}  // namespace
