/*
 * Calls static Java methods of the activity and application classes in a JVM and checks what their
 * native side does with the game runtime, the managers and the log. A recording runtime is
 * installed as the global instance; its fields supply the answers and its list keeps the calls.
 * Some entry points answer or act within the call, while pushes, deep links and the notice of
 * synchronized user data wait in a message queue until Drain runs them on the test's thread.
 * TearDown clears the global state that SetUp and the tests have changed.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/Base/KQDeployConfig.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Session/KQDeepLinkManager.h"
#include "Classes/MatchKernel/Runtime/Session/KQPushNotificationManager.h"
#include "engine/EngineLog.h"
#include "support/Jvm/JniSdkFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaVm;
using testing_support::LogCapture;

// Class names with slashes, the form in which JNI looks them up. The entry point names in the
// expected log lines contain the same package and class.
constexpr const char* kActivity = "com/tarnik/pebbleon/Glimmerwood";
constexpr const char* kApplication = "com/tarnik/pebbleon/ApplicationGW";

// The runtime as the activity's calls reach it. The shared test runtime would bring a second
// copy of the game's libraries beside the game library's; only what the entry points reach
// answers here.
class ActivityRuntime : public KQGameRuntime {
public:
    // Read from a field, so a test can change the answer between two calls.
    bool IsExistingUser() const override { return existingUser; }
    const std::string& GetServerUrl() const override { return serverUrl; }
    // Joins version, kind and text with single spaces, so an empty text leaves a trailing space in
    // the expected entry.
    void NewVersionAvaiable(int version, bool forced, const std::string& text) override {
        calls.push_back("NewVersionAvaiable " + std::to_string(version) + " " +
                        (forced ? "forced " : "optional ") + text);
    }
    void OnUserDataSynchronized(bool changed) override {
        calls.push_back(changed ? "OnUserDataSynchronized changed" : "OnUserDataSynchronized");
    }
    void trackPn(const std::string& type, const std::string& data) override {
        calls.push_back("trackPn " + type + " " + data);
    }
    bool IsUserInited() const override { return false; }

    bool existingUser = false;
    std::string serverUrl;
    // Kept in order of arrival, which lets a test tell immediate calls from queued ones.
    std::vector<std::string> calls;

    // Not reached from the activity's calls.
    const KQGameMessages& GetGameMessages() const override { throw Unreached(); }
    // Members that act, or that have no null to return, throw, so an unexpected call is noticed;
    // the pointer getters answer with null.
    void ScheduleLocalNotifaction() override { throw Unreached(); }
    void SetNeedUpdate(bool, const std::string&) override { throw Unreached(); }
    std::shared_ptr<KQCrystalStoreLogic> GetCrystalStoreLogic() const override { return {}; }
    std::shared_ptr<KQSocialGameData> GetSocialGameData() const override { return {}; }
    std::shared_ptr<KQLevelLogic> GetLevelLogic() const override { return {}; }
    std::shared_ptr<KQItemTable> GetItemTable() const override { return {}; }
    KQWorldMapLayerBase* GetWorldMapLayer() const override { return nullptr; }
    IGameScene* GetCurrentScene() const override { return nullptr; }
    std::shared_ptr<KQAutoTest> GetAutoTest() const override { return nullptr; }
    std::shared_ptr<KQIntroManager> GetIntroManager() const override { return nullptr; }
    std::shared_ptr<KQUserData> GetUserData() const override { return {}; }
    std::shared_ptr<KQMerchandiseLogic> GetMerchandiseLogic() const override { return {}; }
    std::shared_ptr<KQWeekendSaleLogic> GetWeekendSaleLogic() const override { return {}; }
    std::shared_ptr<KQStarterPackLogic> GetStarterPackLogic() const override { return {}; }
    std::shared_ptr<KQSpecialOfferManager> GetSpecialOfferManager() const override { return {}; }
    std::shared_ptr<IMessageBox> GetMessageBox() const override { return {}; }
    bool PurchaseIAPProduct(const std::string&) override { throw Unreached(); }
    std::shared_ptr<KQLevelRuntime> CreateLevelById(int32_t) override { throw Unreached(); }
    void RecordBeginLevel(int32_t) override { throw Unreached(); }
    void RecordEndLevel(int32_t, bool) override { throw Unreached(); }
    void SendUserRecordToServer(bool) override { throw Unreached(); }
    std::shared_ptr<KQAnimation> GetAnimation() const override { return {}; }
    std::shared_ptr<KQLevelRuntime> GetCurrentLevel() const override { return {}; }
    void SetCurrentScene(IGameScene*) override { throw Unreached(); }
    std::shared_ptr<KQABGroupKey> GetABGroupKey() const override { return {}; }
    std::shared_ptr<KQSetting> GetSetting() const override { return {}; }
    std::shared_ptr<KQMerchandiseTable> GetMerchandiseTable() const override { return {}; }
    std::shared_ptr<KQWeekEventLogic> GetWeekEventLogic() const override { return {}; }
    std::shared_ptr<KQBalloonEventLogic> GetBalloonEventLogic() const override { return {}; }
    void SaveUserData(bool) override { throw Unreached(); }
    int64_t GetServerTime() const override { throw Unreached(); }
    int64_t TryGetServerTime() const override { throw Unreached(); }

private:
    // Returns the exception so that the throw stands in the override itself, which then needs no
    // return value.
    static std::logic_error Unreached() { return std::logic_error("not an activity call"); }
};

class KQActivityRuntimeJniTest : public testing_support::JniSdkFixture {
protected:
    void SetUp() override {
        JniSdkFixture::SetUp();
        // The entry points find the runtime through this global instance, so it has to be set
        // before a test calls into Java.
        KQGameRuntime::SetInstance(m_runtime);
        // Both switches start on; the test of the off state clears them itself.
        KQVersionConfig::Config().m_bDeepLinkEnabled = true;
        KQVersionConfig::Config().m_bPushNotificationEnabled = true;
    }
    // The managers, settings and log sink outlive a single test, so they are reset for the next
    // one. The base goes last, the reverse of SetUp.
    void TearDown() override {
        KQGameRuntime::SetInstance(nullptr);
        KQDeepLinkManager::getInstance()->ResetForTests();
        KQPushNotificationManager::getInstance()->ResetForTests();
        KQVersionConfig::ResetForTests();
        KQDeployConfig::GetInstance().Reset();
        // A test may have installed a sink that refers to its local vector, which no longer exists
        // here.
        engine::setLogSink({});
        JniSdkFixture::TearDown();
    }
    // Fits methods taking up to two object references. The signature has to match the Java
    // declaration because JNI looks the method up by it; calls with an int or a boolean go to
    // JavaVm directly.
    static void CallVoid(const char* method, const char* signature, jobject first = nullptr,
                         jobject second = nullptr) {
        JavaVm::CallStaticVoid(kActivity, method, signature, first, second);
    }
    // Plays the part of the render thread by running what the entry points have queued.
    void Drain() { QorSDKUtil::getInstance()->HandleMessages(); }

    // The fixture's own share keeps the recorded calls readable after the global instance has been
    // cleared.
    std::shared_ptr<ActivityRuntime> m_runtime = std::make_shared<ActivityRuntime>();
};

TEST_F(KQActivityRuntimeJniTest, CallsFromAJavaThreadReachTheRuntimeOnlyWhenTheQueueIsDrained) {
    JavaVm::CallStaticVoid("kq/app/JavaThreads", "activityCalls", "()V");
    // The calls have been made but still wait in the queue.
    EXPECT_EQ(m_runtime->calls, std::vector<std::string>{});

    Drain();
    EXPECT_EQ(m_runtime->calls,
              (std::vector<std::string>{"trackPn login first", "OnUserDataSynchronized changed",
                                        "trackPn holiday_event second"}));
}

TEST_F(KQActivityRuntimeJniTest, ADeepLinkIsMadeOnTheRenderThread) {
    LogCapture log;
    CallVoid("InitializeDeepLink", "(Ljava/lang/String;Ljava/lang/String;)V",
             JavaVm::NewText("welcome_back"), JavaVm::NewText("gift"));
    // The call itself writes this line, before the drain; the deep link's task appears only
    // afterwards.
    EXPECT_TRUE(log.contains("Java_com_tarnik_pebbleon_Glimmerwood_InitializeDeepLink"));
    EXPECT_FALSE(KQDeepLinkManager::getInstance()->hasTaskToExecute());

    Drain();
    EXPECT_TRUE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
}

TEST_F(KQActivityRuntimeJniTest, WithTheirSwitchOffDeepLinksAndPushesDoNothingAndLogNothing) {
    KQVersionConfig::Config().m_bDeepLinkEnabled = false;
    KQVersionConfig::Config().m_bPushNotificationEnabled = false;
    LogCapture log;
    CallVoid("InitializeDeepLink", "(Ljava/lang/String;Ljava/lang/String;)V",
             JavaVm::NewText("welcome_back"), JavaVm::NewText("gift"));
    CallVoid("AddPushNotificationInstances", "(Ljava/lang/String;Ljava/lang/String;)V",
             JavaVm::NewText("login"), JavaVm::NewText("x"));
    // Drained all the same, to bring out a message queued in spite of the switches.
    Drain();
    EXPECT_EQ(log.texts(), std::vector<std::string>{});
    EXPECT_FALSE(KQDeepLinkManager::getInstance()->hasTaskToExecute());
    EXPECT_EQ(m_runtime->calls, std::vector<std::string>{});
    EXPECT_FALSE(JavaVm::CallStaticBoolean(kApplication, "IsPnEnabled", "()Z"));
    // The switch is read at the time of the call, so a change shows in the next answer.
    KQVersionConfig::Config().m_bPushNotificationEnabled = true;
    EXPECT_TRUE(JavaVm::CallStaticBoolean(kApplication, "IsPnEnabled", "()Z"));
}

TEST_F(KQActivityRuntimeJniTest, APushIsAnnouncedThenAdded) {
    LogCapture log;
    CallVoid("AddPushNotificationInstances", "(Ljava/lang/String;Ljava/lang/String;)V",
             JavaVm::NewText("login"), JavaVm::NewText("{\"a\":1}"));
    // Checked before the drain, so the announcement comes from the call; the runtime hears of the
    // push later, with its data unchanged.
    EXPECT_TRUE(log.contains("PN(type:login, data:{\"a\":1}) will be added."));
    Drain();
    EXPECT_EQ(m_runtime->calls, std::vector<std::string>{"trackPn login {\"a\":1}"});
}

// A null or broken text from Java is refused where it is read: the call goes on with an empty
// text and one line says where.
TEST_F(KQActivityRuntimeJniTest, UnusableTextsFromJavaBecomeEmpty) {
    LogCapture log;
    // Two kinds of unusable text: a null, and D800, a high surrogate without its low half, which
    // is not valid UTF-16.
    CallVoid("AddPushNotificationInstances", "(Ljava/lang/String;Ljava/lang/String;)V", nullptr,
             JavaVm::NewUtf16(u"\xD800"));
    // The cast gives the null the type of an object reference, which a bare nullptr lacks.
    JavaVm::CallStaticVoid(kActivity, "DidVersionInfoGet", "(IZLjava/lang/String;)V", jint{0},
                           JNI_FALSE, static_cast<jobject>(nullptr));
    Drain();
    EXPECT_TRUE(log.contains("Java_com_tarnik_pebbleon_Glimmerwood_AddPushNotificationInstances"));
    // The version stands first although its call was made second: it goes straight to the runtime,
    // while the push waits for the drain. With both of its texts empty, the push is recorded as
    // "trackPn" and two spaces.
    EXPECT_EQ(m_runtime->calls,
              (std::vector<std::string>{"NewVersionAvaiable 0 optional ", "trackPn  "}));
}

TEST_F(KQActivityRuntimeJniTest, ANewVersionReachesTheRuntime) {
    LogCapture log;
    JavaVm::CallStaticVoid(kActivity, "DidVersionInfoGet", "(IZLjava/lang/String;)V", jint{268},
                           JNI_TRUE, JavaVm::NewText("Update now"));
    EXPECT_TRUE(log.contains("Java_com_tarnik_pebbleon_Glimmerwood_didDidVersionInfoGet"));
    // Compared without a drain, because this call reaches the runtime before it returns.
    EXPECT_EQ(m_runtime->calls,
              std::vector<std::string>{"NewVersionAvaiable 268 forced Update now"});
}

TEST_F(KQActivityRuntimeJniTest, TheRuntimesValuesAreAnsweredAtOnce) {
    std::vector<std::string> engineLines;
    engine::setLogSink([&](int, const std::string& text) { engineLines.push_back(text); });
    m_runtime->serverUrl = "https://game.example.test/api";
    m_runtime->existingUser = true;
    EXPECT_EQ(JavaVm::CallStaticText(kActivity, "GetServerURL", "()Ljava/lang/String;"),
              "https://game.example.test/api");
    EXPECT_TRUE(JavaVm::CallStaticBoolean(kActivity, "IsExistingUser", "()Z"));
    m_runtime->existingUser = false;
    EXPECT_FALSE(JavaVm::CallStaticBoolean(kActivity, "IsExistingUser", "()Z"));
    // The exact match also shows that GetServerURL adds no line to the engine log.
    EXPECT_EQ(engineLines, (std::vector<std::string>{
                               "Java_com_tarnik_pebbleon_Glimmerwood_IsExistingUser: true",
                               "Java_com_tarnik_pebbleon_Glimmerwood_IsExistingUser: false"}));
}

TEST_F(KQActivityRuntimeJniTest, WithoutARuntimeTheAnswersAreEmptyAndTheCallsDropped) {
    KQGameRuntime::SetInstance(nullptr);
    LogCapture log;
    EXPECT_EQ(JavaVm::CallStaticText(kActivity, "GetServerURL", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(JavaVm::CallStaticBoolean(kActivity, "IsExistingUser", "()Z"));
    CallVoid("DidSyncUserAccount", "()V");
    // Drained before the log is read, so that anything the call may have queued has run too.
    Drain();
    EXPECT_TRUE(log.contains(
        "Java_com_tarnik_pebbleon_Glimmerwood_DidSyncUserAccount: no game runtime", 2));
    EXPECT_TRUE(
        log.contains("Java_com_tarnik_pebbleon_Glimmerwood_GetServerURL: no game runtime", 2));
}

// The push backend's credentials are deployment settings handed over as they are and never
// written to the log.
TEST_F(KQActivityRuntimeJniTest, ThePushCredentialsComeFromTheDeploymentSettingsUnlogged) {
    // Both values are 40 characters long and distinctive, so a match in the log would come from
    // the credential and not from ordinary text.
    const std::string appId(40, 'a');
    const std::string clientKey = "K3y" + std::string(37, '9');
    Json::Value settings;
    settings[KQVersionConfig::PUSH_APP_ID] = appId;
    settings[KQVersionConfig::PUSH_CLIENT_KEY] = clientKey;
    KQDeployConfig::GetInstance().LoadJson(settings);
    // Capturing starts after the settings are loaded, so it covers the two getters alone.
    LogCapture log;
    EXPECT_EQ(JavaVm::CallStaticText(kApplication, "GetParseApplicationId", "()Ljava/lang/String;"),
              appId);
    EXPECT_EQ(JavaVm::CallStaticText(kApplication, "GetParseClientKey", "()Ljava/lang/String;"),
              clientKey);
    EXPECT_FALSE(log.contains(appId));
    EXPECT_FALSE(log.contains(clientKey));
}

}  // namespace
