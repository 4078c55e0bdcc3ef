/*
 * Follows log records from the call that creates them, through the stored queue and the post to a
 * loopback server, to their removal once a reply accepts them. KQServerLog and KQReportedClientErr
 * are both driven this way, with a fake clock and an in-memory store. A test scripts the server's
 * replies first, then logs, then runs frames until no request is pending, and only then looks at
 * the queue. Tests that only inspect the queue load empty settings instead of the server's.
 */
#include "Classes/Network/KQServerLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Base/IStore.h"
#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Network/KQHttpClient.h"
#include "Classes/Network/KQReportedClientErr.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "libQorSDK/core/internal/JsonStreaming.h"
#include "support/Engine/MainThreadFrames.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/Network/LoopbackServer.h"
#include "support/Runtime/MemoryStore.h"

namespace {

using namespace std::chrono_literals;
using testing_support::FakeClock;
using testing_support::LogCapture;
using testing_support::LoopbackServer;
using testing_support::MemoryStore;
using testing_support::RunFramesUntil;

// A store that refuses every write.
class RefusingStore : public IStore {
public:
    // Returning false is how a store tells its caller that the save failed.
    bool Store(const JsonStreaming&) override { return false; }
    // Empty text makes Init start with no records and sequence 0.
    std::string Retrive() override { return ""; }
};

std::vector<int> Sequences(const std::list<Json::Value>& records) {
    std::vector<int> sequences;
    for (const Json::Value& record : records) {
        sequences.push_back(record["sequence"].asInt());
    }
    return sequences;
}

class KQServerLogTest : public ::testing::Test {
protected:
    // Points the deployment settings at this test's own server. A test that wants no traffic
    // overwrites them afterwards.
    void SetUp() override { KQDeployConfig::GetInstance().LoadJson(m_server.settings()); }
    // Each log built here reads and writes the same m_store, so calling this again within a test
    // acts as a restart of the game.
    std::shared_ptr<KQServerLog> boundLog() {
        auto log = KQServerLog::Create();
        log->Init(&m_store);
        log->SetPlayerFacts([] { return KQPlayerFacts{"fb7", 57, 12, 300}; });
        return log;
    }
    // Replies take effect while frames run, so the queue should be checked only after this returns
    // true.
    bool allAnswered() {
        return RunFramesUntil([] { return KQHttpClient::getInstance()->getPendingCount() == 0; });
    }
    // The records each post to the path carried, by sequence.
    std::vector<std::vector<int>> posted(const std::string& path) const {
        std::vector<std::vector<int>> posts;
        for (const LoopbackServer::Request& request : m_server.requests()) {
            if (request.path == path) {
                std::vector<int> sequences;
                // Held in a local so that the records outlive the loop over them, even if
                // payload() returns a temporary.
                const Json::Value payload = request.payload();
                for (const Json::Value& record : payload["records"]) {
                    sequences.push_back(record["sequence"].asInt());
                }
                posts.push_back(sequences);
            }
        }
        return posts;
    }

    FakeClock m_clock{1700000000};
    LoopbackServer m_server;
    MemoryStore m_store;
};

TEST_F(KQServerLogTest, EachOperationFillsItsRecord) {
    auto log = boundLog();
    // With the server's settings gone, the records stay queued and can be inspected.
    KQDeployConfig::GetInstance().LoadJson(Json::Value(Json::objectValue));
    log->LogMerchandise("life", 1, 9);
    log->LogAvatarFrame("frame3", 1, 40);
    log->LogBuyCooldown(21, 600, 12);
    log->LogUnlockObstacle(30, 50);
    log->LogPurchase("order9", "crystal_pack", 100, "iap");
    log->LogMailGetCrystal("mail4", 5);
    log->LogRewardCrystal(8, 20);
    // Spending is recorded as a negative amount and income as a positive one: merchandise for 9
    // crystals gives -9, a purchase of 100 gives 100. For a purchase the last argument becomes the
    // type and the order id goes to param.
    const struct {
        const char* type;
        const char* target;
        const char* param;
        int targetNum;
        int crystals;
    } expected[] = {
        {"merchandise", "life", "", 1, -9},
        {"avatarframe", "frame3", "", 1, -40},
        {"cooldown", "21", "", 600, -12},
        {"unlock", "30", "", 0, -50},
        {"iap", "crystal_pack", "order9", 0, 100},
        {"mail", "mail4", "", 0, 5},
        {"reward", "8", "", 0, 20},
    };
    // Stops the test on a wrong count, since the loop below steps the iterator once per expected
    // row.
    ASSERT_EQ(log->GetRecords().size(), std::size(expected));
    auto record = log->GetRecords().begin();
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i, ++record) {
        const auto& e = expected[i];
        EXPECT_EQ((*record)["type"], e.type);
        EXPECT_EQ((*record)["target"], e.target);
        EXPECT_EQ((*record)["param"], e.param);
        EXPECT_EQ((*record)["targetNum"], e.targetNum) << e.type;
        EXPECT_EQ((*record)["crystals"], e.crystals) << e.type;
        EXPECT_EQ((*record)["sequence"], i);
        EXPECT_EQ((*record)["userid"], "fb7");
        EXPECT_EQ((*record)["curLevel"], 57);
        EXPECT_EQ((*record)["playLevel"], 12);
        // Taken from the player facts as they are, not worked out from the crystals of the record.
        EXPECT_EQ((*record)["crystalsAfter"], 300);
        EXPECT_EQ((*record)["time"].asInt64(), 1700000000);
        EXPECT_EQ((*record)["uuid"], KQPlatformUtil::GetOpenUDID());
        EXPECT_FALSE((*record)["guid"].asString().empty());
    }
    // The counter holds the next number to give out: seven records took 0 to 6.
    EXPECT_EQ(log->GetSequence(), 7);
}

TEST_F(KQServerLogTest, RecordsStayUntilTheServerTakesThemAcrossARestart) {
    m_server.reply("/log/addcrystal", LoopbackServer::Status(500, "busy"));
    auto log = boundLog();
    log->LogMerchandise("life", 1, 9);
    ASSERT_TRUE(allAnswered());
    log->LogRewardCrystal(3, 5);
    ASSERT_TRUE(allAnswered());
    // A 500 reply removes nothing, so the second post carries record 0 again along with record 1.
    EXPECT_EQ(Sequences(log->GetRecords()), (std::vector<int>{0, 1}));

    // A new start reads the queue back from the store and goes on numbering.
    log.reset();
    auto restarted = boundLog();
    EXPECT_EQ(Sequences(restarted->GetRecords()), (std::vector<int>{0, 1}));
    m_server.reply("/log/addcrystal", LoopbackServer::Envelope(Json::Value(Json::objectValue)));
    restarted->LogMailGetCrystal("mail1", 2);
    ASSERT_TRUE(allAnswered());
    EXPECT_TRUE(restarted->GetRecords().empty());
    EXPECT_EQ(restarted->GetSequence(), 3);
    // Three log calls made three posts, so the restart sent nothing by itself. Each post carries
    // the whole queue of that moment.
    EXPECT_EQ(posted("/log/addcrystal"), (std::vector<std::vector<int>>{{0}, {0, 1}, {0, 1, 2}}));
    // The emptied queue was saved as well; otherwise a further restart would bring back records
    // the server already has.
    EXPECT_EQ(boundLog()->GetRecords().size(), 0u);
}

TEST_F(KQServerLogTest, AReplyRemovesOnlyTheRecordsItCarried) {
    LoopbackServer::Reply slowSuccess = LoopbackServer::Envelope(Json::Value(Json::objectValue));
    // The delay keeps the first reply on its way while the second record is logged.
    slowSuccess.delay = 400ms;
    m_server.reply("/log/addcrystal", slowSuccess);
    // Replies are used in order: the first post succeeds late, the second fails.
    m_server.reply("/log/addcrystal", LoopbackServer::Status(500, "busy"));
    auto log = boundLog();
    log->LogMerchandise("life", 1, 9);
    // Waits, for about two seconds at most, until the server has the first post. No frames run
    // here, so its reply cannot be handled before the second record joins the queue.
    for (int i = 0; i < 2000 && m_server.requests().empty(); ++i) {
        std::this_thread::sleep_for(1ms);
    }
    log->LogMerchandise("bomb", 1, 15);
    ASSERT_TRUE(allAnswered());
    EXPECT_EQ(posted("/log/addcrystal"), (std::vector<std::vector<int>>{{0}, {0, 1}}));
    // The success covered record 0 alone. Clearing the whole queue on it would lose record 1,
    // whose own post failed.
    EXPECT_EQ(Sequences(log->GetRecords()), (std::vector<int>{1}));
}

TEST_F(KQServerLogTest, TheQueueIsCappedAtTheOldestRecord) {
    KQDeployConfig::GetInstance().LoadJson(Json::Value(Json::objectValue));
    auto log = boundLog();
    for (size_t i = 0; i < KQReportQueue::kMaxRecords; ++i) {
        log->LogRewardCrystal(1, 1);
    }
    // Capturing starts after the queue is full, so the line can only come from the record that
    // overflows it. That one has sequence 200 and pushes out 0, leaving 1 at the front.
    LogCapture capture;
    log->LogRewardCrystal(2, 1);
    EXPECT_EQ(log->GetRecords().size(), KQReportQueue::kMaxRecords);
    EXPECT_EQ(log->GetRecords().front()["sequence"], 1);
    EXPECT_EQ(log->GetRecords().back()["target"], "2");
    EXPECT_TRUE(
        capture.contains("200 records wait for the server: the oldest, sequence 0, is dropped", 2));
}

TEST_F(KQServerLogTest, AStoredQueueIsCheckedWhereItIsRead) {
    // In the fourth case the 7 is no object, one record lacks its guid and one has its sequence as
    // text, so three are dropped and 3 and 4 remain. A bad top-level sequence instead refuses the
    // whole queue, good records included, and numbering restarts at 0.
    const struct {
        const char* stored;
        std::vector<int> kept;
        int sequence;
        // Null means that the case makes no demand on the log.
        const char* line;
    } cases[] = {
        {"", {}, 0, nullptr},
        {"not json", {}, 0, nullptr},
        {"[1, 2]", {}, 0, nullptr},
        // A record's sequence is logged when the full queue drops it.
        {R"({"sequence": 5, "records": [{"guid": "a", "sequence": 3}, 7, {"sequence": 4},
             {"guid": "c", "sequence": "2"}, {"guid": "b", "sequence": 4}]})",
         {3, 4},
         5,
         "KQServerLog, stored queue: 3 records dropped"},
        // The next record would overflow the numbers, or reuse them.
        {R"({"sequence": 2147483647, "records": [{"guid": "a", "sequence": 3}]})",
         {},
         0,
         "KQServerLog, stored queue refused: its sequence 2147483647 is out of range"},
        {R"({"sequence": -1, "records": [{"guid": "a", "sequence": 3}]})",
         {},
         0,
         "KQServerLog, stored queue refused: its sequence -1 is out of range"},
    };
    for (const auto& c : cases) {
        MemoryStore store(c.stored);
        // Must exist before Init, which is where the stored text is read and checked.
        LogCapture capture;
        auto log = KQServerLog::Create();
        log->Init(&store);
        EXPECT_EQ(Sequences(log->GetRecords()), c.kept) << c.stored;
        EXPECT_EQ(log->GetSequence(), c.sequence) << c.stored;
        if (c.line != nullptr) {
            EXPECT_TRUE(capture.contains(c.line, 2)) << c.stored;
        }
    }
}

TEST_F(KQServerLogTest, AFailedSaveIsReportedAsAClientError) {
    KQDeployConfig::GetInstance().LoadJson(Json::Value(Json::objectValue));
    RefusingStore refusing;
    auto errors = KQReportedClientErr::Create();
    // The error reporter gets a working store, so only the server log's save fails.
    errors->Init(&m_store);
    // Without the switch turned on, the report would not be kept in the queue.
    errors->SetReportSwitch([] { return true; });
    auto log = KQServerLog::Create();
    log->Init(&refusing);
    log->SetReportedClientErr(errors);
    log->LogUnlockObstacle(30, 50);
    ASSERT_EQ(errors->GetRecords().size(), 1u);
    EXPECT_EQ(errors->GetRecords().front()["bug"], "roll_back");
    // The record took number 0 and the counter had already moved on when the save failed, hence
    // the 1.
    EXPECT_EQ(errors->GetRecords().front()["errMsg"], "KQServerLog::Save error m_iSequence:1");
}

TEST_F(KQServerLogTest, ClientErrorsGoOutOnlyWhileTheServerAsksForThem) {
    m_server.reply("/log/clienterr", LoopbackServer::Envelope(Json::Value(Json::objectValue)));
    auto errors = KQReportedClientErr::Create();
    errors->Init(&m_store);
    errors->SetPlayerFacts([] { return KQPlayerFacts{"fb7", 57, -1, 300}; });
    // No switch is set yet, which counts as off. The record is not kept, but its number 0 is used
    // up, so the next one gets 1.
    errors->reportErr("crash", "off");
    EXPECT_TRUE(errors->GetRecords().empty());
    EXPECT_EQ(errors->GetSequence(), 1);
    // Counts the saves of Init and the first report together.
    EXPECT_EQ(m_store.storeCount(), 2);
    errors->SetReportSwitch([] { return true; });
    errors->reportRollbackErr("disk full");
    ASSERT_TRUE(allAnswered());
    EXPECT_TRUE(errors->GetRecords().empty());
    const auto requests = m_server.requests();
    // A single request shows that the first report was never sent.
    ASSERT_EQ(requests.size(), 1u);
    const Json::Value sent = requests[0].payload()["records"][0];
    // The exact list of names also shows that the level and crystal facts stay out of client error
    // records.
    EXPECT_EQ(sent.getMemberNames(), (std::vector<std::string>{"bug", "errMsg", "guid", "sequence",
                                                               "time", "userid", "uuid"}));
    EXPECT_EQ(sent["bug"], "roll_back");
    EXPECT_EQ(sent["errMsg"], "disk full");
    EXPECT_EQ(sent["userid"], "fb7");
    EXPECT_EQ(sent["sequence"], 1);
}

}  // namespace
