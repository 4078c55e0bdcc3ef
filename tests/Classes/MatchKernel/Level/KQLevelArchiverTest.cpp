/*
 * Checks how a level in progress is kept as one JSON record, holding a level id and the runtime's
 * text, and brought back at a later start. The first group writes records through the database
 * handler, lets an archiver read them with Init, and then looks at the archiver's answers and at
 * the row it leaves behind. The second group plays a real board for one move, stores it, and
 * compares the restored runtime with the played one. The archiver works through the store and the
 * tests through the handler, but both reach the same row.
 */
#include "Classes/MatchKernel/Level/KQLevelArchiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/MatchKernel/Runtime/Records/DBStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/HostileJson.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/DatabaseFixture.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/LevelRuntimeFixture.h"

namespace {

using testing_support::FakeGameRuntimeScope;
using testing_support::LogCapture;

class KQLevelArchiverTest : public testing_support::DatabaseFixture {
protected:
    // Writes record 14 as the database holds it at the next start.
    static void WriteRecord(const std::string& text) {
        // A failed ASSERT leaves only this helper, not the test that called it, and it compiles
        // here because the helper returns void.
        ASSERT_TRUE(DB()->UpdateData(KQ_DBDATA_LEVEL_ARCHIVE, text));
        ASSERT_TRUE(DB()->QueryData(KQ_DBDATA_LEVEL_ARCHIVE));
    }
    // Record 14 as stored in the database.
    static Json::Value StoredRecord() {
        // EXPECT instead of ASSERT, since the function returns a value. If nothing could be
        // parsed, the null value returned is unequal to any Record, so the caller's comparison
        // fails as well.
        EXPECT_TRUE(DB()->QueryData(KQ_DBDATA_LEVEL_ARCHIVE));
        Json::Value value;
        EXPECT_TRUE(ParseJsonText(DB()->GetData(KQ_DBDATA_LEVEL_ARCHIVE), value, false));
        return value;
    }
    // The two members are the whole record, so comparing against it also catches an extra member.
    // Record("", 0) is the cleared state.
    static Json::Value Record(const std::string& levelRuntime, int levelId) {
        Json::Value value;
        value["level_runtime"] = levelRuntime;
        value["level_id"] = levelId;
        return value;
    }
    static KQDBHandler* DB() { return KQDBHandler::GetInstance(); }

    DBStore store{KQ_DBDATA_LEVEL_ARCHIVE};
};

// Having nothing to resume is no error: Init answers true, and only the later questions answer
// false.
TEST_F(KQLevelArchiverTest, AnEmptyRecordHoldsNoLevel) {
    KQLevelArchiver archiver(&store);
    EXPECT_TRUE(archiver.Init());
    EXPECT_FALSE(archiver.HasUnfinishedLevel());
    EXPECT_FALSE(archiver.Restore(KQLevelRuntime::Create()));
}

TEST_F(KQLevelArchiverTest, AStoredRecordIsUnfinishedFromLevelTwoWithText) {
    // Each half of the condition is tried with the other half met: id 1 has text but is too low,
    // and id 57 with empty text has nothing to restore. The getters give back the stored values in
    // either case.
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

    // Closing and reopening the handler shows that Clear wrote through to the database and did not
    // just change the archiver's own members.
    DB()->Close();
    ASSERT_TRUE(DB()->Init());
    EXPECT_EQ(StoredRecord(), Record("", 0));
    KQLevelArchiver reopened(&store);
    ASSERT_TRUE(reopened.Init());
    EXPECT_FALSE(reopened.HasUnfinishedLevel());
}

TEST_F(KQLevelArchiverTest, ADamagedRecordIsLoggedAndClearedInsteadOfStoppingTheStart) {
    // The first text breaks off inside a string. The other two are complete JSON, but an array and
    // a plain string cannot hold the two members.
    std::vector<std::string> texts = {"{\"level_runtime\": \"{\\\"a\\\"", "[1, 2]", "\"text\""};
    for (const testing_support::HostileJson& hostile : testing_support::RefusedJsonTexts()) {
        // Empty text is a store's state before its first write.
        if (!hostile.bytes.empty()) {
            texts.push_back(hostile.bytes);
        }
    }
    for (const std::string& text : texts) {
        WriteRecord(text);
        LogCapture log;
        KQLevelArchiver archiver(&store);
        const std::string shown = text.substr(0, 40);
        // Init answers true for a damaged record because it has already replaced it with the empty
        // one, so the next start does not meet the same damage again.
        EXPECT_TRUE(archiver.Init()) << shown;
        EXPECT_FALSE(archiver.HasUnfinishedLevel()) << shown;
        EXPECT_TRUE(log.contains("Init, Failed to parse cache", 2)) << shown;
        EXPECT_EQ(StoredRecord(), Record("", 0)) << shown;
    }
}

TEST_F(KQLevelArchiverTest, MembersOfAnotherTypeReadAsEmpty) {
    // The id is the string "9", not the number. It is not converted but reads as 0, and the object
    // in place of the text reads as "".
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
    // Capturing starts after Init, so the expected line can only come from Store. The refused call
    // must leave both the archiver's id and the database row as they were.
    LogCapture log;
    archiver.Store(nullptr);
    EXPECT_TRUE(log.contains("Store, invalid level runtime", 2));
    EXPECT_EQ(archiver.GetLevelId(), 9);
    EXPECT_EQ(StoredRecord(), Record("{\"a\":1}", 9));
}

TEST_F(KQLevelArchiverTest, AFailedRestoreIsLoggedAndClearsTheRecord) {
    WriteRecord(StyledJsonText(Record("{\"a\":1}", 9)));
    // The first pass has no game runtime at all, the second has one that is asked for level 9 but
    // has no level to give. Both must end in the same null answer, log line and cleared record.
    for (bool withGameRuntime : {false, true}) {
        KQLevelArchiver archiver(&store);
        ASSERT_TRUE(archiver.Init());
        LogCapture log;
        // Declared outside the if so that the fake runtime is still in place when
        // RestoreLevelRuntime runs.
        std::unique_ptr<FakeGameRuntimeScope> scope;
        if (withGameRuntime) {
            scope = std::make_unique<FakeGameRuntimeScope>();  // creates no level
        }
        EXPECT_EQ(archiver.RestoreLevelRuntime(), nullptr);
        if (scope) {
            EXPECT_EQ(scope->runtime->createdLevelIds, std::vector<int32_t>{9});
        }
        EXPECT_TRUE(
            log.contains("RestoreLevelRuntime, failed to restore game from level archiver", 2));
        EXPECT_FALSE(archiver.HasUnfinishedLevel());
        EXPECT_EQ(StoredRecord(), Record("", 0));
        // The failed restore emptied the record, so it is written again for the next pass, whose
        // archiver has to find level 9.
        WriteRecord(StyledJsonText(Record("{\"a\":1}", 9)));
    }
}

// Runtimes of one fixture level, set up without a game runtime (the calculator's set-up).
class KQLevelArchiverRuntimeTest : public KQLevelArchiverTest {
protected:
    // Each call sets up its own calculator, so two runtimes never share a board. The calculators
    // stay in the vector until the fixture goes.
    std::shared_ptr<KQLevelRuntime> NewRuntime() {
        calculators.push_back(std::make_unique<KQLevelResultCalculator>());
        EXPECT_TRUE(calculators.back()->Init(testing_support::PlainLevel(8)));
        return calculators.back()->GetLevelRuntime();
    }
    // A runtime started and played one move, stored through the archiver.
    std::shared_ptr<KQLevelRuntime> PlayedRuntime(KQLevelArchiver& archiver) {
        std::shared_ptr<KQLevelRuntime> level = NewRuntime();
        EXPECT_TRUE(level->StartGame(&archiver));
        // The board must have a possible move, since the moved piece is dereferenced to find the
        // square to swap from.
        const KQOBJECT_POSSIBLEMOVE move = level->FindNextPossibleMove(KQERASE_STRATEGY_RANDOM);
        EXPECT_EQ(level->SwitchCell(move.m_pObject->GetParentCell()->GetIndex(), move.m_kDestIndex),
                  0);
        // Each step returns the next one, and null once the board rests. The empty loop plays the
        // cascade out, so that the archive holds a settled board.
        for (auto step = level->Stablize(); step; step = step->Stablize()) {
        }
        archiver.Store(level);
        return level;
    }

    // The board, the targets and the counters of the two archives agree.
    static void ExpectSamePlay(const KQLevelRuntime& restored, const KQLevelRuntime& played) {
        // Members are compared one by one as text, so a failure names the key. Looking up a
        // missing key in a const value gives null, so a key misspelt here would compare null with
        // null and pass.
        const Json::Value a = restored.toJSON();
        const Json::Value b = played.toJSON();
        for (const char* key : {"m_pCellMap", "m_aCollectTargets", "m_iCurMoveLeft",
                                "m_iCurMoveUsed", "m_iCurStep", "m_lvResult"}) {
            EXPECT_EQ(StyledJsonText(a[key]), StyledJsonText(b[key])) << key;
        }
    }

    std::vector<std::unique_ptr<KQLevelResultCalculator>> calculators;
};

TEST_F(KQLevelArchiverRuntimeTest, AStoredLevelSurvivesAReopenAndRestoresEqual) {
    KQLevelArchiver archiver(&store);
    ASSERT_TRUE(archiver.Init());
    const std::shared_ptr<KQLevelRuntime> played = PlayedRuntime(archiver);
    EXPECT_EQ(archiver.GetLevelId(), 10);
    EXPECT_EQ(archiver.GetLevelRuntimeText().find('\n'), std::string::npos);  // compact text

    DB()->Close();
    ASSERT_TRUE(DB()->Init());
    KQLevelArchiver reopened(&store);
    ASSERT_TRUE(reopened.Init());
    EXPECT_TRUE(reopened.HasUnfinishedLevel());
    EXPECT_EQ(reopened.GetLevelId(), 10);
    EXPECT_EQ(reopened.GetLevelRuntimeText(), archiver.GetLevelRuntimeText());

    // A fresh runtime of the same level data, which Restore then fills with the saved play.
    const std::shared_ptr<KQLevelRuntime> restored = NewRuntime();
    ASSERT_TRUE(reopened.Restore(restored));
    ExpectSamePlay(*restored, *played);
    EXPECT_TRUE(restored->GetInGame());
}

TEST_F(KQLevelArchiverRuntimeTest, RestoreLevelRuntimeAnswersTheLevelTheGameRuntimeCreates) {
    FakeGameRuntimeScope scope;
    KQLevelArchiver archiver(&store);
    ASSERT_TRUE(archiver.Init());
    const std::shared_ptr<KQLevelRuntime> played = PlayedRuntime(archiver);
    // Set after the played level is stored. RestoreLevelRuntime asks the game runtime for level
    // 10, gets this runtime, and must return that same object filled from the archive.
    scope.runtime->createdLevel = NewRuntime();

    const std::shared_ptr<KQLevelRuntime> restored = archiver.RestoreLevelRuntime();
    ASSERT_EQ(restored, scope.runtime->createdLevel);
    EXPECT_EQ(scope.runtime->createdLevelIds, std::vector<int32_t>{10});
    ExpectSamePlay(*restored, *played);
    // Unlike a failed restore, a successful one keeps the record.
    EXPECT_TRUE(archiver.HasUnfinishedLevel());
}

TEST_F(KQLevelArchiverRuntimeTest, ARefusedArchiveIsNotRestoredAndIsCleared) {
    // The first text lacks its closing brace and is not JSON at all. The second parses, but its
    // cell map is a number, so it is the runtime that has to refuse it.
    const std::string broken[] = {"{\"m_pCellMap\": 5", "{\"m_pCellMap\": 5}"};
    for (const std::string& text : broken) {
        WriteRecord(StyledJsonText(Record(text, 10)));
        FakeGameRuntimeScope scope;
        scope.runtime->createdLevel = NewRuntime();
        KQLevelArchiver archiver(&store);
        ASSERT_TRUE(archiver.Init());
        EXPECT_FALSE(archiver.Restore(scope.runtime->createdLevel)) << text;
        EXPECT_EQ(archiver.RestoreLevelRuntime(), nullptr) << text;
        EXPECT_FALSE(archiver.HasUnfinishedLevel()) << text;
        EXPECT_EQ(StoredRecord(), Record("", 0)) << text;
    }
}

}  // namespace
