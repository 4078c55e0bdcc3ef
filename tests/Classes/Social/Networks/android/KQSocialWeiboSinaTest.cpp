/*
 * Drives the Sina Weibo bridge from both ends: requests made in C++ are checked against the
 * journal of Java calls, and answers are sent in through the Java class's native entry points. An
 * answer is queued first and reaches the delegate when QorSDKUtil handles its messages, which the
 * fixture's Answer helper does straight after the call. The recording delegate turns each report
 * into one line of text, so a test compares whole lists of strings. The bridge is a singleton, so
 * the fixture attaches its delegate in SetUp and detaches it in TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Social/Networks/android/KQSocialWeiboSina.h"
#include "Classes/Social/Networks/android/QorSocialWeiboSinaImplAndroid.h"
#include "support/Jvm/JniSdkFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

constexpr const char* kJava = QorSocialWeiboSinaImplAndroid::kJavaClass;
// JNI forms a native function's name from the package and class, with the dots turned into
// underscores. The log lines checked below start from these full names.
const std::string kPrefix = "Java_com_quorvant_social_weibo_sina_SinaWeiboSocial_";

// Puts a space before each user, so a record with neither field set still shows up as " /" and
// cannot be mistaken for an absent one.
std::string Users(const std::vector<QorSinaWeibo_UserInfo>& users) {
    std::string line;
    for (const auto& user : users) {
        line += " " + user.m_strId + "/" + user.m_strScreenName;
    }
    return line;
}

class RecordingWeiboDelegate final : public IKQSocialWeiboSinaDelegate {
public:
    void OnLoginResult(bool ok, const std::string& t) override { Add("login", ok, t); }
    void OnLogoutResult(bool ok, const std::string& t) override { Add("logout", ok, t); }
    void OnUserProfile(bool ok, const std::string& t, const QorSinaWeibo_UserInfo& u) override {
        // A profile is always passed by reference, even on failure, so a failed answer ends in "
        // /" from its empty record.
        Add("profile", ok, t + Users({u}));
    }
    void OnFriends(bool ok, const std::string& t,
                   const std::vector<QorSinaWeibo_UserInfo>& friends) override {
        Add("friends", ok, t + Users(friends));
    }
    void OnInviteSent(bool ok, const std::string& t) override { Add("invite", ok, t); }
    void OnStoryPosted(bool ok, const std::string& t) override { Add("story", ok, t); }
    std::vector<std::string> calls;

private:
    void Add(const char* what, bool ok, const std::string& t) {
        calls.push_back(std::string(what) + (ok ? " ok " : " failed ") + t);
    }
};

class KQSocialWeiboSinaTest : public testing_support::JniSdkFixture {
protected:
    void SetUp() override {
        JniSdkFixture::SetUp();
        m_weibo.m_pDelegate = &m_delegate;
    }
    void TearDown() override {
        // The bridge outlives this fixture, so the pointer must be cleared before m_delegate is
        // destroyed, or a later answer would go through a dangling pointer.
        m_weibo.m_pDelegate = nullptr;
        JniSdkFixture::TearDown();
    }
    // Plays the Java side: the static call enters with the flag and text of the signature, and the
    // drain then delivers the answer before this returns.
    void Answer(const char* method, jboolean ok, const std::string& text) {
        JavaVm::CallStaticVoid(kJava, method, "(ZLjava/lang/String;)V", ok, JavaVm::NewText(text));
        QorSDKUtil::getInstance()->HandleMessages();
    }

    KQSocialWeiboSina& m_weibo = KQSocialWeiboSina::GetInstance();
    RecordingWeiboDelegate m_delegate;
};

TEST_F(KQSocialWeiboSinaTest, RequestsGoOutOnlyWhenLoggedIn) {
    // With no answer set for the login query, the bridge counts as logged out. PostStory and
    // Unregister then refuse, Logout reports success without a logout call to Java, and Login is
    // the one request that goes through.
    EXPECT_FALSE(m_weibo.PostStory("a", "b", {}));
    EXPECT_FALSE(m_weibo.Unregister());
    EXPECT_TRUE(m_weibo.Logout());
    EXPECT_TRUE(m_weibo.Login());
    EXPECT_EQ(JavaJournal::Take(),
              (std::vector<std::string>{"Native_IsSinaWeiboLogined", "Native_IsSinaWeiboLogined",
                                        "Native_IsSinaWeiboLogined", "Native_IsSinaWeiboLogined",
                                        "Native_SinaWeiboLogin"}));
    // This answer stays in force for all the calls that follow, each of which asks again instead
    // of remembering the state.
    JavaJournal::Answer("Native_IsSinaWeiboLogined", JavaVm::NewBoolean(true));
    // False here means that no login was started; the delegate still hears "Already logined" as a
    // success, without a drain in this test.
    EXPECT_FALSE(m_weibo.Login());
    EXPECT_TRUE(m_weibo.SendMessage("x", "y", "z"));
    EXPECT_TRUE(m_weibo.PostStory("a", "b", {{"k", "v"}}));
    EXPECT_TRUE(m_weibo.GetFriendsInfo());
    // Unregister returns true when logged in, yet the journal shows just the login query for it
    // and no further Java call.
    EXPECT_TRUE(m_weibo.Unregister());
    EXPECT_EQ(JavaJournal::Take(),
              (std::vector<std::string>{
                  "Native_IsSinaWeiboLogined", "Native_IsSinaWeiboLogined",
                  "Native_SinaWeiboSendInviteMessage 'x' 'y' 'z'", "Native_IsSinaWeiboLogined",
                  "Native_SinaWeiboPostStory 'a' 'b'", "Native_IsSinaWeiboLogined",
                  "Native_SinaWeiboGetFriendsProfile", "Native_IsSinaWeiboLogined"}));
    EXPECT_EQ(m_delegate.calls, std::vector<std::string>{"login ok Already logined"});
}

TEST_F(KQSocialWeiboSinaTest, ProfilesAndFriendsAreParsedOnlyFromAGoodAnswer) {
    struct Case {
        const char* method;
        jboolean ok;
        std::string text;
        std::string expected;
        std::string logged;
    };
    const std::string profileEnd = "End " + kPrefix + "GetUserProfileFinished";
    const std::string friendsEnd = "End " + kPrefix + "GetFriendsFinished";
    // The id comes from "idstr", so {"id":"9"} succeeds with an empty user. Unparsable text turns
    // a good answer into a failure that carries the raw text. In the friends list the stray number
    // 2 keeps its place as an empty user, giving " 1/ / 3/".
    const std::vector<Case> cases = {
        {"GetUserProfile", JNI_TRUE, R"({"idstr":"9","id":9,"screen_name":"W"})",
         R"(profile ok {"idstr":"9","id":9,"screen_name":"W"} 9/W)", profileEnd + " success"},
        {"GetUserProfile", JNI_TRUE, R"({"id":"9"})", R"(profile ok {"id":"9"} /)",
         profileEnd + " success"},
        {"GetUserProfile", JNI_TRUE, "bad", "profile failed bad /", ""},
        {"GetUserProfile", JNI_FALSE, "denied", "profile failed denied /",
         profileEnd + " failed: denied"},
        {"GetFriendsFinished", JNI_TRUE, R"({"users":[{"idstr":"1"},2,{"idstr":"3"}]})",
         R"(friends ok {"users":[{"idstr":"1"},2,{"idstr":"3"}]} 1/ / 3/)",
         friendsEnd + " success"},
        {"GetFriendsFinished", JNI_TRUE, "[", "friends failed [",
         friendsEnd + " failed pars json error"},
        {"GetFriendsFinished", JNI_FALSE, "no", "friends failed no", friendsEnd + " failed: no"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Answer(c.method, c.ok, c.text);
        EXPECT_EQ(m_delegate.calls, std::vector<std::string>{c.expected}) << c.text;
        // An empty expectation means the log is not checked for that case.
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        }
        m_delegate.calls.clear();
    }
}

TEST_F(KQSocialWeiboSinaTest, PlainResultsReportAndLogTheirEnd) {
    LogCapture log;
    Answer("LoginFinished", JNI_TRUE, "hi");
    Answer("LogoutFinished", JNI_FALSE, "a");
    Answer("SendInviteLinkMessageFinished", JNI_TRUE, "b");
    Answer("PostStoryFinished", JNI_TRUE, "c");
    Answer("UnregisterFinished", JNI_TRUE, "d");
    Answer("SendMessageFinished", JNI_TRUE, "e");
    // Six answers go in but four reports come out: the ends of unregistering and of sending a
    // message do not reach the delegate.
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{"login ok hi", "logout failed a",
                                                          "invite ok b", "story ok c"}));
    EXPECT_TRUE(log.contains("cc begin " + kPrefix + "LoginFinished true hi"));
    EXPECT_TRUE(log.contains("End " + kPrefix + "PostStoryFinished"));
    // Without a delegate the answer is still handled at the drain, and its closing log line says
    // why nothing was reported.
    m_weibo.m_pDelegate = nullptr;
    log.clear();
    Answer("LogoutFinished", JNI_TRUE, "a");
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"Begin " + kPrefix + "LogoutFinished",
                                        "End " + kPrefix + "LogoutFinished no delegate"}));
}

}  // namespace
