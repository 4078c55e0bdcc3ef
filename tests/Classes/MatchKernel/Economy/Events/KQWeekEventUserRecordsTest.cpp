/*
 * Checks how a week event's ranking is built from server replies and the player's own progress.
 * Small JSON replies are parsed and handed to a list in friends or world mode, and the ids of the
 * resulting view are compared in order. Init goes before the replies, because it supplies the
 * local record that stands in for the server's copy of the player. The fixture prepares the level
 * table and the progress from which that local record is computed.
 */
#include "Classes/MatchKernel/Economy/Events/KQWeekEventUserRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQEventUserData.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/LevelTableFixture.h"
#include "support/Runtime/FakeGameRuntime.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::FakeGameRuntimeScope;
using testing_support::LevelRow;
using testing_support::MemoryStore;

Json::Value JsonOf(const std::string& text) {
    Json::Value value;
    // A parse failure is reported with its text but does not stop the test, which goes on with
    // whatever the value holds.
    EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
    return value;
}

// A server record of a player.
std::string Record(const std::string& id, int32_t score, int32_t level = 10001) {
    // The id goes in unescaped, so it must hold no quotes or backslashes.
    return R"({"userId": ")" + id + R"(", "score": )" + std::to_string(score) + R"(, "level": )" +
           std::to_string(level) + "}";
}

std::vector<std::string> Ids(const KQWeekEventUserRecords::View& view) {
    std::vector<std::string> ids;
    // A view holds pointers to records. Copying the ids out lets two orders be compared by value.
    for (const KQWEEK_FRIEND_GAME_DATA* record : view) {
        ids.push_back(record->m_strSocialId);
    }
    return ids;
}

class KQWeekEventUserRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rows 10001 and 10002 give 5 and 7 extra; the player stands at 10003 with 20 and 30.
        auto table = std::make_shared<KQLevelTable<LEVEL_EVENT_TABLE_ENTRY>>();
        Json::Value rows(Json::arrayValue);
        // The first element is spelled as a pair so that the list's type can be deduced from it.
        // Row 10003 has a large extra of 100 so that counting the player's unfinished level would
        // show up in the total.
        for (const auto& [id, extra] : {std::pair{10001, 5}, {10002, 7}, {10003, 100}}) {
            Json::Value row = LevelRow(id, KQLEVEL_TYPE_NORMAL);
            row["extra_score"] = extra;
            rows.append(row);
        }
        table->LoadLevels(rows);
        scope.runtime->levelLogic->BindWeekTable(table);
        // A failed ASSERT here leaves SetUp, and gtest then skips the test body.
        ASSERT_TRUE(player->Init(&store, userData));
        player->SetLevelRecords(JsonOf(
            R"({"curLevelId": 10003, "records": {"10001": {"iHighScore": 20},
                "10002": {"iHighScore": 30}}})"));
        player->IncreaseMedalNum(2);
    }

    // Declared first, so the fake runtime exists before the members below are built and goes away
    // after them.
    FakeGameRuntimeScope scope;
    MemoryStore store;
    std::shared_ptr<KQUserData> userData = KQUserData::Create();
    std::shared_ptr<KQEventUserData> player = KQEventUserData::Create();
    // With true the view is sorted by score; with false it keeps the order in which records
    // arrive.
    KQWeekEventUserRecords friends{true};
    KQWeekEventUserRecords world{false};
};

TEST_F(KQWeekEventUserRecordsTest, ThePlayersOwnRecordComesFromTheEventProgress) {
    friends.Init("me", player);
    const KQWEEK_FRIEND_GAME_DATA& own = friends.GetPlayerRecord();
    EXPECT_EQ(own.m_strSocialId, "me");
    EXPECT_EQ(own.m_iCurrentLevel, 10003);
    // 62 in all. The 100 of level 10003, which has no high score yet, is not added.
    EXPECT_EQ(own.m_iScore, 20 + 5 + 30 + 7);
    // The medal number is a zero-based index, so IncreaseMedalNum(2) fills the third slot.
    EXPECT_EQ(own.m_aMedals, (std::array<int32_t, 3>{0, 0, 1}));
    // The score of a single level is the high score times 1000 (30 gives 30000), unlike the total
    // above, which adds it unscaled.
    EXPECT_EQ(own.GetScoreOfLevel(10002), 30000);
    EXPECT_EQ(own.GetScoreOfLevel(10009), 0);
    EXPECT_EQ(Ids(friends.GetDataByProgress()), (std::vector<std::string>{"me"}));
    EXPECT_EQ(friends.GetVersion(), 1);
}

TEST_F(KQWeekEventUserRecordsTest, FriendsAreSortedWithThePlayerListedOnceFromLocalData) {
    friends.Init("me", player);
    // The reply's 999 for "me" is dropped in favour of the local 62, which gives the order 90, 62,
    // 10. Ranks count from 1, and 0 means not listed.
    friends.UpdateUserScores(
        JsonOf("[" + Record("a", 10) + "," + Record("me", 999) + "," + Record("b", 90) + "]"));
    EXPECT_EQ(Ids(friends.GetDataByProgress()), (std::vector<std::string>{"b", "me", "a"}));
    EXPECT_EQ(friends.GetRankOf("me"), 2);
    EXPECT_EQ(friends.GetRankOf("nobody"), 0);
    EXPECT_EQ(friends.GetUserScore("me")->m_iScore, 62);
    EXPECT_EQ(friends.GetUserScore("b")->m_iScore, 90);
    EXPECT_EQ(friends.GetUserScore("c"), nullptr);
    // Init made it 1 and the update made it 2, so a change of the list can be noticed by its
    // version.
    EXPECT_EQ(friends.GetVersion(), 2);
}

TEST_F(KQWeekEventUserRecordsTest, AWorldPageKeepsTheServersOrderWithTheLocalRecordInPlace) {
    world.Init("me", player);
    world.AppendUserScores(
        JsonOf("[" + Record("a", 10) + "," + Record("me", 999) + "," + Record("b", 90) + "]"));
    const auto view = world.GetDataByProgress();
    EXPECT_EQ(Ids(view), (std::vector<std::string>{"a", "me", "b"}));
    // Compares addresses: the view points at the local record itself, not at a copy of it.
    EXPECT_EQ(view[1], &world.GetPlayerRecord());
    world.AppendUserScores(JsonOf("[" + Record("c", 5) + "]"));
    EXPECT_EQ(Ids(world.GetDataByProgress()), (std::vector<std::string>{"a", "me", "b", "c"}));
}

TEST_F(KQWeekEventUserRecordsTest, ThePlayerIsShownAtHisRankOnlyWithinTheList) {
    struct Case {
        int32_t rank;
        std::vector<std::string> ids;
    };
    for (const Case& c :
         {Case{0, {"a", "b", "c"}}, Case{1, {"me", "a", "b", "c"}}, Case{3, {"a", "b", "me", "c"}},
          Case{4, {"a", "b", "c", "me"}}, Case{5, {"a", "b", "c"}}, Case{-3, {"a", "b", "c"}}}) {
        world.Init("me", player);
        world.UpdateUserScores(
            JsonOf("[" + Record("a", 3) + "," + Record("b", 2) + "," + Record("c", 1) + "]"));
        // A first insertion at 2 shows that the next call replaces it. With rank 5 the player must
        // vanish from place 2 instead of staying there or being listed twice.
        world.InsertPlayerAtRank(2);
        // Three records leave room for ranks 1 to 4, where 4 is the end of the list; 0, 5 and -3
        // leave the player out.
        world.InsertPlayerAtRank(c.rank);
        EXPECT_EQ(Ids(world.GetDataByProgress()), c.ids) << c.rank;
    }
}

TEST_F(KQWeekEventUserRecordsTest, ScoresOfALevelAndPlayersBelowALevel) {
    friends.Init("me", player);
    friends.UpdateUserScores(JsonOf(
        R"([{"userId": "a", "level": 10002, "levelScores": {"10001": 50}},
            {"userId": "b", "level": 10005, "levelScores": {"10001": 5, "10002": 1}},
            {"userId": "c", "level": 10001}])"));
    // Ordered by the score of that level: 50, the player's 20, then 5. "c" has no score there and
    // is left out.
    EXPECT_EQ(Ids(friends.GetDataByLevel(10001)), (std::vector<std::string>{"a", "me", "b"}));
    EXPECT_EQ(Ids(friends.GetDataByLevel(10003)), (std::vector<std::string>{}));
    // The bound is inclusive: "a" stands at 10002 itself, while the player at 10003 and "b" at
    // 10005 are above it.
    EXPECT_EQ(Ids(friends.GetDataUnderLevel(10002)), (std::vector<std::string>{"a", "c"}));
    KQWeekEventUserRecords guest(true);
    guest.Init("", player);
    // An empty id gives an empty list, although the same player does have a score on level 10001.
    EXPECT_TRUE(guest.GetDataByLevel(10001).empty());
}

// Rank replies are outside input: nothing in them may crash, wrap or be indexed blindly.
TEST_F(KQWeekEventUserRecordsTest, BadRecordsReadAsDefaults) {
    world.Init("me", player);
    world.UpdateUserScores(JsonOf(
        R"([7, "x", null, {"userId": 5, "score": "high", "medal": [1, "2"],
             "levelScores": {"abc": 1, "10001": 2147483647, "10002": [1]}, "level": {}}])"));
    const auto view = world.GetDataByProgress();
    // Elements that are not objects still take a place in the view, so the last one is at index 3.
    // The ASSERT keeps that index within bounds.
    ASSERT_EQ(view.size(), 4u);
    const KQWEEK_FRIEND_GAME_DATA& bad = *view[3];
    EXPECT_EQ(bad.m_strSocialId, "");
    EXPECT_EQ(bad.m_iScore, 0);
    EXPECT_EQ(bad.m_aMedals, (std::array<int32_t, 3>{1, 0, 0}));
    // The key "abc" is no level id and is dropped, while a value of the wrong type keeps its key
    // and reads as 0.
    EXPECT_EQ(bad.m_kLevelScores, (std::map<int32_t, int32_t>{{10001, 2147483647}, {10002, 0}}));
    // 2147483647 times 1000 does not fit in 32 bits, so the result stops at the largest value.
    EXPECT_EQ(bad.GetScoreOfLevel(10001), INT32_MAX);
    // Not an array: the records stay, the view empties.
    world.AppendUserScores(JsonOf(R"({"list": []})"));
    EXPECT_TRUE(world.GetDataByProgress().empty());
}

}  // namespace
