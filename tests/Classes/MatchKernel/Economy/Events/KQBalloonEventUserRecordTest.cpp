/*
 * Feeds one parsed server reply to a friends list and a world list of balloon scores and compares
 * how each ranks it. Ids flattens a view to id:score strings in view order, so one comparison
 * covers sorting, ids and scores together.
 */
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventUserRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

Json::Value JsonOf(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
    return value;
}

std::vector<std::string> Ids(const KQBalloonEventUserRecord::View& view) {
    std::vector<std::string> ids;
    for (const KQBALLOON_FRIEND_GAME_DATA* record : view) {
        ids.push_back(record->m_strSocialId + ":" + std::to_string(record->m_iScore));
    }
    return ids;
}

// The last two elements are malformed, a numeric id with a text score and a bare 7; both stay in
// the list as rows with an empty id and score 0.
constexpr const char* kReply =
    R"([{"userId": "a", "score": 10}, {"userId": "me", "score": 999},
        {"userId": "b", "score": 90}, {"userId": 4, "score": "x"}, 7])";

TEST(KQBalloonEventUserRecordTest, BothListsAreSortedAndOnlyTheFriendsHoldTheLocalPlayer) {
    const auto userData = KQUserData::Create();
    userData->SetBalloonEventScore(50);
    KQBalloonEventUserRecord friends(true);
    friends.Init("me", userData);
    friends.UpdateUserScores(JsonOf(kReply));
    // The local score of 50 replaces the 999 sent for "me", which puts the player between 90 and
    // 10, at rank 2 counted from 1.
    EXPECT_EQ(Ids(friends.GetDataByProgress()),
              (std::vector<std::string>{"b:90", "me:50", "a:10", ":0", ":0"}));
    EXPECT_EQ(friends.GetRankOf("me"), 2);
    EXPECT_EQ(friends.GetVersion(), 2);

    KQBalloonEventUserRecord world(false);
    world.Init("me", userData);
    world.AppendUserScores(JsonOf(kReply));
    // The world list is the server's: the player's own server record stays as sent.
    EXPECT_EQ(Ids(world.GetDataByProgress()),
              (std::vector<std::string>{"me:999", "b:90", "a:10", ":0", ":0"}));
    // An object in place of the array empties the list, dropping the five rows already there.
    world.AppendUserScores(JsonOf(R"({"list": []})"));
    EXPECT_TRUE(world.GetDataByProgress().empty());
}

TEST(KQBalloonEventUserRecordTest, AGuestListShowsNoPlayer) {
    KQBalloonEventUserRecord friends(true);
    friends.Init("", nullptr);
    friends.UpdateUserScores(JsonOf(R"([{"userId": "a", "score": 1}])"));
    EXPECT_EQ(Ids(friends.GetDataByProgress()), (std::vector<std::string>{"a:1"}));
    EXPECT_EQ(friends.GetPlayerRecord().m_iScore, 0);
}

}  // namespace
