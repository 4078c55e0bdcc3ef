/*
 * Counts plays made during a daily event and checks when the server is asked to confirm it, and
 * what its answer does to the reward and the player record. The events arrive through the login
 * reply, so the login logic has to be initialized and answered before the daily logic is bound to
 * it. Time comes from a settable clock and requests stay in a fake network until a test completes
 * them, which lets a test act while an answer is outstanding.
 */
#include "Classes/MatchKernel/Economy/Events/KQDailyEventLogicImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"
#include "Classes/Network/KQGameNetwork.h"
#include "support/Data/JsonOf.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/MemoryStore.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::JsonOf;
using testing_support::LogCapture;
using testing_support::MemoryStore;

// Requests are filtered by this path, so the login request does not count as a confirmation.
constexpr const char* kPath = "event/query/daily";
// Local time is an hour east of UTC; 1699920000 is 2023-11-14 00:00 UTC.
constexpr int32_t kOffset = 3600;
// Local midnight falls an hour before UTC midnight, at 1699916400, so adding 12 * 3600 gives noon
// on the player's clock.
constexpr int64_t kLocalMidnight = 1699920000 - kOffset;

class KQDailyEventLogicImplTest : public testing_support::UserDataFixture {
protected:
    void SetUp() override {
        UserDataFixture::SetUp();
        clock.SetLocalOffsetSeconds(kOffset);
        // The backend must be in place before Init, which sends the login request that is answered
        // below.
        KQGameNetwork::SetBackend(network);
        ASSERT_TRUE(loginLogic->Init(&loginStore));
        ASSERT_EQ(network->loginRequests.size(), 1u);
        // Event 2 runs 12:00 to 13:59:59, event 3 overlaps it and comes later in the list,
        // event 4 runs 20:00 to 20:59:59.
        network->loginRequests[0].completion(true, JsonOf(R"({"active_daily_event": [
            {"id": 2, "event_in_day_start_time": 12, "event_in_day_duration": 7200,
             "event_reward": 50},
            {"id": 3, "event_in_day_start_time": 13, "event_in_day_duration": 600,
             "event_reward": 51},
            {"id": 4, "event_in_day_start_time": 20, "event_in_day_duration": 3600,
             "event_reward": 52}]})"));
        ASSERT_TRUE(logic->Init(record, loginLogic));
        // Tests start at 12:00:30, inside the window of event 2 and outside the others.
        at(12 * 3600 + 30);
    }
    void TearDown() override {
        // The backend is static state, so it is cleared to keep this test's fake from serving the
        // next one.
        KQGameNetwork::SetBackend(nullptr);
        UserDataFixture::TearDown();
    }

    void at(int64_t localSecondOfDay) { clock.SetWallSeconds(kLocalMidnight + localSecondOfDay); }
    void play(int times) {
        for (int i = 0; i < times; ++i) {
            logic->IncreasePlayCount();
        }
    }
    // The list is fetched anew on every call and grows over the test, so a count covers all
    // confirmations sent so far.
    std::vector<FakeGameNetwork::PathRequest> confirmations() const {
        return network->requestsTo(kPath);
    }

    std::shared_ptr<FakeGameNetwork> network = std::make_shared<FakeGameNetwork>();
    MemoryStore loginStore;
    std::shared_ptr<KQLoginLogic> loginLogic = std::make_shared<KQLoginLogic>();
    // Declared before the logic, whose callback writes here, so it is destroyed after the logic.
    std::vector<int32_t> shownRewards;
    std::shared_ptr<KQDailyEventLogicImpl> logic = std::make_shared<KQDailyEventLogicImpl>(
        [this](int32_t rewardId) { shownRewards.push_back(rewardId); });
};

// The current event is the first of the list whose local window holds now.
TEST_F(KQDailyEventLogicImplTest, TheCurrentEventIsTheFirstWhoseWindowHoldsTheLocalTime) {
    struct Case {
        int64_t secondOfDay;
        int expectedId;  // 0: none
    };
    // The start second belongs to the window and the end second does not: event 2 holds from 43200
    // up to 50399 and is gone at 50400. At 13:00:05 events 2 and 3 both hold, and the earlier in
    // the list wins.
    for (const Case& c : {Case{12 * 3600 - 1, 0}, Case{12 * 3600, 2}, Case{13 * 3600 + 5, 2},
                          Case{14 * 3600 - 1, 2}, Case{14 * 3600, 0}, Case{20 * 3600 + 1800, 4},
                          Case{21 * 3600, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.secondOfDay);
        at(c.secondOfDay);
        const std::optional<DAILY_EVENT> event = logic->GetCurrentDailyEvent();
        EXPECT_EQ(logic->IsInDailyEvent(), c.expectedId != 0);
        EXPECT_EQ(event ? event->m_iId : 0, c.expectedId);
    }
    EXPECT_EQ(logic->GetDailyEvents().size(), 3u);
}

// The fifth play asks once; a play while the answer is outstanding asks nothing; the answer
// grants the reward and consumes the event for the day; the next day counts again.
TEST_F(KQDailyEventLogicImplTest, TheFifthPlayConfirmsOnceAndTheAnswerGrantsTheReward) {
    play(4);
    EXPECT_TRUE(confirmations().empty());
    play(1);
    ASSERT_EQ(confirmations().size(), 1u);
    EXPECT_EQ(confirmations()[0].payload, JsonOf(R"({"id": 2})"));
    play(1);
    EXPECT_EQ(confirmations().size(), 1u);

    confirmations()[0].completion(true, JsonOf(R"({"eventInfo": {"id": 2}})"));
    EXPECT_EQ(shownRewards, std::vector<int32_t>{50});
    EXPECT_TRUE(record->IsDailyEventConsumed(2));
    play(5);
    EXPECT_EQ(confirmations().size(), 1u);

    // A full day later the clock is again at 12:00:30, so event 2 is current once more. Its
    // consumed mark has lapsed and the count starts from zero: the five plays made while it was
    // consumed do not carry over.
    clock.Advance(86400);
    EXPECT_FALSE(record->IsDailyEventConsumed(2));
    play(4);
    EXPECT_EQ(confirmations().size(), 1u);
    play(1);
    EXPECT_EQ(confirmations().size(), 2u);
}

TEST_F(KQDailyEventLogicImplTest, AnAnswerForAnotherEventConsumesWithoutTheReward) {
    // The replies are a different id, an array where an object belongs, an id sent as text, and an
    // array at the top level. Only a matching numeric id earns the reward, yet each successful
    // answer uses up the event.
    for (const char* reply : {R"({"eventInfo": {"id": 3}})", R"({"eventInfo": [2]})",
                              R"({"eventInfo": {"id": "2"}})", R"([])"}) {
        SCOPED_TRACE(reply);
        // A consumed event asks nothing more that day, so each round reloads the player data and
        // binds the logic to it again.
        load("");
        ASSERT_TRUE(logic->Init(record, loginLogic));
        // The network keeps the requests of earlier rounds, so the check counts from here and
        // answers the newest one.
        const size_t before = confirmations().size();
        play(5);
        ASSERT_EQ(confirmations().size(), before + 1);

        confirmations().back().completion(true, JsonOf(reply));
        EXPECT_TRUE(record->IsDailyEventConsumed(2));
        EXPECT_TRUE(shownRewards.empty());
    }
}

TEST_F(KQDailyEventLogicImplTest, AFailedAnswerLeavesTheEventOpenAndTheNextPlayAsksAgain) {
    play(5);
    ASSERT_EQ(confirmations().size(), 1u);
    LogCapture log;
    confirmations()[0].completion(false, Json::Value());
    EXPECT_TRUE(log.contains("Server failure on QueryCurrentDailyEventConfirm", 2));
    EXPECT_FALSE(record->IsDailyEventConsumed(2));

    // The count survives the failure, so a single further play is enough to ask again, not another
    // five.
    play(1);
    EXPECT_EQ(confirmations().size(), 2u);
}

TEST_F(KQDailyEventLogicImplTest, PlaysOutsideEveryWindowAndAnswersAfterTheLogicAreIgnored) {
    at(10 * 3600);
    play(6);
    EXPECT_TRUE(confirmations().empty());
    // Plays outside the windows must not even create a count for event 2 in the stored data.
    EXPECT_FALSE(member("DailyEvent").isMember("2"));

    at(12 * 3600);
    play(5);
    ASSERT_EQ(confirmations().size(), 1u);
    // The fixture lets go of the logic while the request is still open; the late success must then
    // do nothing, so no reward is shown.
    logic.reset();
    confirmations()[0].completion(true, JsonOf(R"({"eventInfo": {"id": 2}})"));
    EXPECT_TRUE(shownRewards.empty());
}

TEST_F(KQDailyEventLogicImplTest, InitNeedsThePlayerData) {
    auto unbound = std::make_shared<KQDailyEventLogicImpl>(nullptr);
    LogCapture log;
    EXPECT_FALSE(unbound->Init(nullptr, loginLogic));
    EXPECT_TRUE(log.contains("Init daily event logic should have valid parameters!", 2));
    // After a refused Init a play has no player data to count in and must return without sending a
    // request.
    unbound->IncreasePlayCount();
    EXPECT_TRUE(confirmations().empty());
}

}  // namespace
