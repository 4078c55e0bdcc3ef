/*
 * Drives the Android Google+ bridge from both sides: requests made on the singleton are checked
 * against the journal of Java methods they reached, and results that Java reports through its
 * native callbacks are checked on a recording delegate. Results wait in a message queue and reach
 * the delegate only when Drain runs it, so the tests look at the delegate both before and after a
 * drain. The delegate turns a callback into one line of text, which lets a test compare outcome,
 * message, records and order in a single equality check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Social/Networks/android/QorSocialGooglePlusAndroid.h"
#include "support/Jvm/JniSdkFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

constexpr const char* kJava = QorSocialGooglePlusAndroid::kJavaClass;

// The fields come in the order id, display name, image, followed by "+" for installed or "-" for
// not. A blank record therefore shows as "//-", which is how the expectations below say that
// nothing was parsed.
std::string Show(const QorGooglePlus_UserInfo& info) {
    return info.m_strUserId + "/" + info.m_strDisplayName + "/" + info.m_strImage +
           (info.m_bInstalled ? "+" : "-");
}

class RecordingGooglePlusDelegate final : public QorIGooglePlusDelegate {
public:
    void OnAuthCallback(bool ok, const std::string& text) override { Add("auth", ok, text); }
    void OnUnregisterCallback(bool ok, const std::string& text) override {
        Add("unregister", ok, text);
    }
    void OnGetUserInfoCallback(bool ok, const std::string& text,
                               const QorGooglePlus_UserInfo& info) override {
        Add("profile", ok, text + " " + Show(info));
    }
    void OnGetFriendsCallback(bool ok, const std::string& text,
                              const std::vector<QorGooglePlus_UserInfo>& friends) override {
        std::string line = text;
        // Each friend brings its own leading space, so an empty list leaves just "friends ok "
        // with the text empty.
        for (const auto& info : friends) {
            line += " " + Show(info);
        }
        Add("friends", ok, line);
    }
    void OnSendMessageCallback(bool ok, const std::string& text) override {
        Add("message", ok, text);
    }
    void OnShareCallback(bool ok, const std::string& text) override { Add("share", ok, text); }
    // The record is a pointer here, unlike in the other callbacks, and is left out of the recorded
    // line.
    void OnPersonInfoCallback(bool ok, const std::string& text,
                              const QorGooglePlus_UserInfo*) override {
        Add("person", ok, text);
    }

    std::vector<std::string> calls;

private:
    void Add(const char* what, bool ok, const std::string& text) {
        calls.push_back(std::string(what) + (ok ? " ok " : " failed ") + text);
    }
};

class QorSocialGooglePlusAndroidTest : public testing_support::JniSdkFixture {
protected:
    void SetUp() override {
        JniSdkFixture::SetUp();
        // The bridge is a singleton that outlives the fixture, while the delegate is a member of
        // it. TearDown has to detach it, or the bridge would keep a pointer to a destroyed object
        // into the next test.
        m_bridge.SetDelegate(&m_delegate);
    }
    void TearDown() override {
        m_bridge.SetDelegate(nullptr);
        JniSdkFixture::TearDown();
    }

    void Drain() { QorSDKUtil::getInstance()->HandleMessages(); }

    QorSocialGooglePlus& m_bridge = QorSocialGooglePlus::GetInstance();
    RecordingGooglePlusDelegate m_delegate;
};

TEST_F(QorSocialGooglePlusAndroidTest, StartedRequestsWaitForTheirResult) {
    for (const char* method : {"Native_GooglePlusLogin", "Native_GooglePlusUnregister",
                               "Native_GooglePlusGetUserInfo", "Native_GooglePlusGetFriendsProfile",
                               "Native_GooglePlusShare", "Native_IsGooglePlusLogined"}) {
        // Answering true makes Java report the request as started. The bridge then queues no
        // failure of its own and leaves the outcome to a later callback.
        JavaJournal::Answer(method, JavaVm::NewBoolean(true));
    }
    EXPECT_TRUE(m_bridge.IsGooglePlusLogined());
    m_bridge.GooglePlusLogin();
    m_bridge.Unregister();
    m_bridge.GetUserInfo();
    m_bridge.GetFriendsInfo();
    m_bridge.ShareToUrl("http://u", "hi", {"p1", "p2"});
    // An empty list of people still reaches Java as an empty array, which the journal shows as [].
    m_bridge.ShareToUrl("http://u", "hi", {});
    m_bridge.GooglePlusLogout();
    Drain();
    EXPECT_TRUE(m_delegate.calls.empty());
    EXPECT_EQ(
        JavaJournal::Take(),
        (std::vector<std::string>{
            "Native_IsGooglePlusLogined", "Native_GooglePlusLogin", "Native_GooglePlusUnregister",
            "Native_GooglePlusGetUserInfo", "Native_GooglePlusGetFriendsProfile",
            "Native_GooglePlusShare 'hi' 'http://u' [p1,p2]",
            "Native_GooglePlusShare 'hi' 'http://u' []", "Native_GooglePlusLogout"}));
}

TEST_F(QorSocialGooglePlusAndroidTest, RequestsJavaDidNotStartFailAtTheNextDrain) {
    // No answers are set in this test, so the requests count as not started and the bridge has to
    // report the failures itself.
    m_bridge.GooglePlusLogin();
    m_bridge.Unregister();
    m_bridge.GetUserInfo();
    m_bridge.GetFriendsInfo();
    m_bridge.ShareToUrl("http://u", "hi", {});
    // A failure is queued, not delivered from inside the request, so a caller is not called back
    // before its own call returns.
    EXPECT_TRUE(m_delegate.calls.empty());
    Drain();
    EXPECT_EQ(
        m_delegate.calls,
        (std::vector<std::string>{"auth failed Login failed", "unregister failed Unregister failed",
                                  "profile failed  //-", "friends failed ", "share failed "}));
}

TEST_F(QorSocialGooglePlusAndroidTest, ResultsAreParsedAndDeliveredAtTheDrain) {
    struct Case {
        const char* method;
        jint ok;
        const char* json;
        std::string expected;
    };
    // The flag from Java alone decides between ok and failed; text that does not parse still gives
    // "ok" with a blank record. A field of the wrong type counts as absent: the number 5 leaves
    // the id empty and "yes" leaves installed false. When the flag is 0 the JSON is ignored, so
    // "g1" does not appear. In a friends array the entry "x" is skipped, and an object in place of
    // the array gives no friends.
    const std::vector<Case> cases = {
        {"GetUserProfile", 1,
         R"({"user_id":"g1","user_displayname":"Gil","user_image":"http://i","user_installed":true})",
         "profile ok  g1/Gil/http://i+"},
        {"GetUserProfile", 1, R"({"user_id":5,"user_installed":"yes"})", "profile ok  //-"},
        {"GetUserProfile", 1, "not json", "profile ok  //-"},
        {"GetUserProfile", 0, R"({"user_id":"g1"})", "profile failed  //-"},
        {"GetFriends", 1, R"([{"user_id":"a"},"x",{"user_id":"b","user_installed":true}])",
         "friends ok  a//- b//+"},
        {"GetFriends", 1, R"({"user_id":"a"})", "friends ok "},
        {"GetFriends", 0, R"([{"user_id":"a"}])", "friends failed "},
    };
    for (const Case& c : cases) {
        JavaVm::CallStaticVoid(kJava, c.method, "(ILjava/lang/String;)V", c.ok,
                               JavaVm::NewText(c.json));
        EXPECT_TRUE(m_delegate.calls.empty()) << c.json;
        Drain();
        EXPECT_EQ(m_delegate.calls, std::vector<std::string>{c.expected}) << c.json;
        // The next case begins by expecting an empty list, so the line of this one must go.
        m_delegate.calls.clear();
    }
}

TEST_F(QorSocialGooglePlusAndroidTest, ResultsFromAJavaThreadKeepTheirOrder) {
    LogCapture log;
    // This one Java call accounts for the first three expected lines: login, profile and share.
    // They must stay ahead of the two results reported after it.
    JavaVm::CallStaticVoid("kq/app/SocialAnswers", "googlePlus", "()V");
    JavaVm::CallStaticVoid(kJava, "AuthFinished", "(I)V", 0);
    JavaVm::CallStaticVoid(kJava, "UnregisterFinished", "(I)V", 1);
    Drain();
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{
                                    "auth ok Login success", "profile ok  g1//+", "share failed ",
                                    "auth failed Login failed", "unregister ok Success"}));
    EXPECT_TRUE(log.contains("User photo url: ", 0));
}

TEST_F(QorSocialGooglePlusAndroidTest, AResultWithoutADelegateAtDeliveryIsDropped) {
    JavaVm::CallStaticVoid(kJava, "AuthFinished", "(I)V", 1);
    // The delegate is looked up when the message is delivered, not when it is queued. The first
    // drain uses the message up with nobody to receive it, and the second shows that it was not
    // kept for a delegate set later.
    m_bridge.SetDelegate(nullptr);
    Drain();
    m_bridge.SetDelegate(&m_delegate);
    Drain();
    EXPECT_TRUE(m_delegate.calls.empty());
}

}  // namespace
