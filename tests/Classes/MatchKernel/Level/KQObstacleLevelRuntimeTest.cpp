/*
 * Checks how one part of an obstacle level is named, started, ended and archived. A fixture helper
 * builds a part from its index, and the tests then drive its moves or targets directly instead of
 * playing swaps. What counts is where the outcome lands: a won part changes its own clear state
 * and stars in the player record, but not the progress of the level it belongs to. The last tests
 * cover storage, where a running part is not saved for resuming although its JSON form can be
 * written and read back.
 */
#include "Classes/MatchKernel/Level/KQObstacleLevelRuntime.h"

#include <gtest/gtest.h>

#include "Classes/MatchKernel/Level/KQLevelArchiver.h"
#include "support/LogCapture.h"
#include "support/Runtime/LevelEndFixture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::LevelEndFixture;
using testing_support::LogCapture;
using testing_support::MemoryStore;

class KQObstacleLevelRuntimeTest : public LevelEndFixture {
protected:
    // A part of the obstacle row, its level file of game type 3 as obstacle files are.
    std::shared_ptr<KQObstacleLevelRuntime> part(int32_t index, int32_t levelId = 57) {
        const std::shared_ptr<KQObstacleLevelRuntime> obstacle =
            KQObstacleLevelRuntime::Create(index);
        KQLevelData data = FixtureLevel();
        // The type is set on the data before makeLevel hands it to the part.
        data.m_iGameType = KQLEVEL_TYPE_OBSTACLE;
        makeLevel(levelId, data, obstacle);
        return obstacle;
    }
};

// The two names count differently: for index 1 the first uses 1 + 1 and gives 57_2, while the
// second keeps the index and gives level_result_57_1. Index 2 is the last of the three parts.
TEST_F(KQObstacleLevelRuntimeTest, APartIsNamedByItsLevelAndIndex) {
    const std::shared_ptr<KQObstacleLevelRuntime> second = part(1);
    EXPECT_TRUE(second->IsObstacleLevel());
    EXPECT_EQ(second->GetObstacleLevelIndex(), 1);
    EXPECT_EQ(second->GetBILevelName(), "57_2");
    EXPECT_EQ(second->GetCurrentFlurryLevelID(), "level_result_57_1");
    EXPECT_FALSE(second->IsLastObstacleLevel());
    EXPECT_TRUE(part(2)->IsLastObstacleLevel());
}

TEST_F(KQObstacleLevelRuntimeTest, AWonPartRecordsItsClearStateAndGivesTheLifeBack) {
    record->SetCurrentLevel(57, false);
    const std::shared_ptr<KQObstacleLevelRuntime> second = part(1);
    ASSERT_TRUE(second->StartGame(nullptr));
    // Read after the start, which has already taken a life, so lives + 1 below is the count from
    // before the start.
    const int32_t lives = record->GetCurrentLifeCount();
    collect(*second, 1, 15);
    second->SetLeftMoves(0);

    EXPECT_TRUE(second->EndGame(true));
    // Only the flag at index 1 may change. The stars are kept per part, so level 57 stays the
    // current level and still has no level data of its own.
    EXPECT_EQ(record->GetObstacleLevelClearState(), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(record->GetObstacleLevelStar(1), 2);
    EXPECT_EQ(record->GetCurrentLevel(), 57);
    EXPECT_EQ(record->GetLevelData(57), nullptr);
    EXPECT_EQ(record->GetCurrentLifeCount(), lives + 1);
    EXPECT_TRUE(runtime.socialGameData->playerScoreUpdates.empty());
    EXPECT_EQ(runtime.uploads, std::vector<bool>{false});
}

TEST_F(KQObstacleLevelRuntimeTest, FriendsAreNotAskedForHelpWithAPart) {
    record->SetCurrentLevel(57, false);
    // With a social id set, a missing account cannot be the reason why help is refused after the
    // loss.
    record->SetSocialUserId("fb1");
    const std::shared_ptr<KQObstacleLevelRuntime> first = part(0);
    ASSERT_TRUE(first->StartGame(nullptr));
    first->SetLeftMoves(0);
    EXPECT_FALSE(first->EndGame(false));
    EXPECT_TRUE(first->IsFailed());
    EXPECT_FALSE(first->CanAskForHelp());
}

TEST_F(KQObstacleLevelRuntimeTest, APartIsNeverStoredForResuming) {
    MemoryStore archiveStore;
    KQLevelArchiver archiver(&archiveStore);
    const std::shared_ptr<KQObstacleLevelRuntime> first = part(0);
    // The archiver is handed over at the start, so a store count of 0 shows that neither the start
    // nor the changed move count wrote anything.
    ASSERT_TRUE(first->StartGame(&archiver));
    first->SetLeftMoves(3);
    EXPECT_EQ(archiveStore.storeCount(), 0);
    EXPECT_FALSE(archiver.HasUnfinishedLevel());
}

TEST_F(KQObstacleLevelRuntimeTest, TheArchiveCarriesTheIndex) {
    const std::shared_ptr<KQObstacleLevelRuntime> third = part(2);
    Json::Value archive = third->toJSON();
    EXPECT_EQ(archive["m_nIdx"], 2);

    // Begins with index 0, so the 2 read afterwards can only come from the archive.
    const std::shared_ptr<KQObstacleLevelRuntime> restored = part(0);
    ASSERT_TRUE(restored->TryParse(archive));
    EXPECT_EQ(restored->GetObstacleLevelIndex(), 2);
    EXPECT_EQ(restored->toJSON(), archive);

    // One past the last valid index. Parsing must refuse it and log the reason.
    archive["m_nIdx"] = 3;
    LogCapture log;
    EXPECT_FALSE(part(0)->TryParse(archive));
    EXPECT_TRUE(log.contains("the archived obstacle part is not 0 to 2", 2));
}

}  // namespace
