/*
 * Checks the daily login reward: which of five days the player is on, that a reward is granted
 * once per UTC day, and what happens when the reward table is unusable. The run is kept in the
 * user data as a start time and a last time, and the server time comes through a callable, so a
 * test moves through days by changing serverTime. Init hands over the user data, InitWhenUserLogin
 * loads the table, and the remaining calls rely on both. Grants show up in the journal that the
 * fake reward logic writes.
 */
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardLogicImpl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardTable.h"
#include "support/Data/DataPackageFixture.h"
#include "support/Data/DemoAssetTree.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeRuntimeParts.h"
#include "support/TempDir.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeRewardLogic;
using testing_support::LogCapture;

constexpr int64_t kDay = 86400;
// 2023-11-14 00:00:00 UTC.
constexpr int64_t kMidnight = 1699920000;

// The reward is 101 plus the day counted from zero, so a journal line tells which day was granted.
const char* const kFiveDays = R"({"objects": [
    {"id": 1, "reward": 101}, {"id": 2, "reward": 102}, {"id": 3, "reward": 103},
    {"id": 4, "reward": 104}, {"id": 5, "reward": 105}]})";

class KQLoginRewardLogicImplTest : public testing_support::DataPackageFixture {
protected:
    void SetUp() override {
        DataPackageFixture::SetUp();
        installPackage({{"tables/login_reward.json", kFiveDays}});
        // The lowest level at which the reward is visible, so an invisible reward in a test has
        // another cause.
        userData->SetCurrentLevel(7, false);
    }

    // Brings a logic to the state after login, in the order it demands. The callables read the
    // fixture's fields at each call, so later changes to serverTime reach a logic that already
    // exists.
    std::unique_ptr<KQLoginRewardLogicImpl> LoggedIn() {
        auto logic = std::make_unique<KQLoginRewardLogicImpl>(KQLoginRewardLogicImpl::Peers{
            rewardLogic, [this] { return serverTime; }, [this] { return serverTimeReady; }});
        logic->Init(userData);
        logic->InitWhenUserLogin();
        return logic;
    }
    // The record's run: started and last taken that many days before today (at noon).
    void Run(int64_t startDaysAgo, int64_t lastDaysAgo) {
        // The record keeps 32-bit seconds, which the present times fit. A negative number of days
        // puts a time into the future.
        userData->SetLoginRewardTimes(static_cast<int32_t>(serverTime - startDaysAgo * kDay),
                                      static_cast<int32_t>(serverTime - lastDaysAgo * kDay));
    }

    int64_t serverTime = kMidnight + kDay / 2;
    bool serverTimeReady = true;
    std::shared_ptr<CallJournal> journal = testing_support::NewCallJournal();
    std::shared_ptr<FakeRewardLogic> rewardLogic = std::make_shared<FakeRewardLogic>(journal);
    std::shared_ptr<KQUserData> userData = KQUserData::Create();
};

TEST_F(KQLoginRewardLogicImplTest, TheDayClimbsOnConsecutiveDaysAndRestartsAfterAGap) {
    struct Case {
        const char* name;
        int64_t startDaysAgo;
        int64_t lastDaysAgo;
        int32_t day;
    };
    // When the last reward was taken yesterday, the day is the number of days since the start,
    // capped at 4: a start 2 days ago gives 2, and 6 days ago still gives 4. A last time two or
    // more days back, or a start in the future, gives 0 and so a new run.
    const std::vector<Case> cases = {
        {"never taken", 20000, 20000, 0}, {"run of two days", 2, 1, 2},
        {"run of four days", 4, 1, 4},    {"run of six days stays on the fifth", 6, 1, 4},
        {"a day was missed", 4, 2, 0},    {"start in the future", -1, 1, 0},
        {"start today", 0, 0, 0},
    };
    auto logic = LoggedIn();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Run(test.startDaysAgo, test.lastDaysAgo);
        EXPECT_EQ(logic->GetRewardDay(), test.day);
    }
}

TEST_F(KQLoginRewardLogicImplTest, TakingTodaysRewardGrantsTheDaysRewardOnce) {
    auto logic = LoggedIn();
    Run(3, 1);
    EXPECT_FALSE(logic->IsTodayRewardUsed());
    EXPECT_TRUE(logic->ExecuteTodayReward());
    // A run begun three days ago and last taken yesterday is on day 3 counted from zero, the
    // fourth entry, hence 104.
    EXPECT_EQ(*journal, (CallJournal{"KQRewardLogic::ExecuteRewardAndPopUp 104"}));
    // A continued run keeps its start, from which the day is counted; only the last time moves to
    // now.
    EXPECT_EQ(userData->GetLoginRewardStartTime(), serverTime - 3 * kDay);
    EXPECT_EQ(userData->GetLoginRewardLastTime(), serverTime);
    EXPECT_TRUE(logic->IsTodayRewardUsed());

    // A second time on the same server day: nothing.
    serverTime += 3600;
    EXPECT_FALSE(logic->ExecuteTodayReward());
    EXPECT_EQ(journal->size(), 1u);
    // The refused call writes nothing, so the last time is still that of the grant an hour ago.
    EXPECT_EQ(userData->GetLoginRewardLastTime(), serverTime - 3600);

    // After a missed day the run starts again now.
    serverTime += 2 * kDay;
    // The last grant is now two days back, so the day falls to 0 with reward 101, and the start
    // moves to the present as well.
    EXPECT_TRUE(logic->ExecuteTodayReward());
    EXPECT_EQ(journal->back(), "KQRewardLogic::ExecuteRewardAndPopUp 101");
    EXPECT_EQ(userData->GetLoginRewardStartTime(), serverTime);
    EXPECT_EQ(userData->GetLoginRewardLastTime(), serverTime);
}

TEST_F(KQLoginRewardLogicImplTest, DaysTurnAtUtcMidnightWhateverTheLocalZone) {
    // A zone that went to summer time that night: its date changed at 22:00 UTC, two hours
    // before the reward day does.
    const char* previous = std::getenv("TZ");
    // Copied before setenv, which may make the pointer from getenv invalid. Afterwards previous
    // serves only to tell whether the variable was set.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    serverTime = 1679875200 - 1;  // 2023-03-26 23:59:59 UTC, the day the zone went to summer time
    auto logic = LoggedIn();
    Run(0, 0);
    EXPECT_TRUE(logic->IsTodayRewardUsed());
    // One second on it is midnight in UTC but 02:00 in Berlin, where the date stays the same. A
    // check by local date would still call the reward used.
    serverTime += 1;
    EXPECT_FALSE(logic->IsTodayRewardUsed());
    EXPECT_EQ(logic->GetRewardDay(), 1);
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        // Removed instead of set to an empty string, since the C library treats an empty TZ
        // differently from a missing one.
        unsetenv("TZ");
    }
    // The C library keeps the zone it read last, so it must read the restored variable again
    // before other tests run.
    tzset();
}

TEST_F(KQLoginRewardLogicImplTest, VisibleAboveLevelSixOnceTheServerTimeIsKnown) {
    // Built by hand instead of by LoggedIn, to look at the state between Init and the login.
    auto logic = std::make_unique<KQLoginRewardLogicImpl>(KQLoginRewardLogicImpl::Peers{
        rewardLogic, [this] { return serverTime; }, [this] { return serverTimeReady; }});
    logic->Init(userData);
    EXPECT_FALSE(logic->IsVisible());  // no table before the first login
    logic->InitWhenUserLogin();
    EXPECT_TRUE(logic->IsVisible());
    serverTimeReady = false;
    EXPECT_FALSE(logic->IsVisible());
    serverTimeReady = true;
    // Level 6 is hidden and level 7, set by the fixture, is shown: the level must be greater than
    // six.
    userData->SetCurrentLevel(6, false);
    EXPECT_FALSE(logic->IsVisible());
}

TEST_F(KQLoginRewardLogicImplTest, LaterLoginsKeepTheFirstTable) {
    auto logic = LoggedIn();
    const std::shared_ptr<KQLoginRewardTable> first = logic->GetTable();
    // This content would be refused if it were loaded, so a table that is still loaded shows that
    // the second login did not read it.
    installPackage({{"tables/login_reward.json", "{}"}});
    logic->InitWhenUserLogin();
    EXPECT_EQ(logic->GetTable(), first);
    EXPECT_TRUE(first->IsLoaded());
    // Entries are indexed from zero: 4 is the fifth day, and 5 is already outside and gives null
    // with a log line.
    EXPECT_EQ(first->GetEntry(4)->m_iReward, 105);
    LogCapture log;
    EXPECT_EQ(first->GetEntry(5), nullptr);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"KQLoginRewardTable::GetEntry, Index out of range"}));
}

TEST_F(KQLoginRewardLogicImplTest, ATableOfAnotherShapeIsRefusedAndGrantsNothing) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> package;
        std::string line;
    };
    // One row for each way of failing, from a missing file to a single bad value. The table must
    // have exactly five rows, and "row 2" in the last message counts from zero, meaning the third
    // row, whose reward is text.
    const std::vector<Case> cases = {
        {"missing", {}, "Failed to open file tables/login_reward.json\n"},
        {"not JSON",
         {{"tables/login_reward.json", "{\"objects\": ["}},
         "Failed to parse from json file: tables/login_reward.json"},
        {"no objects",
         {{"tables/login_reward.json", "{\"rows\": []}"}},
         "KQLoginRewardTable::Load, tables/login_reward.json has no array of objects"},
        {"four days",
         {{"tables/login_reward.json",
           R"({"objects": [{"id": 1, "reward": 1}, {"id": 2, "reward": 2}, {"id": 3, "reward": 3},
                           {"id": 4, "reward": 4}]})"}},
         "Login Reward days not match : should (5) table (4)"},
        {"text reward",
         {{"tables/login_reward.json",
           R"({"objects": [{"id": 1, "reward": 1}, {"id": 2, "reward": 2}, {"id": 3, "reward": "3"},
                           {"id": 4, "reward": 4}, {"id": 5, "reward": 5}]})"}},
         "KQLoginRewardTable::Load, tables/login_reward.json: row 2 is not an integer id and "
         "reward"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The package is replaced before LoggedIn, because the table is read during the login.
        installPackage(test.package);
        LogCapture log;
        auto logic = LoggedIn();
        EXPECT_TRUE(log.contains(test.line, 2));
        EXPECT_FALSE(logic->GetTable()->IsLoaded());
        // A refused table still returns an entry for day 0 and not null; its reward of -1 marks it
        // as unusable.
        EXPECT_EQ(logic->GetTable()->GetEntry(0)->m_iReward, -1);
        EXPECT_FALSE(logic->IsVisible());
        const Json::Value before = userData->toJSON();
        EXPECT_FALSE(logic->ExecuteTodayReward());
        // The whole record is compared, so a refused grant cannot have used up the day by changing
        // the start or last time.
        EXPECT_EQ(userData->toJSON(), before);
        EXPECT_TRUE(journal->empty());
    }
}

TEST_F(KQLoginRewardLogicImplTest, CallsBeforeTheUserOrTheLoginAreFatal) {
    KQLoginRewardLogicImpl logic({rewardLogic, [] { return int64_t{0}; }, [] { return true; }});
    EXPECT_FATAL(logic.GetRewardDay(), "KQLoginRewardLogic::GetRewardDay, User data is null");
    EXPECT_FATAL(logic.IsTodayRewardUsed(),
                 "KQLoginRewardLogic::IsTodayRewardUsed, User data is null");
    logic.Init(userData);
    // With the user set, the missing login is noticed next. The message names GetRewardDay because
    // ExecuteTodayReward asks it for the day.
    EXPECT_FATAL(logic.ExecuteTodayReward(),
                 "KQLoginRewardLogic::GetRewardDay, reward login table is null");
}

TEST(KQLoginRewardTableTest, TheDemoTableHoldsFiveDays) {
    testing_support::TempDir dir;
    testing_support::DemoAssetTree tree;
    // An ASSERT, since the checks below mean nothing without the opened asset tree.
    ASSERT_TRUE(tree.Open(KQ_DEMO_ASSET_ROOT, dir.file("writable")));
    KQLoginRewardTable table;
    ASSERT_TRUE(table.Load(KQLoginRewardLogicImpl::kTablePath));
    for (int32_t day = 0; day < KQLoginRewardTable::kDays; ++day) {
        // The ids count from one and the index from zero. The rewards need only be positive, so
        // the demo values can change without breaking this test.
        EXPECT_EQ(table.GetEntry(day)->m_iId, day + 1);
        EXPECT_GT(table.GetEntry(day)->m_iReward, 0);
    }
}

}  // namespace
