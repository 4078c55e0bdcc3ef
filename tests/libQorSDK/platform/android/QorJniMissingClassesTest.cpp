// The game library in a VM whose class path holds none of the app's classes.

#include <gtest/gtest.h>

#include <thread>

#include "Classes/Platform/KQPlatformUtil.h"
#include "engine/FileUtils.h"
#include "libQorSDK/core/ads/QorRewardedVideoAbstraction.h"
#include "libQorSDK/core/internal/QorNativeShare.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/core/purchase/QorIapHandlerV1.h"
#include "libQorSDK/platform/android/QorJniCaches.h"
#include "libQorSDK/platform/android/QorPlatformUtilAndroid.h"
#include "support/Jvm/JavaVm.h"
#include "support/LogCapture.h"
#include "support/Runtime/FakeSdkListener.h"
#include "support/TempDir.h"

namespace {

using testing_support::LogCapture;

// The slash form that JNI class lookups take; a cached method is looked up as this name, a dot and
// the method's name.
constexpr const char* kBridge = "com/quorvant/qorsdk/QorSDKJNIBridge";

// Both lookups answer null rather than throw. The other tests in this suite rest on this state, so
// a failure here explains failures further down.
TEST(QorJniMissingClassesTest, WithoutTheBridgeClassTheLoadHookCachesNothing) {
    EXPECT_EQ(QorJniCaches::getInstance()->getClass(kBridge), nullptr);
    EXPECT_EQ(QorJniCaches::getInstance()->getMethod(std::string(kBridge) + ".SetPnValue"),
              nullptr);
}

// The two calls go through the cached class, so the log names the class and not a method. The text
// after "in" is the implementation chosen for the call: the user value is already sorted by its
// field, to SetPnUserValueCurrentLevel, before the class is found missing.
TEST(QorJniMissingClassesTest, CachedCallsLogTheMissingClassAndCallNothing) {
    QorPlatformUtilAndroid util;
    PnValue value{};
    LogCapture log;
    std::thread worker([&] {
        util.SetPnValue("k", value, PN_VALUE_TYPE_INT, false);
        util.SetPnUserValue("u", PN_USER_FIELD_CURRENT_LEVEL, value, false);
    });
    // The join must come before the log is read, or the worker's lines could still be on their
    // way.
    worker.join();
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "Can not get the class com/quorvant/qorsdk/QorSDKJNIBridge in the jni caches in "
                  "SetPnValueImplementation",
                  "Can not get the class com/quorvant/qorsdk/QorSDKJNIBridge in the jni caches in "
                  "SetPnUserValueCurrentLevel"}));
}

// The whole list of lines is compared, so a second line from one call, or a line in another order,
// fails the test just as a missing one does.
TEST(QorJniMissingClassesTest, OrdinaryCallsGiveTheirDefaultsWithOneLineEach) {
    testing_support::TempDir dir;
    engine::FileUtils::shared().setWritablePath(dir.path().string());
    testing_support::LocalFrame frame;
    QorPlatformUtilAndroid util;
    LogCapture log;
    EXPECT_EQ(util.GetDeviceModel(), "Unknown device");
    EXPECT_FALSE(util.isNetworkConnected());
    // The record is filled beforehand so that a call which clears or overwrites it would show:
    // "1.0" has to survive.
    QORPACKAGE_INFO info{"1", "1.0"};
    util.FetchPackageInfo(&info);
    EXPECT_EQ(info.versionName, "1.0");
    EXPECT_EQ(util.queryBannerAdStateByChannel("channel_admob"), std::vector<int>{});
    util.SendPnToUser("f", "t", "d", "a");
    util.TrackEvent("e", {{"a", "b"}});
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "Can not find method com/quorvant/qorsdk/QorSDKJNIBridge.getDeviceModel",
                  "Can not find method com/quorvant/qorsdk/QorSDKJNIBridge.isNetworkConnected",
                  "Can not find method com/quorvant/qorsdk/QorSDKJNIBridge.FetchPackageInfo",
                  "Can not find method "
                  "com/quorvant/qorsdk/QorSDKJNIBridge.queryBannerAdStateByChannel",
                  "Can not find the function \"SendPnToUser\" in "
                  "com/quorvant/qorsdk/QorSDKJNIBridge",
                  "Can not find method com/quorvant/qorsdk/QorSDKJNIBridge.TrackEvent"}));
    // From here the check is for one line among others, as looking for the Android id may log
    // lines of its own.
    log.clear();
    EXPECT_EQ(util.GetUniqueUserId().size(), 32u);
    EXPECT_TRUE(log.contains("no android id; the installation's own id stands for it", 2));
}

// False means that there is no answer, and the flag is then left alone. It starts as true because
// a stray write of false would otherwise go unnoticed.
TEST(QorJniMissingClassesTest, WithoutTheCarrierVariantItsMusicSwitchIsNotAnswered) {
    LogCapture log;
    bool flag = true;
    EXPECT_FALSE(KQPlatformUtil::isMusicEnabledFromHeGame(flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Enter KQPlatformUtil::isMusicEnabledFromHeGame",
                               "KQPlatformUtil::isMusicEnabled: Cannot get static method for "
                               "GlimmerwoodChinese.isChinaMobileHeGameIntegrated"}));
    // Called after the log has been compared, so whatever it logs doesn't count; the default is 0.
    EXPECT_EQ(KQPlatformUtil::GetSystemBootTime(), 0);
}

// With no Java exit method to call, the exit falls back on the confirmation callback, which must
// run exactly once.
TEST(QorJniMissingClassesTest, WithoutTheCarrierVariantTheExitIsTheGamesQuestion) {
    int asked = 0;
    KQPlatformUtil::SetExitConfirmation([&asked] { ++asked; });
    LogCapture log;
    KQPlatformUtil::exitHeGameSdk();
    // The callback is held statically and captures the local counter by reference. It must be
    // cleared before this function returns, or a later exit would write to a dead variable.
    KQPlatformUtil::SetExitConfirmation(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "Enter KQPlatformUtil::exitHeGameSdk",
                               "KQPlatformUtil::exitHeGameSdk: Cannot get static method for "
                               "QorPaymentChannelChinaMobileHeGame.exitHeGameSdk"}));
}

// Without the bridge's purchase methods no request is in flight and a purchase ends at once.
TEST(QorJniMissingClassesTest, PurchasesWithoutTheBridgeNeitherBlockNorHang) {
    testing_support::TempDir dir;
    engine::FileUtils::shared().setWritablePath(dir.path().string());
    testing_support::FakeSdkListener listener;
    // The SDK object is shared by the whole process, so state left by an earlier test has to go
    // before Init.
    QorSDKUtil::ResetForTests();
    ASSERT_TRUE(QorSDKUtil::getInstance()->Init(&listener, true));
    qorsdk::QorIapHandlerV1* handler = QorSDKUtil::getInstance()->GetIAPHandlerV1();
    LogCapture log;
    handler->RequestProducts({"crystal_1"});
    // The same request again: if the first still counted as in flight, this one would be turned
    // away with "already been sent".
    handler->RequestProducts({"crystal_1"});
    handler->BuyProduct("crystal_1");
    EXPECT_FALSE(log.contains("already been sent"));
    // The one report comes from BuyProduct, which fails at once with the product's id; the two
    // product requests tell the listener nothing.
    EXPECT_EQ(listener.Calls(), std::vector<std::string>{"onIAPError crystal_1"});
    // The reset comes while the listener still exists, so that the shared object doesn't keep a
    // pointer to a local of this test.
    QorSDKUtil::ResetForTests();
}

TEST(QorJniMissingClassesTest, AShareWithoutTheBridgeIsNoSuccess) {
    testing_support::LocalFrame frame;
    LogCapture log;
    EXPECT_FALSE(QorNativeShare::share({"t", "c", "u", "i"}));
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "Can not find method com/quorvant/qorsdk/QorSDKJNIBridge.share"});
}

// Creating the fyber object already tries the Java request, hence three lines for fyber (create,
// ready, show) and one for supersonic, which is only asked whether it is ready. The capture must
// therefore start before the first object is made.
TEST(QorJniMissingClassesTest, RewardedVideosWithoutTheJavaMethodsAreNeverReady) {
    LogCapture log;
    QorRewardedVideoAbstraction fyber("fyber");
    EXPECT_FALSE(fyber.isRewardedVideoReady());
    fyber.showRewardedVideo();
    QorRewardedVideoAbstraction supersonic("supersonic");
    EXPECT_FALSE(supersonic.isRewardedVideoReady());
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "Can not find the function \"RequestFyberRewardedVideo\" in "
                  "QorRewardedVideoFyberImplementor",
                  "Can not find the function \"IsFyberRewardedVideoReady\" in isRewardedVideoReady",
                  "Can not find the function \"ShowFyberRewardedVideo\" in showRewardedVideo",
                  "Can not find the function \"Native_IsRewardedVideoReady\" in "
                  "isRewardedVideoReady"}));
}

TEST(QorJniMissingClassesTest, WithoutTheActivityItsServicesGiveTheirDefaults) {
    testing_support::TempDir dir;
    engine::FileUtils::shared().setWritablePath(dir.path().string());
    testing_support::LocalFrame frame;
    LogCapture log;
    EXPECT_EQ(KQPlatformUtil::GetIapPlatform(), "android");
    EXPECT_EQ(KQPlatformUtil::GetOpenUDID(), "");
    // The password keeps its 32 characters although the activity can give no device id.
    EXPECT_EQ(KQPlatformUtil::GetDBPassword().size(), 32u);
    KQPlatformUtil::ScheduleLocalNotification({{60, "x"}});
    EXPECT_TRUE(log.contains("Failed to find scheduleLocalNotification method", 0));
    EXPECT_FALSE(KQPlatformUtil::SupportSocialLogin());
    EXPECT_EQ(KQPlatformUtil::GetPackageVersion(), "");
    EXPECT_TRUE(log.contains("Failed to find getPackageVersion method", 0));
    // The two yes-or-no defaults differ: social login is answered with false, the offer wall with
    // true.
    EXPECT_TRUE(KQPlatformUtil::ShowOfferWall());
    KQPlatformUtil::CheckOfferWallReward();
    EXPECT_TRUE(log.contains("Can not find JNI method: CheckOfferWallReward", 0));
}

}  // namespace
