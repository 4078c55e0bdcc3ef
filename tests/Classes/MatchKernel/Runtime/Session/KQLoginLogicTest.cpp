/*
 * Follows the login request from Init to the effects of its answer. Init applies the values stored
 * by an earlier start and sends the request, which the fake network keeps so that a test can run
 * its completion by hand. A readable answer is parsed, told to the waiting listeners in order of
 * registration and then stored for the next start; without a holiday event the stored sale state
 * is dropped too. Backend, database and user session are reached through static calls, so the
 * tests share them with the logic without passing them in.
 */
#include "Classes/MatchKernel/Runtime/Session/KQLoginLogic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Records/DBStore.h"
#include "Classes/MatchKernel/Runtime/Records/KQDBHandler.h"
#include "Classes/Network/KQGameNetwork.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/DatabaseFixture.h"
#include "support/Runtime/FakeGameRuntime.h"

namespace {

using testing_support::FakeGameNetwork;
using testing_support::JsonOf;
using testing_support::LogCapture;

// The interval of 45 and the recovery time of 600 differ from the defaults of 180 and 1800, so a
// test can tell whether the answer was applied.
constexpr const char* kReply = R"({
    "is_in_holiday_event": false,
    "active_daily_event": [{"id": 2, "event_name": "Bees", "event_start_time": "a",
        "event_end_time": "b", "event_in_day_start_time": 9, "event_in_day_duration": 60,
        "event_reward": 5}],
    "dynamic_config": {"ad_interval": 45, "life_recover_seconds": 600}})";

class KQLoginLogicTest : public testing_support::DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        KQGameNetwork::SetBackend(m_network);
    }
    void TearDown() override {
        KQGameNetwork::SetBackend(nullptr);
        DatabaseFixture::TearDown();
    }

    // The stored text of a record as the table holds it now.
    static std::string StoredRecord(KQ_DBDATA_TYPE key) {
        KQDBHandler* db = KQDBHandler::GetInstance();
        // The record has to be queried before its text is fetched. A missing record reads as "",
        // so the tests cannot tell it from an empty one and do not try to.
        return db->QueryData(key) ? db->GetData(key) : "";
    }

    void Answer(bool ok, const Json::Value& reply) {
        // Holds for tests that call Init once. A failed ASSERT leaves only this helper and the
        // test goes on, but the index below is then not reached.
        ASSERT_EQ(m_network->loginRequests.size(), 1u);
        m_network->loginRequests[0].completion(ok, reply);
    }

    // Registers a listener that notes its name and the logic it was given.
    void Listen(const std::string& name) {
        // The name is captured by copy because the listener may run long after this call has
        // returned.
        m_logic->ListenToOnLoginToServerFinished([this, name](std::shared_ptr<KQLoginLogic> l) {
            EXPECT_EQ(l, m_logic);
            m_heard.push_back(name);
        });
    }

    std::shared_ptr<FakeGameNetwork> m_network = std::make_shared<FakeGameNetwork>();
    testing_support::FakeGameRuntimeScope m_runtime;
    // Init is given the address of this store, so it is declared before the logic and destroyed
    // after it.
    DBStore m_store{KQ_DBDATA_LOGIN_CONFIG};
    std::shared_ptr<KQLoginLogic> m_logic = std::make_shared<KQLoginLogic>();
    std::vector<std::string> m_heard;
};

TEST_F(KQLoginLogicTest, InitSendsTheVersionAndTheDefaultsHoldUntilTheAnswer) {
    EXPECT_TRUE(m_logic->Init(&m_store));
    ASSERT_EQ(m_network->loginRequests.size(), 1u);
    EXPECT_EQ(m_network->loginRequests[0].payload, JsonOf(R"({"version": 267})"));
    // Nothing is stored and no answer has come, so the values below are the built-in defaults.
    const DYNAMIC_CONFIG& config = m_logic->GetDynamicConfig();
    EXPECT_EQ(config.GetADInterval(), 180);
    EXPECT_EQ(config.GetLifeRecoverSeconds(), 1800);
    EXPECT_FALSE(config.IsEnablePaidUserCrossPromotion());
    EXPECT_TRUE(config.IsReportClientErr());
    EXPECT_EQ(config.GetRewardedVideoMaxShowTimeByLevelId(50), 8);
    EXPECT_FALSE(m_logic->HasHolidayEvent());
    EXPECT_FALSE(m_logic->HasDailyEvent());
}

TEST_F(KQLoginLogicTest, TheAnswerReachesTheListenersInOrderAndIsStoredForTheNextStart) {
    m_logic->Init(&m_store);
    Listen("first");
    Listen("second");
    EXPECT_TRUE(m_heard.empty());
    Answer(true, JsonOf(kReply));
    EXPECT_EQ(m_heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(m_logic->HasDailyEvent());
    EXPECT_EQ(m_logic->GetAvailableDailyEvents()[0].m_strName, "Bees");
    EXPECT_EQ(JsonOf(StoredRecord(KQ_DBDATA_LOGIN_CONFIG))["life_recover_seconds"], 600);

    // A listener that comes after the answer runs before its registration returns.
    Listen("late");
    EXPECT_EQ(m_heard.back(), "late");

    // The next start applies the stored values before the server answers; the holiday flag
    // and the daily events are not stored.
    KQDBHandler::GetInstance()->Close();
    KQDBHandler::GetInstance()->Init();
    auto next = std::make_shared<KQLoginLogic>();
    DBStore store(KQ_DBDATA_LOGIN_CONFIG);
    next->Init(&store);
    EXPECT_EQ(next->GetDynamicConfig().GetADInterval(), 45);
    EXPECT_EQ(next->GetDynamicConfig().GetLifeRecoverSeconds(), 600);
    EXPECT_FALSE(next->HasDailyEvent());
}

TEST_F(KQLoginLogicTest, ListenersHearTheConfigurationAfterItWasParsedAndBeforeItIsStored) {
    m_logic->Init(&m_store);
    // The marker differs from "", the expected value, so a listener that was not called would fail
    // the check below.
    std::string storedWhileHeard = "unset";
    m_logic->ListenToOnLoginToServerFinished([&](std::shared_ptr<KQLoginLogic> logic) {
        EXPECT_EQ(logic->GetDynamicConfig().GetADInterval(), 45);
        storedWhileHeard = StoredRecord(KQ_DBDATA_LOGIN_CONFIG);
    });
    Answer(true, JsonOf(kReply));
    EXPECT_EQ(storedWhileHeard, "");
    EXPECT_NE(StoredRecord(KQ_DBDATA_LOGIN_CONFIG), "");
}

TEST_F(KQLoginLogicTest, AFailedOrUnreadableAnswerChangesNothing) {
    for (const Json::Value& reply : {JsonOf(kReply), JsonOf("[1]"), Json::Value("text")}) {
        // The first reply is well formed but arrives as a failure; the other two arrive as
        // successes but are not JSON objects. Both kinds must be turned down.
        const bool ok = reply.isArray() || reply.isString();
        auto logic = std::make_shared<KQLoginLogic>();
        // Each round makes its own logic, so the requests of earlier rounds are removed and index
        // 0 is the current one.
        m_network->loginRequests.clear();
        logic->Init(&m_store);
        bool heard = false;
        logic->ListenToOnLoginToServerFinished(
            [&](std::shared_ptr<KQLoginLogic>) { heard = true; });
        LogCapture log;
        m_network->loginRequests[0].completion(ok, reply);
        EXPECT_FALSE(heard);
        EXPECT_EQ(logic->GetDynamicConfig().GetADInterval(), 180);
        EXPECT_EQ(StoredRecord(KQ_DBDATA_LOGIN_CONFIG), "");
        // A failed answer says nothing about the holiday sale, so it must not be taken for "no
        // sale" and reset the store.
        EXPECT_EQ(m_runtime.runtime->crystalStoreLogic->resetCount, 0);
        // Each rejected answer leaves exactly one log line, of level 2.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, 2);
    }
}

TEST_F(KQLoginLogicTest, WithoutAHolidaySaleItsStoredStateIsForgotten) {
    KQDBHandler::GetInstance()->UpdateData(KQ_DBDATA_HOLIDAY_SALE, "{\"sale\": 1}\n");
    m_logic->Init(&m_store);
    Answer(true, JsonOf(kReply));
    // The reply says there is no holiday event, so the record written above is removed and the
    // crystal store is reset once.
    EXPECT_EQ(StoredRecord(KQ_DBDATA_HOLIDAY_SALE), "");
    EXPECT_EQ(m_runtime.runtime->crystalStoreLogic->resetCount, 1);
}

TEST_F(KQLoginLogicTest, WithoutAHolidaySaleAnEmptyRecordIsRemovedWithoutHarm) {
    m_logic->Init(&m_store);
    LogCapture log;
    // No sale record was written in this test, yet the reset still happens once. The empty
    // dynamic_config counts as a readable answer.
    Answer(true, JsonOf(R"({"is_in_holiday_event": false, "dynamic_config": {}})"));
    EXPECT_EQ(StoredRecord(KQ_DBDATA_HOLIDAY_SALE), "");
    EXPECT_EQ(m_runtime.runtime->crystalStoreLogic->resetCount, 1);
}

TEST_F(KQLoginLogicTest, ARunningHolidaySaleKeepsItsState) {
    KQDBHandler::GetInstance()->UpdateData(KQ_DBDATA_HOLIDAY_SALE, "{\"sale\": 1}\n");
    m_logic->Init(&m_store);
    Answer(true, JsonOf(R"({"is_in_holiday_event": true, "dynamic_config": {}})"));
    EXPECT_TRUE(m_logic->HasHolidayEvent());
    EXPECT_EQ(StoredRecord(KQ_DBDATA_HOLIDAY_SALE), "{\"sale\": 1}\n");
    // The counterpart of the two tests before: with the flag true neither the record nor the store
    // is touched.
    EXPECT_EQ(m_runtime.runtime->crystalStoreLogic->resetCount, 0);
}

TEST_F(KQLoginLogicTest, ClearingTheSessionDropsWaitingListenersButKeepsTheAnswer) {
    m_logic->Init(&m_store);
    Listen("dropped");
    // The logic itself outlives the user session: only the listeners waiting for the answer are
    // dropped, while the open request still delivers its configuration.
    IGameSession::ClearUserSession();
    Answer(true, JsonOf(kReply));
    EXPECT_TRUE(m_heard.empty());

    IGameSession::ClearUserSession();
    // Clearing once more does not forget that the answer came, so a listener of the next session
    // is called during its registration, without a new request.
    Listen("next session");
    EXPECT_EQ(m_heard, std::vector<std::string>{"next session"});
    EXPECT_EQ(m_logic->GetDynamicConfig().GetADInterval(), 45);
}

TEST_F(KQLoginLogicTest, AnAnswerForALogicThatIsGoneIsIgnored) {
    m_logic->Init(&m_store);
    KQJsonCompletion completion = m_network->loginRequests[0].completion;
    // The fixture gives up its reference while the request is open. The empty record afterwards
    // shows that the completion neither kept the logic alive nor went on without it.
    m_logic.reset();
    completion(true, JsonOf(kReply));
    EXPECT_EQ(StoredRecord(KQ_DBDATA_LOGIN_CONFIG), "");
}

TEST_F(KQLoginLogicTest, InitAfterTheAnswerIsFatal) {
    m_logic->Init(&m_store);
    Answer(true, JsonOf(kReply));
    // Once answered, a logic cannot be started over; a new start takes a new object, as the test
    // of the stored values does.
    EXPECT_FATAL(m_logic->Init(&m_store), "Init, Has already received server config!");
}

}  // namespace
