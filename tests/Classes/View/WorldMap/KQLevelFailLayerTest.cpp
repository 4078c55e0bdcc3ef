// The level failed dialog on its demo file: the panel of the way the level was lost, the goals
// with their marks in both number modes, and close and retry with and without a special offer
// shown, and while a tutorial is on screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "LevelResultStage.h"
#include "engine/input/KeyDispatcher.h"
#include "support/Fatal.h"

namespace {

// Starts a level with a prepared lost result, sets how it was lost, opens the fail dialog and
// reads its nodes by member name. The order matters: the way of losing and the version config are
// set before the dialog opens, since it picks its panel and number mode from them. Close and retry
// are real taps at the points below, and their effects are read from the recorded map entries, the
// journal and the tracked ids.
constexpr engine::Point kRetry{160, 120};
constexpr engine::Point kCloseItem{290, 400};

class KQLevelFailLayerTest : public view_testing::LevelResultStage {
protected:
    void SetUp() override {
        LevelResultStage::SetUp();
        // The config is one shared object that tests change through its reference, so a full copy
        // is kept and written back in TearDown; otherwise one test's settings would leak into the
        // next.
        m_kSavedConfig = KQVersionConfig::Config();
        m_kTracked.ids.clear();
    }
    void TearDown() override {
        KQVersionConfig::Config() = *m_kSavedConfig;
        LevelResultStage::TearDown();
    }
    // A lost result with the goals (type, collected, needed).
    static KQLEVEL_RESULT lostResult(const std::vector<COLLECT_TARGET_INFO>& goals) {
        KQLEVEL_RESULT result;
        result.aTargetsInfo = goals;
        return result;
    }
    static COLLECT_TARGET_INFO goal(int32_t type, int32_t collected, int32_t needed) {
        COLLECT_TARGET_INFO info;
        info.iCollectType = type;
        info.iCurCount = collected;
        info.iTotalCount = needed;
        return info;
    }
    // Slots are numbered from 1, so slot("m_pTick", 2) gives "m_pTick2".
    static std::string slot(const char* member, int i) { return member + std::to_string(i); }
    static bool slotShown(KQCCBDialog* dialog, int i) {
        // The sprite's parent holds everything in the slot, and it is this holder that is shown or
        // hidden, not the sprite.
        return dialog->GetNodeHelper().GetVar(slot("m_pTargetSprite", i))->parent()->isVisible();
    }

    // Read after the stage's set-up: the first reading takes the deployment settings.
    std::optional<KQVersionConfig> m_kSavedConfig;
};

// The rows are filled by position, so the order of the flags is part of the table: first three for
// how the level was lost, then four for the panel expected.
struct PanelCase {
    const char* name;
    int32_t levelId;
    bool climberFailed, shuffleFailed, movesUsedUp;
    // Shown: goals, boss, end, climber panel.
    bool goals, boss, end, climber;
};

class KQLevelFailPanelTest : public KQLevelFailLayerTest,
                             public testing::WithParamInterface<PanelCase> {};

TEST_P(KQLevelFailPanelTest, ThePanelOfTheWayTheLevelWasLostShows) {
    const PanelCase& c = GetParam();
    std::shared_ptr<KQLevelRuntime> level =
        startLevel(lostResult({goal(1, 3, 10), goal(2, 5, 5)}), c.levelId);
    level->SetClimberFailed(c.climberFailed);
    level->SetShuffleFailed(c.shuffleFailed);
    // Without this the level keeps its moves, and with no other flag set it counts as left by the
    // player, which shows the end panel.
    if (c.movesUsedUp) {
        level->SetLeftMoves(0);
    }
    KQLevelFailLayer* dialog = showFail();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(dialog, "m_pNormalNode"), c.goals);
    EXPECT_EQ(shown(dialog, "m_pBossNode"), c.boss);
    EXPECT_EQ(shown(dialog, "m_pEndNode"), c.end);
    EXPECT_EQ(shown(dialog, "m_pClimberEndNode"), c.climber);
    EXPECT_EQ(slotShown(dialog, 1), c.goals);
    EXPECT_EQ(slotShown(dialog, 2), c.goals);
    // The result has two goals, so the third slot stays hidden whichever panel shows.
    EXPECT_FALSE(slotShown(dialog, 3));
    EXPECT_TRUE(shown(dialog, "m_pLevelNumLabel"));
    EXPECT_FALSE(shown(dialog, "m_pBlockLevelLabel"));
}

// Two rows settle which cause wins. ClimberEscaped has also used up its moves, yet shows the
// climber panel and not the goals; BossLevelEnded has the same flags as ShuffleFailed, but level 9
// turns the goals panel into the boss panel.
INSTANTIATE_TEST_SUITE_P(
    Panels, KQLevelFailPanelTest,
    testing::Values(PanelCase{"LeftTheLevel", 1, false, false, false, false, false, true, false},
                    PanelCase{"MovesUsedUp", 1, false, false, true, true, false, false, false},
                    PanelCase{"ShuffleFailed", 1, false, true, false, true, false, false, false},
                    PanelCase{"ClimberEscaped", 1, true, false, true, false, false, false, true},
                    PanelCase{"BossLevelEnded", 9, false, true, false, false, true, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KQLevelFailLayerTest, SingleNumbersShowWhatIsLeftAndAFinishedGoalOnlyItsTick) {
    std::shared_ptr<KQLevelRuntime> level =
        startLevel(lostResult({goal(1, 3, 10), goal(2, 5, 5), goal(3, 0, 4)}));
    // A failed shuffle is the short way to the goals panel; without it the dialog would show the
    // end panel.
    level->SetShuffleFailed(true);
    KQLevelFailLayer* dialog = showFail();
    // Goal 1 has 3 of 10, so 7 are left; goal 3 has 0 of 4, so 4 are left. Goal 2 has 5 of 5 and
    // shows no number.
    EXPECT_EQ(text(dialog, "m_pTargetLabel1"), "7");
    EXPECT_EQ(text(dialog, "m_pTargetLabel3"), "4");
    const bool finished[] = {false, true, false};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(shown(dialog, slot("m_pTick", i)), finished[i - 1]) << i;
        EXPECT_EQ(shown(dialog, slot("m_pCross", i)), !finished[i - 1]) << i;
        EXPECT_EQ(shown(dialog, slot("m_pTargetLabel", i)), !finished[i - 1]) << i;
    }
    // Three goals spread evenly between the holders at x 40 and 280.
    const float xs[] = {80, 160, 240};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(
            dialog->GetNodeHelper().GetVar(slot("m_pTargetSprite", i))->parent()->position().x,
            xs[i - 1]);
    }
}

TEST_F(KQLevelFailLayerTest, TwoNumbersShowCollectedOfNeededOnEveryGoal) {
    // Set before the dialog opens, as the labels are written then.
    KQVersionConfig::Config().m_bLevelFailSingleTargetNum = false;
    std::shared_ptr<KQLevelRuntime> level = startLevel(lostResult({goal(1, 3, 10), goal(2, 5, 5)}));
    level->SetShuffleFailed(true);
    KQLevelFailLayer* dialog = showFail();
    EXPECT_EQ(text(dialog, "m_pTargetLabel1"), "3/10");
    EXPECT_EQ(text(dialog, "m_pTargetLabel2"), "5/5");
    // Unlike with single numbers, a finished goal keeps its label beside the tick.
    EXPECT_TRUE(shown(dialog, "m_pTargetLabel2"));
    EXPECT_TRUE(shown(dialog, "m_pTick2"));
    EXPECT_FALSE(shown(dialog, "m_pCross2"));
}

TEST_F(KQLevelFailLayerTest, FiveGoalsShowOnlyTheFirstFour) {
    // One goal more than the dialog has slots; opening it must still work and fill the four.
    std::shared_ptr<KQLevelRuntime> level = startLevel(
        lostResult({goal(1, 0, 1), goal(2, 0, 1), goal(3, 0, 1), goal(4, 0, 1), goal(5, 0, 1)}));
    level->SetShuffleFailed(true);
    KQLevelFailLayer* dialog = showFail();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(slotShown(dialog, i)) << i;
    }
}

TEST_F(KQLevelFailLayerTest, CloseDuringATutorialDoesNothing) {
    startLevel(lostResult({}));
    KQLevelFailLayer* dialog = showFail();
    // Drops what opening the dialog may have tracked, so the empty list at the end speaks for the
    // close alone.
    m_kTracked.ids.clear();
    parts->introManager->introActive = true;
    tap(kCloseItem);
    // The back key is a second way to close, so it has to be held back by the tutorial as well.
    engine::keys().pressBack();
    EXPECT_EQ(m_pScene->getTopDialog(), dialog);
    EXPECT_TRUE(map.entered.empty());
    EXPECT_TRUE(m_kTracked.ids.empty());
}

TEST_F(KQLevelFailLayerTest, CloseWithoutAnOfferEntersTheMapAndTracks10013) {
    KQVersionConfig::Config().m_bSpecialOfferEnabled = true;
    // The offer is asked for but answers that nothing is shown, so the close must go on to the map
    // at once.
    parts->specialOfferManager->requestAnswer = false;
    startLevel(lostResult({}));
    showFail();
    parts->journal->clear();
    m_kTracked.ids.clear();
    tap(kCloseItem);
    EXPECT_EQ(m_pScene->getTopDialog(), nullptr);
    EXPECT_TRUE(journalHas("setFromWhere 0"));
    EXPECT_TRUE(journalHas("request"));
    // Exactly one entry, for the lost level 1, with neither an advance nor a win.
    ASSERT_EQ(map.entered.size(), 1u);
    EXPECT_EQ(map.entered[0].levelId, 1);
    EXPECT_FALSE(map.entered[0].advance);
    EXPECT_FALSE(map.entered[0].won);
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{KQLevelFailLayer::kTrackClose}));
}

TEST_F(KQLevelFailLayerTest, AShownOfferDefersTheMapUntilItEnds) {
    KQVersionConfig::Config().m_bSpecialOfferEnabled = true;
    parts->specialOfferManager->requestAnswer = true;
    startLevel(lostResult({}));
    showFail();
    tap(kCloseItem);
    EXPECT_TRUE(map.entered.empty());
    // Stands in for the end of the offer: this static call does the part of the close that was put
    // off, and the map is entered once, not twice.
    KQLevelFailLayer::DoWhenClose();
    ASSERT_EQ(map.entered.size(), 1u);
}

TEST_F(KQLevelFailLayerTest, RetryEntersTheMapAndOpensTheLevelAgainThenTracks10014) {
    KQVersionConfig::Config().m_bSpecialOfferEnabled = false;
    startLevel(lostResult({}));
    showFail();
    // Cleared first, so that the 1 read below can only come from the retry.
    KQViewManagerImpl::SetCurSelLevelID(0);
    parts->journal->clear();
    m_kTracked.ids.clear();
    tap(kRetry);
    EXPECT_FALSE(journalHas("request")) << "no offer asked";
    ASSERT_EQ(map.entered.size(), 1u);
    EXPECT_EQ(KQViewManagerImpl::GetCurSelLevelID(), 1);
    EXPECT_EQ(m_kTracked.ids, (std::vector<int>{KQLevelFailLayer::kTrackRetry}));
}

TEST_F(KQLevelFailLayerTest, AFileWithoutACrossIsFatal) {
    startLevel(lostResult({}));
    // The third slot's cross is taken out although no goal needs it: the members are checked when
    // the file loads, not when a slot is used.
    EXPECT_FATAL(m_pScene->loadFromFile(fileWithout(KQLevelFailLayer::kFileName, "m_pCross3")),
                 "Miss control!");
}

}  // namespace
