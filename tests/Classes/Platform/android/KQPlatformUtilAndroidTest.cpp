/*
 * Drives the platform helpers across JNI in both directions. Most tests give JavaJournal an answer
 * or an exception for a Java method, call KQPlatformUtil, then compare its result, the Java calls
 * recorded and the captured log. The rewarded-video and crash-dump tests go the other way: they
 * call static methods of the activity class and look at what the C++ side answers or changes. The
 * journal, the version config, the field theActivity and the exit confirmation outlive a single
 * test, so the fixture or the test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Platform/KQCrashDumpWriter.h"
#include "Classes/Platform/KQPlatformUtil.h"
#include "engine/FileUtils.h"
#include "support/Jvm/JavaVm.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

// JNI looks classes up by this form, with slashes in place of dots.
constexpr const char* kActivity = "com/tarnik/pebbleon/Glimmerwood";

class KQPlatformUtilAndroidTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is shared by the whole process: answers and calls left by an earlier test
        // would show up in this one.
        JavaJournal::Reset();
        engine::FileUtils::shared().setWritablePath(m_dir.path().string());
    }
    // One test writes to the shared config; the reset keeps its values from reaching the next.
    void TearDown() override { KQVersionConfig::ResetForTests(); }

    testing_support::TempDir m_dir;
    // JNI keeps a local reference until its frame ends or the native method returns to Java. A
    // test body does not return to Java, so each test has a frame of its own for the objects it
    // makes.
    testing_support::LocalFrame m_frame{64};
};

TEST_F(KQPlatformUtilAndroidTest, TheDeviceIdIsTheMd5OfTheActivitysAndroidId) {
    JavaJournal::AnswerText("androidId", "abc");
    // The published MD5 digest of the three letters abc, as 32 lower-case hex digits. The database
    // key on the next line is that same text, not a second digest of it.
    EXPECT_EQ(KQPlatformUtil::GetOpenUDID(), "9098b617171e5464c43a69093fed6963");
    EXPECT_EQ(KQPlatformUtil::GetDBPassword(), "9098b617171e5464c43a69093fed6963");
}

// An empty device id would key every such device's game database alike (or leave it in
// clear): the installation's own random key stands in.
TEST_F(KQPlatformUtilAndroidTest, WithoutAnAndroidIdTheDatabaseKeyIsTheInstallationsOwn) {
    // A null answer and an empty text must end alike, so the body runs once for each.
    for (jobject answer :
         {static_cast<jobject>(nullptr), static_cast<jobject>(JavaVm::NewText(""))}) {
        JavaJournal::Answer("androidId", answer);
        // The identifier itself stays empty. Only GetDBPassword falls back to another key, so
        // callers of GetOpenUDID must cope with an empty text.
        EXPECT_EQ(KQPlatformUtil::GetOpenUDID(), "");
        LogCapture log;
        const std::string key = KQPlatformUtil::GetDBPassword();
        EXPECT_EQ(key.size(), 32u);
        // The key has to be the same at the second call: a database keyed with the first answer
        // could not be opened with a different one.
        EXPECT_EQ(KQPlatformUtil::GetDBPassword(), key);
        EXPECT_TRUE(log.contains("No device identifier for the database key", 2));
        // The log tells that the fallback was used but must not reveal the key.
        EXPECT_FALSE(log.contains(key));
    }
}

TEST_F(KQPlatformUtilAndroidTest, TheStorePlatformIsTheActivitysOrAndroid) {
    JavaJournal::AnswerText("getIAPPlatform", "Amazon");
    EXPECT_EQ(KQPlatformUtil::GetIapPlatform(), "Amazon");
    JavaJournal::Answer("getIAPPlatform", nullptr);
    EXPECT_EQ(KQPlatformUtil::GetIapPlatform(), "android");
}

TEST_F(KQPlatformUtilAndroidTest, SocialLoginNeedsAnApiLevelAboveEight) {
    struct Case {
        int level;
        bool supported;
    };
    // The boundary lies between 8, refused, and 9, accepted. A negative level is refused too,
    // since it is not above 8.
    for (const Case& c : {Case{8, false}, Case{9, true}, Case{23, true}, Case{-1, false}}) {
        JavaJournal::Answer("getAndroidVersion",
                            JavaVm::NewObject("java/lang/Integer", "(I)V", c.level));
        EXPECT_EQ(KQPlatformUtil::SupportSocialLogin(), c.supported) << c.level;
    }
    JavaJournal::AnswerText("getPackageVersion", "1.4.2");
    EXPECT_EQ(KQPlatformUtil::GetPackageVersion(), "1.4.2");
}

TEST_F(KQPlatformUtilAndroidTest, PagesOpenThroughTheActivity) {
    LogCapture log;
    KQPlatformUtil::RateApp();
    KQPlatformUtil::GoUpdate("https://example.com/update");
    KQPlatformUtil::HandleTransferUpdate("https://example.com/transfer", "g7");
    KQPlatformUtil::RedirectToPageOnFacebook("fb://page/1", "https://example.com/page");
    KQPlatformUtil::OpenMarzipanUrl("https://example.com/promo");
    EXPECT_TRUE(KQPlatformUtil::ShowOfferWall());
    KQPlatformUtil::CheckOfferWallReward();
    // The journal notes each call as the method name followed by its arguments in quotes, in the
    // order of the calls. Comparing the whole list also rules out extra calls.
    EXPECT_EQ(JavaJournal::Take(),
              (std::vector<std::string>{
                  "rateApp", "goUpdate 'https://example.com/update'",
                  "handleTransferUpdate 'https://example.com/transfer' 'g7'",
                  "RedirectToPageOnFacebook 'fb://page/1' 'https://example.com/page'",
                  "OpenMarzipanUrl 'https://example.com/promo'", "ShowOfferWall",
                  "CheckOfferWallReward"}));
    // The whole log is compared, so the other six calls must stay silent.
    EXPECT_EQ(log.texts(), std::vector<std::string>{"KQPlatformUtil::ShowOfferWall"});
}

TEST_F(KQPlatformUtilAndroidTest, FormsAndNotificationsReachTheActivity) {
    KQPlatformUtil::ContactUS("help@example.com", "Level 12", "Stuck");
    KQPlatformUtil::HandleAccountSync("Sync account", "Level 40 found");
    // The delay is the key of the map and the text its value. A negative delay is handed on
    // unchanged, and the entries come out in the text order of their keys: -5, 3600, 60.
    KQPlatformUtil::ScheduleLocalNotification({{3600, "Hearts are full"}, {-5, "Back"}, {60, "x"}});
    // An empty list still makes the call, with an empty map, so the activity hears about it.
    KQPlatformUtil::ScheduleLocalNotification({});
    EXPECT_EQ(JavaJournal::Take(),
              (std::vector<std::string>{
                  "contactUS 'help@example.com' 'Level 12' 'Stuck'",
                  "handleAccountSync 'Sync account' 'Level 40 found'",
                  "scheduleLocalNotification Map{-5=Back, 3600=Hearts are full, 60=x}",
                  "scheduleLocalNotification Map{}"}));
}

TEST_F(KQPlatformUtilAndroidTest, TheActivityReadsTheRewardedVideoAndAdSettings) {
    struct Case {
        bool enabled;
        const char* provider;
        bool fyber;
    };
    // Each round writes the C++ config and reads it back through the activity's static methods.
    // The provider's name comes back exactly as it was set, even while rewarded video is switched
    // off.
    for (const Case& c : {Case{true, "fyber", true}, Case{false, "Fyber", false},
                          Case{true, "supersonic", false}}) {
        KQVersionConfig::Config().m_bRewardedVideoEnabled = c.enabled;
        KQVersionConfig::Config().m_strRewardedVideoProvider = c.provider;
        EXPECT_EQ(JavaVm::CallStaticBoolean(kActivity, "IsRewardedVideoSupported", "()Z"),
                  c.enabled);
        EXPECT_EQ(JavaVm::CallStaticBoolean(kActivity, "IsRewardedVideoMediationFyberUsed", "()Z"),
                  c.fyber)
            << c.provider;
        EXPECT_EQ(JavaVm::CallStaticText(kActivity, "GetRewardedVideoType", "()Ljava/lang/String;"),
                  c.provider);
    }
    EXPECT_EQ(JavaVm::CallStaticText(kActivity, "GetAdMobUnitId", "()Ljava/lang/String;"),
              "DEFAULT_ADMOB_UNIT_ID");
}

// The writer stays installed for the rest of this test process, behind the Java VM's own
// handlers, which keep taking the VM's faults first.
TEST_F(KQPlatformUtilAndroidTest, TheActivityInstallsTheCrashDumpWriterOnItsDirectory) {
    constexpr const char* kSetUp = "setUpBreakpad";
    constexpr const char* kSignature = "(Ljava/lang/String;)V";
    {
        LogCapture log;
        // This has to run before a directory is installed: the check for an empty directory below
        // holds only while none has been set in this process.
        JavaVm::CallStaticVoid(kActivity, kSetUp, kSignature, static_cast<jobject>(nullptr));
        EXPECT_EQ(log.texts().size(), 1u);
        EXPECT_EQ(KQCrashDumpWriter::Directory(), "");
    }
    const std::string dumps = m_dir.file("dumps");
    JavaVm::CallStaticVoid(kActivity, kSetUp, kSignature, JavaVm::NewText(dumps));
    EXPECT_EQ(KQCrashDumpWriter::Directory(), dumps);
    struct sigaction abortAction = {};
    // With a null new action sigaction changes nothing and only reports the current one. A handler
    // other than the default shows that SIGABRT is being caught.
    sigaction(SIGABRT, nullptr, &abortAction);
    EXPECT_NE(abortAction.sa_handler, SIG_DFL);
    {
        LogCapture log;
        // An empty path is turned down with one log line, as null was, and the directory installed
        // before it stays in force.
        JavaVm::CallStaticVoid(kActivity, kSetUp, kSignature, JavaVm::NewText(""));
        EXPECT_EQ(log.texts().size(), 1u);
        EXPECT_EQ(KQCrashDumpWriter::Directory(), dumps);
    }
    EXPECT_EQ(JavaVm::CallStaticInt("kq/app/NullFaults", "caught", "(I)I", jint{200000}), 199800);
    // Neither installing the writer nor the Java call above has made the folder.
    EXPECT_FALSE(std::filesystem::exists(dumps));
}

// Seconds of up-time, cut to 32 bits; a missing or raising method gives 0.
TEST_F(KQPlatformUtilAndroidTest, TheBootTimeIsTheActivitysUpTimeCutTo32Bits) {
    JavaJournal::Answer("getSysUpTime", JavaVm::NewObject("java/lang/Long", "(J)V", jlong{86400}));
    EXPECT_EQ(KQPlatformUtil::GetSystemBootTime(), 86400);
    // 2^32 + 5 is 4294967301; its low 32 bits are 5, which is what comes back.
    JavaJournal::Answer("getSysUpTime",
                        JavaVm::NewObject("java/lang/Long", "(J)V", jlong{(1LL << 32) + 5}));
    EXPECT_EQ(KQPlatformUtil::GetSystemBootTime(), 5);
    JavaJournal::Raise("getSysUpTime");
    EXPECT_EQ(KQPlatformUtil::GetSystemBootTime(), 0);
}

TEST_F(KQPlatformUtilAndroidTest, TheCarrierMusicSwitchIsReadOnlyWhenItsComponentIsIntegrated) {
    struct Case {
        bool integrated;
        bool music;
        bool answered;
        bool flag;
        const char* line;
    };
    // With the component integrated, the flag takes the Java answer and the call returns true. In
    // the last case the Java side would say false, yet the call returns false and leaves the flag
    // at true: the caller's own setting stands.
    for (const Case& c :
         {Case{true, false, true, false, "Exit KQPlatformUtil::isMusicEnabledFromHeGame"},
          Case{true, true, true, true, "Exit KQPlatformUtil::isMusicEnabledFromHeGame"},
          Case{false, false, false, true,
               "KQPlatformUtil::isMusicEnabled: China Mobile He Game component is not integrated "
               "in our game."}}) {
        JavaJournal::Answer("isChinaMobileHeGameIntegrated", JavaVm::NewBoolean(c.integrated));
        JavaJournal::Answer("isMusicEnabled", JavaVm::NewBoolean(c.music));
        // Starting from true makes an untouched flag differ from one overwritten with false.
        bool flag = true;
        LogCapture log;
        EXPECT_EQ(KQPlatformUtil::isMusicEnabledFromHeGame(flag), c.answered) << c.line;
        EXPECT_EQ(flag, c.flag) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        EXPECT_TRUE(log.contains("Enter KQPlatformUtil::isMusicEnabledFromHeGame"));
    }
}

// The activity the stand-in's "theActivity" holds: a new one, or none.
void SetRunningActivity(bool running) {
    JNIEnv* env = JavaVm::env();
    jclass activityClass = env->FindClass(kActivity);
    // Most JNI calls are not allowed while a Java exception is pending, so each step is checked
    // before the next one uses its result.
    JavaVm::Check(env, "the activity class");
    jfieldID field =
        env->GetStaticFieldID(activityClass, "theActivity", "Lcom/tarnik/pebbleon/Glimmerwood;");
    JavaVm::Check(env, "the field theActivity");
    env->SetStaticObjectField(activityClass, field,
                              running ? JavaVm::NewObject(kActivity, "()V") : nullptr);
    JavaVm::Check(env, "setting theActivity");
}

TEST_F(KQPlatformUtilAndroidTest, TheExitGoesToTheCarriersSdkOrElseToTheGamesQuestion) {
    struct Case {
        const char* name;
        bool running;
        bool raises;
        std::vector<std::string> calls;
        const char* lastLine;
        int asked;
    };
    // Three ways an exit can go: the carrier's SDK takes it and the player is not asked; no
    // activity is running, so no Java call is made and the question is asked; or the Java call is
    // made, raises, and the question follows after all.
    const std::vector<Case> cases = {
        {"sdk",
         true,
         false,
         {"exitHeGameSdk the activity"},
         "Exit KQPlatformUtil::exitHeGameSdk",
         0},
        {"no activity",
         false,
         false,
         {},
         "KQPlatformUtil::exitHeGameSdk: Cannot get the object Glimmerwood.theActivity",
         1},
        // The carrier's SDK did not take the exit: the player still gets the question.
        {"sdk raises", true, true, {"exitHeGameSdk the activity"}, nullptr, 1},
    };
    for (const Case& c : cases) {
        // The rounds share one journal, so calls and a raise from the round before must go first.
        JavaJournal::Reset();
        SetRunningActivity(c.running);
        if (c.raises) {
            JavaJournal::Raise("exitHeGameSdk");
        }
        int asked = 0;
        KQPlatformUtil::SetExitConfirmation([&asked] { ++asked; });
        LogCapture log;
        KQPlatformUtil::exitHeGameSdk();
        // The function refers to this round's counter, so it is removed before the counter goes
        // out of scope.
        KQPlatformUtil::SetExitConfirmation(nullptr);

        EXPECT_EQ(JavaJournal::Take(), c.calls) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        // front() on an empty vector is undefined, so the test must stop here if nothing was
        // logged.
        ASSERT_FALSE(log.texts().empty()) << c.name;
        EXPECT_EQ(log.texts().front(), "Enter KQPlatformUtil::exitHeGameSdk") << c.name;
        if (c.lastLine) {
            EXPECT_EQ(log.texts(),
                      (std::vector<std::string>{"Enter KQPlatformUtil::exitHeGameSdk", c.lastLine}))
                << c.name;
        } else {
            // A raised exception is logged in place of the closing line, so the Exit line stands
            // only for an exit the SDK took.
            EXPECT_FALSE(log.contains("Exit KQPlatformUtil::exitHeGameSdk")) << c.name;
            EXPECT_TRUE(log.contains("exitHeGameSdk: a Java exception was raised and cleared", 2))
                << c.name;
        }
    }
    // The field is static and would otherwise keep the last round's activity for later tests.
    SetRunningActivity(false);
}

}  // namespace
