// The demo live events' levels started and ended through the game runtime: their tables read
// from the staged event archives, as the event logics hand them to the level progression.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/MatchKernel/Data/KQFile.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "support/Runtime/GameRuntimeFixture.h"
#include "support/Runtime/PlayedEventUserData.h"

namespace {

using testing_support::PlayedEventUserData;

// A guest at level 1 of the demo world, at level 10001 of the demo tournament.
class KQGameRuntimeEventLevelsTest : public testing_support::GameRuntimeFixture {
protected:
    // Starts the runtime as a guest first and then equips the fake event logics with real level
    // tables. Both tables and both ready states have to be in place before a test starts an event
    // level.
    void SetUp() override {
        GameRuntimeFixture::SetUp();
        // Set before GetInstance, so that the runtime finds this record when it starts; the
        // tournament test expects its level to hold the very same object.
        parts->eventUserData = eventRecord;
        runtime = KQGameRuntimeImpl::GetInstance();
        runtime->InitWhenUserLogin("");
        ASSERT_TRUE(runtime->IsUserInited());
        const std::string password =
            KQDeployConfig::GetInstance().GetString(KQDeployConfig::EVENT_DATA_PASSWORD);
        // Both archives open with the one password from the deploy configuration. A failed Init
        // ends SetUp here, before a table is loaded from a closed source.
        ASSERT_TRUE(m_weekSource.Init("week_event.zip", password.c_str()));
        ASSERT_TRUE(m_balloonSource.Init("balloon_event.zip", password.c_str()));
        auto week = std::make_shared<KQLevelTable<LEVEL_EVENT_TABLE_ENTRY>>();
        ASSERT_TRUE(week->Load("week_level.json", &m_weekSource));
        parts->weekEventLogic->SetLevelTable(week);
        parts->weekEventLogic->SetState(KQWeekEventLogic::kStateReady);
        auto balloon = std::make_shared<KQLevelTable<LEVEL_BALLOON_TABLE_ENTRY>>();
        ASSERT_TRUE(balloon->Load("balloon_level.json", &m_balloonSource));
        parts->balloonEventLogic->SetLevelTable(balloon);
        parts->balloonEventLogic->SetState(KQBalloonEventLogic::kStateReady);
        // Drops the entries of the start and the login, so journalHas finds what the test itself
        // caused.
        parts->journal->clear();
    }

    // Looks for an entry equal to the whole line, so an argument such as the level id has to be
    // part of it.
    bool journalHas(const std::string& line) const {
        return std::find(parts->journal->begin(), parts->journal->end(), line) !=
               parts->journal->end();
    }

    // Initialised while the fixture object is built, before SetUp runs, which works because the
    // base class already holds its parts. It writes to the same journal as they do.
    std::shared_ptr<PlayedEventUserData> eventRecord =
        std::make_shared<PlayedEventUserData>(parts->journal);
    std::shared_ptr<KQGameRuntimeImpl> runtime;

private:
    KQZIPCustomSource m_weekSource;
    KQZIPCustomSource m_balloonSource;
};

TEST_F(KQGameRuntimeEventLevelsTest, TheTournamentLevelStartsWithoutALifeAndItsResultIsUploaded) {
    const int32_t lives = runtime->GetUserData()->GetCurrentLifeCount();
    ASSERT_TRUE(runtime->StartLevelByID(10001));
    const std::shared_ptr<KQLevelRuntime> level = runtime->GetCurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsWeekEventLevel());
    // The event level plays on the event's own record instead of the guest's user data.
    EXPECT_EQ(level->GetUserData(), eventRecord);
    EXPECT_EQ(level->GetLeftPlayOnTimes(), 2);
    EXPECT_EQ(runtime->GetUserData()->GetCurrentLifeCount(), lives);
    EXPECT_EQ(eventRecord->livesTaken, 0);
    EXPECT_TRUE(journalHas("KQWeekEventLogic::BuyLevelTime 10001"));
    EXPECT_TRUE(journalHas("KQWeekEventLogic::NotifyLevelStartToSever 10001"));

    // No moves left makes this a lost attempt, which is what raises m_iFailedTimes to 1 in the
    // event record.
    level->SetLeftMoves(0);
    runtime->EndCurrentLevel(true);
    ASSERT_NE(eventRecord->GetLevelData(10001), nullptr);
    EXPECT_EQ(eventRecord->GetLevelData(10001)->m_iFailedTimes, 1);
    EXPECT_TRUE(journalHas("KQWeekEventLogic::UploadLevel"));
}

TEST_F(KQGameRuntimeEventLevelsTest, TheBalloonLevelStartsWithoutALifeAndCountsItsPlay) {
    const int32_t lives = runtime->GetUserData()->GetCurrentLifeCount();
    ASSERT_TRUE(runtime->StartLevelByID(20001));
    const std::shared_ptr<KQLevelRuntime> level = runtime->GetCurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsBalloonEventLevel());
    EXPECT_TRUE(runtime->IsCurrentBalloonLevel());
    // The guest's lives are untouched: an event level is paid for through its logic's
    // BuyLevelTime, whose entry is checked next.
    EXPECT_EQ(runtime->GetUserData()->GetCurrentLifeCount(), lives);
    EXPECT_TRUE(journalHas("KQBalloonEventLogic::BuyLevelTime"));

    // The balloon level is lost through its climber, not by running out of moves as in the
    // tournament test.
    level->SetClimberFailed(true);
    runtime->EndCurrentLevel(true);
    // The day's plays are counted in the guest's own user data, and a lost attempt counts too.
    EXPECT_EQ(runtime->GetUserData()->GetBalloonTodayPlayTime(), 1);
    EXPECT_TRUE(journalHas("KQBalloonEventLogic::UploadLevel"));
}

}  // namespace
