/*
 * Drives the Android platform object against a Java side that journals each call it receives and
 * gives the answers a test has set. A test sets an answer, calls the C++ method, then compares
 * both the C++ result and the journal, which shows the Java method's name and its boxed arguments.
 * Taking the journal empties it, so each comparison covers the calls since the last one. Null
 * answers are tried as well, since the C++ side must then give a fallback or leave the caller's
 * data alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/FileUtils.h"
#include "libQorSDK/core/internal/QorCrypto.h"
#include "libQorSDK/platform/android/QorPlatformUtilAndroid.h"
#include "support/Jvm/JavaVm.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

class QorPlatformUtilAndroidTest : public ::testing::Test {
protected:
    // The journal is shared between tests, so old entries and answers are cleared first. The fresh
    // directory matters to the user id tests: an id file left by another test would be read back.
    void SetUp() override {
        JavaJournal::Reset();
        engine::FileUtils::shared().setWritablePath(m_dir.path().string());
    }

    testing_support::TempDir m_dir;
    testing_support::LocalFrame m_frame{64};
    QorPlatformUtilAndroid m_util;
};

// One row of the table below: the Java method's name, the C++ getter that should call it, and the
// text to expect when Java answers null.
struct TextGetter {
    const char* method;
    std::string (QorPlatformUtilAndroid::*getter)();
    const char* fallback;
};

const TextGetter kTextGetters[] = {
    {"getDeviceModel", &QorPlatformUtilAndroid::GetDeviceModel, "Unknown device"},
    {"getOsType", &QorPlatformUtilAndroid::GetOSType, "Unknown OS type"},
    {"getOsVersion", &QorPlatformUtilAndroid::GetOSVersion, "Unknown OS version"},
    {"getLanguage", &QorPlatformUtilAndroid::GetLanguage, "Unknown language"},
    {"getDeviceCode", &QorPlatformUtilAndroid::GetDeviceCode, "Unknown device code"},
    {"getPackageName", &QorPlatformUtilAndroid::GetPackageName, "Unknown package name"},
    {"generateGuid", &QorPlatformUtilAndroid::GenerateGUID, "Unknown GUID"},
    {"getAndroidId", &QorPlatformUtilAndroid::GetAndroidId, "Unknown android id"},
    {"getIp", &QorPlatformUtilAndroid::GetIP, "Unknown ip"},
    {"getRegion", &QorPlatformUtilAndroid::GetRegion, "Unknown region"},
    {"getGaid", &QorPlatformUtilAndroid::GetGaid, "Unknown gaid"},
};

// Each getter runs twice, once with a text and once with null, and must ask Java both times: an
// answer remembered from the first call would leave one journal entry instead of two.
TEST_F(QorPlatformUtilAndroidTest, TextGettersAnswerTheJavaTextOrTheirFallbackForNull) {
    for (const TextGetter& g : kTextGetters) {
        JavaJournal::AnswerText(g.method, std::string("value of ") + g.method);
        EXPECT_EQ((m_util.*g.getter)(), std::string("value of ") + g.method);
        JavaJournal::Answer(g.method, nullptr);
        // A capture for each row, so that a line logged for an earlier getter can't satisfy the
        // check for this one.
        LogCapture log;
        EXPECT_EQ((m_util.*g.getter)(), g.fallback) << g.method;
        EXPECT_TRUE(log.contains(std::string("failed to call method "
                                             "com/quorvant/qorsdk/QorSDKJNIBridge.") +
                                     g.method,
                                 2))
            << g.method;
        EXPECT_EQ(JavaJournal::Take(), (std::vector<std::string>{g.method, g.method}));
    }
    // These three have fixed answers on Android; the empty journal below proves that they don't
    // ask Java.
    EXPECT_EQ(m_util.GetIdfa(), "");
    EXPECT_EQ(m_util.GetIdfv(), "");
    EXPECT_EQ(m_util.GetPlatform(), "android");
    EXPECT_EQ(JavaJournal::Take(), std::vector<std::string>{});
}

TEST_F(QorPlatformUtilAndroidTest, TheUniqueUserIdIsTheMd5OfTheAndroidId) {
    // The RFC 1321 test vector.
    JavaJournal::AnswerText("getAndroidId", "abc");
    // The digest is taken over the bare id text, with nothing added. Any change to that input
    // gives existing installations another user id.
    EXPECT_EQ(m_util.GetUniqueUserId(), "900150983cd24fb0d6963f7d28e17f72");
}

// Without an Android id every device would share one "unique" id, and with it the key of the
// SDK database: the installation's own random id stands in, the same on every call.
TEST_F(QorPlatformUtilAndroidTest, WithoutAnAndroidIdTheInstallationsOwnIdStandsIn) {
    // A null and an empty text both count as having no Android id. The casts give the list a
    // single element type. The second round finds the id file that the first one wrote.
    for (jobject answer :
         {static_cast<jobject>(nullptr), static_cast<jobject>(JavaVm::NewText(""))}) {
        JavaJournal::Answer("getAndroidId", answer);
        LogCapture log;
        const std::string id = m_util.GetUniqueUserId();
        EXPECT_EQ(id.size(), 32u);
        // Hashing the fallback text or an empty text would also give 32 characters, but the same
        // ones on every device, so both are ruled out by value.
        EXPECT_NE(id, QorCrypto::CalcMD5(std::string("Unknown android id")));
        EXPECT_NE(id, QorCrypto::CalcMD5(std::string("")));
        EXPECT_EQ(m_util.GetUniqueUserId(), id);
        EXPECT_EQ(m_dir.read("qorsdk_user_id"), id);
        EXPECT_TRUE(log.contains("no android id; the installation's own id stands for it", 2));
        EXPECT_FALSE(log.contains(id));
    }
}

TEST_F(QorPlatformUtilAndroidTest, PushValuesAreBoxedByTypeOnTheWorkerThread) {
    struct Case {
        PN_VALUE_TYPE type;
        PnValue value;
        const char* boxed;
    };
    // Each value sets just the field that its type reads.
    PnValue integer{}, flag{}, time{}, unknown{};
    integer.iValue = -42;
    flag.bValue = true;
    // Given in seconds, while a Java Date counts milliseconds: 1500000000 is expected as
    // Date:1500000000000.
    time.tValue = 1500000000;
    unknown.iValue = 1;
    const Case cases[] = {
        {PN_VALUE_TYPE_INT, integer, "SetPnValue 'key' Integer:-42 Boolean:true"},
        {PN_VALUE_TYPE_BOOL, flag, "SetPnValue 'key' Boolean:true Boolean:true"},
        {PN_VALUE_TYPE_TIME, time, "SetPnValue 'key' Date:1500000000000 Boolean:true"},
    };
    std::thread worker([&] {
        for (const Case& c : cases) {
            m_util.SetPnValue("key", c.value, c.type, true);
        }
        // A type outside the handled ones makes no Java call, and neither does the user field 2
        // below. Seven calls are made, and the journal must hold five entries.
        m_util.SetPnValue("key", unknown, static_cast<PN_VALUE_TYPE>(7), true);
        m_util.SetPnUserValue("u1", PN_USER_FIELD_IS_PAID, flag, false);
        m_util.SetPnUserValue("u1", PN_USER_FIELD_CURRENT_LEVEL, integer, true);
        m_util.SetPnUserValue("u1", static_cast<PN_USER_FIELD>(2), integer, true);
    });
    // The journal is read after the join, when the worker has made all its calls.
    worker.join();
    EXPECT_EQ(
        JavaJournal::Take(),
        (std::vector<std::string>{cases[0].boxed, cases[1].boxed, cases[2].boxed,
                                  "SetPnUserValueIsPaid 'u1' Boolean:true Boolean:false",
                                  "SetPnUserValueCurrentLevel 'u1' Integer:-42 Boolean:true"}));
}

TEST_F(QorPlatformUtilAndroidTest, CallsPassTheirArgumentsInOrder) {
    JavaJournal::Answer("isNetworkConnected", JavaVm::NewBoolean(true));
    EXPECT_TRUE(m_util.isNetworkConnected());
    m_util.SendPnToUser("friend", "type", "data", "alert");
    m_util.TrackEventLogin("guest");
    m_util.TrackEventPurchase("sku", "crystals", "order", 4.99f, "EUR");
    m_util.TrackEventLevel("12", "won");
    // The pairs are given as result, level and arrive in key order, level first. An empty map
    // still arrives as a map and not as null.
    m_util.TrackEvent("level_end", {{"result", "won"}, {"level", "5"}});
    m_util.TrackEvent("empty", {});
    // The empty list and the empty text must keep their places among the arguments, shown as []
    // and ''.
    m_util.initAdmob({"unit-1", "unit-2"}, 4, "config", "unit", "unit config", {}, "");
    m_util.initChartboost("app", "signature");
    m_util.initAppLovin();
    // The location travels as its plain integer, so the value 2 is expected as Integer:2 ahead of
    // the 9.
    m_util.ShowCrossPromoteADByChannel("channel_chartboost", static_cast<QOR_AD_SHOW_LOCATION>(2),
                                       9);
    m_util.ShowAdByChannel("channel_admob", 3);
    m_util.ShowAdWhenReady("channel_admob", 4);
    m_util.ShowBannerAdByChannel("channel_admob", true, false);
    m_util.HideBannerAdByChannel("channel_admob");
    // The Java method is spelled LoadAD, unlike its C++ caller.
    m_util.loadAd();
    EXPECT_EQ(JavaJournal::Take(),
              (std::vector<std::string>{
                  "isNetworkConnected",
                  "SendPnToUser 'friend' 'type' 'data' 'alert'",
                  "TrackEventLogin 'guest'",
                  "TrackEventPurchase 'sku' 'crystals' 'order' Float:4.99 'USD'",
                  "TrackEventLevel '12' 'won'",
                  "TrackEvent 'level_end' Map{level=5, result=won}",
                  "TrackEvent 'empty' Map{}",
                  "initAdmob [unit-1,unit-2] Integer:4 'config' 'unit' 'unit config' [] ''",
                  "initChartboost 'app' 'signature'",
                  "initAppLovin",
                  "ShowCrossPromoteADByChannel 'channel_chartboost' Integer:2 Integer:9",
                  "ShowAdByChannel 'channel_admob' Integer:3",
                  "ShowAdWhenReady 'channel_admob' Integer:4",
                  "ShowBannerAdByChannel 'channel_admob' Boolean:true Boolean:false",
                  "HideBannerAdByChannel 'channel_admob'",
                  "LoadAD",
              }));
}

// The record starts with old texts, so the null answer can be seen to change neither field. The
// object's two texts differ, so reading them the wrong way round would fail.
TEST_F(QorPlatformUtilAndroidTest, PackageInfoIsReadFromTheReturnedObjectAndNullKeepsTheRecord) {
    QORPACKAGE_INFO info{"old code", "old name"};
    JavaJournal::Answer("FetchPackageInfo", nullptr);
    m_util.FetchPackageInfo(&info);
    EXPECT_EQ(info.versionCode, "old code");
    EXPECT_EQ(info.versionName, "old name");
    JavaJournal::Answer("FetchPackageInfo",
                        JavaVm::NewObject("com/quorvant/qorsdk/QorPackageInfo",
                                          "(Ljava/lang/String;Ljava/lang/String;)V",
                                          JavaVm::NewText("42"), JavaVm::NewText("4.2.0")));
    m_util.FetchPackageInfo(&info);
    EXPECT_EQ(info.versionCode, "42");
    EXPECT_EQ(info.versionName, "4.2.0");
}

TEST_F(QorPlatformUtilAndroidTest, BannerStatesAreTheJavaArrayAndNullGivesNone) {
    // Zero and a negative state are included: the numbers must pass through unfiltered and in
    // order.
    JavaJournal::Answer("queryBannerAdStateByChannel", JavaVm::NewIntArray({3, 0, -1}));
    EXPECT_EQ(m_util.queryBannerAdStateByChannel("channel_admob"), (std::vector<int>{3, 0, -1}));
    JavaJournal::Answer("queryBannerAdStateByChannel", nullptr);
    EXPECT_EQ(m_util.queryBannerAdStateByChannel("channel_admob"), std::vector<int>{});
    LogCapture log;
    // There is nothing to do for this call on Android; a log line is its whole effect.
    m_util.AddSkipBackupAttributeToItemAtPath("/data/x");
    EXPECT_TRUE(log.contains(
        "QorPlatformUtilAndroid::AddSkipBackupAttributeToItemAtPath, Unimplemented method", 2));
}

}  // namespace
