/*
 * Checks rewarded videos in both directions. Going out, the provider's name picks which Java
 * methods are called to ask for readiness and to show a video. Coming in, reports raised on the
 * Java side are queued until HandleMessages runs, and reach the listener on the thread that calls
 * it. The listener lives in the shared SDK object, so the fixture resets that object around each
 * test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "libQorSDK/core/ads/QorRewardedVideoAbstraction.h"
#include "libQorSDK/core/ads/QorRewardedVideoListener.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/Jvm/JavaVm.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

class RecordingVideoListener : public QorRewardedVideoListener {
public:
    void onRewardedVideoFinished() override { Note("finished"); }
    void onRewardedVideoBegin() override { Note("begin"); }
    void onRewardedVideoEnd() override { Note("end"); }

    std::vector<std::string> calls;
    // Runs in step with calls: entry i is the thread on which calls[i] arrived.
    std::vector<std::thread::id> threads;

private:
    void Note(const char* what) {
        calls.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
};

class QorRewardedVideoAndroidTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaJournal::Reset();
        QorSDKUtil::ResetForTests();
    }
    // The tests register listeners that are locals, so the shared object must forget them before
    // another test runs.
    void TearDown() override { QorSDKUtil::ResetForTests(); }

    testing_support::LocalFrame m_frame{64};
};

TEST_F(QorRewardedVideoAndroidTest, EachProviderAsksItsOwnJavaMethods) {
    struct Case {
        const char* provider;
        // The Java calls expected from creating and initialising the object, before anything is
        // asked of it; fyber alone makes one.
        std::vector<std::string> made;
        const char* ready;
        const char* show;
    };
    const Case cases[] = {
        {"applovin", {}, "IsApplovinRewardedVideoReady", "ShowApplovinRewardedVideo"},
        {"fyber",
         {"RequestFyberRewardedVideo"},
         "IsFyberRewardedVideoReady",
         "ShowFyberRewardedVideo"},
        {"supersonic", {}, "Native_IsRewardedVideoReady", "Native_showRewardedVideo"},
    };
    for (const Case& c : cases) {
        // Also drops the answer set in the round before, so each provider starts out not ready.
        JavaJournal::Reset();
        QorRewardedVideoAbstraction video(c.provider);
        video.init({{"app_key", "k"}});
        EXPECT_EQ(JavaJournal::Take(), c.made) << c.provider;
        EXPECT_FALSE(video.isRewardedVideoReady()) << c.provider;
        JavaJournal::Answer(c.ready, JavaVm::NewBoolean(true));
        EXPECT_TRUE(video.isRewardedVideoReady()) << c.provider;
        video.showRewardedVideo();
        // Two readiness entries for two questions: the first false isn't remembered, and Java is
        // asked again.
        EXPECT_EQ(JavaJournal::Take(), (std::vector<std::string>{c.ready, c.ready, c.show}))
            << c.provider;
    }
}

TEST_F(QorRewardedVideoAndroidTest, AnUnknownProviderNameIsRefusedAndNeverReady) {
    // Names are matched exactly: "Supersonic" with a capital is as unknown as an empty name. The
    // object can still be used, but it reaches no Java method.
    for (const char* name : {"Supersonic", "", "admob"}) {
        LogCapture log;
        QorRewardedVideoAbstraction video(name);
        EXPECT_EQ(log.lines(), (std::vector<testing_support::LogLine>{
                                   {2, std::string("QorRewardedVideoAbstraction:42, incorrect "
                                                   "rewarded video provider: ") +
                                           name}}));
        EXPECT_FALSE(video.isRewardedVideoReady());
        video.showRewardedVideo();
    }
    EXPECT_EQ(JavaJournal::Take(), std::vector<std::string>{});
}

TEST_F(QorRewardedVideoAndroidTest,
       ReportsFromAJavaThreadReachTheListenerOnTheRenderThreadInOrder) {
    RecordingVideoListener listener;
    RecordingVideoListener later;
    QorSDKUtil::getInstance()->SetRewardedVideoListener(&listener);
    // The first listener stays in place; setting a second while one is registered has no effect.
    QorSDKUtil::getInstance()->SetRewardedVideoListener(&later);
    JavaVm::CallStaticVoid("kq/app/JavaThreads", "rewardedVideoReports", "()V");
    // Still empty although the Java call has returned: the reports wait for HandleMessages.
    EXPECT_EQ(listener.calls, std::vector<std::string>{});
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"begin", "end", "finished", "begin", "end", "finished"}));
    for (std::thread::id thread : listener.threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
    EXPECT_EQ(later.calls, std::vector<std::string>{});
}

TEST_F(QorRewardedVideoAndroidTest, AReportBeforeAnyListenerDoesNothing) {
    JavaVm::CallStaticVoid("kq/app/JavaThreads", "rewardedVideoReports", "()V");
    // Reports handled while no listener is set are dropped, not kept: the listener registered
    // afterwards gets nothing from the second HandleMessages.
    QorSDKUtil::getInstance()->HandleMessages();
    RecordingVideoListener listener;
    QorSDKUtil::getInstance()->SetRewardedVideoListener(&listener);
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(listener.calls, std::vector<std::string>{});
}

}  // namespace
