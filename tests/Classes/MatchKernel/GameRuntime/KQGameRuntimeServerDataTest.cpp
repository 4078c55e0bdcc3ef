/*
 * Checks what the runtime asks the server for at launch and how it uses the answers: the time, the
 * table adjustments and the group keys. The fake network keeps each request with its completion,
 * so a test sends the request, moves the fake clock if needed and then answers by hand. Until a
 * valid time arrives the runtime falls back to the device clock, and at most one time request is
 * open.
 */
#include <gtest/gtest.h>
#include <json/value.h>

#include <limits>
#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQSetting.h"
#include "support/CallJournal.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Runtime/GameRuntimeFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::FakeClock;
using testing_support::LogCapture;

class KQGameRuntimeServerDataTest : public testing_support::GameRuntimeFixture {
protected:
    void SetUp() override {
        GameRuntimeFixture::SetUp();
        runtime = KQGameRuntimeImpl::GetInstance();
        parts->journal->clear();
    }

    // The time is passed as a JSON value so that a test can also send a text or a number out of
    // range.
    static Json::Value TimeReply(Json::Value time) {
        Json::Value reply(Json::objectValue);
        reply["time"] = std::move(time);
        return reply;
    }

    // The first value is the device time that TryGetServerTime returns while no answer has come.
    FakeClock clock{1700000000, 100};
    std::shared_ptr<KQGameRuntimeImpl> runtime;
};

TEST_F(KQGameRuntimeServerDataTest, TheLaunchAsksForTimeEventsAdjustmentsAndKeys) {
    runtime->DidFinishLaunching();

    EXPECT_EQ(*parts->journal,
              (CallJournal{"KQWeekEventLogic::CheckNewEvent", "KQBalloonEventLogic::CheckNewEvent",
                           "TrackEventLaunch"}));
    ASSERT_EQ(network->requestsTo("time/get").size(), 1u);
    EXPECT_TRUE(network->requestsTo("time/get")[0].payload["data"].isIntegral());
    ASSERT_EQ(network->requestsTo("tableadjust").size(), 1u);
    ASSERT_EQ(network->requestsTo("api/abtestlevel/getKeys").size(), 1u);
    EXPECT_TRUE(network->requestsTo("api/abtestlevel/getKeys")[0].payload["uuid"].isString());
}

// The offset is the mean of the offsets at sending and at arrival, in integer halves.
TEST_F(KQGameRuntimeServerDataTest, ServerTimeIsTheBootClockPlusTheMeanOffset) {
    // Sent at 101 and answered at 104, the offsets 899 and 896 add up to 1795, and half of that is
    // cut to 897. The third case, 899 and 897, gives 898; halving each offset before adding would
    // give 897.
    struct Case {
        int64_t sentAt;
        int64_t arrivedAt;
        int64_t serverTime;
        int64_t offset;
    };
    for (const Case& answer :
         {Case{100, 104, 1000, 898}, Case{101, 104, 1000, 897}, Case{101, 103, 1000, 898}}) {
        SCOPED_TRACE(answer.sentAt);
        clock.SetBootSeconds(answer.sentAt);
        runtime->CheckServerTime();
        clock.SetBootSeconds(answer.arrivedAt);

        // Requests pile up over the rounds, so the last one is the one to answer.
        network->requestsTo("time/get")
            .back()
            .completion(true, TimeReply(Json::Int64{answer.serverTime}));

        EXPECT_TRUE(runtime->IsServerTimeReady());
        // For the first case this is 104 + 898 = 1002.
        EXPECT_EQ(runtime->GetServerTime(), answer.arrivedAt + answer.offset);
        EXPECT_EQ(runtime->TryGetServerTime(), answer.arrivedAt + answer.offset);
    }
}

TEST_F(KQGameRuntimeServerDataTest, OneServerTimeRequestAtATimeAndTheDeviceClockUntilAnAnswer) {
    runtime->CheckServerTime();
    // The second call sends nothing because the first request is still open.
    runtime->CheckServerTime();
    ASSERT_EQ(network->requestsTo("time/get").size(), 1u);
    EXPECT_FALSE(runtime->IsServerTimeReady());
    EXPECT_EQ(runtime->TryGetServerTime(), 1700000000);

    // A reply without an integer time is no answer, but ends the request.
    network->requestsTo("time/get")[0].completion(true, TimeReply("1000"));
    EXPECT_FALSE(runtime->IsServerTimeReady());
    runtime->CheckServerTime();
    EXPECT_EQ(network->requestsTo("time/get").size(), 2u);
}

// Unix seconds of the years 1970 to 9999: beyond them the offset would overflow.
TEST_F(KQGameRuntimeServerDataTest, AServerTimeOutsideTheCalendarIsNoAnswer) {
    // The list holds the nearest value outside each end and the two extremes of the type. The last
    // second inside, 253402300799, is accepted at the end of the test.
    for (const Json::Int64 time :
         {Json::Int64{-1}, std::numeric_limits<Json::Int64>::min(), Json::Int64{253402300800},
          std::numeric_limits<Json::Int64>::max()}) {
        SCOPED_TRACE(time);
        LogCapture log;
        // A rejected answer closes its request, otherwise the next round could not send a new one.
        runtime->CheckServerTime();

        network->requestsTo("time/get").back().completion(true, TimeReply(time));

        EXPECT_FALSE(runtime->IsServerTimeReady());
        EXPECT_EQ(runtime->TryGetServerTime(), 1700000000);
        EXPECT_TRUE(
            log.contains("KQGameRuntime::CheckServerTime, no server time in the answer", 2));
    }
    runtime->CheckServerTime();
    network->requestsTo("time/get").back().completion(true, TimeReply(Json::Int64{253402300799}));
    EXPECT_TRUE(runtime->IsServerTimeReady());
}

TEST_F(KQGameRuntimeServerDataTest, TheServersAdjustmentsAndKeysAreAppliedAndStored) {
    runtime->CheckAdjustTablesFromServer();
    runtime->CheckGroupKeys();
    // An adjustment names a table, a row id and a column. Here it sets the price in row 1, which
    // is read back below through the entry's name, five_moves.
    Json::Value adjustment(Json::objectValue);
    adjustment["table_name"] = "merchandise";
    adjustment["id"] = 1;
    adjustment["column_name"] = "price_number";
    adjustment["new_val"] = 12;
    Json::Value adjustments(Json::arrayValue);
    adjustments.append(adjustment);
    Json::Value keys(Json::objectValue);
    keys["TEST_LEVEL_DIFFICULTY_ADJUST"] = "true";

    network->requestsTo("tableadjust")[0].completion(true, adjustments);
    network->requestsTo("api/abtestlevel/getKeys")[0].completion(true, keys);

    EXPECT_EQ(runtime->GetMerchandiseTable()->GetMerchandiseEntryByName("five_moves")->GetPrice(),
              12);
    // The keys are stored as compact JSON text.
    EXPECT_EQ(runtime->GetSetting()->GetGroupKeys(), "{\"TEST_LEVEL_DIFFICULTY_ADJUST\":\"true\"}");
}

}  // namespace
