/*
 * Exercises the saved level's record from the database to the archiver and back. A test writes the
 * record through the fixture, builds an archiver over the shared store and calls Init, which reads
 * the record, before it asks anything. Clearing, a damaged text and a failed restore end in the
 * same stored empty record, which is then read from the database again to prove that it was
 * written.
 */
#include "Classes/MatchKernel/KQLevelArchiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/MatchKernel/DBStore.h"
#include "Classes/MatchKernel/KQDBHandler.h"
#include "Classes/MatchKernel/KQLevelRuntime.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/DatabaseFixture.h"
#include "support/FakeGameRuntime.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"

namespace {

using testing_support::FakeGameRuntimeScope;
using testing_support::LogCapture;

class KQLevelArchiverTest : public testing_support::DatabaseFixture {
protected:
    // Writes record 14 as the database holds it at the next start.
    static void WriteRecord(const std::string& text) {
        // A failed assertion here ends only this helper, and the calling test goes on.
        ASSERT_TRUE(DB()->UpdateData(KQ_DBDATA_LEVEL_ARCHIVE, text));
        ASSERT_TRUE(DB()->QueryData(KQ_DBDATA_LEVEL_ARCHIVE));
    }
    // Record 14 as stored in the database.
    static Json::Value StoredRecord() {
        // Queried before GetData, so that the text compared is the row in the database.
        EXPECT_TRUE(DB()->QueryData(KQ_DBDATA_LEVEL_ARCHIVE));
        Json::Value value;
        EXPECT_TRUE(ParseJsonText(DB()->GetData(KQ_DBDATA_LEVEL_ARCHIVE), value, false));
        return value;
    }
    static Json::Value Record(const std::string& levelRuntime, int levelId) {
        Json::Value value;
        value["level_runtime"] = levelRuntime;
        value["level_id"] = levelId;
        return value;
    }
    static KQDBHandler* DB() { return KQDBHandler::GetInstance(); }

    DBStore store{KQ_DBDATA_LEVEL_ARCHIVE};
};

TEST_F(KQLevelArchiverTest, AnEmptyRecordHoldsNoLevel) {
    KQLevelArchiver archiver(&store);
    EXPECT_TRUE(archiver.Init());
    EXPECT_FALSE(archiver.HasUnfinishedLevel());
    EXPECT_FALSE(archiver.Restore(KQLevelRuntime::Create()));
}

TEST_F(KQLevelArchiverTest, AStoredRecordIsUnfinishedFromLevelTwoWithText) {
    // Both conditions are needed: a level id of at least 2 and a non-empty text. Level 57 with an
    // empty text is not unfinished.
    const struct {
        int levelId;
        std::string text;
        bool unfinished;
    } cases[] = {
        {0, "{\"a\":1}", false}, {1, "{\"a\":1}", false}, {2, "{\"a\":1}", true},
        {57, "{\"a\":1}", true}, {57, "", false},
    };
    for (const auto& test : cases) {
        WriteRecord(StyledJsonText(Record(test.text, test.levelId)));
        KQLevelArchiver archiver(&store);
        ASSERT_TRUE(archiver.Init());
        EXPECT_EQ(archiver.GetLevelId(), test.levelId);
        EXPECT_EQ(archiver.GetLevelRuntimeText(), test.text);
        EXPECT_EQ(archiver.HasUnfinishedLevel(), test.unfinished) << test.levelId;
    }
}

TEST_F(KQLevelArchiverTest, ClearWritesTheEmptyRecordThatSurvivesAReopen) {
    WriteRecord(StyledJsonText(Record("{\"a\":1}", 9)));
    KQLevelArchiver archiver(&store);
    ASSERT_TRUE(archiver.Init());
    archiver.Clear();
    EXPECT_FALSE(archiver.HasUnfinishedLevel());

    // Closing and opening the database plays a restart, so what follows must come from what was
    // stored.
    DB()->Close();
    ASSERT_TRUE(DB()->Init());
    // Clearing does not remove the record; it stores one with an empty text and level 0.
    EXPECT_EQ(StoredRecord(), Record("", 0));
    KQLevelArchiver reopened(&store);
    ASSERT_TRUE(reopened.Init());
    EXPECT_FALSE(reopened.HasUnfinishedLevel());
}

TEST_F(KQLevelArchiverTest, ADamagedRecordIsLoggedAndClearedInsteadOfStoppingTheStart) {
    // The first text breaks off inside a string. The other two are valid JSON, but an array and a
    // string where an object is expected.
    for (const char* text : {"{\"level_runtime\": \"{\\\"a\\\"", "[1, 2]", "\"text\""}) {
        WriteRecord(text);
        LogCapture log;
        KQLevelArchiver archiver(&store);
        // Init still reports success, so a damaged record costs the saved level but not the start.
        EXPECT_TRUE(archiver.Init()) << text;
        EXPECT_FALSE(archiver.HasUnfinishedLevel()) << text;
        EXPECT_TRUE(log.contains("Init, Failed to parse cache", 2)) << text;
        EXPECT_EQ(StoredRecord(), Record("", 0)) << text;
    }
}

TEST_F(KQLevelArchiverTest, MembersOfAnotherTypeReadAsEmpty) {
    // An object where text belongs and text where a number belongs. The "9" is not converted; the
    // id reads as 0.
    WriteRecord("{\"level_runtime\": {}, \"level_id\": \"9\"}");
    KQLevelArchiver archiver(&store);
    ASSERT_TRUE(archiver.Init());
    EXPECT_EQ(archiver.GetLevelId(), 0);
    EXPECT_EQ(archiver.GetLevelRuntimeText(), "");
}

TEST_F(KQLevelArchiverTest, InitWithoutAStoreIsFatal) {
    KQLevelArchiver archiver(nullptr);
    EXPECT_FATAL(archiver.Init(), "m_pStore is null");
}

TEST_F(KQLevelArchiverTest, StoreOfAnEmptyRuntimeLeavesTheRecord) {
    WriteRecord(StyledJsonText(Record("{\"a\":1}", 9)));
    KQLevelArchiver archiver(&store);
    ASSERT_TRUE(archiver.Init());
    LogCapture log;
    // The null runtime is turned down before anything is changed, so level 9 stays both in the
    // archiver and in the database.
    archiver.Store(nullptr);
    EXPECT_TRUE(log.contains("Store, invalid level runtime", 2));
    EXPECT_EQ(archiver.GetLevelId(), 9);
    EXPECT_EQ(StoredRecord(), Record("{\"a\":1}", 9));
}

TEST_F(KQLevelArchiverTest, AFailedRestoreIsLoggedAndClearsTheRecord) {
    WriteRecord(StyledJsonText(Record("{\"a\":1}", 9)));
    // Two causes of failure: no game runtime at all, and one that is asked for the level but
    // creates none.
    for (bool withGameRuntime : {false, true}) {
        KQLevelArchiver archiver(&store);
        ASSERT_TRUE(archiver.Init());
        LogCapture log;
        std::unique_ptr<FakeGameRuntimeScope> scope;
        if (withGameRuntime) {
            scope = std::make_unique<FakeGameRuntimeScope>();  // creates no level
        }
        EXPECT_EQ(archiver.RestoreLevelRuntime(), nullptr);
        if (scope) {
            // The id handed to the runtime is the one from the record, and it is asked once.
            EXPECT_EQ(scope->runtime->createdLevelIds, std::vector<int32_t>{9});
        }
        EXPECT_TRUE(
            log.contains("RestoreLevelRuntime, failed to restore game from level archiver", 2));
        EXPECT_FALSE(archiver.HasUnfinishedLevel());
        EXPECT_EQ(StoredRecord(), Record("", 0));
        // The failed restore emptied the record, so it is written again for the second pass.
        WriteRecord(StyledJsonText(Record("{\"a\":1}", 9)));
    }
}

}  // namespace
