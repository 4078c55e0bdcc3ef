/*
 * Checks what the progress groups show for a level: the percentage, the stars reached, the moves
 * left and, in a boss fight, the hit points. A test loads a display, creates a level on it and
 * then reads the labels and timers of the current progress group. Progress arrives either as a hit
 * reported to the target group or as changed level data followed by UpdateTargetData. Some labels
 * and scales reach their final value only after a few frames, hence the frame steps before those
 * checks.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "Classes/View/Level/ProgressGroupBar.h"
#include "Classes/View/Level/ProgressGroupBossFight.h"
#include "GoalDisplayStage.h"
#include "engine/nodes/ProgressNode.h"
#include "support/Fatal.h"

namespace {

using view_testing::BossLevel;
using view_testing::NormalLevel;

class ProgressGroupsTest : public view_testing::GoalDisplayStage {
protected:
    // Gives null when the current group is not a ProgressGroupBar. The rainbow and the boss groups
    // pass the cast too, so the tests share this helper for them.
    ProgressGroupBar* bar(KQTargetLayer* display) {
        return dynamic_cast<ProgressGroupBar*>(display->m_pProgressGroup);
    }
};

using ProgressGroupsDeathTest = ProgressGroupsTest;

TEST_F(ProgressGroupsTest, TheStarBarShowsThePercentAndEachStarReachedWithItsSound) {
    KQTargetLayer* display = loadDisplay();
    display->CreateByLevel(currentLevel(NormalLevel({{1, 10}}, {30, 60, 84})));
    ProgressGroupBar* group = bar(display);
    // Three scores go in and four come out: the full 100 is added as the end of the bar.
    ASSERT_EQ(group->GetStarScores(), (std::vector<int>{30, 60, 84, 100}));
    EXPECT_EQ(group->GetPercentageLabel()->getString(), "0%");
    EXPECT_TRUE(group->GetGrayStar(1)->isVisible());

    // Six of ten pieces make 60, exactly the second score, so a star counts as reached at its
    // score and not only beyond it. The third, at 84, stays hidden.
    display->m_pTargetGroup->TargetCallback(TARGET_HIT_INFO::create(0, 6));  // P = 60
    EXPECT_EQ(group->GetPercentageLabel()->getString(), "60%");
    EXPECT_FLOAT_EQ(group->GetProgressTimer()->percentage(), 60);
    EXPECT_TRUE(group->GetStar(1)->isVisible());
    EXPECT_TRUE(group->GetStar(2)->isVisible());
    EXPECT_FALSE(group->GetStar(3)->isVisible());
    EXPECT_EQ(running(group->GetStar(1)), "Appear");
    EXPECT_EQ(playedSounds(),
              (std::vector<std::string>{"fly_target", "achieve_star1", "achieve_star2"}));
    // The lists are compared whole and in order; clearing them shows that the second hit does not
    // sound stars 1 and 2 again.
    m_pSound->clearRecords();

    frames(10);
    display->m_pTargetGroup->TargetCallback(TARGET_HIT_INFO::create(0, 4));  // P = 100
    EXPECT_TRUE(group->GetStar(3)->isVisible());
    EXPECT_EQ(group->GetStarsReached(), 3);
    // The goal is reached as well.
    EXPECT_EQ(playedSounds(),
              (std::vector<std::string>{"achieve_target", "fly_target", "achieve_star3"}));
}

TEST_F(ProgressGroupsTest, TheRainbowStandsEachStarOnItsArc) {
    KQVersionConfig::Config().m_iProgressGroupType = 1;
    KQTargetLayer* display = loadDisplay();
    display->CreateByLevel(currentLevel(NormalLevel({{1, 10}}, {50, 70, 84})));
    ProgressGroupBar* group = bar(display);
    ASSERT_EQ(group->GetStarScores()[3], 100);
    // a = (22.4 + 50 / 100 * 40) * 3.6 + 90 = 242.64 degrees.
    const float a = 242.64f;
    const engine::Point centre = display->GetNodeHelper().GetVar("m_pProgressNode")->position();
    engine::Node* grey = group->GetGrayStar(1);
    // The rotation runs against the angle, so its sign is turned: -242.64 - 90 = -332.64 degrees.
    EXPECT_NEAR(grey->rotation(), -a - 90, 1e-3);
    const float radians = a * std::numbers::pi_v<float> / 180;
    // The star stands on a circle of radius 50 about the progress node, here about 23 to the left
    // of the centre and 44.4 below it.
    EXPECT_NEAR(grey->position().x, centre.x + 50 * std::cos(radians), 1e-3);
    EXPECT_NEAR(grey->position().y, centre.y + 50 * std::sin(radians), 1e-3);
    EXPECT_EQ(group->GetStar(1)->position(), grey->position());
    EXPECT_EQ(group->GetProgressTimer()->type(), engine::ProgressNode::Type::Radial);
    // Nothing is collected yet, so the timer rests at the same 22.4 from which the star angle is
    // counted.
    EXPECT_NEAR(group->GetProgressTimer()->percentage(), 22.4f, 1e-4);
}

TEST_F(ProgressGroupsTest, TheBossBarShowsTheStrengthLeftNeverBelowNothing) {
    KQVersionConfig::Config().m_iBossProgressGroupType = 0;
    struct Case {
        int damage;
        const char* text;
        float timer;
    };
    // The bar shows 100 - P. Damage 13 on a strength of 10 would give -30 and is held at 0; damage
    // 4 leaves 60.
    const Case cases[] = {{13, "0%", 0}, {0, "100%", 100}, {4, "60%", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        KQTargetLayer* display = loadDisplay();
        const auto level = currentLevel(BossLevel(10, {1}));
        // Added before CreateByLevel, so the first display of the level already has to show it,
        // without an update.
        addDamage(*level, c.damage);  // P = 10 * damage
        display->CreateByLevel(level);
        ProgressGroupBar* group = bar(display);
        EXPECT_EQ(group->GetPercentageLabel()->getString(), c.text);
        EXPECT_FLOAT_EQ(group->GetProgressTimer()->percentage(), c.timer);
        EXPECT_FALSE(group->GetGrayStar(1)->isVisible());
        display->RemoveFromParentAndCache();
    }
}

TEST_F(ProgressGroupsTest, MovesShowTheirCountWithABumpAndMaxWithoutAMoveLimit) {
    KQTargetLayer* display = loadDisplay();
    KQLevelData unlimited = NormalLevel({{1, 10}});
    // A start count of 0 stands for a level without a move limit, which the label shows as "Max".
    unlimited.m_iInitMoveCount = 0;
    auto level = currentLevel(unlimited);
    ASSERT_NE(level, nullptr);
    display->CreateByLevel(level);
    EXPECT_EQ(KQTargetLayer::ProgressGroupBase::GetLeftMoveStr(level), "Max");
    EXPECT_EQ(KQTargetLayer::ProgressGroupBase::GetLeftMoveStr(nullptr), "Max");
    display->UpdateTargetData();
    frames(4);
    KQLabel* moves = bar(display)->GetMoveLabel();
    EXPECT_EQ(moves->getString(), "Max");

    level = currentLevel(NormalLevel({{1, 10}}));
    level->SetLeftMoves(12);
    EXPECT_EQ(KQTargetLayer::ProgressGroupBase::GetLeftMoveStr(level), "12");

    // The same number twice bumps only the first time.
    frames(30);
    // Measured once earlier bumps have settled; a scale taken in the middle of one would spoil the
    // comparisons below.
    const float rest = moves->scaleX();
    display->m_pProgressGroup->UpdateMove(0, 7);
    EXPECT_EQ(moves->getString(), "7");
    frames(3);
    EXPECT_GT(moves->scaleX(), rest);
    frames(30);
    EXPECT_FLOAT_EQ(moves->scaleX(), rest);
    // The label already shows 7, so the scale must stay at rest; only a changed number bumps.
    display->m_pProgressGroup->UpdateMove(0, 7);
    frames(3);
    EXPECT_FLOAT_EQ(moves->scaleX(), rest);
}

TEST_F(ProgressGroupsTest, TheHerosMovesShowNoShareWithoutAMoveLimitAndStayWithinTheBar) {
    KQTargetLayer* display = loadDisplay();
    KQLevelData unlimited = BossLevel(10, {1});
    // With no start count there is nothing to take a share of: 5 moves out of 0 must leave the bar
    // at 0.
    unlimited.m_iInitMoveCount = 0;
    const auto level = currentLevel(unlimited);
    ASSERT_NE(level, nullptr);
    display->CreateByLevel(level);
    auto* fight = dynamic_cast<ProgressGroupBossFight*>(display->m_pProgressGroup);
    ASSERT_NE(fight, nullptr);
    display->m_pProgressGroup->UpdateMove();
    EXPECT_EQ(fight->GetHeroTimer()->percentage(), 0);
    display->m_pProgressGroup->UpdateMove(0, 5);
    EXPECT_EQ(fight->GetHeroTimer()->percentage(), 0);

    KQLevelData limited = BossLevel(10, {1});
    limited.m_iInitMoveCount = 20;
    const auto twenty = currentLevel(limited);
    // The groups belong to the display and not to the level, so the fight pointer taken above is
    // still the current group.
    display->CreateByLevel(twenty);
    display->m_pProgressGroup->UpdateMove(0, 10);
    EXPECT_FLOAT_EQ(fight->GetHeroTimer()->percentage(), 50);
    // 25 of 20 would be 125 percent. The bar stops at 100 while the label goes on to show the real
    // number.
    display->m_pProgressGroup->UpdateMove(0, 25);  // moves bought beyond the start
    EXPECT_FLOAT_EQ(fight->GetHeroTimer()->percentage(), 100);
    frames(30);
    EXPECT_EQ(fight->GetHeroMoveLabel()->getString(), "25");
    // The boss's hit points left, not a percentage.
    addDamage(*twenty, 3);
    display->UpdateTargetData();
    // The label needs time to arrive at its new value: 10 hit points less 3 damage leave 7.
    frames(120);
    EXPECT_EQ(fight->GetPercentageLabel()->getString(), "7");
}

TEST_F(ProgressGroupsDeathTest, MissingBarMembersAreFatal) {
    // Removing the "member" entry leaves the node in the scene but bound to no name. The failure
    // comes from loading alone, before any level picks a group, so even the boss fight's label has
    // to be present at that point.
    EXPECT_FATAL(loadDisplay({{"m_pMoveNode", [](Json::Value& e) { e.removeMember("member"); }}}),
                 "miss control");
    EXPECT_FATAL(
        loadDisplay({{"m_pHeroMoveLabel", [](Json::Value& e) { e.removeMember("member"); }}}),
        "miss control");
}

}  // namespace
