/*
 * Tests the Kakao bridge in both directions: requests ask Java for the login state before they go
 * out, and answers come back as a flag with a JSON text. An answer is parsed and queued, then
 * handed to the delegate when HandleMessages runs. The recording delegate flattens a callback into
 * one line holding outcome, status, message and users, so a case needs only one expected string.
 * The bridge is a singleton, so the fixture attaches its delegate and detaches it again for each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Social/Networks/android/QorSocialKakao.h"
#include "Classes/Social/Networks/android/QorSocialKakaoImplAndroid.h"
#include "support/Jvm/JniSdkFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

constexpr const char* kJava = QorSocialKakaoImplAndroid::kJavaClass;

// An empty message leaves a trailing space, as in "login ok 3 ", and the expected strings have to
// include it.
std::string Head(const char* what, bool ok, int status, const std::string& message) {
    return std::string(what) + (ok ? " ok " : " failed ") + std::to_string(status) + " " + message;
}

// Each user adds a space, the id, "/" and the nickname, with "!" when messages are blocked. A
// blank user is " /" and an empty list adds nothing.
std::string Names(const std::vector<KaKao_UserInfo>& users) {
    std::string line;
    for (const auto& user : users) {
        line += " " + user.m_strUserId + "/" + user.m_strFriendNickname +
                (user.m_bMessageBlocked ? "!" : "");
    }
    return line;
}

class RecordingKakaoDelegate final : public IQorSocialKakaoDelegate {
public:
    void OnLoginResult(bool ok, int status, const std::string& m) override {
        calls.push_back(Head("login", ok, status, m));
    }
    void OnLogoutResult(bool ok, int status, const std::string& m) override {
        calls.push_back(Head("logout", ok, status, m));
    }
    void OnUnregisterResult(bool ok, int status, const std::string& m) override {
        calls.push_back(Head("unregister", ok, status, m));
    }
    void OnLocalUser(bool ok, int status, const std::string& m,
                     const KaKao_UserInfo& user) override {
        // The single user is wrapped in a list so that it prints in the same format as friends do.
        calls.push_back(Head("user", ok, status, m) + Names({user}));
    }
    void OnFriends(bool ok, int status, const std::string& m,
                   const std::vector<KaKao_UserInfo>& app,
                   const std::vector<KaKao_UserInfo>& other) override {
        // The bar separates friends who have the app from the others. With both lists empty the
        // line ends in " |".
        calls.push_back(Head("friends", ok, status, m) + Names(app) + " |" + Names(other));
    }
    void OnMessageSent(bool ok, int status, const std::string& m) override {
        calls.push_back(Head("sent", ok, status, m));
    }
    void OnStoryPosted(bool ok, int status, const std::string& m) override {
        calls.push_back(Head("story", ok, status, m));
    }
    std::vector<std::string> calls;
};

class QorSocialKakaoTest : public testing_support::JniSdkFixture {
protected:
    void SetUp() override {
        JniSdkFixture::SetUp();
        m_kakao.m_pDelegate = &m_delegate;
    }
    void TearDown() override {
        // The bridge holds a plain pointer to a member of this fixture, so it must be cleared
        // before the fixture is destroyed.
        m_kakao.m_pDelegate = nullptr;
        JniSdkFixture::TearDown();
    }
    // Without this answer the bridge sees the player as logged out, which the first half of the
    // next test relies on.
    void LoggedIn() { JavaJournal::Answer("Native_KakaoIsLogin", JavaVm::NewBoolean(true)); }

    QorSocialKakao& m_kakao = QorSocialKakao::GetInstance();
    RecordingKakaoDelegate m_delegate;
};

TEST_F(QorSocialKakaoTest, RequestsGoOutOnlyWhenLoggedIn) {
    SEND_MESSAGE_DATA data;
    data.m_strSenderName = "Ann";
    data.m_strLevelName = "L5";
    data.m_strMessage = "Join!";
    data.m_iLevelScore = 1200;
    // The parameters are given as b, a but reach Java as 'a=1&b=2', so the text is ordered by key
    // whatever the order here.
    const KakaoExecuteParams params = {{"b", "2"}, {"a", "1"}};
    EXPECT_FALSE(m_kakao.Logout());
    EXPECT_FALSE(m_kakao.SendMessage("t", data, params));
    // Login is the reverse of the other requests: it goes out only while the player is not logged
    // in.
    EXPECT_TRUE(m_kakao.Login());
    // Each of the three calls asked for the login state once, and only Login went further. Take
    // also empties the journal, so the second comparison starts afresh.
    EXPECT_EQ(JavaJournal::Take(),
              (std::vector<std::string>{"Native_KakaoIsLogin", "Native_KakaoIsLogin",
                                        "Native_KakaoIsLogin", "Native_KakaoLogin"}));
    LoggedIn();
    EXPECT_TRUE(m_kakao.IsLogined());
    // When already logged in, Login returns false and starts nothing in Java, yet it tells the
    // delegate of a success with status 0. This test never runs the message queue, so that call is
    // made directly.
    EXPECT_FALSE(m_kakao.Login());
    EXPECT_TRUE(m_kakao.SendMessage("t", data, params));
    EXPECT_TRUE(m_kakao.SendInviteMessage("t", data, params));
    // The journal shows only the two texts for a story, while the link messages carry the
    // parameters as well.
    EXPECT_TRUE(m_kakao.PostStory("s1", "s2", params));
    EXPECT_TRUE(m_kakao.GetFriendsInfo());
    // The expected call takes the path from the data object itself, so the test does not depend on
    // where the image is kept.
    const std::string image = data.GetImagePath();
    EXPECT_EQ(
        JavaJournal::Take(),
        (std::vector<std::string>{
            "Native_KakaoIsLogin", "Native_KakaoIsLogin", "Native_KakaoIsLogin",
            "Native_KakaoSendLinkMessage 't' 'Ann' '" + image + "' 'Join!' 'L5' '1200' 'a=1&b=2'",
            "Native_KakaoIsLogin", "Native_KakaoSendInviteLinkMessage 't' 'Join!' 'a=1&b=2'",
            "Native_KakaoIsLogin", "Native_KakaoPostStory 's1' 's2'", "Native_KakaoIsLogin",
            "Native_KakaoGetFriends"}));
    EXPECT_EQ(m_delegate.calls, std::vector<std::string>{"login ok 0 Already login"});
    EXPECT_EQ(QorSocialKakao::GenerateExecuteURLFromMap({}), "");
}

TEST_F(QorSocialKakaoTest, AnswersCarryStatusAndTheFailureMessage) {
    struct Case {
        const char* method;
        jboolean ok;
        std::string json;
        std::string expected;
    };
    // A status that is no integer reads as 0, so "3" in quotes gives 0, and a message is passed on
    // only with a failure, so "hidden" is dropped. Text that is no JSON object gives status
    // -314001 but keeps Java's flag; login and logout then use a fixed message, while unregister
    // and the local user pass on the raw text. On failure the user stays blank and the friend
    // lists stay empty. The list entry 1 is skipped, and an object in place of a list gives no
    // friends.
    const std::vector<Case> cases = {
        {"KakaoLoginFinished", JNI_TRUE, R"({"status":3,"message":"hidden"})", "login ok 3 "},
        {"KakaoLoginFinished", JNI_FALSE, R"({"status":"3","message":"no"})", "login failed 0 no"},
        {"KakaoLoginFinished", JNI_TRUE, "oops",
         "login ok -314001 failed to parse json string from login result"},
        {"KakaoLogoutFinished", JNI_FALSE, "[1]",
         "logout failed -314001 failed to parse json string from logout result"},
        {"KakaoUnregisterFinished", JNI_FALSE, "oops", "unregister failed -314001 oops"},
        {"KakaoSendLinkMessageFinished", JNI_TRUE, "{}", "sent ok 0 "},
        {"KakaoSendMessageFinished", JNI_FALSE, R"({"message":7})", "sent failed 0 "},
        {"KakaoSendInviteLinkMessageFinished", JNI_TRUE, "{/*c*/}", "sent ok 0 "},
        {"KakaoPostStoryFinished", JNI_FALSE, R"({"status":-1,"message":"x"})",
         "story failed -1 x"},
        {"KakaoGetLocalUserFinished", JNI_TRUE,
         R"({"user_id":"k1","friend_nickname":5,"message_blocked":true})", "user ok 0  k1/!"},
        {"KakaoGetLocalUserFinished", JNI_FALSE, R"({"user_id":"k1","message":"m"})",
         "user failed 0 m /"},
        {"KakaoGetLocalUserFinished", JNI_TRUE, "oops", "user ok -314001 oops /"},
        {"KakaoGetFriendsFinished", JNI_TRUE,
         R"({"app_friends_info":[{"user_id":"a","friend_nickname":"A"},1],"friends_info":[{"user_id":"b"}]})",
         "friends ok 0  a/A | b/"},
        {"KakaoGetFriendsFinished", JNI_TRUE, R"({"app_friends_info":{}})", "friends ok 0  |"},
        {"KakaoGetFriendsFinished", JNI_FALSE, R"({"app_friends_info":[{"user_id":"a"}]})",
         "friends failed 0  |"},
    };
    for (const Case& c : cases) {
        JavaVm::CallStaticVoid(kJava, c.method, "(ZLjava/lang/String;)V", c.ok,
                               JavaVm::NewText(c.json));
        // The native callback must only queue the answer; the delegate hears of it when the queue
        // runs on the next line.
        EXPECT_TRUE(m_delegate.calls.empty()) << c.json;
        QorSDKUtil::getInstance()->HandleMessages();
        EXPECT_EQ(m_delegate.calls, std::vector<std::string>{c.expected}) << c.method << c.json;
        m_delegate.calls.clear();
    }
}

TEST_F(QorSocialKakaoTest, FriendsAnswersLogHowTheyEnded) {
    const std::string name = "Java_com_quorvant_social_kakao_KakaoSocial_KakaoGetFriendsFinished";
    struct Case {
        jboolean ok;
        const char* json;
        std::string last;
    };
    // A false flag ends the handling early even though "{}" is valid JSON, and unreadable text
    // ends it even though the flag is true. Only the first case reaches the "End" line.
    for (const Case& c :
         {Case{JNI_TRUE, "{}", "End " + name},
          Case{JNI_FALSE, "{}", "KakaoGetFriendsFinished: Failed in GetFriendsInfo"},
          Case{JNI_TRUE, "x", "KakaoGetFriendsFinished: Failed to parse json object"}}) {
        // A new capture for each case keeps the lines of earlier cases out of the exact comparison
        // below.
        LogCapture log;
        JavaVm::CallStaticVoid(kJava, "KakaoGetFriendsFinished", "(ZLjava/lang/String;)V", c.ok,
                               JavaVm::NewText(c.json));
        // The queue has not been run here, so both lines are written during the native call
        // itself.
        EXPECT_EQ(log.texts(), (std::vector<std::string>{"Begin " + name, c.last}));
    }
}

TEST_F(QorSocialKakaoTest, WithoutADelegateAnswersAreDropped) {
    m_kakao.m_pDelegate = nullptr;
    JavaVm::CallStaticVoid(kJava, "KakaoLoginFinished", "(ZLjava/lang/String;)V", JNI_TRUE,
                           JavaVm::NewText("{}"));
    // Running the queue shows that an answer with no delegate attached is handled without calling
    // anyone.
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_TRUE(m_delegate.calls.empty());
}

}  // namespace
