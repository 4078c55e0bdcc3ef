// The level flow's decisions, one row a case: the start of a tapped level, the level music
// and out-of-moves offer of the view state, the result dialog and sound, the ad decision.

#include "Classes/View/Framework/KQLevelFlowRules.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

using KQLevelFlowRules::StartAction;

// One tapped level: its type, whether it belongs to the week event, the lives left, whether
// helpers have come, and the action expected from them.
struct StartCase {
    int32_t type;
    bool weekEvent;
    int32_t lives;
    bool helped;
    StartAction action;
};

// The lives are looked at before the type, except in the week event. Type 4 does nothing with 5
// lives but offers lives at 0, while an event level of type 0 opens its pre-level dialog even at 0
// lives. The event does not make an unknown type playable: type 7 stays unsupported. Helpers turn
// the type 3 obstacle into an unlock.
TEST(KQLevelFlowRulesTest, ATappedLevelStartsByItsTypeAndTheLivesLeft) {
    const StartCase cases[] = {
        {0, false, 5, false, StartAction::kPreLevel},
        {1, false, 1, false, StartAction::kPreLevel},
        {2, false, 5, false, StartAction::kPreLevel},
        {6, false, 5, false, StartAction::kPreLevel},
        // No pre-level dialog plays type 5: it gets the box, not an abort.
        {5, false, 5, false, StartAction::kNotSupported},
        {7, false, 5, false, StartAction::kNotSupported},
        {-1, false, 5, false, StartAction::kNotSupported},
        {3, false, 5, false, StartAction::kObstacle},
        {3, false, 5, true, StartAction::kUnlockByHelpers},
        {4, false, 5, false, StartAction::kNothing},
        {0, false, 0, false, StartAction::kBuyLives},
        {4, false, 0, false, StartAction::kBuyLives},
        {0, true, 0, false, StartAction::kPreLevel},
        {7, true, 0, false, StartAction::kNotSupported},
    };
    for (const StartCase& row : cases) {
        // The trace names the row, since the failing expectation alone would not tell which case
        // it was.
        SCOPED_TRACE("type " + std::to_string(row.type) + " event " +
                     std::to_string(row.weekEvent) + " lives " + std::to_string(row.lives));
        EXPECT_EQ(KQLevelFlowRules::ChooseStart(row.type, row.weekEvent, row.lives, row.helped),
                  row.action);
    }
    EXPECT_STREQ(KQLevelFlowRules::PreLevelFile(true), "EventLevelStartLayer.ccbi");
    EXPECT_STREQ(KQLevelFlowRules::PreLevelFile(false), "StartLevelLayer.ccbi");
}

TEST(KQLevelFlowRulesTest, TheViewStateChoosesLevelMusicAndTheOutOfMovesOffer) {
    struct Row {
        int32_t state;
        std::optional<KQBGMState> music;
        const char* offer;
    };
    // Only states 1 and 2 are levels, ordinary and event. The states on either side, 0 and 3, have
    // neither level music nor an offer.
    const Row rows[] = {
        {0, std::nullopt, nullptr},
        {1, KQBGM_GAME, "OutOfMoveLayer.ccbi"},
        {2, KQBGM_EVENTGAME, "EventOutOfMoveLayer.ccbi"},
        {3, std::nullopt, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        EXPECT_EQ(KQLevelFlowRules::LevelMusic(row.state), row.music);
        const char* offer = KQLevelFlowRules::OutOfMovesFile(row.state);
        // A null file name is turned into "-" on both sides, because a std::string must not be
        // built from a null pointer and comparing the raw pointers would not compare the text.
        EXPECT_EQ(offer ? std::string(offer) : "-", row.offer ? std::string(row.offer) : "-");
    }
}

TEST(KQLevelFlowRulesTest, TheEventKindChoosesTheClimberAndBackgroundFiles) {
    EXPECT_STREQ(KQLevelFlowRules::ClimberOutFile(true), "ClimberOut_event.ccbi");
    EXPECT_STREQ(KQLevelFlowRules::ClimberOutFile(false), "ClimberOut.ccbi");
    EXPECT_STREQ(KQLevelFlowRules::BackgroundFile(true), "BackgroundEventLayer.ccbi");
    EXPECT_STREQ(KQLevelFlowRules::BackgroundFile(false), "BackgroundLayer.ccbi");
}

TEST(KQLevelFlowRulesTest, TheOutcomeAndLevelKindChooseTheResultDialogAndSound) {
    struct Row {
        bool succeeded, weekEvent, balloon;
        std::string sound, file;
    };
    // The week event outranks the balloon flag, so the flag changes nothing in event rows.
    // Elsewhere it matters only on failure: a lost balloon level has its own dialog but shares the
    // event's failure sound, while a won one looks like any ordinary success.
    const Row rows[] = {
        {true, true, false, "event_level_complete", "EventLevelSuccessLayer.ccbi"},
        {true, true, true, "event_level_complete", "EventLevelSuccessLayer.ccbi"},
        {true, false, true, "level_complete", "LevelSuccessLayer.ccbi"},
        {true, false, false, "level_complete", "LevelSuccessLayer.ccbi"},
        {false, true, false, "event_level_fail", "EventLevelFailLayer.ccbi"},
        {false, true, true, "event_level_fail", "EventLevelFailLayer.ccbi"},
        {false, false, true, "event_level_fail", "EventBalloonsLevelFailLayer.ccbi"},
        {false, false, false, "level_fail", "LevelFailLayer.ccbi"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const KQLevelFlowRules::ResultView view =
            KQLevelFlowRules::ChooseResult(row.succeeded, row.weekEvent, row.balloon);
        EXPECT_EQ(view.sound, row.sound);
        EXPECT_EQ(view.file, row.file);
    }
}

TEST(KQLevelFlowRulesTest, ThePromptsDueAfterTheResultKeepTheAdAway) {
    struct Row {
        bool succeeded, likeUs;
        std::array<int32_t, 4> fruit;
        bool canRate, withoutAd;
    };
    // Either prompt is enough to skip the ad. The like-us prompt counts only after a success, as
    // the first two rows show. The rate prompt needs its condition and a fruit in an entry after
    // entry 0, so {0, 1, 0, 0} skips the ad even on a failure, whereas {4, 0, 0, 0} does not.
    const Row rows[] = {
        {true, true, {0, 0, 0, 0}, false, true},
        {false, true, {0, 0, 0, 0}, false, false},
        {true, false, {0, 0, 0, 0}, true, false},
        // The rate prompt looks only at the fruit and its own condition.
        {false, false, {0, 1, 0, 0}, true, true},
        {false, false, {0, 0, 0, 2}, true, true},
        {true, false, {0, 0, 3, 0}, false, false},
        // Entry 0 is no star.
        {true, false, {4, 0, 0, 0}, true, false},
    };
    int index = 0;
    for (const Row& row : rows) {
        // Rows have no name of their own, so the trace gives their position, counted from 0.
        SCOPED_TRACE(index++);
        EXPECT_EQ(KQLevelFlowRules::ShowResultWithoutAd(row.succeeded, row.likeUs, row.fruit,
                                                        row.canRate),
                  row.withoutAd);
    }
}

TEST(KQLevelFlowRulesTest, TheWeekEventWantsTheLoginAtTheMapOnlyWhenReadyAndNotBusy) {
    // State: 0 made, 1 asking, 2 failed, 3 downloading, 4 unusable, 5 ready, 6 logging in,
    // 7 refused, 8 unused, 9 logged in, 10 uploading, 11 upload failed.
    const bool due[] = {false, false, false, false, true,  true,
                        false, false, true,  true,  false, false};
    // The state is the index into the table, so the bound must match its 12 entries. The login is
    // due in states 4, 5, 8 and 9; it is held back while work is going on (1, 3, 6, 10) and after
    // a failure or refusal (2, 7, 11).
    for (int32_t state = 0; state < 12; ++state) {
        SCOPED_TRACE(state);
        EXPECT_EQ(KQLevelFlowRules::WeekEventLoginDue(state), due[state]);
    }
}

}  // namespace
