/*
 * Drives the reports for session start, session end and payment, and compares each posted url and
 * JSON record with a complete expected one. The fixture installs a desktop platform with fixed
 * device texts, then registers a post function that parses each body, stores it in m_posts and
 * completes at once. A test makes one call and takes the stored record back, without its time
 * stamp, to compare it whole. The analytics state outlives a single call, so it is reset before
 * and after each test.
 */
#include "libQorSDK/core/internal/QorBIAnalytics.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

struct Post {
    std::string url;
    Json::Value record;
};

class QorBIAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QorDesktopDeviceTexts texts;
        texts.packageName = "com.example.game";
        texts.androidId = "a1b2";
        texts.gaid = "gaid-7";
        // The platform that was installed before comes back from this call; the fixture owns it
        // until TearDown moves it back in.
        m_previous = QorSDKUtil::getInstance()->SetPlatformUtil(
            std::make_unique<QorPlatformUtilDesktop>(texts));
        QorBIAnalytics::ResetForTests();
        Register(false);
    }
    void TearDown() override {
        QorBIAnalytics::ResetForTests();
        QorSDKUtil::getInstance()->SetPlatformUtil(std::move(m_previous));
    }

    void Register(bool beta) {
        // The function holds this fixture's address, so nothing may be posted through it once the
        // fixture is gone.
        QorBIAnalytics::RegisterNetWork(
            [this](const std::string& url, const std::string& body,
                   QorBIAnalytics::PostCompletion completion) {
                Post post{url, {}};
                EXPECT_TRUE(ParseJsonText(body, post.record, false)) << body;
                // One compact line.
                EXPECT_EQ(body, CompactJsonLine(post.record));
                m_posts.push_back(post);
                // Completion runs inside the post call, after the record is stored, so both the
                // record and the result's log line are there when the reporting call returns.
                // m_bSucceed is read at each post, so a test can switch to failure without
                // registering again.
                completion(m_bSucceed, "{}");
            },
            beta);
    }

    // The one record posted since the last call, its "ts" checked and removed.
    Post TakeOne(std::time_t before) {
        EXPECT_EQ(m_posts.size(), 1u);
        // A failed EXPECT does not stop the test, and front() on an empty vector is undefined, so
        // an empty post stands in.
        Post post = m_posts.empty() ? Post{} : m_posts.front();
        m_posts.clear();
        const Json::Int64 ts = post.record["ts"].asInt64();
        // The caller reads the clock before the reporting call and this reads it after, so the
        // stamp must lie between the two, ends included.
        EXPECT_GE(ts, before);
        EXPECT_LE(ts, std::time(nullptr));
        post.record.removeMember("ts");
        return post;
    }

    std::unique_ptr<QorPlatformUtil> m_previous;
    std::vector<Post> m_posts;
    bool m_bSucceed = true;
};

// A text that does not parse is reported as a failure, but the test goes on with whatever the
// value then holds.
Json::Value Parse(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(ParseJsonText(text, value, false)) << text;
    return value;
}

TEST_F(QorBIAnalyticsTest, ASessionStartsWithItsAccountAndTheDeviceAndEndsWithTheSameIds) {
    // An end without a start posts nothing.
    QorBIAnalytics::onSessionEnd();
    EXPECT_TRUE(m_posts.empty());

    QorBIAnalytics::AccountInfo account;
    account.appVersion = "2.3";
    account.userId = "u42";
    account.serverId = "s1";
    account.socialType = "8";
    account.socialId = "fb9";
    account.gender = "f";
    account.birthday = "2000-01-01";
    account.email = "a@b.c";
    account.installTime = 1500000000;
    account.level = 17;
    account.vipLevel = 2;
    account.newUser = true;
    const std::time_t before = std::time(nullptr);
    LogCapture log;
    QorBIAnalytics::onSessionStart(account);
    Post start = TakeOne(before);
    EXPECT_EQ(start.url, "analytics.quorvant.com:8080/ga/session_start/com.example.game");
    // The session id is new in each run, so only its length is checked here; it is kept for the
    // end record and removed so that the rest can be compared whole.
    const std::string sessionId = start.record["session_id"].asString();
    EXPECT_EQ(sessionId.size(), 36u);
    start.record.removeMember("session_id");
    // JSON equality looks at types too: the levels go out as text, the install time as a number
    // and the new-user flag as a boolean.
    EXPECT_EQ(start.record, Parse(R"({
        "bi_version": "1.0.1", "app_id": "com.example.game", "event": "session_start",
        "user_id": "u42",
        "properties": {
            "os": "linux", "os_version": "1", "device": "desktop", "ip": "127.0.0.1",
            "lang": "en", "region": "US", "idfa": "", "idfv": "", "android_id": "a1b2",
            "gaid": "gaid-7", "server_id": "s1", "app_version": "2.3", "level": "17",
            "vip_level": "2", "social_type": "8", "social_id": "fb9", "gender": "f",
            "birthday": "2000-01-01", "email": "a@b.c", "install_ts": 1500000000,
            "new_user": true}})"));
    EXPECT_TRUE(log.contains("BI::QorBIAnalyticsImpl::onStart : succeed"));

    // The end record must carry the new level, while the VIP level is still the one given at the
    // start.
    QorBIAnalytics::setLevel(18);
    // A failed post changes only the log line; the record still reaches the post function.
    m_bSucceed = false;
    QorBIAnalytics::onSessionEnd();
    Post end = TakeOne(before);
    EXPECT_EQ(end.url, "analytics.quorvant.com:8080/ga/session_end/com.example.game");
    EXPECT_EQ(end.record, Parse(R"({
        "bi_version": "1.0.1", "app_id": "com.example.game", "event": "session_end",
        "user_id": "u42", "session_id": ")" +
                                sessionId + R"(",
        "properties": {"level": "18", "vip_level": "2"}})"));
    EXPECT_TRUE(log.contains("BI::QorBIAnalyticsImpl::onEnd : failed"));
}

// The amount is sent in cents; cutting toward zero lost a cent on most prices.
TEST_F(QorBIAnalyticsTest, PaymentsAreSentInCentsRoundedToTheNearest) {
    struct Case {
        float amount;
        const char* cents;
    };
    // 4.99f is really about 4.9899998, so cutting its 498.99998 cents would give 498. 1.005f lies
    // just under 1.005 and gives about 100.4999995 cents, hence 100; multiplied in float precision
    // it would become exactly 100.5, a tie.
    const Case cases[] = {{0.99f, "99"}, {4.99f, "499"}, {19.99f, "1999"}, {99.99f, "9999"},
                          {0.5f, "50"},  {0.0f, "0"},    {1.005f, "100"}};
    for (const Case& c : cases) {
        QorBIAnalytics::PaymentInfo payment;
        payment.amount = c.amount;
        QorBIAnalytics::onPay(payment);
        // ASSERT rather than EXPECT, since the next line reads front().
        ASSERT_EQ(m_posts.size(), 1u);
        EXPECT_EQ(m_posts.front().record["properties"]["amount"].asString(), c.cents) << c.amount;
        m_posts.clear();
    }
}

TEST_F(QorBIAnalyticsTest, APaymentBeforeAnySessionGoesWithEmptyIdsToTheBetaServerWhenAsked) {
    // This replaces the registration made in SetUp; the beta flag shows in the url as port 8000
    // instead of 8080.
    Register(true);
    QorBIAnalytics::PaymentInfo payment;
    payment.amount = 4.99f;
    payment.currency = "USD";
    payment.paymentProcessor = "google";
    payment.productType = "crystal";
    payment.productId = "crystal_2";
    payment.productName = "Chest";
    payment.transactionId = "GPA.1";
    payment.coinsIn = "0";
    payment.crystalsIn = "550";
    const std::time_t before = std::time(nullptr);
    QorBIAnalytics::onPay(payment);
    Post post = TakeOne(before);
    EXPECT_EQ(post.url, "analytics.quorvant.com:8000/vc/pay/com.example.game");
    // With no session the ids and both levels are empty texts, not "0", and the keys are still
    // present.
    EXPECT_EQ(post.record, Parse(R"({
        "bi_version": "1.0.1", "app_id": "com.example.game", "event": "payment",
        "user_id": "", "session_id": "",
        "properties": {"level": "", "vip_level": "", "amount": "499", "currency": "USD",
            "payment_processor": "google", "product_type": "crystal",
            "product_id": "crystal_2", "product_name": "Chest", "transaction_id": "GPA.1",
            "coins_in": "0", "crystals_in": "550"}})"));
}

TEST_F(QorBIAnalyticsTest, WithoutAPostFunctionOrCompletionTheRecordIsDroppedWithALine) {
    QorBIAnalytics::RegisterNetWork(nullptr);
    EXPECT_FALSE(QorBIAnalytics::GetNetWork());
    LogCapture log;
    QorBIAnalytics::onPay({});
    EXPECT_EQ(log.texts(), std::vector<std::string>{"postHttpRequest does not register!"});
    // A post function is put back so that the missing completion is the only thing wrong with the
    // next call.
    Register(false);
    log.clear();
    // The null completion is refused before the post function runs, which is why m_posts stays
    // empty.
    QorBINetwork::getInstance()->PostHTTPRequestToServer("x", Json::Value(), nullptr);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Response function must be valid!"});
    EXPECT_TRUE(m_posts.empty());
}

}  // namespace
