/*
 * Builds the target display for normal, boss and climber levels and checks its labels, sprites,
 * sounds and timelines. A test loads a display through the stage, editing scene entries first
 * where it needs to, and then calls CreateByLevel, after which m_pTargetGroup is the group for
 * that kind of level. Progress reaches the group in two ways: TargetCallback reports collected
 * pieces at once, while addDamage changes only the level and UpdateTargetData makes the display
 * catch up. The variant settings in KQVersionConfig::Config() are shared, so tests set them before
 * they load and create the display.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameConfig.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQFlowSprite.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "Classes/View/Level/TargetGroupBoss.h"
#include "Classes/View/Level/TargetGroupBossFight.h"
#include "Classes/View/Level/TargetGroupNormal.h"
#include "GoalDisplayStage.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/BitmapFontLabel.h"
#include "engine/textures/Texture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using view_testing::BossLevel;
using view_testing::NormalLevel;

// Puts an entry at the position.
view_testing::GoalDisplayStage::Edit At(float x, float y) {
    return [x, y](Json::Value& entry) {
        entry["props"]["position"][0] = x;
        entry["props"]["position"][1] = y;
    };
}

// Drops an entry's member binding.
void Unbound(Json::Value& entry) {
    // The node itself stays in the scene and only its name for the node helper goes, which is
    // enough to make loading stop with "miss control".
    entry.removeMember("member");
}

class TargetGroupsTest : public view_testing::GoalDisplayStage {
protected:
    // Reports straight to the group, so the display reacts within this call and the checks can
    // follow without running a frame.
    void hit(KQTargetLayer* display, int goal, int count) {
        display->m_pTargetGroup->TargetCallback(TARGET_HIT_INFO::create(goal, count));
    }
    // The cast gives null for another kind of group, so this fits only displays created from a
    // NormalLevel.
    TargetGroupNormal* normalGroup(KQTargetLayer* display) {
        return dynamic_cast<TargetGroupNormal*>(display->m_pTargetGroup);
    }
    // Counts exact name matches over the sounds played so far, so a count still at 1 after a later
    // hit proves that the hit played none.
    int countOf(const std::string& sound) const {
        int n = 0;
        for (const std::string& name : playedSounds()) {
            n += name == sound ? 1 : 0;
        }
        return n;
    }
};

using TargetGroupsDeathTest = TargetGroupsTest;

TEST_F(TargetGroupsTest, GoalsSpreadOverTheSpanOrStandInFixedQuarters) {
    struct Case {
        int variant;
        std::vector<float> xs;
    };
    // The span runs from 0 to 300. Variant 0 cuts it into as many cells as there are goals, here
    // 300 / 3 = 100 wide with centres at 50, 150 and 250. Variant 1 cuts it into four cells of 75
    // whatever the number of goals, so the centres are 37.5, 112.5 and 187.5 and the fourth place
    // stays empty.
    const Case cases[] = {{0, {50, 150, 250}}, {1, {37.5f, 112.5f, 187.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // Has to be set before CreateByLevel, which places the goals by it.
        KQVersionConfig::Config().m_iNormalTargetGroupType = c.variant;
        // The first two target sprites mark the two ends of the span, so moving them in the scene
        // sets its width.
        KQTargetLayer* display =
            loadDisplay({{"m_pTargetSprite1", At(0, 0)}, {"m_pTargetSprite2", At(300, 0)}});
        display->CreateByLevel(currentLevel(NormalLevel({{1, 10}, {2, 10}, {3, 10}})));
        TargetGroupNormal* group = normalGroup(display);
        // An assertion that stops the test, because the loop below reads goals 0 to 2 by index.
        ASSERT_EQ(group->GetTargetNum(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(group->GetTargetPos(i).x, c.xs[static_cast<size_t>(i)]);
            EXPECT_FLOAT_EQ(group->GetTargetPos(i).y, 0);
            EXPECT_FLOAT_EQ(group->GetTargetSprite(i)->position().x, c.xs[static_cast<size_t>(i)]);
            // The sprite's position is relative to its parent, so it can be compared with
            // GetTargetPos only while the sprite hangs in the back layer.
            EXPECT_EQ(group->GetTargetSprite(i)->parent(), group->GetBackLayer());
        }
        display->RemoveFromParentAndCache();
    }
}

TEST_F(TargetGroupsTest, AGoalOvershotInOneHitShowsZeroAndTicksOnce) {
    KQTargetLayer* display = loadDisplay();
    const auto level = currentLevel(NormalLevel({{1, 5}, {2, 10}}));
    // The progress is set on the level before the display is created, so the label must start at 5
    // - 3 = 2 and not at 5.
    setCollected(*level, 0, 3);
    display->CreateByLevel(level);
    TargetGroupNormal* group = normalGroup(display);
    engine::BitmapFontLabel* label = group->GetTargetLabel(0);
    EXPECT_EQ(label->string(), "2");  // left to collect
    engine::Node* tick = display->GetNodeHelper().GetVar("m_pTickSprite1");
    EXPECT_FALSE(tick->isVisible());

    // 3 + 4 makes 7 of 5. The shown count keeps the surplus, while the label stops at 0 instead of
    // going to -2.
    hit(display, 0, 4);
    EXPECT_EQ(group->GetShownCount(0), 7);
    EXPECT_EQ(label->string(), "0");
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(tick->isVisible());
    EXPECT_EQ(countOf("achieve_target"), 1);
    EXPECT_EQ(countOf("fly_target"), 1);
    // The tick swells from nothing and settles at the configured scale.
    EXPECT_FLOAT_EQ(tick->scaleX(), 0);
    // At 60 frames a second this is one second, enough for the swelling to end.
    frames(60);
    EXPECT_FLOAT_EQ(tick->scaleX(), kq_GetViewConfig().GetTargetTickScale());

    frames(10);
    // The goal is complete by now, so this hit may only raise the count. The scale is checked
    // right after it without running a frame, since a tick started again would be back at 0.
    hit(display, 0, 1);
    EXPECT_EQ(label->string(), "0");
    EXPECT_EQ(countOf("achieve_target"), 1);  // no second tick
    EXPECT_FLOAT_EQ(tick->scaleX(), kq_GetViewConfig().GetTargetTickScale());
    // The total takes in what the level held before the display existed: 3 + 4 + 1 = 8.
    EXPECT_EQ(group->TargetGotCount(), 8);
}

TEST_F(TargetGroupsTest, InCollectedOfNeededModeACompletedGoalKeepsShowingInTheDoneStyle) {
    // Switches the label from what is left to "collected/needed". In this mode the collected part
    // is not capped, so 6 hits on a goal of 5 read "6/5" and the label stays visible, with only
    // its font changing.
    KQVersionConfig::Config().m_bShowTargetLeftCount = false;
    KQTargetLayer* display = loadDisplay();
    display->CreateByLevel(currentLevel(NormalLevel({{1, 5}})));
    engine::BitmapFontLabel* label = normalGroup(display)->GetTargetLabel(0);
    EXPECT_EQ(label->string(), "0/5");
    EXPECT_EQ(label->fontFile(), "ui/number/redcount.fnt");
    hit(display, 0, 6);
    EXPECT_EQ(label->string(), "6/5");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->fontFile(), "ui/number/greencount.fnt");
}

TEST_F(TargetGroupsTest, AHitOnNoGoalIsLoggedAndChangesNothing) {
    KQTargetLayer* display = loadDisplay();
    display->CreateByLevel(currentLevel(NormalLevel({{1, 5}})));
    testing_support::LogCapture capture;
    // The level has one goal, index 0, so index 3 names none. The null hit after it is turned away
    // with a message of its own.
    hit(display, 3, 1);
    display->m_pTargetGroup->TargetCallback(nullptr);
    EXPECT_TRUE(capture.contains("No such goal"));
    EXPECT_TRUE(capture.contains("Not a target hit"));
    EXPECT_EQ(display->m_pTargetGroup->TargetGotCount(), 0);
    EXPECT_TRUE(playedSounds().empty());
}

TEST_F(TargetGroupsTest, TheBossStateFollowsTheGoalPercentageUpToTheLastState) {
    // Type 0 leads to the TargetGroupBoss that the cast below expects. The hero test leaves the
    // setting alone and gets a TargetGroupBossFight for the same kind of level.
    KQVersionConfig::Config().m_iBossTargetGroupType = 0;
    KQTargetLayer* display = loadDisplay();
    const auto level = currentLevel(BossLevel(100, {1, 2}));
    display->CreateByLevel(level);
    auto* boss = dynamic_cast<TargetGroupBoss*>(display->m_pTargetGroup);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->GetBossStateCount(), 3);
    engine::Node* bossFile = display->GetNodeHelper().GetVar("m_pBossCCB");
    // The timeline names count states from 1 while GetBossState counts from 0, so state 0 plays
    // "state_1_idle".
    EXPECT_EQ(running(bossFile), "state_1_idle");

    struct Step {
        int damage;
        int state;
    };
    // With three states each covers a third of the goal. 32 percent is still in the first third
    // and 66 just short of the end of the second, while 100 and 150 would point past the last
    // state and are held at 2.
    const Step steps[] = {{32, 0}, {34, 1}, {34, 2}, {50, 2}};  // 32, 66, 100, 150 of 100
    for (const Step& step : steps) {
        // Damage adds up over the steps, and the state is asked for without an UpdateTargetData in
        // between.
        addDamage(*level, step.damage);
        EXPECT_EQ(boss->GetBossState(), step.state);
    }
}

TEST_F(TargetGroupsTest, ANewBossStateDisappearsFromTheOldOneOrGoesStraightToItsIdleTimeline) {
    // A boss of three states whose second has no disappearing timeline.
    sceneFile("ccbanim/BossState.ccbi", R"({"format": "scene/1",
        "timelines": [{"name": "state_1_idle", "duration": 1}, {"name": "state_1_disappear", "duration": 1},
                      {"name": "state_2_idle", "duration": 1}, {"name": "state_3_idle", "duration": 1},
                      {"name": "state_1_wound", "duration": 0.3}, {"name": "state_2_wound", "duration": 0.3}],
        "root": {"class": "Node", "kind": "node"}})");
    KQVersionConfig::Config().m_iBossTargetGroupType = 0;
    KQTargetLayer* display = loadDisplay();
    const auto level = currentLevel(BossLevel(100, {1}));
    display->CreateByLevel(level);
    engine::Node* bossFile = display->GetNodeHelper().GetVar("m_pBossCCB");

    // 40 of 100 lies in the second third, so the boss leaves state 1. That state has a
    // disappearing timeline, which plays first, and the returned 0 means there is nothing to wait
    // for.
    addDamage(*level, 40);
    EXPECT_EQ(display->UpdateTargetData(), 0);
    EXPECT_EQ(running(bossFile), "state_1_disappear");
    // The wound replaces the running disappearance and already takes its name from the new state,
    // although the idle timeline of that state has not been seen yet.
    display->m_pTargetGroup->TargetCallback(TARGET_HIT_INFO::create(0, 2));
    EXPECT_EQ(running(bossFile), "state_2_wound");            // wounded in its new state
    EXPECT_EQ(display->m_pTargetGroup->TargetGotCount(), 2);  // the hits, not the level
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"hit_boss"}));

    // 70 of 100 reaches the last third. The scene holds no "state_2_disappear", so the change goes
    // directly to the idle timeline of state 3.
    addDamage(*level, 30);
    display->UpdateTargetData();
    EXPECT_EQ(running(bossFile), "state_3_idle");
}

TEST_F(TargetGroupsTest, TheHeroAttacksHarderTheMoreDamageAMoveDealtAndTheBoardWaits) {
    struct Case {
        int damage;
        const char* attack;
        float fruitScale;
    };
    // 8 still gives the weakest attack and 9 the next one, so the first step lies exactly between
    // them. 17 gives the strongest, and the thrown fruit grows with each step.
    const Case cases[] = {{8, "attack1", 0.25f}, {9, "attack2", 0.35f}, {17, "attack3", 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        KQTargetLayer* display = loadDisplay();
        const auto level = currentLevel(BossLevel(100, {1, 2}));
        display->CreateByLevel(level);
        auto* fight = dynamic_cast<TargetGroupBossFight*>(display->m_pTargetGroup);
        ASSERT_NE(fight, nullptr);
        engine::Node* hero = display->GetNodeHelper().GetVar("m_pHeroNode");
        EXPECT_EQ(running(hero), "stand");

        // Collected pieces fill the energy; the damage comes with the attack.
        display->m_pTargetGroup->TargetCallback(TARGET_HIT_INFO::create(0, c.damage));
        // The pieces go into the energy and leave the got count at 0, because in this group only
        // damage that has landed counts.
        EXPECT_EQ(fight->GetEnergy(), c.damage);
        EXPECT_EQ(fight->TargetGotCount(), 0);
        addDamage(*level, c.damage);
        // The returned time is how many seconds the board has to wait for the attack. The same
        // call spends the energy.
        EXPECT_FLOAT_EQ(display->UpdateTargetData(), 1.2f);
        EXPECT_EQ(fight->GetEnergy(), 0);
        frames(1);
        EXPECT_EQ(running(hero), c.attack);
        engine::Node* hitNode = display->GetNodeHelper().GetVar("m_pBossHitNode");
        engine::Node* fruit = nullptr;
        // The fruit is looked up by its texture among the siblings of the hit node. The last match
        // wins, and null means that nothing was thrown.
        for (engine::Node* child : hitNode->parent()->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            const bool isFruit = sprite && sprite->texture() &&
                                 sprite->texture()->key().ends_with("ui/fruit_big.png");
            fruit = isFruit ? child : fruit;
        }
        ASSERT_NE(fruit, nullptr);
        // Holds a reference across the attack. The fruit is taken off its parent at the end, and
        // without this the parent() check below could read a destroyed node.
        const engine::Rc<engine::Node> keep(fruit);
        EXPECT_FLOAT_EQ(fruit->scaleX(), c.fruitScale);
        EXPECT_FALSE(fruit->isVisible());
        EXPECT_EQ(fight->TargetGotCount(), 0);
        // 130 frames are about 2.17 s, just over the longest attack.
        frames(130);  // the longest attack with its throw: 2.07 s
        EXPECT_EQ(fruit->parent(), nullptr);
        // The count was still 0 while the attack ran and takes in the whole damage once it is
        // over.
        EXPECT_EQ(fight->TargetGotCount(), c.damage);
        // Nothing new: no attack, nothing to wait for.
        EXPECT_FLOAT_EQ(display->UpdateTargetData(), 0);
        display->RemoveFromParentAndCache();
        frames(1);
    }
}

TEST_F(TargetGroupsTest, TwoWeaponsStandBetweenTheFirstAndThirdAndTheSecondAndFourthPlaces) {
    KQTargetLayer* display = loadDisplay({{"m_pBossTarget1", At(0, 0)},
                                          {"m_pBossTarget2", At(10, 0)},
                                          {"m_pBossTarget3", At(20, 40)},
                                          {"m_pBossTarget4", At(30, 40)}});
    display->CreateByLevel(currentLevel(BossLevel(100, {1, 2})));
    engine::Node* first = display->GetNodeHelper().GetVar("m_pBossTarget1");
    engine::Node* second = display->GetNodeHelper().GetVar("m_pBossTarget2");
    // Each weapon stands halfway between two places. The first is between (0, 0) and (20, 40),
    // which gives (10, 20), and the second between (10, 0) and (30, 40), which gives (20, 20).
    EXPECT_EQ(first->position(), (engine::Point{10, 20}));
    EXPECT_EQ(second->position(), (engine::Point{20, 20}));
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(display->GetNodeHelper().GetVar("m_pBossTarget3")->isVisible());
    // The boss level lists weapons 1 and 2, so 2 is found at index 1 and 3 gives -1.
    EXPECT_EQ(display->m_pTargetGroup->GetTargetIndex(2, false), 1);
    EXPECT_EQ(display->m_pTargetGroup->GetTargetIndex(3, false), -1);
}

TEST_F(TargetGroupsTest, TheClampCountNeverGoesDown) {
    KQTargetLayer* display = loadDisplay();
    display->CreateByLevel(currentLevel(NormalLevel({{1, 5}})));
    auto* label =
        dynamic_cast<engine::BitmapFontLabel*>(display->GetNodeHelper().GetVar("m_pClampCount"));
    EXPECT_EQ(label->string(), "0");
    display->m_pTargetGroup->SetClampCount(3);
    EXPECT_EQ(label->string(), "3");
    testing_support::LogCapture capture;
    // A smaller count than the one shown is refused with a log line, and the label keeps 3.
    display->m_pTargetGroup->SetClampCount(2);
    EXPECT_EQ(label->string(), "3");
    EXPECT_TRUE(capture.contains("decrease clamp count!"));
}

TEST_F(TargetGroupsDeathTest, MissingMembersMoreThanFourGoalsAndNoBoardAreFatal) {
    // One missing binding is enough, and it stops the load itself, before a level is given to the
    // display.
    EXPECT_FATAL(loadDisplay({{"m_pTickSprite3", Unbound}}), "miss control");
    EXPECT_FATAL(loadDisplay({{"m_pBossStar", Unbound}}), "miss control");
    EXPECT_FATAL(loadDisplay({{"m_pEnergySprite", Unbound}}), "miss control");
    KQTargetLayer* display = loadDisplay();
    EXPECT_FATAL(
        display->CreateByLevel(currentLevel(NormalLevel({{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}))),
        "target number must no more than 4!");
    // Both conversions need a map layer, and this stage sets none.
    EXPECT_FATAL(display->m_pTargetGroup->ConvertToMapSpace({0, 0}), "map layer is null!");
    EXPECT_FATAL(display->m_pTargetGroup->ConvertFromMapSpace({0, 0}), "map layer is null!");
}

TEST_F(TargetGroupsTest, TheClimberGroupCountsTheClimbersBroughtOut) {
    KQTargetLayer* display = loadDisplay();
    KQLevelData climber = NormalLevel({{37, 6}});
    climber.m_iGameType = KQLEVEL_TYPE_CLIMBER;
    display->CreateByLevel(currentLevel(climber));
    KQTargetLayer::TargetGroupBase* group = display->m_pTargetGroup;
    // The same number 1 finds the only goal with the flag set and nothing without it, so callers
    // have to pass the right flag.
    EXPECT_EQ(group->GetTargetIndex(1, true), 0);
    EXPECT_EQ(group->GetTargetIndex(1, false), -1);
    group->TargetCallback(TARGET_HIT_INFO::create(0, 2));
    group->TargetCallback(TARGET_HIT_INFO::create(0, 1));
    EXPECT_EQ(group->TargetGotCount(), 3);
    // Overwrites the label so that the next hit has to write it again. Reading "4" then proves a
    // fresh 3 + 1 and not a text left from before.
    display->GetNodeHelper().SetLabelText("m_pClimberTargetLabel", "x");
    group->TargetCallback(TARGET_HIT_INFO::create(0, 1));
    auto* label =
        dynamic_cast<engine::Label*>(display->GetNodeHelper().GetVar("m_pClimberTargetLabel"));
    EXPECT_EQ(label->string(), "4");
}

}  // namespace
