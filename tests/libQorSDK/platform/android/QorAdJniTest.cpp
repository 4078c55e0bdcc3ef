/*
 * Runs ad reports from Java through the native entries and watches where they arrive. Reports
 * raised on a Java thread are held until HandleMessages is called; then they change the ad
 * controller and reach the fixture's listener and the interstitial recorder. The recorder turns
 * each callback into one line of text, so a test can compare content and order together. The last
 * test goes the other way: Java asks a question and the game's listener decides the answer.
 */
#include <gtest/gtest.h>

#include "libQorSDK/core/ads/QorInterstitialAdListener.h"
#include "support/Jvm/JniSdkFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaVm;

class RecordingInterstitialListener : public QorInterstitialAdListener {
public:
    void OnInterstitialAdShowSucceeded(const std::string& channel, int placement,
                                       const std::string& unitId,
                                       const std::vector<int>& states) override {
        // Each state is appended with its own leading space, so an empty vector leaves the line
        // ending at the unit id, as in "shown channel_admob 5 unit-2".
        std::string line = "shown " + channel + " " + std::to_string(placement) + " " + unitId;
        for (int state : states) {
            line += " " + std::to_string(state);
        }
        calls.push_back(line);
    }
    void OnInterstitialAdShowFailed(const char* channel, int placement) override {
        calls.push_back("failed " + std::string(channel) + " " + std::to_string(placement));
    }
    void OnInterstitialAdTryLoad(const std::string& channel, const std::string& unitId) override {
        calls.push_back("try " + channel + " " + unitId);
    }
    void OnInterstitialAdLoadSucceeded(const std::string& channel, const std::string& unitId,
                                       int count) override {
        calls.push_back("loaded " + channel + " " + unitId + " " + std::to_string(count));
    }
    void OnInterstitialAdLoadFailed(const std::string& channel, const std::string& unitId,
                                    const std::string& reason) override {
        calls.push_back("load failed " + channel + " " + unitId + " " + reason);
    }
    std::vector<std::string> calls;
};

class QorAdJniTest : public testing_support::JniSdkFixture {
protected:
    void SetUp() override {
        JniSdkFixture::SetUp();
        // The listener is registered by address, so the fixture member must stay alive for as long
        // as reports can be delivered.
        QorSDKUtil::getInstance()->SetInterstitialAdListener(&m_interstitial);
    }

    RecordingInterstitialListener m_interstitial;
};

TEST_F(QorAdJniTest, ReportsFromAJavaThreadTakeEffectOnlyWhenTheQueueIsDrained) {
    QorAdController* controller = QorSDKUtil::getInstance()->GetAdController();
    testing_support::LogCapture log;
    JavaVm::CallStaticVoid("kq/app/JavaThreads", "adReports", "()V");
    // Nothing may have moved before the drain: an entry that acted directly on the Java thread
    // would already show up in one of these three places.
    EXPECT_TRUE(controller->GetAdChannels().empty());
    EXPECT_EQ(m_listener.Calls(), std::vector<std::string>{});
    EXPECT_EQ(m_interstitial.calls, std::vector<std::string>{});

    QorSDKUtil::getInstance()->HandleMessages();
    ASSERT_EQ(controller->GetAdChannels().size(), 2u);
    EXPECT_EQ(controller->GetAdChannels()[0].name, "channel_admob");
    EXPECT_EQ(controller->GetAdChannels()[0].weight, 1);
    EXPECT_EQ(controller->GetAdChannels()[1].name, "channel_chartboost");
    EXPECT_TRUE(controller->GetAdChannels()[1].crossPromoteSupported);
    // The total is 1 + 3 = 4. The second report of channel_admob is refused as a duplicate and
    // adds no weight.
    EXPECT_EQ(controller->GetTotalWeight(), 4);
    EXPECT_TRUE(
        log.contains("register ad channel channel_chartboost with weight: 3 successfully", 0));
    EXPECT_TRUE(log.contains("RegisterAdChannel, duplicate channel channel_admob", 2));
    EXPECT_STREQ(controller->GetAdChannelWithCrossPromoteSupported(), "channel_chartboost");
    EXPECT_EQ(m_listener.Calls(), std::vector<std::string>{"OnAdFinished channel_chartboost 7 2"});
    // The whole vector is compared, so the drain must also keep the order in which the reports
    // were made.
    EXPECT_EQ(m_interstitial.calls,
              (std::vector<std::string>{"shown channel_admob 4 unit-1 1 2",
                                        "shown channel_admob 5 unit-2", "failed channel_admob 6",
                                        "try channel_admob unit-3", "loaded channel_admob unit-3 2",
                                        "load failed channel_admob unit-4 no fill"}));
}

TEST_F(QorAdJniTest, TheJavaSideAsksWhetherAnAdMayShowNow) {
    constexpr const char* kManager = "com/quorvant/ad/QorAdManager";
    EXPECT_TRUE(JavaVm::CallStaticBoolean(kManager, "CanShowAdImmediately", "()Z"));
    // Changing the answer between two identical calls shows that the listener is asked again and
    // no earlier answer is reused.
    m_listener.SetCanShowAd(false);
    EXPECT_FALSE(JavaVm::CallStaticBoolean(kManager, "CanShowAdImmediately", "()Z"));
}

}  // namespace
