/*
 * Checks how friends' game data from the server is read, queried and stored. A reply is a JSON
 * array of records, and each record carries its level scores as JSON text inside a string. The
 * first tests parse single records, good and malformed. The others give KQSocialGameDataImpl a
 * player through Init, pass it a reply through FetchFacebookUserScores, and then look at the
 * changed signal, the friend lists and the stored row. New objects initialised on the same
 * database stand for a restart, so Init must read back what the fetch stored.
 */
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Runtime/DatabaseFixture.h"

namespace {

using testing_support::JsonOf;
using testing_support::LogCapture;

// One "user/query" record: the level scores go as their JSON text.
Json::Value Record(const std::string& id, const std::string& scores) {
    // The scores stay a string inside the record, so they have to be parsed a second time. This
    // lets a test pass broken text for them while the outer record remains valid JSON.
    Json::Value record(Json::objectValue);
    record["user_facebook_id"] = id;
    record["update_time"] = "2026-01-05";
    record["user_level_scores"] = scores;
    return record;
}

TEST(KQFriendGameDataTest, ScoresAreReadPerLevelAndMistypedValuesCountAsZero) {
    KQFRIEND_GAME_DATA data;
    // Three kinds of score in one record: 12 has a number and is kept, 13 has text and is kept as
    // 0, and "level" is no level number, so the entry is dropped.
    data.Parse(Record("f1", R"({"high_scores": {"12": 3, "13": "x", "level": 5},
                               "current_level": 14, "block_message": true, "cur_frame": 4})"));
    EXPECT_EQ(data.m_strSocialId, "f1");
    EXPECT_EQ(data.m_strUpdateTime, "2026-01-05");
    EXPECT_EQ(data.m_kLevelScores, (std::map<int32_t, int32_t>{{12, 3}, {13, 0}}));
    // A stored score counts thousands, so the 3 of level 12 becomes 3000. A level without an entry
    // gives 0.
    EXPECT_EQ(data.GetScoreOfLevel(12), 3000);
    EXPECT_EQ(data.GetScoreOfLevel(11), 0);
    EXPECT_EQ(data.m_iCurrentLevel, 14);
    EXPECT_TRUE(data.m_bBlockMessage);
    EXPECT_EQ(data.m_iAvatarFrame, 4);
    EXPECT_EQ(data.CalcTotalStar(nullptr), 0);
    // The record is not written back from its fields; the list is stored as the reply's own JSON.
    EXPECT_TRUE(data.toJSON().isNull());
}

// Server records are outside input: a bad one keeps its defaults, one report at most.
TEST(KQFriendGameDataTest, AMalformedRecordKeepsItsDefaults) {
    struct Case {
        Json::Value record;
        bool reported;
    };
    // These two need changing by hand because Record can only build a string member: one gets a
    // number in its place, the other loses the member.
    Json::Value numberScores = Record("f1", "");
    numberScores["user_level_scores"] = 5;
    Json::Value noScores = Record("f1", "");
    noScores.removeMember("user_level_scores");
    // A member of the wrong kind is reported. A missing member, text that does not parse, mistyped
    // values inside the text and a record that is an array all pass silently.
    for (const Case& test :
         {Case{numberScores, true}, Case{noScores, false}, Case{Record("f1", "{broken"), false},
          Case{Record("f1", R"({"high_scores": [1], "current_level": "3", "cur_frame": null})"),
               false},
          Case{JsonOf("[1]"), false}}) {
        SCOPED_TRACE(test.record.toStyledString());
        LogCapture log;
        KQFRIEND_GAME_DATA data;
        data.Parse(test.record);
        EXPECT_TRUE(data.m_kLevelScores.empty());
        // The text "3" for current_level is not converted to a number, so the default of 0 stays.
        EXPECT_EQ(data.m_iCurrentLevel, 0);
        EXPECT_EQ(data.m_iAvatarFrame, -1);
        EXPECT_FALSE(data.m_bBlockMessage);
        EXPECT_EQ(log.contains("user_level_scores should be a string", 2), test.reported);
    }
}

class KQSocialGameDataImplTest : public testing_support::DatabaseFixture {
protected:
    // The listener counts signals and checks that the object passed is the one that was fetched
    // into. It is connected before each test body, so the first reply is counted too.
    void SetUp() override {
        DatabaseFixture::SetUp();
        data->GetChangedSignal().connect([this](std::shared_ptr<KQSocialGameDataImpl> changed) {
            EXPECT_EQ(changed, data);
            ++changes;
        });
    }

    // The player stands in the middle of the list with the highest values, 99 and 30, so a query
    // that mixes him in gives a visibly different order. f3 has no score for level 5 and f2 alone
    // has an avatar frame.
    static Json::Value Reply() {
        Json::Value reply(Json::arrayValue);
        reply.append(Record("f1", R"({"high_scores": {"5": 7}, "current_level": 9})"));
        reply.append(Record("me", R"({"high_scores": {"5": 99}, "current_level": 30})"));
        reply.append(Record("f2", R"({"high_scores": {"5": 9, "6": 1}, "current_level": 4,
                                      "cur_frame": 2})"));
        reply.append(Record("f3", R"({"current_level": 20})"));
        return reply;
    }

    // Turns the returned record pointers into ids, so that one comparison covers both membership
    // and order.
    static std::vector<std::string> Ids(const std::vector<const KQFRIEND_GAME_DATA*>& records) {
        std::vector<std::string> ids;
        for (const KQFRIEND_GAME_DATA* record : records) {
            ids.push_back(record->m_strSocialId);
        }
        return ids;
    }

    std::shared_ptr<KQSocialGameDataImpl> data = std::make_shared<KQSocialGameDataImpl>(nullptr);
    int changes = 0;
};

TEST_F(KQSocialGameDataImplTest, AReplyThatListsThePlayerKeepsHimOutOfTheFriends) {
    data->Init("me", nullptr);
    data->FetchFacebookUserScores(true, Reply());
    EXPECT_EQ(changes, 1);
    // The limit is inclusive: f1 is at level 9 itself and f2 at 4, while f3 at 20 is left out.
    EXPECT_EQ(Ids(data->GetSocialUserDataUnderLevel(9)), (std::vector<std::string>{"f1", "f2"}));
    // The player has not played level 5 here: only the friends, highest first.
    EXPECT_EQ(Ids(data->GetSocialUserDataByLevel(5)), (std::vector<std::string>{"f2", "f1"}));
    // Ascending by current level, with the player included: me 0, f2 4, f1 9, f3 20.
    EXPECT_EQ(Ids(data->GetSocialUserDataByProgress()),
              (std::vector<std::string>{"me", "f2", "f1", "f3"}));
    // The reply says 30 for the player, but his own entry is not filled from it and stays at 0.
    EXPECT_EQ(data->GetUserScore("me")->m_iCurrentLevel, 0);
    EXPECT_EQ(data->GetUserScore("f3")->m_iCurrentLevel, 20);
    // An unknown id gives a null pointer, so callers must check before reading a field.
    EXPECT_EQ(data->GetUserScore("nobody"), nullptr);
    EXPECT_EQ(data->GetFriendAvatarFrame("f2"), 2);
    // -1 means no frame, both for a friend whose record has none and for an unknown id.
    EXPECT_EQ(data->GetFriendAvatarFrame("f1"), -1);
    EXPECT_EQ(data->GetFriendAvatarFrame("nobody"), -1);
}

TEST_F(KQSocialGameDataImplTest, TheListIsStoredAsReceivedAndReadAtTheNextStart) {
    data->Init("me", nullptr);
    data->FetchFacebookUserScores(true, Reply());

    auto restarted = std::make_shared<KQSocialGameDataImpl>(nullptr);
    restarted->Init("me", nullptr);
    // 100 is above all levels in the reply, so this lists every friend; the player is kept out
    // here as well, although the stored list contains him.
    EXPECT_EQ(Ids(restarted->GetSocialUserDataUnderLevel(100)),
              (std::vector<std::string>{"f1", "f2", "f3"}));
    KQDBHandler::GetInstance()->QueryData(KQ_DBDATA_SOCIAL_GAMEDATA);
    // One compact line: the single-line text with its line feed.
    EXPECT_EQ(KQDBHandler::GetInstance()->GetData(KQ_DBDATA_SOCIAL_GAMEDATA),
              CompactJsonText(Reply()) + "\n");

    // A logout empties the stored copy; the records stay until the next refresh, but the
    // queries answer nothing without a player.
    restarted->onGameLogout();
    EXPECT_TRUE(restarted->GetSocialUserDataUnderLevel(100).empty());
    // The empty answer above could come from the missing player alone. A new object with a player
    // shows that the stored copy is really gone.
    auto afterLogout = std::make_shared<KQSocialGameDataImpl>(nullptr);
    afterLogout->Init("me", nullptr);
    EXPECT_TRUE(afterLogout->GetSocialUserDataUnderLevel(100).empty());
}

TEST_F(KQSocialGameDataImplTest, AFailedOrEmptyReplyStillRaisesTheSignalWithTheDataUnchanged) {
    data->Init("me", nullptr);
    data->FetchFacebookUserScores(true, Reply());
    // The body is a good reply, so the success flag alone must keep it from being used.
    data->FetchFacebookUserScores(false, Reply());
    data->FetchFacebookUserScores(true, JsonOf("[]"));
    data->FetchFacebookUserScores(true, JsonOf(R"({"user_facebook_id": "x"})"));
    // One signal for the good reply and one each for the failed call, the empty array and the
    // object that is no array: 1 + 3 = 4. Listeners therefore can't take the signal as proof of
    // new data.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(data->GetSocialUserDataUnderLevel(100).size(), 3u);

    // A session clear drops the listeners.
    data->OnSessionCleared();
    data->FetchFacebookUserScores(true, Reply());
    EXPECT_EQ(changes, 4);
}

// Records stored before the line feed was written read as they always did.
TEST_F(KQSocialGameDataImplTest, ARecordStoredWithOrWithoutTheLineFeedIsRead) {
    // Compact text without and with the line feed, and the indented form over several lines, must
    // all give the same friends.
    for (const std::string& text :
         {CompactJsonText(Reply()), CompactJsonText(Reply()) + "\n", StyledJsonText(Reply())}) {
        SCOPED_TRACE(text);
        // The row is written directly, without a fetch, so the test decides its exact text. A
        // failed write ends the test, since Init would then read some other row.
        ASSERT_TRUE(KQDBHandler::GetInstance()->UpdateData(KQ_DBDATA_SOCIAL_GAMEDATA, text));
        auto read = std::make_shared<KQSocialGameDataImpl>(nullptr);
        read->Init("me", nullptr);
        EXPECT_EQ(Ids(read->GetSocialUserDataUnderLevel(100)),
                  (std::vector<std::string>{"f1", "f2", "f3"}));
    }
}

TEST_F(KQSocialGameDataImplTest, StoredDataThatDoesNotReadGivesNoFriends) {
    // Text that does not parse, an object where the array belongs, and a bare number.
    for (const char* text : {"{broken", R"({"f1": 1})", "3"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(KQDBHandler::GetInstance()->UpdateData(KQ_DBDATA_SOCIAL_GAMEDATA, text));
        auto read = std::make_shared<KQSocialGameDataImpl>(nullptr);
        read->Init("me", nullptr);
        EXPECT_TRUE(read->GetSocialUserDataUnderLevel(100).empty());
    }
}

}  // namespace
