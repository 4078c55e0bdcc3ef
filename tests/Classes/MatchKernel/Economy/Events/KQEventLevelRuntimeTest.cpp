/*
 * Plays tournament levels from start to end and checks payment, server notices, event progress and
 * the extra reward. The fakes for the tournament, the rewards and the event player data write to
 * one journal, so the order of calls across all three can be compared. Results belong in the event
 * record, and the tests also watch the main player record to see that lives and uploads there stay
 * untouched. The reward event is caught through the global event manager and copied into the
 * fixture.
 */
#include "Classes/MatchKernel/Economy/Events/KQEventLevelRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/signals2/connection.hpp>

#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Economy/FakeEventLogics.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelEndFixture.h"
#include "support/Runtime/PlayedEventUserData.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeRewardLogic;
using testing_support::FakeWeekEventLogic;
using testing_support::LevelEndFixture;
using testing_support::LevelRow;
using testing_support::LevelRows;
using testing_support::LogCapture;
using testing_support::PlayedEventUserData;

// The journal checks spell this value out as "ExecuteReward 7", so changing it means changing
// those strings too.
constexpr int32_t kExtraReward = 7;

// Tournament levels 10001 (extra reward 7, two continues) and 10002 (no extra), over the fake
// runtime's tournament, rewards and an event player data at level 10001.
class KQEventLevelRuntimeTest : public LevelEndFixture {
protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        runtime.weekEventLogic = week;
        // Sharing the journal is what lets a test see that the reward is executed before the level
        // is uploaded.
        runtime.rewardLogic = std::make_shared<FakeRewardLogic>(journal);
        Json::Value first = LevelRow(10001, KQLEVEL_TYPE_NORMAL);
        first["Avaiable5Moves"] = 2;
        first["extra_reward"] = kExtraReward;
        first["extra_5moves_crystal"] = 4;
        // Positions are item types and values are grants: one of type 0, none of type 1, two of
        // type 2.
        first["AvaiableItems"] = "1,0,2,0,0";
        bindRows(first, LevelRow(10002, KQLEVEL_TYPE_NORMAL));
        // The handler is chosen by event id, and the downcast relies on that id being sent only
        // with this event type. The event is copied because the reference is only good during the
        // callback.
        m_kRewardConnection = QorEventManager::GetInstance()->addEventCallback(
            KQ_GAME_EVENT_EVENT_LEVEL_REWARD_EXECUTED, [this](const QorEvent& event) {
                rewardEvents.push_back(static_cast<const KQEventLevelRewardExecutedEvent&>(event));
            });
    }

    void bindRows(const Json::Value& first, const Json::Value& second) {
        auto table = std::make_shared<KQLevelLogic::WeekTable>();
        // The end of map row follows the two playable levels, so 10002 is not the last entry of
        // the table.
        table->LoadLevels(LevelRows({first, second, LevelRow(10003, KQLEVEL_TYPE_END_OF_MAP)}));
        levelLogic.BindWeekTable(table);
        // Loading needs a mutable table, so it is filled through the local pointer first and then
        // kept as const.
        m_pTable = table;
    }

    std::shared_ptr<KQEventLevelRuntime> eventLevel(int32_t levelId,
                                                    KQLevelData data = FixtureLevel()) {
        const std::shared_ptr<KQEventLevelRuntime> level = KQEventLevelRuntime::Create();
        // The event record goes in here, not the main record, which Initialize treats as fatal.
        // EXPECT is used because a helper that returns a value cannot use ASSERT.
        EXPECT_TRUE(level->Initialize(runtime.levelLogic, data, eventRecord,
                                      levelLogic.GetLevelEntry(levelId)));
        return level;
    }

    // Played to the end: won with all ten pieces, or lost with none.
    bool play(KQEventLevelRuntime& level, bool win) {
        EXPECT_TRUE(level.StartGame(nullptr));
        if (win) {
            collect(level, 1, 10);
        }
        // Moves drop to zero in both cases, so the collected pieces alone separate a win from a
        // loss.
        level.SetLeftMoves(0);
        return level.EndGame(true);
    }

    // Looks for one exact line anywhere in the journal; it says nothing about order or repeats,
    // which the tests that compare the whole journal cover.
    bool journalHas(const std::string& line) const {
        return std::find(journal->begin(), journal->end(), line) != journal->end();
    }

    // Must stay ahead of the two fakes below, whose initializers take this pointer.
    std::shared_ptr<CallJournal> journal = runtime.journal;
    std::shared_ptr<FakeWeekEventLogic> week = std::make_shared<FakeWeekEventLogic>(journal);
    std::shared_ptr<PlayedEventUserData> eventRecord =
        std::make_shared<PlayedEventUserData>(journal);
    std::vector<KQEventLevelRewardExecutedEvent> rewardEvents;

private:
    std::shared_ptr<const KQLevelLogic::WeekTable> m_pTable;
    // Declared last and so destroyed first: the handler, which captures this fixture, is
    // disconnected before rewardEvents goes away.
    boost::signals2::scoped_connection m_kRewardConnection;
};

TEST_F(KQEventLevelRuntimeTest, StartsWithoutALifeAfterTheWaitIsPaidAndTellsTheServer) {
    const std::shared_ptr<KQEventLevelRuntime> level = eventLevel(10001);
    const int32_t lives = record->GetCurrentLifeCount();
    EXPECT_TRUE(level->IsWeekEventLevel());
    ASSERT_TRUE(level->StartGame(nullptr));
    EXPECT_TRUE(level->GetInGame());
    EXPECT_EQ(*journal, (CallJournal{"KQWeekEventLogic::BuyLevelTime 10001",
                                     "KQWeekEventLogic::NotifyLevelStartToSever 10001"}));
    // Lives are checked in both places, the event record and the main record, since a start could
    // take one from either.
    EXPECT_EQ(eventRecord->livesTaken, 0);
    EXPECT_EQ(record->GetCurrentLifeCount(), lives);
    EXPECT_EQ(level->GetLeftMoves(), level->GetInitMoveCount());
    EXPECT_EQ(runtime.beganLevels, std::vector<int32_t>{10001});
}

TEST_F(KQEventLevelRuntimeTest, AnUnpaidWaitLeavesTheLevelUnstarted) {
    week->buyLevelTime = false;
    const std::shared_ptr<KQEventLevelRuntime> level = eventLevel(10001);
    LogCapture log;
    EXPECT_FALSE(level->StartGame(nullptr));
    EXPECT_FALSE(level->GetInGame());
    // Nothing may follow the refused payment: no server notice, and the runtime is not told that a
    // level began.
    EXPECT_EQ(*journal, CallJournal{"KQWeekEventLogic::BuyLevelTime 10001"});
    EXPECT_TRUE(log.contains("the wait of level 10001 is not paid", 2));
    EXPECT_TRUE(runtime.beganLevels.empty());
}

TEST_F(KQEventLevelRuntimeTest, AWonCurrentLevelIsRecordedMarkedUploadedAndRewarded) {
    runtime.serverTimeOffset = 25;
    const std::shared_ptr<KQEventLevelRuntime> level = eventLevel(10001);
    const int32_t lives = record->GetCurrentLifeCount();
    // Cleared after the level is built, so the expected journal begins with StartGame.
    journal->clear();

    EXPECT_TRUE(play(*level, true));
    ASSERT_NE(eventRecord->GetLevelData(10001), nullptr);
    EXPECT_EQ(eventRecord->GetLevelData(10001)->m_iHighScore, 100);
    // Winning the current level moves the event progress from 10001 to 10002.
    EXPECT_EQ(eventRecord->GetCurrentLevel(), 10002);
    // The level is marked dirty with the server's time, kNow + 25, and the upload comes last,
    // after the record has changed and the reward has been executed.
    EXPECT_EQ(*journal,
              (CallJournal{"KQWeekEventLogic::BuyLevelTime 10001",
                           "KQWeekEventLogic::NotifyLevelStartToSever 10001",
                           "KQEventUserData::SetDirtyLevel 10001 " + std::to_string(kNow + 25),
                           "KQRewardLogic::ExecuteReward 7", "KQWeekEventLogic::UploadLevel"}));
    ASSERT_EQ(rewardEvents.size(), 1u);
    // The event carries the very same level and row objects, compared by pointer, so a listener
    // can read the finished level.
    EXPECT_EQ(rewardEvents[0].GetEventLevelRuntime(), level);
    EXPECT_EQ(rewardEvents[0].GetEventLevelEntry(), level->GetEventEntry());
    // No life comes back and the player record is not uploaded.
    EXPECT_EQ(record->GetCurrentLifeCount(), lives);
    EXPECT_TRUE(runtime.uploads.empty());
}

TEST_F(KQEventLevelRuntimeTest, TheExtraRewardComesOnlyWithAWinOfTheCurrentLevel) {
    struct Case {
        const char* name;
        int32_t levelId;
        int32_t currentLevel;
        bool win;
        bool rewarded;
    };
    // The reward needs three things at once: a win, a level equal to the current one, and a row
    // with an extra reward. Each case after the first takes away one of them.
    for (const Case& c : {Case{"won current", 10001, 10001, true, true},
                          Case{"won passed", 10001, 10002, true, false},
                          Case{"lost current", 10001, 10001, false, false},
                          Case{"won current without extra", 10002, 10002, true, false}}) {
        SCOPED_TRACE(c.name);
        journal->clear();
        rewardEvents.clear();
        // Set anew for each case, because a win of the current level moves it on.
        eventRecord->currentLevel = c.currentLevel;
        const std::shared_ptr<KQEventLevelRuntime> level = eventLevel(c.levelId);
        EXPECT_EQ(play(*level, c.win), c.win);
        const std::string id = std::to_string(c.levelId);
        // Marking and uploading happen for every outcome, a loss or a replay of a passed level
        // included.
        EXPECT_TRUE(
            journalHas("KQEventUserData::SetDirtyLevel " + id + " " + std::to_string(kNow)));
        EXPECT_TRUE(journalHas("KQWeekEventLogic::UploadLevel"));
        EXPECT_EQ(journalHas("KQRewardLogic::ExecuteReward 7"), c.rewarded);
        EXPECT_EQ(rewardEvents.size(), c.rewarded ? 1u : 0u);
        // The event record lives through the whole loop. Level 10001 is lost just once, after two
        // wins, and the count of 1 rests on that; a second losing case for it would need another
        // expectation.
        EXPECT_EQ(eventRecord->GetLevelData(c.levelId) != nullptr &&
                      eventRecord->GetLevelData(c.levelId)->m_iFailedTimes == 1,
                  !c.win);
    }
}

TEST_F(KQEventLevelRuntimeTest, TheRowLimitsTheContinues) {
    const std::shared_ptr<KQEventLevelRuntime> level = eventLevel(10001);
    EXPECT_EQ(level->GetLeftPlayOnTimes(), 2);
    // Both kinds of continue draw on the same allowance from the row: 2 less one for each call
    // leaves 0.
    level->AddPlayOnTimes(false);
    level->AddPlayOnTimes(true);
    EXPECT_EQ(level->GetLeftPlayOnTimes(), 0);
}

TEST_F(KQEventLevelRuntimeTest, FiveMoreMovesCostTheRowsExtraCrystalsOnTop) {
    for (const char* name : {"five_moves", "15s", "save_balloon"}) {
        auto row = std::make_unique<MERCHANDISE_TABLE_ENTRY>();
        row->m_strName = name;
        // One operand has to be a std::string for the text to be compared; two plain char pointers
        // would compare addresses. The timed offer costs 12 and the other two 10.
        row->m_iPriceNumber = name == std::string("15s") ? 12 : 10;
        // The table takes ownership of the row, so each pass of the loop creates a new one.
        runtime.merchandiseTable->AddEntry(std::move(row));
    }
    // The base price of 10 plus the row's 4 extra crystals makes 14. In time mode the base is the
    // 15s offer, so 12 + 4 = 16, and level 10002 has no surcharge and stays at 10.
    EXPECT_EQ(eventLevel(10001)->GetOutOfMovePrice(), 14);
    KQLevelData timed = FixtureLevel();
    timed.m_iMode = KQLEVEL_MODE_TIME;
    timed.m_iSeconds = 60;
    EXPECT_EQ(eventLevel(10001, timed)->GetOutOfMovePrice(), 16);
    EXPECT_EQ(eventLevel(10002)->GetOutOfMovePrice(), 10);
    LogCapture log;
    // Saving a climber carries no surcharge even on 10001; the price still passes through the
    // adapter, which logs 10 to 10.
    EXPECT_EQ(eventLevel(10001)->GetClimberOutPrice(), 10);
    EXPECT_TRUE(log.contains("price adapter change price from 10 to 10 (+5 moves)"));
}

TEST_F(KQEventLevelRuntimeTest, TheItemsAreTheRowsGrants) {
    useItemTable(R"([{"item_type": 0}, {"item_type": 1}, {"item_type": 2}])");
    const std::shared_ptr<KQEventLevelRuntime> level = eventLevel(10001);
    const std::shared_ptr<KQItem> cell = level->GetItemByType(KQITEM_ERASE_CELL);
    const std::shared_ptr<KQItem> row = level->GetItemByType(KQITEM_ERASE_ROW);
    const std::shared_ptr<KQItem> type = level->GetItemByType(KQITEM_ERASE_TYPE);
    ASSERT_TRUE(cell && row && type);
    EXPECT_TRUE(cell->IsWeekEventItem());
    EXPECT_TRUE(cell->IsEnabled());
    // Counts come straight from the row, 1 and 2, unlike balloon levels, where the player's own
    // stock is counted. A grant of 0 leaves the item present but disabled.
    EXPECT_EQ(cell->GetCount(), 1);
    EXPECT_FALSE(row->IsEnabled());
    EXPECT_TRUE(type->IsEnabled());
    EXPECT_EQ(type->GetCount(), 2);
}

TEST_F(KQEventLevelRuntimeTest, ALevelWithoutLogicOrEventRowIsRefused) {
    const std::shared_ptr<KQEventLevelRuntime> level = KQEventLevelRuntime::Create();
    LogCapture log;
    EXPECT_FALSE(
        level->Initialize(nullptr, FixtureLevel(), eventRecord, levelLogic.GetLevelEntry(10001)));
    EXPECT_TRUE(log.contains("Hey! level logic is necessary for event levels", 2));
    // The same level object is tried again, now with logic but without an event row. After both
    // refusals it must hold neither entry nor cell map.
    EXPECT_FALSE(level->Initialize(runtime.levelLogic, FixtureLevel(), eventRecord,
                                   levelLogic.GetLevelEntry(5)));
    EXPECT_TRUE(log.contains("level 5 has no event row", 2));
    EXPECT_EQ(level->GetEventEntry(), nullptr);
    EXPECT_EQ(level->GetCellMap(), nullptr);
}

TEST_F(KQEventLevelRuntimeTest, AdvancingMovesTheEventRecordAndARecordThatStaysIsFatal) {
    const std::shared_ptr<KQEventLevelRuntime> level = eventLevel(10001);
    EXPECT_TRUE(level->AdvanceCurrentLevel());
    EXPECT_EQ(eventRecord->GetCurrentLevel(), 10002);
    // With the record frozen at 10002 the level number does not change after advancing, and that
    // is treated as fatal, not reported by a false result.
    eventRecord->frozen = true;
    EXPECT_FATAL(level->AdvanceCurrentLevel(), "Next level id should be valid");
}

TEST_F(KQEventLevelRuntimeTest, TheMainRecordIsNoEventRecord) {
    const std::shared_ptr<KQEventLevelRuntime> level = KQEventLevelRuntime::Create();
    // The wrong kind of record compiles, so it is caught at run time, and as a fatal error where a
    // null logic or an absent row only returns false.
    EXPECT_FATAL(level->Initialize(runtime.levelLogic, FixtureLevel(), record,
                                   levelLogic.GetLevelEntry(10001)),
                 "Event levels keep their records in the event user data");
}

}  // namespace
