/*
 * Drives the SDK facade on the desktop platform with recorders at both ends: a platform utility
 * that notes calls going out and two listeners that note failures coming back. An ad request
 * passes the ad controller, which picks a channel, and then reaches the platform or is reported as
 * failed. Other tests cover Init and what a failed one leaves behind, setters that keep their
 * first value, and queued calls. SetUp installs the platform and the interstitial listener, but
 * the ad listener is heard only after Init has received m_listener.
 */
#include "libQorSDK/core/internal/QorSDKUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libQorSDK/core/ads/QorAdListener.h"
#include "libQorSDK/core/ads/QorInterstitialAdListener.h"
#include "libQorSDK/core/ads/QorRewardedVideoAbstraction.h"
#include "libQorSDK/core/ads/QorRewardedVideoListener.h"
#include "libQorSDK/core/internal/GameOptions.h"
#include "libQorSDK/core/internal/QorSDKInternal.h"
#include "libQorSDK/core/internal/QorSDKUtilListener.h"
#include "libQorSDK/core/purchase/QorIAPHandler.h"
#include "libQorSDK/core/purchase/QorIapHandlerV1.h"
#include "libQorSDK/platform/desktop/QorIapHandlerV1Desktop.h"
#include "libQorSDK/platform/desktop/QorPlatformUtilDesktop.h"
#include "support/LogCapture.h"

namespace {

// Notes the ad and banner calls that reach the platform.
class RecordingPlatformUtil : public QorPlatformUtilDesktop {
public:
    // Borrows the list, which stays with the fixture while the facade owns this object.
    explicit RecordingPlatformUtil(std::vector<std::string>* calls) : m_calls(calls) {}

    void ShowAdByChannel(const char* channel, int placement) override {
        note("ShowAdByChannel " + std::string(channel) + " " + std::to_string(placement));
    }
    void ShowAdWhenReady(const char* channel, int placement) override {
        note("ShowAdWhenReady " + std::string(channel) + " " + std::to_string(placement));
    }
    void ShowCrossPromoteADByChannel(const char* channel, QOR_AD_SHOW_LOCATION location,
                                     int placement) override {
        note("ShowCrossPromoteADByChannel " + std::string(channel) + " " +
             std::to_string(static_cast<int>(location)) + " " + std::to_string(placement));
    }
    void ShowBannerAdByChannel(const char* channel, bool first, bool second) override {
        // The flags are written as digits, so (true, false) reads "10".
        note("ShowBannerAdByChannel " + std::string(channel) + " " + std::to_string(first) +
             std::to_string(second));
    }
    void HideBannerAdByChannel(const char* channel) override {
        note("HideBannerAdByChannel " + std::string(channel));
    }
    std::vector<int> queryBannerAdStateByChannel(const char* channel) override {
        note("queryBannerAdStateByChannel " + std::string(channel));
        // A fixed answer that the banner test expects back from the facade unchanged.
        return {1, 0};
    }
    void loadAd() override { note("loadAd"); }
    void TrackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override {
        // Notes the number of parameters only, not their names or values.
        note("TrackEvent " + name + " " + std::to_string(parameters.size()));
    }

private:
    void note(const std::string& call) { m_calls->push_back(call); }
    std::vector<std::string>* m_calls;
};

class RecordingAdListener : public QorAdListener {
public:
    void OnAdFinished(const char* channel, int placement, QOR_AD_SHOW_RESULTS result) override {
        // Failure reports arrive with a null channel, and building a std::string from null is
        // undefined behaviour.
        calls.push_back(std::string(channel ? channel : "(null)") + " " +
                        std::to_string(placement) + " " + std::to_string(result));
    }
    // Differs from the true that is answered when no listener is set, so a test can tell whether
    // this listener was asked.
    bool CanShowAdImmediately() override { return false; }
    std::vector<std::string> calls;
};

class RecordingInterstitialListener : public QorInterstitialAdListener {
public:
    void OnInterstitialAdShowFailed(const char* channel, int placement) override {
        calls.push_back(std::string(channel) + " " + std::to_string(placement));
    }
    void OnInterstitialAdShowSucceeded(const std::string&, int, const std::string&,
                                       const std::vector<int>&) override {}
    void OnInterstitialAdTryLoad(const std::string&, const std::string&) override {}
    void OnInterstitialAdLoadSucceeded(const std::string&, const std::string&, int) override {}
    void OnInterstitialAdLoadFailed(const std::string&, const std::string&,
                                    const std::string&) override {}
    std::vector<std::string> calls;
};

class GameListener : public QorSDKUtilListener {
public:
    GameOptions* CreateGameOptions() override { return new GameOptions(); }
    QorPaymentChannelInfo* GetPaymentChannelInfo(QorPaymentChannelTypes) override {
        return nullptr;
    }
    qorsdk::QorIAPListenerV1* GetIAPListener() override { return nullptr; }
    // Points into this object, so it is valid only as long as the listener itself.
    QorAdListener* GetAdListener() override { return &ads; }
    RecordingAdListener ads;
};

class QorSDKUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto platform = std::make_unique<RecordingPlatformUtil>(&m_platformCalls);
        // Taken before the move; it stays valid for as long as the facade keeps this utility
        // installed.
        m_platform = platform.get();
        m_facade.SetPlatformUtil(std::move(platform));
        m_facade.SetInterstitialAdListener(&m_interstitial);
    }
    // The init result is static and would carry over into later tests, so it is reset here even
    // when a test stops early.
    void TearDown() override { QorIapHandlerV1Desktop::SetInitResult(true); }

    // The failure report as both listeners heard it.
    std::vector<std::string> reports() const {
        // The ad listener's calls come first, whatever the real order in time. Two failures for
        // placements 21 and 22 therefore read 21, 22 from the ad listener, then 21, 22 from the
        // interstitial one.
        std::vector<std::string> all = m_listener.ads.calls;
        for (const std::string& call : m_interstitial.calls) {
            all.push_back("interstitial " + call);
        }
        return all;
    }

    // Declared before the facade, so it is already capturing while the facade is built and still
    // there while it is destroyed.
    testing_support::LogCapture m_log;
    QorSDKUtil m_facade;
    RecordingPlatformUtil* m_platform = nullptr;
    std::vector<std::string> m_platformCalls;
    GameListener m_listener;
    RecordingInterstitialListener m_interstitial;
};

TEST_F(QorSDKUtilTest, InitWithAListenerKeepsItAndFetchesThePackageInfo) {
    QorDesktopDeviceTexts texts;
    texts.versionCode = "267";
    texts.versionName = "2.6.7";
    // Must come before Init, which fetches the package info that GetPackageInfo returns below.
    m_platform->SetDeviceTexts(texts);
    ASSERT_TRUE(m_facade.Init(&m_listener, true));
    EXPECT_EQ(m_facade.GetListener(), &m_listener);
    EXPECT_NE(m_facade.GetGameOptions(), nullptr);
    EXPECT_NE(m_facade.GetIAPHandlerV1(), nullptr);
    // The second argument of Init chooses one of two purchase handlers, and the getter of the
    // other stays null.
    EXPECT_EQ(m_facade.GetIAPHandler(), nullptr);
    EXPECT_EQ(m_facade.GetAdListener(), &m_listener.ads);
    EXPECT_EQ(m_facade.GetPackageInfo().versionName, "2.6.7");
    EXPECT_TRUE(m_log.contains("Fetch package info with version code 267, version name 2.6.7"));
}

TEST_F(QorSDKUtilTest, InitWithoutTheV1HandlerMakesTheOtherOne) {
    ASSERT_TRUE(m_facade.Init(&m_listener, false));
    EXPECT_EQ(m_facade.GetIAPHandlerV1(), nullptr);
    EXPECT_NE(m_facade.GetIAPHandler(), nullptr);
}

TEST_F(QorSDKUtilTest, InitWithANullListenerKeepsNothing) {
    EXPECT_FALSE(m_facade.Init(nullptr, true));
    EXPECT_EQ(m_facade.GetListener(), nullptr);
    // With no listener to create options, the getter falls back on the shared instance instead of
    // returning null.
    EXPECT_EQ(m_facade.GetGameOptions(), &GameOptions::GetInstance());
    EXPECT_EQ(m_facade.GetIAPHandlerV1(), nullptr);
    EXPECT_EQ(m_facade.GetIAPHandler(), nullptr);
    EXPECT_EQ(m_facade.GetAdListener(), nullptr);
}

TEST_F(QorSDKUtilTest, InitFailsWhenThePurchaseHandlerCannotStart) {
    struct Case {
        const char* what;
        std::string uniqueUserId;
        bool handlerReady;
        const char* line;
    };
    // The two cases fail for different reasons, told apart by their own line at level 2; the
    // general failure line at level 0 follows from both.
    const Case cases[] = {
        {"no database key", "", true, "Qor DB Handler is not initialized successfully."},
        {"handler not ready", "device-1", false, "Can not initialize iaphandler!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A facade for each case, so that neither the platform texts nor the outcome of an earlier
        // Init carries over.
        QorSDKUtil facade;
        QorDesktopDeviceTexts texts;
        texts.uniqueUserId = c.uniqueUserId;
        facade.SetPlatformUtil(std::make_unique<QorPlatformUtilDesktop>(texts));
        QorIapHandlerV1Desktop::SetInitResult(c.handlerReady);
        // Clears the lines of the case before, which could otherwise satisfy the checks below.
        m_log.clear();
        EXPECT_FALSE(facade.Init(&m_listener, true));
        EXPECT_TRUE(m_log.contains(c.line, 2));
        EXPECT_TRUE(m_log.contains("IAP Handler initialize failed", 0));
        // A failed Init leaves neither the listener nor the handler reachable, although a valid
        // listener was passed in.
        EXPECT_EQ(facade.GetListener(), nullptr);
        EXPECT_EQ(facade.GetIAPHandlerV1(), nullptr);
    }
}

TEST_F(QorSDKUtilTest, ShowAdWithAdsDisabledReportsTheFailureToBothListeners) {
    ASSERT_TRUE(m_facade.Init(&m_listener, true));
    // With a channel registered, only the disabled flag can explain the failure below.
    ASSERT_TRUE(m_facade.GetAdController()->RegisterAdChannel("channel_admob", 1, true));
    m_log.clear();
    m_facade.SetEnableAD(false);
    EXPECT_TRUE(m_log.contains("SetEnableAD, Ad is now set to disabled", 0));
    m_facade.ShowAD(12);
    EXPECT_TRUE(m_log.contains("TryPickAvailableAdChannel, Ad is not enabled!", 0));
    // The same failure reaches the listeners in two forms: the ad listener gets a null channel,
    // placement 12 and result 2, while the interstitial listener gets the name channel_invalid and
    // the placement.
    EXPECT_EQ(reports(),
              (std::vector<std::string>{"(null) 12 2", "interstitial channel_invalid 12"}));
    EXPECT_TRUE(m_platformCalls.empty());
}

TEST_F(QorSDKUtilTest, ShowAdPicksAChannelByWeight) {
    QorAdController& ads = *m_facade.GetAdController();
    ASSERT_TRUE(ads.RegisterAdChannel("channel_admob", 1, false));
    ASSERT_TRUE(ads.RegisterAdChannel("channel_applovin", 3, false));
    std::int64_t draw = 0;
    // Replaces chance with the local draw, which is captured by reference so that it can change
    // between calls. With weights 1 and 3, draw 0 falls to channel_admob and draw 1 is already
    // past its share, so it falls to channel_applovin.
    ads.SetRandomSource([&draw](std::int64_t) { return draw; });
    m_facade.ShowAD(4);
    draw = 1;
    m_facade.ShowADWhenReady(5);
    EXPECT_EQ(m_platformCalls, (std::vector<std::string>{"ShowAdByChannel channel_admob 4",
                                                         "ShowAdWhenReady channel_applovin 5"}));
    // Init was not called, so of the two listeners only the interstitial one could have heard a
    // failure here.
    EXPECT_TRUE(reports().empty());
}

TEST_F(QorSDKUtilTest, ShowAdWithoutAChannelReportsTheFailure) {
    ASSERT_TRUE(m_facade.Init(&m_listener, true));
    // Ads are enabled but no channel is registered. Both listeners hear the same report as with
    // ads disabled; the log differs, with a line at level 2 instead of 0.
    m_facade.ShowADWhenReady(9);
    EXPECT_TRUE(m_log.contains("TryPickAvailableAdChannel, No valid ad channel exist!", 2));
    EXPECT_EQ(reports(),
              (std::vector<std::string>{"(null) 9 2", "interstitial channel_invalid 9"}));
}

TEST_F(QorSDKUtilTest, CrossPromotionFailuresReportThePlacementNotTheLocation) {
    ASSERT_TRUE(m_facade.Init(&m_listener, true));
    // This channel does not qualify for cross promotion, so the first request fails although a
    // channel exists.
    ASSERT_TRUE(m_facade.GetAdController()->RegisterAdChannel("channel_admob", 1, false));
    // Location 3 is unlike the placements 21 to 23, so a mix-up of the two arguments would show in
    // the reports.
    const auto location = static_cast<QOR_AD_SHOW_LOCATION>(3);
    m_facade.ShowCrossPromoteAD(location, 21);
    EXPECT_TRUE(m_log.contains("No Cross promote Ad Channel!", 0));

    m_facade.SetCrossPromoteEnabled(false);
    EXPECT_TRUE(m_log.contains("SetCrossPromoteEnabled, Cross Promotion is now set to disabled"));
    m_facade.ShowCrossPromoteAD(location, 22);
    EXPECT_TRUE(m_log.contains("Cross promote is not enabled!", 0));
    // Only the placement is reported. The report is the same whether the channel was missing (21)
    // or cross promotion was switched off (22).
    EXPECT_EQ(reports(), (std::vector<std::string>{"(null) 21 2", "(null) 22 2",
                                                   "interstitial channel_invalid 21",
                                                   "interstitial channel_invalid 22"}));

    m_facade.SetCrossPromoteEnabled(true);
    // A weight of 0 does not keep this channel from being chosen for cross promotion.
    ASSERT_TRUE(m_facade.GetAdController()->RegisterAdChannel("channel_cross", 0, true));
    m_facade.ShowCrossPromoteAD(location, 23);
    EXPECT_EQ(m_platformCalls,
              std::vector<std::string>{"ShowCrossPromoteADByChannel channel_cross 3 23"});
}

TEST_F(QorSDKUtilTest, TheFirstListenersAndVideoFacadeStay) {
    RecordingInterstitialListener second;
    // SetUp has already filled this slot, so the second listener is ignored.
    m_facade.SetInterstitialAdListener(&second);
    EXPECT_EQ(m_facade.GetInterstitialAdListener(), &m_interstitial);

    class Videos : public QorRewardedVideoListener {
        void onRewardedVideoFinished() override {}
        void onRewardedVideoBegin() override {}
        void onRewardedVideoEnd() override {}
    } firstVideos, secondVideos;
    // A null does not use up the slot: firstVideos is still accepted after it, and only then is
    // the listener fixed.
    m_facade.SetRewardedVideoListener(nullptr);
    m_facade.SetRewardedVideoListener(&firstVideos);
    m_facade.SetRewardedVideoListener(&secondVideos);
    EXPECT_EQ(m_facade.GetRewardedVideoListener(), &firstVideos);

    EXPECT_EQ(m_facade.GetRewardedVideoAbstraction(), nullptr);
    // The first name creates the video facade and settles its provider; the second call changes
    // nothing.
    m_facade.SetRewardedVideoAbstraction("fyber");
    m_facade.SetRewardedVideoAbstraction("applovin");
    ASSERT_NE(m_facade.GetRewardedVideoAbstraction(), nullptr);
    EXPECT_EQ(m_facade.GetRewardedVideoAbstraction()->GetProviderName(), "fyber");
}

TEST_F(QorSDKUtilTest, BannersGoToTheAdmobChannelAndForwardersPassThrough) {
    // No channel is registered in this test: these calls name channel_admob themselves and need no
    // pick by the ad controller.
    m_facade.ShowBannerAdByAdmob(true, false);
    m_facade.HideBannerAdByAdmob();
    EXPECT_EQ(m_facade.queryBannerAdStateByAdmob(), (std::vector<int>{1, 0}));
    m_facade.PrepareAD();
    m_facade.TrackEvent("level_end", {{"level", "5"}, {"result", "won"}});
    EXPECT_EQ(m_platformCalls, (std::vector<std::string>{"ShowBannerAdByChannel channel_admob 10",
                                                         "HideBannerAdByChannel channel_admob",
                                                         "queryBannerAdStateByChannel "
                                                         "channel_admob",
                                                         "loadAd", "TrackEvent level_end 2"}));

    QorDesktopDeviceTexts texts;
    texts.uniqueUserId = "device-7";
    texts.language = "de";
    texts.networkConnected = false;
    // Changes the utility already installed in the facade, and the getters below must return these
    // new texts.
    m_platform->SetDeviceTexts(texts);
    EXPECT_EQ(m_facade.GetUniqueUserId(), "device-7");
    EXPECT_EQ(m_facade.GetLanguage(), "de");
    EXPECT_FALSE(m_facade.isNetworkConnected());
    EXPECT_NE(m_facade.GenerateGUID(), m_facade.GenerateGUID());
}

TEST_F(QorSDKUtilTest, SafeAsyncCallRunsAtTheNextHandleMessages) {
    int calls = 0;
    m_facade.SafeAsyncCall([&calls] { ++calls; });
    // Still 0, as the call is queued and not run in place.
    EXPECT_EQ(calls, 0);
    m_facade.HandleMessages();
    EXPECT_EQ(calls, 1);
    // A function put straight into the queue is run by the same HandleMessages that serves
    // SafeAsyncCall.
    m_facade.GetMessageQueue()->AddFunction([&calls] { ++calls; });
    m_facade.HandleMessages();
    EXPECT_EQ(calls, 2);
}

TEST_F(QorSDKUtilTest, TheInternalPathAsksTheFacadesListeners) {
    QorSDKInternal internal(m_facade);
    // Without a listener the answer is true, the notification goes nowhere and the payment info is
    // null, so these calls are valid before Init.
    EXPECT_TRUE(internal.CanShowAdImmediately());
    internal.Notify_OnAdFinished("channel_admob", 3, QOR_AD_SHOW_RESULT_SHOWN);
    EXPECT_EQ(internal.GetPaymentChannelInfoByChannel(static_cast<QorPaymentChannelTypes>(1)),
              nullptr);
    EXPECT_EQ(internal.GetListener(), nullptr);

    // The internal object was built before this Init and still reaches the new listener, so it
    // looks it up through the facade instead of keeping what it found when it was built.
    ASSERT_TRUE(m_facade.Init(&m_listener, true));
    EXPECT_FALSE(internal.CanShowAdImmediately());
    internal.Notify_OnAdFinished("channel_admob", 3, QOR_AD_SHOW_RESULT_SHOWN);
    // A single entry: the notification sent before Init was not stored for later delivery. The
    // final 0 is the value of QOR_AD_SHOW_RESULT_SHOWN.
    EXPECT_EQ(m_listener.ads.calls, std::vector<std::string>{"channel_admob 3 0"});
    EXPECT_EQ(internal.GetListener(), &m_listener);
    EXPECT_EQ(internal.GetAdController(), m_facade.GetAdController());
}

TEST_F(QorSDKUtilTest, ANullPlatformUtilityIsRefused) {
    // The setter otherwise returns the utility it replaced. Null here means that nothing was
    // replaced, so m_platform stays installed and valid.
    EXPECT_EQ(m_facade.SetPlatformUtil(nullptr), nullptr);
    EXPECT_EQ(m_facade.GetPlatformUtil(), m_platform);
    EXPECT_TRUE(m_log.contains("refused a null platform utility", 2));
}

}  // namespace
