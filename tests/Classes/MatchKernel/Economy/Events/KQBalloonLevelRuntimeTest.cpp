/*
 * Takes a balloon event level through initialization, start, play and end, and checks what reaches
 * the player record and the event logic. The fake event logic writes its calls to the journal it
 * shares with the runtime, and tests compare that journal whole, so an extra, absent or reordered
 * call fails them. Level 20001 must be in the bound table before a test asks for its entry, which
 * SetUp takes care of.
 */
#include "Classes/MatchKernel/Economy/Events/KQBalloonLevelRuntime.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Runtime/Items/KQItem.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Economy/FakeEventLogics.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelEndFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeBalloonEventLogic;
using testing_support::LevelEndFixture;
using testing_support::LevelRow;
using testing_support::LevelRows;
using testing_support::LogCapture;

// Balloon level 20001 over the fake runtime's balloon event and the player record.
class KQBalloonLevelRuntimeTest : public LevelEndFixture {
protected:
    void SetUp() override {
        LevelEndFixture::SetUp();
        runtime.balloonEventLogic = balloon;
        Json::Value row = LevelRow(20001, KQLEVEL_TYPE_CLIMBER);
        // The position in the list is the item type and the number is the row's grant: type 0 gets
        // 1, type 1 gets none, type 2 gets 2. The item test relies on these values.
        row["AvaiableItems"] = "1,0,2,0,0";
        m_pTable->LoadLevels(LevelRows({row}));
        levelLogic.BindBalloonTable(m_pTable);
    }

    static KQLevelData BalloonLevel() {
        // The plain fixture level becomes a balloon level through its game type alone; the test
        // without a balloon target passes FixtureLevel unchanged to get the opposite case.
        KQLevelData data = FixtureLevel();
        data.m_iGameType = KQLEVEL_TYPE_CLIMBER;
        return data;
    }

    std::shared_ptr<KQBalloonLevelRuntime> balloonLevel() {
        const std::shared_ptr<KQBalloonLevelRuntime> level = KQBalloonLevelRuntime::Create();
        // ASSERT macros return from the function without a value, so a helper that returns a level
        // has to use EXPECT; a failed Initialize is reported and the test runs on with that level.
        EXPECT_TRUE(level->Initialize(runtime.levelLogic, BalloonLevel(), record,
                                      levelLogic.GetLevelEntry(20001)));
        return level;
    }

    // Feeds n balloons (climbing pieces) to the level's target.
    static void collectBalloons(KQLevelRuntime& level, int n) {
        for (int i = 0; i < n; ++i) {
            const std::shared_ptr<KQObject> balloon = KQObject::CreateObject(1);
            // The climber flag is what makes the piece count as a balloon; the object is fed
            // straight to the target, with no board involved.
            balloon->SetIsClimber(true);
            level.FeedObjectToTarget(balloon);
        }
    }

    // Declared before the fake because members are initialized in declaration order and the fake's
    // constructor takes this pointer.
    std::shared_ptr<CallJournal> journal = runtime.journal;
    std::shared_ptr<FakeBalloonEventLogic> balloon =
        std::make_shared<FakeBalloonEventLogic>(journal);

private:
    std::shared_ptr<KQLevelLogic::BalloonTable> m_pTable =
        std::make_shared<KQLevelLogic::BalloonTable>();
};

TEST_F(KQBalloonLevelRuntimeTest, StartsWithoutALifeAfterTodaysPlayIsPaid) {
    const std::shared_ptr<KQBalloonLevelRuntime> level = balloonLevel();
    const int32_t lives = record->GetCurrentLifeCount();
    EXPECT_TRUE(level->IsBalloonEventLevel());
    ASSERT_TRUE(level->StartGame(nullptr));
    EXPECT_TRUE(level->GetInGame());
    // Payment comes first, so that a refusal can stop the start before the server is told or the
    // record of bought items is set up.
    EXPECT_EQ(*journal, (CallJournal{"KQBalloonEventLogic::BuyLevelTime",
                                     "KQBalloonEventLogic::NotifyLevelStartToSever",
                                     "KQBalloonEventLogic::InitBuyItemRecord"}));
    EXPECT_EQ(record->GetCurrentLifeCount(), lives);
    EXPECT_EQ(level->GetLeftMoves(), level->GetInitMoveCount());
}

TEST_F(KQBalloonLevelRuntimeTest, AnUnpaidPlayLeavesTheLevelUnstarted) {
    balloon->buyLevelTime = false;
    const std::shared_ptr<KQBalloonLevelRuntime> level = balloonLevel();
    LogCapture log;
    EXPECT_FALSE(level->StartGame(nullptr));
    EXPECT_FALSE(level->GetInGame());
    // The journal ends at the refused payment: neither the server notice nor the bought item setup
    // may follow it.
    EXPECT_EQ(*journal, CallJournal{"KQBalloonEventLogic::BuyLevelTime"});
    EXPECT_TRUE(log.contains("today's play of level 20001 is not paid", 2));
}

TEST_F(KQBalloonLevelRuntimeTest, ALostLevelAddsItsBalloonsToTheScoreAndCountsThePlay) {
    // The offset is added to the local clock for the recorded play time, which gives kNow + 40
    // below.
    runtime.serverTimeOffset = 40;
    record->AddBalloonEventScore(5);
    const std::shared_ptr<KQBalloonLevelRuntime> level = balloonLevel();
    ASSERT_TRUE(level->StartGame(nullptr));
    collectBalloons(*level, 3);
    // Marks the level as lost, so EndGame returns false although three balloons were collected.
    level->SetClimberFailed(true);
    // Drops the calls made by StartGame, so the comparison at the end sees only what EndGame does.
    journal->clear();

    EXPECT_FALSE(level->EndGame(true));
    // A loss still pays out: the 5 points held before plus 3 balloons make 8. The main level
    // number stays at 1, since an event play must not move the player's map progress.
    EXPECT_EQ(record->GetBalloonEventScore(), 8);
    EXPECT_EQ(record->GetBalloonTodayPlayTime(), 1);
    EXPECT_EQ(record->GetBalloonLastPlayTime(), kNow + 40);
    EXPECT_EQ(record->GetCurrentLevel(), 1);
    EXPECT_EQ(runtime.uploads, std::vector<bool>{false});
    EXPECT_EQ(*journal, CallJournal{"KQBalloonEventLogic::UploadLevel"});
}

TEST_F(KQBalloonLevelRuntimeTest, ALevelWithoutABalloonTargetRecordsNothing) {
    const std::shared_ptr<KQBalloonLevelRuntime> level = KQBalloonLevelRuntime::Create();
    // The table row is a balloon row but the level data has no balloon target, so neither the
    // score nor today's play count may change when the level ends.
    ASSERT_TRUE(level->Initialize(runtime.levelLogic, FixtureLevel(), record,
                                  levelLogic.GetLevelEntry(20001)));
    ASSERT_TRUE(level->StartGame(nullptr));
    collect(*level, 1, 4);
    level->EndGame(true);
    EXPECT_EQ(record->GetBalloonEventScore(), 0);
    EXPECT_EQ(record->GetBalloonTodayPlayTime(), 0);
}

TEST_F(KQBalloonLevelRuntimeTest, TheBalloonEventPricesSavesAndCountsBoughtItems) {
    // The price is picked by the number of saves already made: 50 before the first, 75 after one.
    balloon->saveBalloonPrices = {50, 75, 112};
    const std::shared_ptr<KQBalloonLevelRuntime> level = balloonLevel();
    EXPECT_EQ(level->GetClimberOutPrice(), 50);
    // The price handed in is ignored in favour of the event's own, so 999 comes back as 50.
    EXPECT_EQ(level->GetAdjustedSaveClimberPrice(999), 50);
    level->AddPlayOnTimes(true);
    EXPECT_EQ(level->GetClimberOutPrice(), 75);
    // Balloon levels sell no extra moves, hence a price of 0 and no continues left.
    EXPECT_EQ(level->GetOutOfMovePrice(), 0);
    EXPECT_EQ(level->GetLeftPlayOnTimes(), 0);
    level->OnPurchaseItem(KQITEM_ERASE_TYPE);
    // The 2 is the numeric value of KQITEM_ERASE_TYPE. The price queries above leave no line in
    // the journal.
    EXPECT_EQ(*journal, CallJournal{"KQBalloonEventLogic::BuyItem 2"});
}

TEST_F(KQBalloonLevelRuntimeTest, TheLevelNeverEndsByMovesNorIsItsTargetEverMet) {
    const std::shared_ptr<KQBalloonLevelRuntime> level = balloonLevel();
    ASSERT_TRUE(level->StartGame(nullptr));
    // Neither a large number of balloons nor an empty move counter ends the level; losing a
    // balloon is what the other tests end it with.
    collectBalloons(*level, 30);
    level->SetLeftMoves(0);
    EXPECT_FALSE(level->IsOutOfMove());
    EXPECT_FALSE(level->IsTargetFinished());
    EXPECT_FALSE(level->IsGameEnded());
    // Advancing reports success without touching the record, so the current level stays 1.
    EXPECT_TRUE(level->AdvanceCurrentLevel());
    EXPECT_EQ(record->GetCurrentLevel(), 1);
}

TEST_F(KQBalloonLevelRuntimeTest, TheItemsAreTheRowsAndCountThePlayersBalloonItems) {
    useItemTable(R"([{"item_type": 0}, {"item_type": 1}, {"item_type": 2}])");
    // The player's own 4 must win over the 2 granted by the row; for balloon levels the row
    // decides whether an item is enabled, and the record supplies the count.
    record->SetBalloonItem(KQITEM_ERASE_TYPE, 4);
    const std::shared_ptr<KQBalloonLevelRuntime> level = balloonLevel();
    const std::shared_ptr<KQItem> cell = level->GetItemByType(KQITEM_ERASE_CELL);
    const std::shared_ptr<KQItem> row = level->GetItemByType(KQITEM_ERASE_ROW);
    const std::shared_ptr<KQItem> type = level->GetItemByType(KQITEM_ERASE_TYPE);
    ASSERT_TRUE(cell && row && type);
    EXPECT_TRUE(cell->IsBalloonEventItem());
    EXPECT_TRUE(cell->IsEnabled());
    EXPECT_FALSE(row->IsEnabled());
    EXPECT_EQ(type->GetCount(), 4);
}

TEST_F(KQBalloonLevelRuntimeTest, ALevelWithoutABalloonRowIsRefused) {
    const std::shared_ptr<KQBalloonLevelRuntime> level = KQBalloonLevelRuntime::Create();
    LogCapture log;
    EXPECT_FALSE(
        level->Initialize(runtime.levelLogic, BalloonLevel(), record, levelLogic.GetLevelEntry(5)));
    // The second attempt has a valid row but no level logic. The level must still hold neither
    // entry nor cell map afterwards, so a refusal leaves nothing half set.
    EXPECT_FALSE(
        level->Initialize(nullptr, BalloonLevel(), record, levelLogic.GetLevelEntry(20001)));
    EXPECT_TRUE(log.contains("level 5 has no balloon row", 2));
    EXPECT_EQ(level->GetBalloonEntry(), nullptr);
    EXPECT_EQ(level->GetCellMap(), nullptr);
}

}  // namespace
