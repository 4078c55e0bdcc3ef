/*
 * Checks the event record, which holds level results, the current level, the week and a result
 * waiting for upload, and forwards lives, items and currencies to the KQUserData given to Init.
 * Changes to the record reach its store as JSON text, so a restart is played by handing that text
 * to a second record. Fruit paid for stars lands in the shared user data, which the fixture starts
 * at 100.
 */
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::LogCapture;
using testing_support::MemoryStore;

constexpr int32_t kLevel = 10003;

class KQEventUserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        userData->SetFruitCount(100);
        ASSERT_TRUE(record->Init(&store, userData));
    }

    // A won level with the star count; the fruit it paid for each star.
    std::array<int32_t, 4> win(int32_t levelId, int32_t score, KQLEVEL_STAR_LEVEL star) {
        std::array<int32_t, 4> fruit{};
        record->UpdateLevelData(levelId, score, star, fruit);
        return fruit;
    }

    // Declared before the record and so destroyed after it, because Init gives the record a plain
    // pointer to this store.
    MemoryStore store;
    std::shared_ptr<KQUserData> userData = KQUserData::Create();
    std::shared_ptr<KQEventUserData> record = KQEventUserData::Create();
};

TEST_F(KQEventUserDataTest, TheRecordSurvivesItsStoredTextWhole) {
    // Failures count only on the current level, so it is set before AddLevelFailed.
    record->SetCurrentLevel(kLevel, false);
    win(10001, 70, static_cast<KQLEVEL_STAR_LEVEL>(2));
    record->AddLevelFailed(kLevel);
    record->SetWeekEventId(12);
    // Must follow the win: a level without a record cannot be marked as waiting, and a waiting
    // result would refuse the win.
    record->SetDirtyLevel(10001, 1700000123);
    record->BuyTime();

    auto copy = KQEventUserData::Create();
    MemoryStore copyStore(store.text());
    ASSERT_TRUE(copy->Init(&copyStore, userData));
    EXPECT_EQ(copy->toJSON(), record->toJSON());
    EXPECT_EQ(copy->GetDirtyLevelID(), 10001);
    EXPECT_EQ(copy->GetDirtyTime(), 1700000123);
    EXPECT_TRUE(copy->IsBuyTime());
    EXPECT_EQ(copy->GetWeekEventId(), 12);
    const Json::Value level = copy->toJSON()["records"]["10001"];
    EXPECT_EQ(level["iStar"].asInt(), 2);
    EXPECT_EQ(level["iHighScore"].asInt(), 70);
    EXPECT_EQ(level["iSequence"].asInt(), 1);
    EXPECT_EQ(level["iStartTime"].asInt(), 0);
    EXPECT_EQ(copy->toJSON()["records"]["10003"]["iFailedTimes"].asInt(), 1);
    // Loading leaves the stored text exactly as it was.
    EXPECT_EQ(copyStore.text(), store.text());
}

TEST_F(KQEventUserDataTest, EveryChangeIsStoredAtOnce) {
    const int before = store.storeCount();
    record->SetWeekEventId(3);
    EXPECT_EQ(store.storeCount(), before + 1);
    // The same value again is no change and causes no second store.
    record->SetWeekEventId(3);
    EXPECT_EQ(store.storeCount(), before + 1);
    Json::Value stored;
    ASSERT_TRUE(ParseJsonText(store.text(), stored, false));
    EXPECT_EQ(stored["weekId"].asInt(), 3);
}

// Stored rows and server records are outside input.
TEST_F(KQEventUserDataTest, ABadStoredRowStartsAFreshRecordWithOneLine) {
    // The texts go wrong at different depths: no JSON, a root that is no object, members of the
    // wrong type, and bad entries inside the records. Init succeeds for each and no level 10001
    // appears.
    for (const char* text : {"not json", "[1, 2]", "{\"records\": 7, \"curLevelId\": \"x\"}",
                             "{\"records\": {\"abc\": {}, \"10002\": {\"iStar\": \"3\"}}}"}) {
        SCOPED_TRACE(text);
        MemoryStore bad(text);
        auto copy = KQEventUserData::Create();
        LogCapture capture;
        ASSERT_TRUE(copy->Init(&bad, userData));
        EXPECT_EQ(copy->GetCurrentLevel(), 0);
        EXPECT_EQ(copy->GetLevelData(10001), nullptr);
        EXPECT_GE(capture.lines().size(), 1u);
    }
}

TEST_F(KQEventUserDataTest, AWonLevelRisesItsRecordAndPaysTheNewStarsInFruit) {
    const auto first = win(kLevel, 50, static_cast<KQLEVEL_STAR_LEVEL>(1));
    // The index is the star, so entry 0 stays 0. One star pays 50; going from one to three pays
    // only the new ones, 100 + 200, which takes the fruit from 150 to 450.
    EXPECT_EQ(first, (std::array<int32_t, 4>{0, 50, 0, 0}));
    EXPECT_EQ(userData->GetFruitCount(), 150);
    const auto second = win(kLevel, 30, static_cast<KQLEVEL_STAR_LEVEL>(3));
    EXPECT_EQ(second, (std::array<int32_t, 4>{0, 0, 100, 200}));
    EXPECT_EQ(userData->GetFruitCount(), 450);
    const auto& level = record->GetEventLevelData(kLevel);
    EXPECT_EQ(level.m_iStar, 3);
    // The lower score of the second win, 30, does not replace the 50, although its stars count.
    EXPECT_EQ(level.m_iHighScore, 50);
    EXPECT_EQ(level.m_iSequence, 2);
    EXPECT_EQ(record->GenLevelScoreDataMap(), (std::map<int32_t, int32_t>{{kLevel, 50}}));
}

TEST_F(KQEventUserDataTest, AResultWaitingForItsUploadRefusesTheNext) {
    win(kLevel, 50, static_cast<KQLEVEL_STAR_LEVEL>(1));
    record->SetDirtyLevel(kLevel, 1);
    LogCapture capture;
    win(kLevel, 90, static_cast<KQLEVEL_STAR_LEVEL>(3));
    EXPECT_TRUE(capture.contains("Has dirty level", 2));
    // The refused win changes neither score nor fruit, so the result that waits for its upload
    // stays as it was: 100 + 50 = 150.
    EXPECT_EQ(record->GetEventLevelData(kLevel).m_iHighScore, 50);
    EXPECT_EQ(userData->GetFruitCount(), 150);
}

TEST_F(KQEventUserDataTest, WithoutTheWorldRecordAWinIsKeptButPaysNothing) {
    auto alone = KQEventUserData::Create();
    MemoryStore aloneStore;
    ASSERT_TRUE(alone->Init(&aloneStore, nullptr));
    LogCapture capture;
    std::array<int32_t, 4> fruit{};
    alone->UpdateLevelData(kLevel, 10, static_cast<KQLEVEL_STAR_LEVEL>(1), fruit);
    EXPECT_TRUE(capture.contains("Use user data for increase fruit", 2));
    EXPECT_EQ(alone->GetEventLevelData(kLevel).m_iHighScore, 10);
    // The forwarded operations answer their defaults.
    EXPECT_EQ(alone->GetCrystalCount(), 0);
    EXPECT_FALSE(alone->UseItem(KQITEM_ERASE_ROW));
    EXPECT_EQ(alone->GetSocialUserId(), "");
    // Not every forwarded call has a default: this one stops the program when no user data is
    // bound.
    EXPECT_FATAL(alone->GetMedalNum(0), "KQEventUserData, no user data bound");
}

TEST_F(KQEventUserDataTest, AFailedPlayCountsAFailureOnlyOnTheCurrentLevel) {
    record->SetCurrentLevel(kLevel, false);
    record->AddLevelFailed(kLevel);
    record->AddLevelFailed(10001);
    EXPECT_EQ(record->GetEventLevelData(kLevel).m_iFailedTimes, 1);
    EXPECT_EQ(record->GetEventLevelData(kLevel).m_iSequence, 1);
    // The sequence rises with each failed play, but the failure count does not on a level other
    // than the current one.
    EXPECT_EQ(record->GetEventLevelData(10001).m_iFailedTimes, 0);
    EXPECT_EQ(record->GetEventLevelData(10001).m_iSequence, 1);
}

TEST_F(KQEventUserDataTest, TheServersRecordsReplaceTheLocalOnesAndClearTheWaitingResult) {
    win(kLevel, 50, static_cast<KQLEVEL_STAR_LEVEL>(1));
    record->SetCurrentLevel(kLevel + 1, false);
    record->SetDirtyLevel(kLevel, 5);
    record->BuyTime();
    Json::Value reply;
    ASSERT_TRUE(ParseJsonText(
        R"({"records": {"10001": {"iHighScore": 9, "iStartTime": 2000000000}}, "selfRank": 3})",
        reply, false));
    // The reply replaces the whole set of levels: kLevel is not in it and so disappears. The
    // waiting result and the bought time are cleared as well.
    record->SetLevelRecords(reply);
    EXPECT_EQ(record->GetDirtyLevelID(), 0);
    EXPECT_FALSE(record->IsBuyTime());
    EXPECT_EQ(record->GetLevelData(kLevel), nullptr);
    EXPECT_EQ(record->GetEventLevelData(10001).m_iHighScore, 9);
    // A reply without the level reached keeps it.
    EXPECT_EQ(record->GetCurrentLevel(), kLevel + 1);
}

TEST_F(KQEventUserDataTest, WaitingTimeAndDefaults) {
    Json::Value reply;
    ASSERT_TRUE(ParseJsonText(
        R"({"records": {"10001": {"iStartTime": 1000}, "10002": {"iStartTime": -2147483648}}})",
        reply, false));
    record->SetLevelRecords(reply);
    struct Case {
        int32_t levelId;
        int32_t now;
        int32_t left;
    };
    // The time left is the start less now, and never below 0: 1000 - 400 = 600. For 10002 that
    // difference does not fit into 32 bits, yet the answer must be 0. A level without a record
    // answers 10000000.
    for (const Case& c : {Case{10001, 400, 600}, Case{10001, 1000, 0}, Case{10001, 5000, 0},
                          Case{10002, 2147483647, 0}, Case{10009, 0, 10000000}}) {
        EXPECT_EQ(record->GetLevelLeftSecondById(c.levelId, c.now), c.left) << c.levelId;
    }
    // For a missing level this answers an opened level of zeros, where GetLevelData answers null.
    const auto& absent = record->GetEventLevelData(10009);
    EXPECT_TRUE(absent.m_bIsOpened);
    EXPECT_EQ(absent.m_iStar + absent.m_iHighScore + absent.m_iSequence, 0);
    // A dirty level without a record is none.
    record->SetDirtyLevel(10009, 1);
    EXPECT_EQ(record->GetDirtyLevelID(), 0);
}

TEST_F(KQEventUserDataTest, ANewWeekClearsTheWaitingResultButKeepsTheRecords) {
    win(kLevel, 50, static_cast<KQLEVEL_STAR_LEVEL>(1));
    record->SetCurrentLevel(kLevel, false);
    record->SetWeekEventId(4);
    record->SetDirtyLevel(kLevel, 1);
    // Only what belongs to the week goes: the waiting result and the week's id. Level records and
    // the current level stay.
    record->ClearEventData();
    EXPECT_EQ(record->GetDirtyLevelID(), 0);
    EXPECT_EQ(record->GetWeekEventId(), 0);
    EXPECT_NE(record->GetLevelData(kLevel), nullptr);
    EXPECT_EQ(record->GetCurrentLevel(), kLevel);
}

TEST_F(KQEventUserDataTest, ALevelClearIsSharedOncePerWeekAndProcess) {
    record->SetWeekEventId(7);
    EXPECT_TRUE(record->CanShareLevelClear());
    record->SetShareLevelClear();
    EXPECT_FALSE(record->CanShareLevelClear());
    // The mark belongs to the week it was set in, so another week id allows sharing again.
    record->SetWeekEventId(8);
    EXPECT_TRUE(record->CanShareLevelClear());
    record->SetShareLevelClear();
    // The mark is not part of the stored text: a record loaded from it may share again in the same
    // week 8.
    auto restarted = KQEventUserData::Create();
    MemoryStore copy(store.text());
    ASSERT_TRUE(restarted->Init(&copy, userData));
    EXPECT_TRUE(restarted->CanShareLevelClear());
}

TEST_F(KQEventUserDataTest, LivesItemsAndCurrenciesAreTheWorldRecords) {
    record->SetCrystalCount(40);
    record->DecreaseCrystal(15);
    record->AddItemCount(KQITEM_ERASE_ROW, 2);
    record->IncreaseMedalNum(1);
    record->SetWeekEventLastScore(33);
    EXPECT_EQ(userData->GetCrystalCount(), 25);
    EXPECT_EQ(userData->GetAvaiableItemCount(KQITEM_ERASE_ROW),
              record->GetAvaiableItemCount(KQITEM_ERASE_ROW));
    EXPECT_EQ(userData->GetMedalNum(1), 1);
    EXPECT_EQ(userData->GetWeekEventLastScore(), 33);
    EXPECT_EQ(record->GetCurrentLifeCount(), userData->GetCurrentLifeCount());
    // The record offers the same operations as the user data but does not pass for one.
    EXPECT_EQ(record->GetAsUserData(), nullptr);
}

}  // namespace
