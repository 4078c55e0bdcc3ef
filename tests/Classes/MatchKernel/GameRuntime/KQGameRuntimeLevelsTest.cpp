/*
 * Runs a real KQGameRuntimeImpl as a guest whose current level is 1 and checks how levels are
 * created, started, ended, recorded and looked up in the world table. A test arranges the user
 * record, the launch options or the world map layer, calls the runtime, then reads what reached
 * the view manager, the call journal, the network double and the log. StartGame is the main
 * junction: the same call leads to the first level, the world map, a level file from the options
 * or automatic play, depending on what was arranged before it. The journal keeps growing, so tests
 * that compare it clear it just before the call under test.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQABGroupKey.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeWorldMapLayer.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeWorldMapLayer;
using testing_support::LogCapture;

// A guest at level 1 of the demo world table.
class KQGameRuntimeLevelsTest : public testing_support::GameRuntimeFixture {
protected:
    // The base fixture is set up before the runtime singleton is fetched, and the empty id logs in
    // the guest. If the login fails, the fatal assertion keeps the test body from running, so
    // tests may use the user data without checking it again.
    void SetUp() override {
        GameRuntimeFixture::SetUp();
        runtime = KQGameRuntimeImpl::GetInstance();
        runtime->InitWhenUserLogin("");
        ASSERT_TRUE(runtime->IsUserInited());
    }

    // Hands the A/B group key the flag in the JSON form it parses. Until this is called,
    // RecordBeginLevel and RecordEndLevel send nothing, so tests that expect level record requests
    // must call it first.
    void RecordLevelAccess() {
        Json::Value keys(Json::objectValue);
        keys[IS_RECORD_LEVEL_ACCESS] = true;
        ASSERT_TRUE(runtime->GetABGroupKey()->TryParse(keys));
    }

    std::shared_ptr<KQGameRuntimeImpl> runtime;
};

TEST_F(KQGameRuntimeLevelsTest, ALevelIsCreatedFromItsTableRow) {
    const std::shared_ptr<KQLevelRuntime> level = runtime->CreateLevelById(1);

    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->IsObstacleLevel());
    EXPECT_EQ(level->GetBILevelName(), "1");
}

TEST_F(KQGameRuntimeLevelsTest, LevelsThatCannotBeCreatedAreLoggedAndEmpty) {
    LogCapture log;

    EXPECT_EQ(runtime->CreateLevelById(9998), nullptr);
    EXPECT_TRUE(log.contains("Can not get level entry by ID: 9998", 2));
    // The obstacle level 11 is not the player's current level.
    EXPECT_EQ(runtime->CreateLevelById(11), nullptr);
    EXPECT_TRUE(log.contains(
        "Current user level 1 is not this obstacle level (11), can not create the obstacle level!",
        2));
}

TEST_F(KQGameRuntimeLevelsTest, LevelRecordsGoOnlyForTheCurrentLevelWhileAsked) {
    // The flag is not set yet, so even the records of the current level must stay off the network.
    runtime->RecordBeginLevel(1);
    runtime->RecordEndLevel(1, false);
    EXPECT_TRUE(network->requestsTo("api/levelrecord/begin").empty());
    EXPECT_TRUE(network->requestsTo("api/levelrecord/end").empty());

    RecordLevelAccess();
    // The current level is 1, so this begin is dropped and the next one is the single request
    // expected.
    runtime->RecordBeginLevel(2);
    runtime->RecordBeginLevel(1);
    // A win of level n is recorded only once the current level is n + 1.
    runtime->RecordEndLevel(1, true);
    // Here n is 0 and the current level is 0 + 1, so the win is sent. The loss after it needs no
    // such step: level 1 is still current. The two requests therefore carry the levels 0 and 1, in
    // this order.
    runtime->RecordEndLevel(0, true);
    runtime->RecordEndLevel(1, false);

    const auto begins = network->requestsTo("api/levelrecord/begin");
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].payload["level_id"], 1);
    EXPECT_EQ(begins[0].payload["abtestGroupId"], 0);
    // The answer is not awaited, but the request needs a completion to be sent at all.
    EXPECT_TRUE(begins[0].completion);
    const auto ends = network->requestsTo("api/levelrecord/end");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].payload["level_id"], 0);
    EXPECT_EQ(ends[1].payload["level_id"], 1);
}

// The guest is at level 1, so the next level is 2, and -1 stands for no group assigned. The cases
// share one runtime and build on each other, so their order matters.
TEST_F(KQGameRuntimeLevelsTest, TheServerMayAssignAGroupOfTheNextLevelOnce) {
    RecordLevelAccess();
    struct Case {
        int testLevel;
        // Kept as a JSON value so that a case can also carry a group of the wrong type.
        Json::Value group;
        int kept;
    };
    // Refused in turn are level 3, which is not the next one, a group given as text, and a
    // negative group. Then group 1 is taken for level 2, and the last reply with group 0 leaves it
    // at 1, because a group once assigned is not replaced.
    for (const Case& reply :
         {Case{3, 1, -1}, Case{2, "1", -1}, Case{2, -1, -1}, Case{2, 1, 1}, Case{2, 0, 1}}) {
        SCOPED_TRACE(reply.testLevel);
        // A loss of the current level is sent each time, so every case gets a request of its own
        // to answer.
        runtime->RecordEndLevel(1, false);
        Json::Value answer(Json::objectValue);
        answer["abtest_level_id"] = reply.testLevel;
        answer["abtest_group_id"] = reply.group;

        // The test plays the server by calling the stored completion itself; the newest request is
        // the one sent in this pass.
        network->requestsTo("api/levelrecord/end").back().completion(true, answer);

        EXPECT_EQ(runtime->GetABGroupKey()->GetABTestLevelGroupId(2), reply.kept);
    }
}

TEST_F(KQGameRuntimeLevelsTest, AStartedLevelRunsAndIsShownAndItsEndIsCounted) {
    ASSERT_TRUE(runtime->StartLevelByID(1));

    ASSERT_NE(runtime->GetCurrentLevel(), nullptr);
    EXPECT_EQ(parts->viewManager->startedLevels,
              (std::vector<std::shared_ptr<KQLevelRuntime>>{runtime->GetCurrentLevel()}));
    EXPECT_FALSE(runtime->IsCurrentBalloonLevel());

    // Starting the level may have left entries of its own; clearing them lets the exact comparison
    // below cover the end alone.
    parts->journal->clear();
    // The argument does not turn the level into a won one: the trigger expected below is still the
    // failure one.
    runtime->EndCurrentLevel(true);

    // Not won: notifications are rescheduled and the holiday sale is asked as a failure.
    EXPECT_EQ(*parts->journal, (CallJournal{"KQLocalNotificationLogic::ScheduleLocalNotifaction",
                                            "KQDailyEventLogic::IncreasePlayCount"}));
    EXPECT_EQ(parts->crystalStoreLogic->triggers,
              (std::vector<KQHOLIDAY_EVENT_TRIGGER>{KQHOLIDAY_EVENT_TRIGGER_FAIL}));
    // The ended level stays the running one for the result dialogs.
    EXPECT_NE(runtime->GetCurrentLevel(), nullptr);
}

TEST_F(KQGameRuntimeLevelsTest, LevelsBeyondTheProgressAreNotStarted) {
    LogCapture log;

    // The guest's progress is level 1, so level 2 is refused, and StartLevelByID must leave both
    // the runtime and the view manager without a level.
    EXPECT_FALSE(runtime->CanPlayLevel(2));
    EXPECT_FALSE(runtime->StartLevelByID(2));
    EXPECT_TRUE(log.contains("Can not play this level yet!", 2));
    EXPECT_EQ(runtime->GetCurrentLevel(), nullptr);
    EXPECT_TRUE(parts->viewManager->startedLevels.empty());
}

TEST_F(KQGameRuntimeLevelsTest, WithoutAnUnfinishedLevelNothingIsRestored) {
    LogCapture log;

    EXPECT_FALSE(runtime->HasUnfinishedLevel());
    EXPECT_EQ(runtime->StartUnfinishedLevel(), nullptr);
    EXPECT_TRUE(log.contains(
        "StartUnfinishedLevel, Invalid level archiver or no unfinished level exist!", 2));
}

// The demo world: the obstacle 11 after 10 (shown 10), the bonus 23 after 22 (shown 21), the
// end of the map 25 after 24 (shown 23).
TEST_F(KQGameRuntimeLevelsTest, RowsWithoutANumberShowTheOneBeforeThem) {
    struct Case {
        int levelId;
        int shown;
    };
    for (const Case& level : {Case{1, 1}, Case{10, 10}, Case{11, 10}, Case{23, 21}, Case{25, 23}}) {
        SCOPED_TRACE(level.levelId);
        EXPECT_EQ(runtime->GetShowIdOfLevelWorld(level.levelId), level.shown);
    }
    LogCapture log;
    // An unknown id is answered with 0 and a log line instead of a fatal error.
    EXPECT_EQ(runtime->GetShowIdOfLevelWorld(9998), 0);
    EXPECT_TRUE(log.contains("KQGameRuntime::GetShowIdOfLevelWorld: incorrect level id.", 2));
    // Levels 10 and 11 are both shown as 10, so their names must agree, while level 9 must differ.
    // Comparing the names with each other keeps the test independent of their wording.
    EXPECT_EQ(runtime->GetLevelShowNameByLevelId(11), runtime->GetLevelShowNameByLevelId(10));
    EXPECT_NE(runtime->GetLevelShowNameByLevelId(10), runtime->GetLevelShowNameByLevelId(9));
}

TEST_F(KQGameRuntimeLevelsTest, ANewPlayerStartsWithTheFirstLevel) {
    FakeWorldMapLayer map;
    runtime->SetWorldMapLayer(&map);
    parts->journal->clear();

    // Nothing marks this guest as having played, so StartGame goes straight to level 1 and hides
    // the map instead of entering it.
    EXPECT_TRUE(runtime->StartGame());

    EXPECT_TRUE(map.hidden);
    ASSERT_EQ(parts->viewManager->startedLevels.size(), 1u);
    EXPECT_EQ(parts->viewManager->startedLevels[0]->GetLevelId(), 1);
    // The runtime holds a plain pointer to a map on this stack, so it is withdrawn before the map
    // is destroyed.
    runtime->SetWorldMapLayer(nullptr);
}

TEST_F(KQGameRuntimeLevelsTest, APlayerWhoSawATutorialEntersTheWorldMap) {
    FakeWorldMapLayer map;
    runtime->SetWorldMapLayer(&map);
    // This mark alone sets the player apart from the new one in the test before, and it moves
    // StartGame from the first level to the world map.
    runtime->GetUserData()->SetIntroTriggered(1);
    parts->journal->clear();

    EXPECT_TRUE(runtime->StartGame());

    EXPECT_EQ(*parts->journal, (CallJournal{"KQViewManager::EnterWorldMap 1 0 0",
                                            "KQLocalNotificationLogic::ScheduleLocalNotifaction"}));
    EXPECT_TRUE(parts->viewManager->startedLevels.empty());
    runtime->SetWorldMapLayer(nullptr);
}

TEST_F(KQGameRuntimeLevelsTest, WithoutAWorldMapTheGameDoesNotStart) {
    LogCapture log;

    // No map layer was handed to the runtime here, and StartGame reports that by its result rather
    // than by a fatal error.
    EXPECT_FALSE(runtime->StartGame());

    EXPECT_TRUE(log.contains("World map layer is not valid!", 2));
}

TEST_F(KQGameRuntimeLevelsTest, TheScreenIsCapturedOnceOnTheWayBackFromALevelScreen) {
    auto animation = std::make_shared<KQAnimation>();
    parts->viewManager->animation = animation;
    // The result is not checked, since without a world map layer it is false. The animation is in
    // place before the call, and its states must be followed afterwards all the same.
    runtime->StartGame();
    parts->journal->clear();

    // State 1 is entered three times, twice in a row, and state 3 twice, yet a single capture may
    // come out of the whole sequence.
    for (int32_t state : {1, 3, 2, 1, 1, 3}) {
        animation->EnterState(static_cast<KQLEVEL_ANIM_STATE>(state));
    }

    EXPECT_EQ(*parts->journal, (CallJournal{"KQViewManager::CaptureScreen"}));
}

TEST_F(KQGameRuntimeLevelsTest, StartingOrEndingWithoutALevelIsFatal) {
    // This test starts no level, so there is none to end. Both calls treat a missing level as a
    // broken precondition, not as a result to return.
    EXPECT_FATAL(runtime->EndCurrentLevel(true), "Current level must be valid!");
    EXPECT_FATAL(runtime->StartLevel(nullptr), "Start level must be with valid level!");
}

TEST_F(KQGameRuntimeLevelsTest, TheWorldTableTellsWhichLevelsEachMapSceneHolds) {
    EXPECT_EQ(runtime->GetSceneIds(), (std::set<int32_t>{1, 2}));
    EXPECT_EQ(runtime->GetStartLevel(2), 13);
    EXPECT_EQ(runtime->GetEndLevel(2), 25);
    // Scene 2 begins at level 13, so 12 is the last level before it and belongs to scene 1. Level
    // 40 lies beyond the last level, 25, and is counted to the last scene.
    EXPECT_EQ(runtime->GetSceneId(12), 1);
    EXPECT_EQ(runtime->GetSceneId(40), 2);
    EXPECT_EQ(runtime->GetWorldMapCcbFileName(2), "WorldMapLayer2.ccbi");
    EXPECT_EQ(runtime->GetWorldMapIconFileName(1), "ui/maplist/maplist_1.png");
    EXPECT_EQ(runtime->GetPictures(1),
              (std::set<std::string>{"worldmap/forest_1.png", "worldmap/forest_2.png"}));
}

// A dialog that names another mission than the record's (or a level that is no obstacle)
// starts nothing.
TEST_F(KQGameRuntimeLevelsTest, AnObstacleStartForAnotherMissionStartsNothing) {
    runtime->InitWhenUserLogin("");
    // An obstacle level can be created only while it is the player's current level, so the record
    // is moved to 11 before the level is asked for.
    runtime->GetUserData()->SetCurrentLevel(11, false);
    // The mission is read from a created level, so the test does not depend on the number in the
    // table. Creating a level does not make it the running one, as the null check further down
    // relies on.
    const int32_t mission = runtime->CreateLevelById(11)->GetObstacleLevelIndex();
    LogCapture log;

    EXPECT_FALSE(runtime->StartObstacleLevelByID(11, mission + 1));
    EXPECT_FALSE(runtime->StartObstacleLevelByID(1, 0));
    EXPECT_TRUE(log.contains("StartObstacleLevelByID, level 11 is not mission", 2));
    EXPECT_EQ(runtime->GetCurrentLevel(), nullptr);

    // The same call with the right mission succeeds, which shows that the mission was the reason
    // for the first refusal.
    EXPECT_TRUE(runtime->StartObstacleLevelByID(11, mission));
    ASSERT_NE(runtime->GetCurrentLevel(), nullptr);
    EXPECT_EQ(runtime->GetCurrentLevel()->GetObstacleLevelIndex(), mission);
}

// Notes the swaps the automatic player asks for.
class SwapRecordingAnimation : public KQAnimation {
public:
    // Does not call the base class, so the swap is noted but not carried out.
    int32_t SwitchObject(int32_t a, int32_t b) override {
        swaps.emplace_back(a, b);
        return 0;
    }
    std::vector<std::pair<int32_t, int32_t>> swaps;
};

TEST_F(KQGameRuntimeLevelsTest, InAutomaticPlayEachWaitForAMoveSwapsTwoNeighbours) {
    for (const char* strategy : {"aimode=0", "aimode=1"}) {
        // The options are parsed before StartGame so that the game starts in automatic play with
        // this strategy.
        GameOptions::GetInstance().Parse({"mode=auto", std::string(strategy)});
        // A new animation for each strategy starts with an empty swap list, so the count of one
        // below belongs to this pass.
        auto animation = std::make_shared<SwapRecordingAnimation>();
        parts->viewManager->animation = animation;
        FakeWorldMapLayer map;
        runtime->SetWorldMapLayer(&map);
        ASSERT_TRUE(runtime->StartGame()) << strategy;
        ASSERT_NE(runtime->GetCurrentLevel(), nullptr) << strategy;

        for (int32_t state : {1, 3, 2}) {
            animation->EnterState(static_cast<KQLEVEL_ANIM_STATE>(state));
        }

        ASSERT_EQ(animation->swaps.size(), 1u) << strategy;
        const auto [from, to] = animation->swaps[0];
        // Cells are numbered row by row, eight to a row, so the remainder is the column and the
        // quotient the row. Neighbours differ by one step in total: 10 and 11 give 1 + 0 = 1.
        // Cells 7 and 8 follow each other in number but give 7 + 1 = 8, and would fail.
        EXPECT_EQ(std::abs(from % 8 - to % 8) + std::abs(from / 8 - to / 8), 1) << strategy;
        // No screen capture in automatic play.
        animation->EnterState(KQ_ANIM_STATE_PREPARE_INPUT);
        // The journal is not cleared between the strategies, so the second pass also covers the
        // calls of the first.
        EXPECT_EQ(std::count(parts->journal->begin(), parts->journal->end(),
                             "KQViewManager::CaptureScreen"),
                  0)
            << strategy;
        runtime->SetWorldMapLayer(nullptr);
    }
}

TEST_F(KQGameRuntimeLevelsTest, TheLevelOptionPlaysItsFileUnderARowOfItsOwn) {
    const std::string file = runtime->GetLevelLogic()->GetLevelEntry(2)->m_aLevelFiles[0];
    GameOptions::GetInstance().Parse({"level=" + file});
    FakeWorldMapLayer map;
    runtime->SetWorldMapLayer(&map);
    parts->journal->clear();

    EXPECT_TRUE(runtime->StartGame());

    ASSERT_EQ(parts->viewManager->startedLevels.size(), 1u);
    const std::shared_ptr<KQLevelRuntime>& level = parts->viewManager->startedLevels[0];
    // The file was borrowed from row 2, yet the level reports id 10, so the file's own table row
    // is not the one it is played under.
    EXPECT_EQ(level->GetLevelId(), 10);
    const LEVEL_TABLE_ENTRY& row = *level->GetLevelEntry();
    EXPECT_EQ(row.m_iShowId, 10);
    EXPECT_EQ(row.m_iCloudId, 1);
    EXPECT_EQ(row.m_aLevelFiles[0], file);
    EXPECT_EQ(row.m_aAvailableItems, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
    // Unlike the start of a new player, this one leaves the map visible, and the map is not
    // entered either.
    EXPECT_FALSE(map.hidden);
    EXPECT_EQ(std::count(parts->journal->begin(), parts->journal->end(),
                         "KQViewManager::EnterWorldMap 1 0 0"),
              0);
    runtime->SetWorldMapLayer(nullptr);
}

TEST_F(KQGameRuntimeLevelsTest, ALevelOptionWithoutItsFileStartsNothing) {
    GameOptions::GetInstance().Parse({"level=levels/none.bin"});
    FakeWorldMapLayer map;
    runtime->SetWorldMapLayer(&map);
    LogCapture log;

    // The result is still true when the file cannot be played; the empty list of started levels
    // and the log line tell the failure.
    EXPECT_TRUE(runtime->StartGame());

    EXPECT_TRUE(parts->viewManager->startedLevels.empty());
    EXPECT_TRUE(log.contains(
        "StartGame, the level file levels/none.bin of the launch options cannot be played", 2));
    runtime->SetWorldMapLayer(nullptr);
}

TEST_F(KQGameRuntimeLevelsTest, TheAutomaticPlayTestOnlyHidesTheMap) {
    GameOptions::GetInstance().Parse({"autotest=0"});
    FakeWorldMapLayer map;
    runtime->SetWorldMapLayer(&map);
    parts->journal->clear();

    EXPECT_TRUE(runtime->StartGame());

    EXPECT_TRUE(map.hidden);
    EXPECT_TRUE(parts->viewManager->startedLevels.empty());
    // The exact comparison also shows that the world map is not entered, though the notifications
    // are scheduled as in a usual start.
    EXPECT_EQ(*parts->journal, (CallJournal{"KQLocalNotificationLogic::ScheduleLocalNotifaction"}));
    runtime->SetWorldMapLayer(nullptr);
}

}  // namespace
