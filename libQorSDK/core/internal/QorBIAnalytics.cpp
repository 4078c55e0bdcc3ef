/*
 * Builds the session and payment records and hands them to QorBINetwork for posting. One
 * process-wide session, guarded by a mutex, supplies the user id, session id and levels:
 * onSessionStart replaces it, the setters change its levels, and the end and payment calls work on
 * a copy. No record is built or posted while the mutex is held. Each post gets a completion that
 * only logs the outcome, so a failed post is not retried here.
 */
#include "QorBIAnalytics.h"

#include <json/value.h>

#include <cmath>
#include <ctime>
#include <mutex>
#include <utility>

#include "QorBIAnalyticsConfig.h"
#include "QorLog.h"
#include "QorSDKUtil.h"

namespace {

struct Session {
    std::string userId;
    std::string sessionId;
    std::string level;
    std::string vipLevel;
};

std::mutex g_mutex;
Session g_session;

// Returns a copy, so a record's ids and levels come from one moment even if setLevel runs on
// another thread meanwhile.
Session CurrentSession() {
    std::lock_guard lock(g_mutex);
    return g_session;
}

// Fills the fields common to all records; the caller adds "properties". The session comes in as an
// argument rather than from g_session, which keeps this function free of locking.
Json::Value Record(const char* event, const Session& session) {
    Json::Value record(Json::objectValue);
    record["bi_version"] = QorBIAnalyticsConfig::VERSION;
    record["app_id"] = QorSDKUtil::getInstance()->GetPackageName();
    // Whole seconds since the epoch; the cast is needed because the type of time_t differs between
    // platforms.
    record["ts"] = static_cast<Json::Int64>(std::time(nullptr));
    record["event"] = event;
    record["user_id"] = session.userId;
    record["session_id"] = session.sessionId;
    return record;
}

void AddDeviceInfo(Json::Value& properties) {
    QorSDKUtil* sdk = QorSDKUtil::getInstance();
    properties["os"] = sdk->GetOSType();
    properties["os_version"] = sdk->GetOSVersion();
    properties["device"] = sdk->GetDeviceCode();
    properties["ip"] = sdk->GetIP();
    properties["lang"] = sdk->GetLanguage();
    properties["region"] = sdk->GetRegion();
    properties["idfa"] = sdk->GetIdfa();
    properties["idfv"] = sdk->GetIdfv();
    properties["android_id"] = sdk->GetAndroidId();
    properties["gaid"] = sdk->GetGaid();
}

// The lambda keeps the pointer, not the text, and may run long after this call returns, so what
// must be a string literal or live as long.
QorBIAnalytics::PostCompletion LogResult(const char* what) {
    return [what](bool success, const std::string&) {
        QorLog("BI::QorBIAnalyticsImpl::%s : %s", what, success ? "succeed" : "failed");
    };
}

}  // namespace

void QorBIAnalytics::RegisterNetWork(PostFunction post, bool beta) {
    QorBINetwork::getInstance()->Register(std::move(post), beta);
}

QorBIAnalytics::PostFunction QorBIAnalytics::GetNetWork() {
    return QorBINetwork::getInstance()->GetPostFunction();
}

void QorBIAnalytics::onSessionStart(const AccountInfo& account) {
    // The level and vip level become text here, since the records carry them as strings. The local
    // copy also feeds the record below, which therefore describes this session even if a setter
    // changes g_session in between.
    Session session{account.userId, QorSDKUtil::getInstance()->GenerateGUID(),
                    std::to_string(account.level), std::to_string(account.vipLevel)};
    {
        // The block releases the mutex before posting. std::mutex is not recursive, so a post
        // function that called setLevel on this thread would otherwise deadlock.
        std::lock_guard lock(g_mutex);
        g_session = session;
    }
    Json::Value record = Record("session_start", session);
    // A reference into record: the member is created as null here and becomes an object at the
    // first key assigned.
    Json::Value& properties = record["properties"];
    AddDeviceInfo(properties);
    properties["server_id"] = account.serverId;
    properties["app_version"] = account.appVersion;
    properties["level"] = session.level;
    properties["vip_level"] = session.vipLevel;
    properties["social_type"] = account.socialType;
    properties["social_id"] = account.socialId;
    properties["gender"] = account.gender;
    properties["birthday"] = account.birthday;
    properties["email"] = account.email;
    properties["install_ts"] = account.installTime;
    properties["new_user"] = account.newUser;
    QorBINetwork::getInstance()->SessionStart(record, LogResult("onStart"));
}

void QorBIAnalytics::onSessionEnd() {
    const Session session = CurrentSession();
    // The user id is empty until a session has started with one. The session is not cleared after
    // the end record, so later payments still carry its ids.
    if (session.userId.empty()) {
        return;
    }
    Json::Value record = Record("session_end", session);
    record["properties"]["level"] = session.level;
    record["properties"]["vip_level"] = session.vipLevel;
    QorBINetwork::getInstance()->SessionEnd(record, LogResult("onEnd"));
}

void QorBIAnalytics::onPay(const PaymentInfo& payment) {
    const Session session = CurrentSession();
    Json::Value record = Record("payment", session);
    Json::Value& properties = record["properties"];
    properties["level"] = session.level;
    properties["vip_level"] = session.vipLevel;
    // Rounded: 4.99 is 498.99997 cents in single precision.
    properties["amount"] = std::to_string(std::lround(static_cast<double>(payment.amount) * 100));
    properties["currency"] = payment.currency;
    properties["payment_processor"] = payment.paymentProcessor;
    properties["product_type"] = payment.productType;
    properties["product_id"] = payment.productId;
    properties["product_name"] = payment.productName;
    properties["transaction_id"] = payment.transactionId;
    properties["coins_in"] = payment.coinsIn;
    properties["crystals_in"] = payment.crystalsIn;
    QorBINetwork::getInstance()->Payment(record, LogResult("onPay"));
}

// Changes only the stored text; nothing is posted. The next payment or session end carries the new
// level, and the next onSessionStart replaces it with the account's.
void QorBIAnalytics::setLevel(int levelId) {
    std::lock_guard lock(g_mutex);
    g_session.level = std::to_string(levelId);
}

void QorBIAnalytics::setVipLevel(int vipLevel) {
    std::lock_guard lock(g_mutex);
    g_session.vipLevel = std::to_string(vipLevel);
}

std::string QorBIAnalytics::getLevel() {
    std::lock_guard lock(g_mutex);
    return g_session.level;
}

void QorBIAnalytics::ResetForTests() {
    // Register takes and releases the network's own mutex before g_mutex is locked, so the two are
    // not held together.
    QorBINetwork::getInstance()->Register(nullptr, false);
    std::lock_guard lock(g_mutex);
    g_session = {};
}
