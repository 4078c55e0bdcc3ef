// The social bridges in a VM whose class path holds none of the app's classes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Social/Networks/android/QorSocialFacebookAndroid.h"
#include "Classes/Social/Networks/android/QorSocialGooglePlusAndroid.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// Keeps the two reports under test, login and profile, as short texts and ignores the rest, which
// the interface still requires it to implement.
class FailureRecorder final : public QorIGooglePlusDelegate {
public:
    void OnAuthCallback(bool ok, const std::string& text) override {
        calls.push_back(std::string(ok ? "auth ok " : "auth failed ") + text);
    }
    void OnUnregisterCallback(bool, const std::string&) override {}
    void OnGetUserInfoCallback(bool ok, const std::string&,
                               const QorGooglePlus_UserInfo&) override {
        calls.push_back(ok ? "profile ok" : "profile failed");
    }
    void OnGetFriendsCallback(bool, const std::string&,
                              const std::vector<QorGooglePlus_UserInfo>&) override {}
    void OnSendMessageCallback(bool, const std::string&) override {}
    void OnShareCallback(bool, const std::string&) override {}
    void OnPersonInfoCallback(bool, const std::string&, const QorGooglePlus_UserInfo*) override {}
    std::vector<std::string> calls;
};

// A missing Java method must not crash: each call logs the failed lookup and returns its fallback,
// here false, "" or an empty list. Six lines are expected for five calls because the constructor
// already looks up Native_Setptr.
TEST(QorSocialBridgesMissingTest, FacebookCallsLogTheMissingMethodAndAnswerTheirFallback) {
    LogCapture log;
    QorSocialFacebookAndroid bridge;
    EXPECT_FALSE(bridge.IsSessionActive());
    EXPECT_EQ(bridge.AccessToken(), "");
    EXPECT_TRUE(bridge.CurrentPermissions().empty());
    bridge.DeleteRequests({"r1"});
    bridge.PostCustomStory("a", "b", "c");
    // The method names after this prefix must match the bridge's lookups letter for letter,
    // including Naitve_PostCustomStory.
    const std::string prefix =
        "Failed to find function: com/quorvant/social/facebook/"
        "QorSocialSDKFacebook.";
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  prefix + "Native_Setptr", prefix + "Native_IsSessionActive",
                  prefix + "Native_AccessToken", prefix + "Native_CurrentPermissions",
                  prefix + "Native_DeleteRequest", prefix + "Naitve_PostCustomStory"}));
}

TEST(QorSocialBridgesMissingTest, GooglePlusRequestsThatCannotStartFailAtTheDrain) {
    // The queue belongs to a shared instance, so the test resets it before relying on what a drain
    // delivers.
    QorSDKUtil::ResetForTests();
    FailureRecorder delegate;
    QorSocialGooglePlus& bridge = QorSocialGooglePlus::GetInstance();
    bridge.SetDelegate(&delegate);
    LogCapture log;
    bridge.GooglePlusLogin();
    bridge.GetUserInfo();
    // Login logs its failed lookup, while GetUserInfo fails without a log line of its own.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Failed to find function: "
                                                     "com/quorvant/social/google/GooglePlusSocial."
                                                     "Native_GooglePlusLogin"}));
    // Both failures are delivered here, in the order of the requests, so a caller learns of them
    // the same way as of a real answer.
    QorSDKUtil::getInstance()->HandleMessages();
    // The bridge is a singleton and the delegate a local, so it is detached before it goes out of
    // scope.
    bridge.SetDelegate(nullptr);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"auth failed Login failed", "profile failed"}));
}

}  // namespace
