/*
 * These tests start a level, collect pieces, set the moves left or a failure flag, and then check
 * how the level ends and what EndGame leaves behind. They cover the end and success tests, the
 * failure reason and the result, then the writes to the player's record, the uploads, the push
 * values and the archive, and last the tracked and BI events. The fixture holds the record, the
 * fake platform, the runtime and the network, and each test reads its outcome from those. EndGame
 * must come last, since the result, the record and the events are taken from the state it finds. A
 * test that runs several levels clears the event lists between rounds where it would otherwise
 * read an older event.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Level/KQLevelArchiver.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQTarget.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelAnalyticsEvents.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "Classes/MatchKernel/Runtime/Session/KQRecordPnInformationManager.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelEndFixture.h"
#include "support/Runtime/LevelRuntimeFixture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::LevelEndFixture;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// Adds level builders and an event lookup to the end fixture. Many checks count on the fixture
// level wanting ten pieces of type 1 and starting with ten moves, so a change to that level shifts
// the percentages, stars and move counts expected below.
class KQLevelRuntimeEndTest : public LevelEndFixture {
protected:
    // A level of the targets {type, count}.
    static KQLevelData LevelOf(std::initializer_list<std::pair<KQOBJECT_TYPE, int32_t>> targets) {
        // The rest of the fixture level is kept; its own target must be cleared first or it would
        // count alongside the given ones and change the percentages.
        KQLevelData data = FixtureLevel();
        data.m_LevelTargets.m_aTargets.clear();
        for (const auto& [type, count] : targets) {
            auto target = std::make_shared<KQCollectTargetData>();
            target->m_iObjType = type;
            target->m_iCount = count;
            data.m_LevelTargets.m_aTargets.push_back(target);
        }
        return data;
    }
    // A boss with 40 health that is hurt by pieces of type 2.
    static KQLevelData Boss() { return testing_support::BossLevel(4, 40, {2}); }
    // Returns the parameters of the first event with this name, or null when there is none. The
    // pointer leads into the platform's own list, so it must not be used after that list is
    // cleared.
    const std::map<std::string, std::string>* trackedEvent(const std::string& name) const {
        for (const auto& event : platform->trackedEvents) {
            if (event.name == name) {
                return &event.parameters;
            }
        }
        return nullptr;
    }
};

// Being ended, failed and succeeded are checked apart, because they do not follow from each other:
// a level with its targets met and moves left has neither ended nor failed, and is not a success
// yet.
TEST_F(KQLevelRuntimeEndTest, AGameEndsWhenMovesRunOutOrAClimberTheShuffleOrTheSettleFails) {
    struct Case {
        const char* name;
        int32_t movesLeft;
        int32_t collected;
        bool climberFailed;
        bool shuffleFailed;
        bool settleFailed;
        bool ended;
        bool failed;
        bool succeeded;
    };
    // The flags stand in the order climber, shuffle, settle, then ended, failed, succeeded. Any
    // one of the first three ends the level although three moves are left. The last row shows that
    // a failed settle outweighs targets that were met.
    const Case cases[] = {
        {"moves left", 3, 0, false, false, false, false, false, false},
        {"targets met with moves left (hero mode goes on)", 3, 10, false, false, false, false,
         false, false},
        {"no move left", 0, 4, false, false, false, true, true, false},
        {"targets met on the last move", 0, 10, false, false, false, true, false, true},
        {"climber failed", 3, 0, true, false, false, true, true, false},
        {"shuffle failed", 3, 0, false, true, false, true, true, false},
        {"settle failed", 3, 0, false, false, true, true, true, false},
        {"settle failed with the targets met", 0, 10, false, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
        collect(*level, 1, c.collected);
        level->SetLeftMoves(c.movesLeft);
        level->SetClimberFailed(c.climberFailed);
        level->SetShuffleFailed(c.shuffleFailed);
        level->SetSettleFailed(c.settleFailed);
        EXPECT_EQ(level->IsGameEnded(), c.ended);
        EXPECT_EQ(level->IsFailed(), c.failed);
        EXPECT_EQ(level->CreateLevelResult().bIsSucceed, c.succeeded);
    }
}

// The boss has 40 health: 39 hits leave it standing and the 40th ends the level, with no move
// spent.
TEST_F(KQLevelRuntimeEndTest, ABossLevelEndsWithItsBossEvenWithMovesLeft) {
    const std::shared_ptr<KQLevelRuntime> level = startLevel(20, Boss());
    collect(*level, 2, 39);
    EXPECT_FALSE(level->IsGameEnded());
    collect(*level, 2, 1);
    EXPECT_TRUE(level->IsGameEnded());
    const KQLEVEL_RESULT result = level->CreateLevelResult();
    EXPECT_TRUE(result.bIsSucceed);
    // A boss level lists no collect targets. Its value is 100 for the beaten boss plus the share
    // of moves left, and with every move unspent that gives 100 + 100 = 200.
    EXPECT_TRUE(result.aTargetsInfo.empty());
    EXPECT_EQ(result.iTotalTargetValue, 200);
}

TEST_F(KQLevelRuntimeEndTest, TimeModeEndsWhenTheTimeIsUsedUp) {
    KQLevelData data = FixtureLevel();
    data.m_iMode = 1;
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, data);
    // The two updates add up to 60.5 seconds, so the limit has to fall between 59.5 and 60.5. Mode
    // 1 is what makes the time count instead of the moves.
    level->Update(59.5f);
    EXPECT_FALSE(level->IsGameEnded());
    level->Update(1.0f);
    EXPECT_TRUE(level->IsGameEnded());
}

TEST_F(KQLevelRuntimeEndTest, ANegativeMoveCountIsFatal) {
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
    // The setter takes the negative count without complaint; it is the end test that refuses to go
    // on with it.
    level->SetLeftMoves(-1);
    EXPECT_FATAL(level->IsGameEnded(), "Invalid move count");
}

// Several causes can hold at once, yet one reason is reported, so the order in which they are
// checked matters.
TEST_F(KQLevelRuntimeEndTest, TheFailedReasonNamesWhatEndedTheLevel) {
    struct Case {
        bool climberFailed;
        bool shuffleFailed;
        bool settleFailed;
        int32_t movesLeft;
        const char* reason;
    };
    // Each row drops the flag that decided the row before, which pins the order climber, shuffle,
    // settle. With no flag set the moves decide: three left means the player quit, none left means
    // they ran out.
    const Case cases[] = {{true, true, true, 3, "ClimberFail"},
                          {false, true, true, 3, "ShuffleFail"},
                          {false, false, true, 3, "SettleFail"},
                          {false, false, false, 3, "Quit"},
                          {false, false, false, 0, "OutOfMove"}};
    for (const Case& c : cases) {
        const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
        level->SetLeftMoves(c.movesLeft);
        level->SetClimberFailed(c.climberFailed);
        level->SetShuffleFailed(c.shuffleFailed);
        level->SetSettleFailed(c.settleFailed);
        level->EndGame(false);
        EXPECT_EQ(level->GetFailedReason(), c.reason);
    }
}

TEST_F(KQLevelRuntimeEndTest, TheResultSummarisesTargetsSortedByTypeAndTheScore) {
    // The targets are given with type 3 before type 1, so the order in the result can only come
    // from sorting.
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, LevelOf({{3, 4}, {1, 6}}));
    collect(*level, 1, 6);
    collect(*level, 3, 2);
    level->SetLeftMoves(0);
    // The return value tells whether the level was won; the argument false keeps the end from
    // being written to the player's record.
    EXPECT_FALSE(level->EndGame(false));
    EXPECT_FALSE(level->GetInGame());
    const KQLEVEL_RESULT result = level->GetLevelResult();
    ASSERT_EQ(result.aTargetsInfo.size(), 2u);
    EXPECT_EQ(result.aTargetsInfo[0].iCollectType, 1);
    EXPECT_EQ(result.aTargetsInfo[0].iCurCount, 6);
    EXPECT_EQ(result.aTargetsInfo[1].iCollectType, 3);
    EXPECT_EQ(result.aTargetsInfo[1].iTotalCount, 4);
    // 8 of 10 collected: 80 %, below the first star; the targets are not all met.
    EXPECT_FALSE(result.bIsSucceed);
    EXPECT_EQ(result.iTotalTargetValue, 80);
    // The score is the percentage times 1000, so 80 gives 80000. The first star needs 100, the
    // first of the thresholds checked below.
    EXPECT_EQ(result.iScore, 80000);
    EXPECT_EQ(result.iStar, 0);
    EXPECT_EQ(result.aScoreValue, (std::vector<int32_t>{100, 150, 200, 240}));
}

TEST_F(KQLevelRuntimeEndTest, AClimberLevelNeverSucceedsInItsBaseResult) {
    KQLevelData data = FixtureLevel();
    data.m_iGameType = KQLEVEL_TYPE_CLIMBER;
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, data);
    collect(*level, 1, 3);
    level->SetLeftMoves(0);
    EXPECT_FALSE(level->CreateLevelResult().bIsSucceed);
}

// Follows one win through everything EndGame updates: record, current level, lives, upload, social
// scores and push values.
TEST_F(KQLevelRuntimeEndTest, AWonCurrentLevelIsRecordedAdvancedUploadedAndGivesTheLifeBack) {
    // The level must be the player's current one, or winning it would not move the player on to
    // level 8.
    record->SetCurrentLevel(7, false);
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
    // Read after the start, so the extra life expected below is what EndGame alone adds.
    const int32_t lives = record->GetCurrentLifeCount();
    // 15 pieces for a target of 10 make 150 %, which is stored as the high score and just reaches
    // the second star.
    collect(*level, 1, 15);
    level->SetLeftMoves(0);

    EXPECT_TRUE(level->EndGame(true));
    const KQUserDataBase::LEVEL_DATA* data = record->GetLevelData(7);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_iHighScore, 150);
    EXPECT_EQ(data->m_iStar, 2);
    EXPECT_EQ(record->GetCurrentLevel(), 8);
    EXPECT_EQ(record->GetCurrentLifeCount(), lives + 1);
    // Exactly one upload, made with the flag false.
    EXPECT_EQ(runtime.uploads, std::vector<bool>{false});
    EXPECT_EQ(runtime.socialGameData->playerScoreUpdates.size(), 1u);
    EXPECT_EQ(runtime.endedLevels,
              (std::vector<testing_support::FakeGameRuntime::EndedLevel>{{7, true}}));
    // The new current level goes to the push values, handed over by the recorder's worker.
    KQRecordPnInformationManager::destroyInstance();
    // One value is expected, the new level 8; the check on the size must stop the test, as the
    // lines below index into the list.
    ASSERT_EQ(platform->userValues.size(), 1u);
    EXPECT_EQ(platform->userValues[0].field, PN_USER_FIELD_CURRENT_LEVEL);
    EXPECT_EQ(platform->userValues[0].value, 8);
    EXPECT_TRUE(platform->userValues[0].flag);
}

// The counterpart of the win: 4 of 10 pieces and no move left. The failure is counted and
// uploaded, but the player stays on level 7 and gets no life back.
TEST_F(KQLevelRuntimeEndTest, ALostLevelCountsAFailureAndIsUploaded) {
    record->SetCurrentLevel(7, false);
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
    const int32_t lives = record->GetCurrentLifeCount();
    collect(*level, 1, 4);
    level->SetLeftMoves(0);

    EXPECT_FALSE(level->EndGame(true));
    ASSERT_NE(record->GetLevelData(7), nullptr);
    EXPECT_EQ(record->GetLevelData(7)->m_iFailedTimes, 1);
    EXPECT_EQ(record->GetCurrentLevel(), 7);
    EXPECT_EQ(record->GetCurrentLifeCount(), lives);
    EXPECT_EQ(runtime.uploads, std::vector<bool>{false});
}

// Level 7 lies behind the player's current level 9 and already has a high score of 180. Ten of ten
// pieces make only 100, so the level is won while neither the current level nor the high score
// moves, and nothing is uploaded.
TEST_F(KQLevelRuntimeEndTest, AReplayBelowTheHighScoreWritesButIsNotUploaded) {
    record->SetCurrentLevel(9, false);
    std::array<int32_t, 4> fruit{};
    record->UpdateLevelData(7, 180, KQLEVEL_STAR_TWO, fruit);
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
    collect(*level, 1, 10);
    level->SetLeftMoves(0);

    EXPECT_TRUE(level->EndGame(true));
    EXPECT_EQ(record->GetCurrentLevel(), 9);
    EXPECT_TRUE(runtime.uploads.empty());
    // Destroyed before the list is read, as after the win, so that a value still waiting for the
    // worker would have shown up in it.
    KQRecordPnInformationManager::destroyInstance();
    EXPECT_TRUE(platform->userValues.empty());
}

// Two switches guard the writes, the argument of EndGame and the level's own update flag. The
// first end turns off only the argument and the second only the flag, so each must be enough to
// hold back the record, the upload and the events.
TEST_F(KQLevelRuntimeEndTest, WithoutTheUpdateFlagsNothingIsWritten) {
    record->SetCurrentLevel(7, false);
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
    level->SetLeftMoves(0);
    level->EndGame(false);
    level->SetUpdateUserData(false);
    level->EndGame(true);
    EXPECT_EQ(record->GetLevelData(7), nullptr);
    EXPECT_TRUE(runtime.uploads.empty());
    EXPECT_TRUE(runtime.endedLevels.empty());
    EXPECT_TRUE(network->biEvents.empty());
}

TEST_F(KQLevelRuntimeEndTest, EndGameForgetsTheUnfinishedLevel) {
    // The store is declared before the archiver that works on it, and the archiver before the
    // level, so they are destroyed in the reverse order and none outlives what it uses.
    MemoryStore archiveStore;
    KQLevelArchiver archiver(&archiveStore);
    const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, FixtureLevel());
    ASSERT_TRUE(level->StartGame(&archiver));
    level->SetLeftMoves(4);
    EXPECT_EQ(archiver.GetLevelId(), 7);
    // The archive is emptied even though the argument false keeps the player's record untouched.
    // Otherwise a finished level would be offered as unfinished; the id 0 means that none is
    // stored.
    level->EndGame(false);
    EXPECT_EQ(archiver.GetLevelId(), 0);
    EXPECT_FALSE(archiver.HasUnfinishedLevel());
}

TEST_F(KQLevelRuntimeEndTest, AdvancingFlagsTheBonusRewardAndTheObstacleAhead) {
    record->SetCurrentLevel(11, false);
    const std::shared_ptr<KQLevelRuntime> level = makeLevel(11, FixtureLevel());
    // Moving from level 11 to 12 is a step that brings the bonus reward, so the level raises the
    // flag for showing it.
    EXPECT_TRUE(level->AdvanceCurrentLevel());
    EXPECT_EQ(record->GetCurrentLevel(), 12);
    EXPECT_TRUE(level->GetShowBonusLevelReward());

    // A level initialised without a level logic can be played but must not move the player on: the
    // call logs an error, returns false and leaves the current level at 12.
    const std::shared_ptr<KQLevelRuntime> simulated = KQLevelRuntime::Create();
    simulated->Initialize(nullptr, FixtureLevel(), record, levelLogic.GetLevelEntry(7));
    LogCapture log;
    EXPECT_FALSE(simulated->AdvanceCurrentLevel());
    EXPECT_TRUE(log.contains("can not advance current level when level logic is not valid!"));
    EXPECT_EQ(record->GetCurrentLevel(), 12);
}

TEST_F(KQLevelRuntimeEndTest, WithThePushSwitchOffTheNewLevelIsNotRecorded) {
    record->SetCurrentLevel(7, false);
    const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, FixtureLevel());
    // The configuration is shared by the whole process. The result is kept in a variable so that
    // the switch can be turned on again before anything is checked, and later tests do not run
    // with it off.
    KQVersionConfig::Config().m_bPushNotificationEnabled = false;
    const bool advanced = level->AdvanceCurrentLevel();
    KQVersionConfig::Config().m_bPushNotificationEnabled = true;
    EXPECT_TRUE(advanced);
    // The switch stops only the push value; the player still moves on to level 8.
    EXPECT_EQ(record->GetCurrentLevel(), 8);
    KQRecordPnInformationManager::destroyInstance();
    EXPECT_TRUE(platform->userValues.empty());
}

// Three things must hold together: the level was lost, the player has a social id, and the level
// is still the current one. The test adds the id to turn the answer to true, then moves the player
// to level 8 to turn it back.
TEST_F(KQLevelRuntimeEndTest, AskingFriendsForHelpNeedsASocialPlayerWhoLostTheCurrentLevel) {
    record->SetCurrentLevel(7, false);
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
    level->SetLeftMoves(0);
    level->EndGame(false);
    EXPECT_FALSE(level->CanAskForHelp());
    record->SetSocialUserId("fb1");
    EXPECT_TRUE(level->CanAskForHelp());
    record->SetCurrentLevel(8, false);
    EXPECT_FALSE(level->CanAskForHelp());
}

TEST_F(KQLevelRuntimeEndTest, TheResultParameterGradesEachTargetInThirdsOfItsTotal) {
    struct Case {
        int32_t collected;
        const char* result;
    };
    // 30 apples (type 3, letter X) and a target of 2 pieces of type 1 (letter H) met exactly.
    const Case cases[] = {{40, "H2X2"}, {35, "H2X1"}, {30, "H2X1"}, {25, "H2X-1"}, {20, "H2X-2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collected);
        // Each round sends an event with the same name and the lookup returns the first one, so
        // without clearing, later rounds would read the result of the first.
        platform->trackedEvents.clear();
        const std::shared_ptr<KQLevelRuntime> level = startLevel(100, LevelOf({{3, 30}, {1, 2}}));
        collect(*level, 3, c.collected);
        collect(*level, 1, 2);
        level->SetLeftMoves(0);
        level->EndGame(true);
        const auto* parameters = trackedEvent("level_result_100");
        ASSERT_NE(parameters, nullptr);
        EXPECT_EQ(parameters->at("result"), c.result);
    }
}

TEST_F(KQLevelRuntimeEndTest, TheLevelEndEventStartsAtLevel100) {
    // Both levels end in the same way, so only the level number can explain why just one of them
    // is tracked.
    for (int32_t id : {99, 100}) {
        const std::shared_ptr<KQLevelRuntime> level = startLevel(id, FixtureLevel());
        level->SetLeftMoves(0);
        level->EndGame(true);
    }
    EXPECT_EQ(trackedEvent("level_result_99"), nullptr);
    EXPECT_NE(trackedEvent("level_result_100"), nullptr);
}

TEST_F(KQLevelRuntimeEndTest, TheLevelEndEventOfAWinReportsStarsFailuresAndMovesAtHeroMode) {
    // Failures are counted on the player's current level, so level 100 has to be made current
    // before the two failures are added.
    record->SetCurrentLevel(100, false);
    record->AddLevelFailed(100);
    record->AddLevelFailed(100);
    const std::shared_ptr<KQLevelRuntime> level = startLevel(100, FixtureLevel());
    level->IncreaseItemUsed(KQITEM_ERASE_ROW);
    level->AddPlayOnTimes(false);
    collect(*level, 1, 10);
    // Six moves are left when hero mode is found to be on, and none when the level ends. The event
    // must report 6, so the count is kept from that moment and not read at the end.
    level->SetLeftMoves(6);
    EXPECT_TRUE(level->IsInHeroMode());
    level->SetLeftMoves(0);
    ASSERT_TRUE(level->EndGame(true));

    const auto* parameters = trackedEvent("level_result_100");
    ASSERT_NE(parameters, nullptr);
    // Ten of ten pieces give one star and the grade 1, as a surplus of 0 is below a third of the
    // target. The row eraser shows up in the second place of the item list; the boosts are listed
    // apart and stay at 0.
    EXPECT_EQ(*parameters, (std::map<std::string, std::string>{{"star", "1"},
                                                               {"result", "H1"},
                                                               {"item", "_0_1_0_0_0"},
                                                               {"boost", "_0_0_0_0_0"},
                                                               {"playon", "1"},
                                                               {"failed", "2"},
                                                               {"left_move", "6"}}));
}

TEST_F(KQLevelRuntimeEndTest, TheLevelEndEventOfALossHasNoStarsFailuresOrMoves) {
    const std::shared_ptr<KQLevelRuntime> level = startLevel(100, FixtureLevel());
    level->SetLeftMoves(0);
    ASSERT_FALSE(level->EndGame(true));
    const auto* parameters = trackedEvent("level_result_100");
    ASSERT_NE(parameters, nullptr);
    // For a loss the failures and the moves at hero mode have no meaning and are sent as -1, which
    // keeps them apart from a real 0. Nothing of the ten pieces was collected, hence the grade -2.
    EXPECT_EQ(parameters->at("star"), "0");
    EXPECT_EQ(parameters->at("result"), "H-2");
    EXPECT_EQ(parameters->at("failed"), "-1");
    EXPECT_EQ(parameters->at("left_move"), "-1");
}

TEST_F(KQLevelRuntimeEndTest, TheLastLifeLostSendsTheLifeExhaustedEvent) {
    // Loads a player with a single life. The level logic is then initialised again with that
    // record and a table that holds level 7, before the level is made from it.
    load(R"("CurrentLife": 1)");
    levelLogic.Init(record, nullptr,
                    std::make_shared<KQLevelLogic::WorldTable>(
                        testing_support::WorldTableOf({{7, KQLEVEL_TYPE_NORMAL}})));
    const std::shared_ptr<KQLevelRuntime> level = makeLevel(7, FixtureLevel());
    ASSERT_TRUE(level->StartGame(nullptr));
    level->SetLeftMoves(0);
    level->EndGame(true);
    EXPECT_NE(trackedEvent("user_life_exhausted"), nullptr);
}

TEST_F(KQLevelRuntimeEndTest, TheInstallAttributionLevelsAreTrackedOncePerDevice) {
    MemoryStore settingsStore;
    // The settings remember which events were already sent, so both rounds have to share this one
    // object.
    runtime.setting = KQSetting::Create();
    runtime.setting->Init(&settingsStore);
    record->SetSocialUserId("fb1");
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The first win moves the player on to level 6, so the current level is set back to let
        // the second round repeat the same win.
        record->SetCurrentLevel(5, false);
        const std::shared_ptr<KQLevelRuntime> level = startLevel(5, FixtureLevel());
        collect(*level, 1, 10);
        level->SetLeftMoves(0);
        level->EndGame(true);
    }
    // Two wins, one event: it carries the social id and the level, and the settings mark keeps the
    // second win silent.
    EXPECT_EQ(platform->levelEvents, std::vector<std::string>{"fb1 5"});
    EXPECT_TRUE(runtime.setting->IsMATEventRecorded("level_result_5"));
}

TEST_F(KQLevelRuntimeEndTest, TheEndLevelBIEventCountsTheOffersOfTheResult) {
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
    level->AddPlayOnTimes(false);
    level->AddPlayOnTimes(false);
    level->SetLeftMoves(0);
    level->EndGame(true);
    ASSERT_EQ(network->biEvents.size(), 1u);
    const Json::Value& event = network->biEvents[0];
    EXPECT_EQ(event["type"], "endLevel");
    EXPECT_EQ(event["lv"], "7");
    EXPECT_EQ(event["result"], "out_of_move");
    // Two offers were bought and the last one was turned down when the moves ran out, so the offer
    // was shown 2 + 1 = 3 times.
    EXPECT_EQ(event["5_moves_showtimes"], 3);
    EXPECT_EQ(event["5_moves_purchased_sum"], 2);
    EXPECT_EQ(event["revive_showtimes"], 0);
    EXPECT_EQ(event["moves_ini"], 10);
    EXPECT_EQ(event["is_paid_player"], false);
}

TEST_F(KQLevelRuntimeEndTest, TheEndLevelBIEventNamesWinBoomAndQuit) {
    struct Case {
        int32_t collected;
        bool climberFailed;
        const char* result;
        int revives;
    };
    // Moves are left in all three rounds, so the outcome rests on the targets and the climber
    // alone. A failed climber counts as one shown offer to revive; a level that is neither won nor
    // failed is a quit.
    const Case cases[] = {{10, false, "win", 0}, {0, true, "boom", 1}, {0, false, "quit", 0}};
    for (const Case& c : cases) {
        network->biEvents.clear();
        const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
        collect(*level, 1, c.collected);
        level->SetClimberFailed(c.climberFailed);
        level->EndGame(true);
        ASSERT_EQ(network->biEvents.size(), 1u);
        EXPECT_EQ(network->biEvents[0]["result"], c.result);
        EXPECT_EQ(network->biEvents[0]["revive_showtimes"], c.revives);
    }
}

// Types 21 and 22 are both counted as ice: 5 - 2 = 3 and 6 - 2 = 4 are left, together 7. Type 1
// has five of three, and the surplus must count as 0, not as -2, or it would lower the sum.
TEST_F(KQLevelRuntimeEndTest, TheAfter5MoveEventCountsWhatIsLeftOfEachTarget) {
    const std::shared_ptr<KQLevelRuntime> level =
        startLevel(7, LevelOf({{21, 5}, {22, 6}, {1, 3}}));
    collect(*level, 21, 2);
    collect(*level, 22, 2);
    collect(*level, 1, 5);
    level->LogEventAfter5Move(false, 9);
    ASSERT_EQ(network->biEvents.size(), 1u);
    const Json::Value& event = network->biEvents[0];
    EXPECT_EQ(event["type"], "after5move");
    EXPECT_EQ(event["ice"], 7);
    EXPECT_EQ(event["element_normal"], 0);
    EXPECT_EQ(event["element_sum"], 7);
    EXPECT_EQ(event["gems_amount"], record->GetCrystalCount());
    EXPECT_EQ(event["5_moves_price"], 9);
    EXPECT_EQ(event["is_5_moves_purchased"], false);
}

TEST_F(KQLevelRuntimeEndTest, TheAfter5MoveEventOfABossLevelCountsTheBossHealthLeft) {
    const std::shared_ptr<KQLevelRuntime> level = startLevel(20, Boss());
    collect(*level, 2, 15);
    level->LogEventAfter5Move(true, 12);
    ASSERT_EQ(network->biEvents.size(), 1u);
    // The boss has 40 - 15 = 25 health left, reported in the field for normal pieces. The sum is
    // left out of the event altogether, not sent as 0.
    EXPECT_EQ(network->biEvents[0]["element_normal"], 25);
    EXPECT_FALSE(network->biEvents[0].isMember("element_sum"));
}

TEST_F(KQLevelRuntimeEndTest, ItemUseReportsPreLevelBoostsAndTheBossFight) {
    const std::shared_ptr<KQLevelRuntime> level = startLevel(7, FixtureLevel());
    // Used twice so that the report has to count the uses and not merely note that there was one.
    level->IncreaseItemUsed(KQITEM_MAKE_HAPPY);
    level->IncreaseItemUsed(KQITEM_MAKE_HAPPY);
    const KQLevelItemUseInfo info = level->GetLevelItemUseInfo();
    EXPECT_EQ(info.m_iCleanUsedNum, 2);
    EXPECT_EQ(info.m_iClampUsedNum, 0);
    EXPECT_FALSE(info.m_bIs5MovesPreUsed);
    EXPECT_FALSE(info.m_bIsFruitPreUsed);

    const std::shared_ptr<KQLevelRuntime> boss = makeLevel(20, Boss());
    // Setting a boss fight level is enough to have the fruit boost reported as used before the
    // level; the level need not be started.
    boss->SetBossFightLevel(KQBOSS_FIGHT_LEVEL_1);
    EXPECT_TRUE(boss->GetLevelItemUseInfo().m_bIsFruitPreUsed);
}

}  // namespace
