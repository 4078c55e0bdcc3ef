/*
 * Checks the record of invitations, rewards and daily gifts kept for each user id, of which one is
 * the current user. Adding and asking work on the current user alone, so SetCurrentUserId has to
 * come first. UpdateDaily clears the daily lists when the half-day has changed and also drops
 * expired invitations. Time comes from a FakeClock that is not passed in, so a test that depends
 * on the time creates it before the data.
 */
#include "Classes/Social/KQSocialUserData.h"

#include <gtest/gtest.h>

#include <string>

#include "support/Data/JsonOf.h"
#include "support/FakeClock.h"
#include "support/FixedTimeZone.h"
#include "support/LogCapture.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using testing_support::FakeClock;
using testing_support::FixedTimeZone;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// 5 January 2026, 11:59:00 UTC.
constexpr int64_t kJanuaryFifthBeforeNoon = 1767614340;

TEST(KQSocialUserDataTest, TheDateKeyPadsTheMonthWithASpaceAndNamesTheHalfDay) {
    // The parts are 2026, the month as " 1", the day as 05 and AM, so the day is padded with a
    // zero but the month with a space.
    EXPECT_EQ(KQSocialUserData::DateKeyOf(kJanuaryFifthBeforeNoon), "2026 105AM");
    // Sixty seconds later it is 12:00:00 exactly, and noon itself already counts as PM.
    EXPECT_EQ(KQSocialUserData::DateKeyOf(kJanuaryFifthBeforeNoon + 60), "2026 105PM");
    // 1 December 2025 00:00 UTC.
    EXPECT_EQ(KQSocialUserData::DateKeyOf(1764547200), "20251201AM");
}

TEST(KQSocialUserDataTest, TheDailyListsResetAtNoonAndMidnightUtc) {
    // Local time must not matter: in Tokyo it is 20:59 already.
    FixedTimeZone zone("Asia/Tokyo");
    FakeClock clock(kJanuaryFifthBeforeNoon, 1000, 9 * 3600);
    KQSocialUserData data;
    data.SetCurrentUserId("me");
    data.AddFriendDailyAskHeart("f1");
    data.AddFriendDailySendHeart("f2");
    data.AddFriendDailyAskUnlock("f3");
    // Still 11:59 UTC, so the half-day is the same and the lists must survive this call.
    data.UpdateDaily();
    EXPECT_TRUE(data.IsFriendDailyAskHeart("f1"));
    EXPECT_EQ(data.GetFriendDailySendHeartCount(), 1);

    clock.Advance(60);  // 12:00 UTC
    data.UpdateDaily();
    EXPECT_FALSE(data.IsFriendDailyAskHeart("f1"));
    EXPECT_FALSE(data.IsFriendDailySendHeart("f2"));
    EXPECT_FALSE(data.IsFriendDailyAskUnlock("f3"));
    EXPECT_EQ(data.GetFriendDailyAskHeartCount(), 0);
}

TEST(KQSocialUserDataTest, InvitationsExpireAfterThirtyOneDaysWithTheirTimesButTheCountStays) {
    FakeClock clock(1700000000);
    KQSocialUserData data;
    data.SetCurrentUserId("me");
    data.AddFriendInvite("old");
    clock.Advance(1);
    data.AddFriendInvite("young");
    clock.Advance(KQSocialUserData::kInviteLifetimeSeconds);
    // "old" is one second past the lifetime, "young" exactly at it.
    data.UpdateDaily();
    EXPECT_FALSE(data.IsFriendInvited("old"));
    EXPECT_TRUE(data.IsFriendInvited("young"));
    // The count is of invitations made, not the length of the list, so expiry leaves it at 2.
    EXPECT_EQ(data.GetInviteFriendCount(), 2);
    const Json::Value written = data.toJSON()["me"];
    EXPECT_EQ(written["InviteFriend"], JsonOf(R"(["young"])"));
    // Times belong to ids by position, so dropping "old" must also drop the first time. What is
    // left, 1700000001, is the second at which "young" was added.
    EXPECT_EQ(written["InviteFriendTimes"], JsonOf("[1700000001]"));
}

TEST(KQSocialUserDataTest, ARewardMovesTheInvitationWithItsOwnTime) {
    FakeClock clock(1700000000);
    KQSocialUserData data;
    data.SetCurrentUserId("me");
    for (const char* id : {"a", "b", "c"}) {
        data.AddFriendInvite(id);
        clock.Advance(10);
    }
    // b sits in the middle with time 1700000010. Removing a time at either end instead would leave
    // that value in the list and give a or c a wrong age.
    data.AddFriendReward("b");
    const Json::Value written = data.toJSON()["me"];
    EXPECT_EQ(written["InviteFriend"], JsonOf(R"(["a", "c"])"));
    EXPECT_EQ(written["InviteFriendTimes"], JsonOf("[1700000000, 1700000020]"));
    EXPECT_EQ(written["RewardFriend"], JsonOf(R"(["b"])"));
    EXPECT_TRUE(data.IsFriendGotReward("b"));
}

TEST(KQSocialUserDataTest, StoredTimesAreMadeAsLongAsTheInvitations) {
    FakeClock clock(1700000000);
    // One time for three ids is filled up with zeros, and five are cut to the first three.
    // UpdateDaily is not called, so no expiry has changed the lists when they are compared.
    for (const auto& [times, expected] : std::vector<std::pair<const char*, const char*>>{
             {"[1699999000]", "[1699999000, 0, 0]"},
             {"[1699999000, 1699999001, 1699999002, 4, 5]",
              "[1699999000, 1699999001, 1699999002]"}}) {
        MemoryStore store(std::string(R"({"me": {"InviteFriend": ["a", "b", "c"], )") +
                          R"("InviteFriendTimes": )" + times + R"(, "Date": "x"}})");
        KQSocialUserData data;
        data.Init(&store);
        EXPECT_EQ(data.toJSON()["me"]["InviteFriendTimes"], JsonOf(expected)) << times;
    }
}

TEST(KQSocialUserDataTest, ANewUserIsWrittenWithTodaysKeyAndEmptyLists) {
    FakeClock clock(kJanuaryFifthBeforeNoon);
    MemoryStore store;
    KQSocialUserData data;
    data.Init(&store);
    data.SetCurrentUserId("me");
    data.Save();
    EXPECT_EQ(JsonOf(store.text()), JsonOf(R"({"me": {
        "InviteFriend": [], "InviteFriendTimes": [], "RewardFriend": [],
        "DailySendHeartFriend": [], "DailyAskHeartFriend": [], "DailyAskUnlockFriend": [],
        "Date": "2026 105AM", "InviteFriendCount": 0}})"));

    data.ClearCurrentUser();
    EXPECT_EQ(JsonOf(store.text()), JsonOf("{}"));
    // One store comes from Save and one from ClearCurrentUser, which writes by itself. Init and
    // SetCurrentUserId write nothing here.
    EXPECT_EQ(store.storeCount(), 2);
}

TEST(KQSocialUserDataTest, WithoutACurrentUserQueriesAnswerNothingAndChangesAreIgnored) {
    MemoryStore store;
    KQSocialUserData data;
    data.Init(&store);
    data.AddFriendInvite("a");
    data.AddFriendReward("a");
    data.AddFriendDailySendHeart("a");
    data.AddFriendDailyAskHeart("a");
    data.AddFriendDailyAskUnlock("a");
    data.UpdateDaily();
    data.ClearCurrentUser();
    EXPECT_EQ(data.GetInviteFriendCount(), 0);
    EXPECT_FALSE(data.IsFriendInvited("a"));
    EXPECT_FALSE(data.IsFriendGotReward("a"));
    EXPECT_EQ(data.toJSON(), Json::Value(Json::objectValue));
    // Even ClearCurrentUser writes nothing when there is no user to remove.
    EXPECT_EQ(store.storeCount(), 0);
}

// A damaged record must not stop every start: one log line, the sound part is kept.
TEST(KQSocialUserDataTest, ADamagedStoredRecordIsLoggedAndReadAsFarAsItIsSound) {
    struct Case {
        const char* text;
        const char* logged;
        const char* expectedInvites;  // of "me", null when "me" is not read
    };
    // The damage moves inward row by row, from the text to the root, the user and the single
    // lists. A bad list costs that list alone: with ["a", 3] and a number for RewardFriend, "a" is
    // kept and the one line names aRewards.
    for (const Case& test : {
             Case{"{broken", "not JSON", nullptr},
             Case{"[1, 2]", "KQSocialUserData!", nullptr},
             Case{R"({"me": 3})", "KQSocialUserData::user!", nullptr},
             Case{R"({"me": {"InviteFriend": "a"}})", "aInvites", "[]"},
             Case{R"({"me": {"InviteFriend": ["a"], "InviteFriendTimes": {}}})", "aInviteTimes",
                  R"(["a"])"},
             Case{R"({"me": {"InviteFriend": ["a", 3], "RewardFriend": 1}})", "aRewards",
                  R"(["a"])"},
             Case{R"({"me": {"DailySendHeartFriend": 1}})", "aDailyHeart", "[]"},
             Case{R"({"me": {"DailyAskHeartFriend": 1}})", "aAskHeart", "[]"},
             Case{R"({"me": {"DailyAskUnlockFriend": 1}})", "aAskUnlock", "[]"},
         }) {
        SCOPED_TRACE(test.text);
        MemoryStore store(test.text);
        LogCapture log;
        KQSocialUserData data;
        EXPECT_TRUE(data.Init(&store));
        EXPECT_TRUE(log.contains(test.logged, 2));
        EXPECT_EQ(log.lines().size(), 1u);
        const Json::Value written = data.toJSON();
        // A user whose value is no object is not created, while a user with a bad list stays.
        if (test.expectedInvites == nullptr) {
            EXPECT_FALSE(written.isMember("me"));
        } else {
            EXPECT_EQ(written["me"]["InviteFriend"], JsonOf(test.expectedInvites));
        }
    }
}

}  // namespace
