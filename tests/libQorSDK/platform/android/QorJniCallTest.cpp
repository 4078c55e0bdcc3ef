/*
 * Tests the layer that carries native calls into static Java methods. It covers the class and
 * method caches filled at load time, the lookup of methods by name, and the conversion of texts in
 * both directions. The common rule is that a failure in Java is logged, the pending exception is
 * cleared, and the caller gets a fallback value. The last test covers threads that were not
 * created by Java. The journal records which Java methods ran, and can be told to answer or raise.
 */
#include <gtest/gtest.h>

#include <thread>

#include "libQorSDK/platform/android/QorJniCaches.h"
#include "libQorSDK/platform/android/QorJniHelper.h"
#include "libQorSDK/platform/android/QorJniStaticCall.h"
#include "libQorSDK/platform/android/QorPlatformUtilAndroid.h"
#include "support/Jvm/JavaVm.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

constexpr const char* kBridge = "com/quorvant/qorsdk/QorSDKJNIBridge";

class QorJniCallTest : public ::testing::Test {
protected:
    // The journal is static and shared by the tests, so entries and prepared answers from an
    // earlier one must be dropped first.
    void SetUp() override { JavaJournal::Reset(); }

    testing_support::LocalFrame m_frame{64};
};

TEST_F(QorJniCallTest, TheLoadHookCachesTheBridgeClassAndItsThreePushMethods) {
    QorJniCaches* caches = QorJniCaches::getInstance();
    ASSERT_NE(caches->getClass(kBridge), nullptr);
    // Cached methods are keyed by class name, a dot and the method name.
    for (const char* method :
         {"SetPnValue", "SetPnUserValueIsPaid", "SetPnUserValueCurrentLevel"}) {
        EXPECT_NE(caches->getMethod(std::string(kBridge) + "." + method), nullptr) << method;
    }
    // getLanguage exists on the bridge and is called in another test, so a null here means only
    // that it is not cached.
    EXPECT_EQ(caches->getMethod(std::string(kBridge) + ".getLanguage"), nullptr);
    EXPECT_EQ(caches->getClass("java/lang/String"), nullptr);
}

TEST_F(QorJniCallTest, AMissingMethodOrClassIsLoggedOnceAndNothingIsCalled) {
    struct Case {
        const char* className;
        const char* method;
    };
    // The first row has a real class without the method, the second has no such class. They raise
    // different Java errors, but both must end in the same log line.
    for (const Case& c : {Case{kBridge, "noSuchMethod"}, Case{"com/quorvant/NoSuchClass", "x"}}) {
        LogCapture log;
        QorJniStaticCall call(c.className, c.method, "()Ljava/lang/String;");
        EXPECT_FALSE(call.found());
        // Using a call that was not found is allowed. It returns the fallback and adds no second
        // line to the log, as the exact comparison below requires.
        EXPECT_EQ(call.callText("fallback"), "fallback");
        const std::string line = std::string("Can not find method ") + c.className + "." + c.method;
        EXPECT_EQ(log.lines(), (std::vector<testing_support::LogLine>{{2, line}}));
    }
    // The pending NoSuchMethodError and NoClassDefFoundError were cleared: the VM still works.
    EXPECT_EQ(JavaJournal::Take(), std::vector<std::string>{});
}

TEST_F(QorJniCallTest, AJavaExceptionIsClearedAndTheCallAnswersItsFallback) {
    JavaJournal::Raise("getLanguage");
    JavaJournal::Raise("isNetworkConnected");
    JavaJournal::Raise("LoadAD");
    QorPlatformUtilAndroid util;
    LogCapture log;
    EXPECT_EQ(util.GetLanguage(), "Unknown language");
    // The prepared answer is true, so the false below can only be the fallback chosen after the
    // exception.
    JavaJournal::Answer("isNetworkConnected", JavaVm::NewBoolean(true));
    EXPECT_FALSE(util.isNetworkConnected());
    util.loadAd();
    EXPECT_TRUE(log.contains("QorSDKJNIBridge.getLanguage: a Java exception was raised", 2));
    EXPECT_TRUE(log.contains("QorSDKJNIBridge.isNetworkConnected: a Java exception was raised", 2));
    EXPECT_TRUE(log.contains("QorSDKJNIBridge.LoadAD: a Java exception was raised", 2));
    EXPECT_EQ(JavaJournal::Take(),
              (std::vector<std::string>{"getLanguage", "isNetworkConnected", "LoadAD"}));
}

TEST_F(QorJniCallTest, UnusableJavaTextsGiveTheFallbackWithALogLine) {
    struct Case {
        const char* name;
        std::u16string units;
        const char* logged;
    };
    // A surrogate pair is valid only with the high half first: D83D DE00 is U+1F600, while DE00
    // D83D is two lone halves. The oversized text has 65537 units, one more than the limit.
    const Case cases[] = {
        {"lone high surrogate", u"ab\xD800", "holds a character native text cannot carry"},
        {"lone low surrogate", u"\xDC00z", "holds a character native text cannot carry"},
        {"swapped pair", u"\xDE00\xD83D", "holds a character native text cannot carry"},
        {"embedded NUL", std::u16string(u"a\0b", 3), "holds a character native text cannot carry"},
        {"oversized", std::u16string(QorJniHelper::kMaxTextChars + 1, u'x'),
         "is longer than 65536"},
    };
    QorPlatformUtilAndroid util;
    for (const Case& c : cases) {
        JavaJournal::Answer("getRegion", JavaVm::NewUtf16(c.units));
        LogCapture log;
        EXPECT_EQ(util.GetRegion(), "Unknown region") << c.name;
        EXPECT_TRUE(log.contains(c.logged, 2)) << c.name;
        EXPECT_EQ(log.lines().size(), 1u) << c.name;
    }
}

TEST_F(QorJniCallTest, TextsCrossInBothDirectionsWithCharactersBeyondTheBasicPlane) {
    QorPlatformUtilAndroid util;
    // Exactly the maximum length must still pass; together with the oversized case this fixes both
    // sides of the limit.
    const std::u16string longest(QorJniHelper::kMaxTextChars, u'y');
    JavaJournal::Answer("getRegion", JavaVm::NewUtf16(longest));
    EXPECT_EQ(util.GetRegion(), std::string(QorJniHelper::kMaxTextChars, 'y'));

    JavaJournal::Answer("getRegion", JavaVm::NewUtf16(u"caf\u00e9 \U0001F600"));
    EXPECT_EQ(util.GetRegion(), "caf\xC3\xA9 \xF0\x9F\x98\x80");

    // Native bytes that are not UTF-8 reach Java as U+FFFD, never as a malformed string.
    util.TrackEventLogin("\xF0\x9F\x98\x80 ok \xFF\xC3");
    // Every bad byte is replaced separately: the encoded surrogate ED A0 80 gives three U+FFFD,
    // and the cut sequence E2 82 gives two.
    util.TrackEventLevel("\xED\xA0\x80", "\xE2\x82");
    EXPECT_EQ(
        JavaJournal::Take(),
        (std::vector<std::string>{"getRegion", "getRegion",
                                  "TrackEventLogin '\xF0\x9F\x98\x80 ok \xEF\xBF\xBD\xEF\xBF\xBD'",
                                  "TrackEventLevel '\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD' "
                                  "'\xEF\xBF\xBD\xEF\xBF\xBD'"}));
}

TEST_F(QorJniCallTest, ANativeThreadIsAttachedOnceByItsFirstCachedCallAndDetachedAtItsEnd) {
    QorPlatformUtilAndroid util;
    PnValue value{};
    value.iValue = 3;
    // The Java VM does not know a plain std::thread, so it must be attached before it can make any
    // JNI call.
    std::thread worker([&] {
        util.SetPnValue("first", value, PN_VALUE_TYPE_INT, false);
        util.SetPnValue("second", value, PN_VALUE_TYPE_INT, true);
    });
    worker.join();
    // The ids are read before Take, which empties the journal.
    const std::vector<long> threads = JavaJournal::CallThreadIds();
    // The worker has been joined, so its Java thread must be gone too; this fails if the thread
    // ends without being detached.
    EXPECT_FALSE(JavaJournal::LastThreadAlive());
    EXPECT_EQ(JavaJournal::Take(),
              (std::vector<std::string>{"SetPnValue 'first' Integer:3 Boolean:false",
                                        "SetPnValue 'second' Integer:3 Boolean:true"}));
    ASSERT_EQ(threads.size(), 2u);
    // Attaching anew for each call would create a second Java thread with another id.
    EXPECT_EQ(threads[0], threads[1]);
}

}  // namespace
