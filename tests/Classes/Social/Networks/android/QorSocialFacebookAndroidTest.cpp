/*
 * Tests the Facebook bridge in both directions against a Java VM with a call journal. Requests
 * must appear in the journal with their exact arguments; answers enter through static Java methods
 * that carry the bridge's address as a number, wait in the QorSDKUtil queue and reach the delegate
 * at the drain. There are two families of answers: older ones, which translate a type or flag into
 * a delegate code, and newer ones, which pass Java's code on. The recording delegate writes both
 * as text, so a test can compare the outcome, order and count of reports together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/Networks/android/QorSocialFacebookAndroid.h"
#include "support/Jvm/JniSdkFixture.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JavaJournal;
using testing_support::JavaVm;
using testing_support::LogCapture;

constexpr const char* kJava = QorSocialFacebookAndroid::kJavaClass;

// Prints the code as its number, so the expectations below pin the numeric values of the enum and
// not just its names.
std::string Code(QOR_FB_ERROR_CODE code, const std::string& text) {
    return std::to_string(code) + " " + text;
}

template <class List>
std::string Ids(const List* list) {
    // A null list gives " none" and an empty one gives "", so a test can tell a failure without
    // data from a success with no entries; {"a", "b"} gives " a b".
    if (list == nullptr) {
        return " none";
    }
    std::string line;
    for (const auto& item : *list) {
        line += " " + item;
    }
    return line;
}

// Records each report as one line in order of arrival. Pointers are checked for null before use,
// because failed answers come without data, and "none" marks that case.
class RecordingFacebookDelegate : public QorFacebookDelegate {
public:
    void fbSessionCallback(QOR_FB_ERROR_CODE code, const std::string& text) override {
        calls.push_back("session " + Code(code, text));
    }
    void fbUserDetailCallback(QOR_FB_ERROR_CODE code, const std::string& text,
                              const QorSocialUserInfo* info) override {
        // The three texts are joined by slashes and the installed flag ends the line as + or -. A
        // user with id 7, no name, no picture and the flag set reads "7//+".
        calls.push_back("user " + Code(code, text) +
                        (info ? " " + info->m_strId + "/" + info->m_strName + "/" +
                                    info->m_strPicUrl + (info->m_bInstalled ? "+" : "-")
                              : " none"));
    }
    void fbMessageCallback(QOR_FB_ERROR_CODE code, const std::string& text) override {
        calls.push_back("message " + Code(code, text));
    }
    void fbFriendsCallback(QOR_FB_ERROR_CODE code, const std::string& text,
                           const std::vector<QorSocialBasicUserInfo>* list) override {
        std::string line = "friends " + Code(code, text);
        if (list == nullptr) {
            line += " none";
        } else {
            for (const auto& info : *list) {
                line += " " + info.m_strId + (info.m_bInstalled ? "+" : "-");
            }
        }
        calls.push_back(line);
    }
    void fbInvitableFriendsCallback(QOR_FB_ERROR_CODE code, const std::string& text,
                                    const std::vector<QorFacebookInviteInfo>* list) override {
        // Just the number of entries is kept, so these cases check that the list was parsed and
        // not what is in it.
        calls.push_back("invitable " + Code(code, text) +
                        (list ? " " + std::to_string(list->size()) : " none"));
    }
    void fbSendRequestCallback(QOR_FB_ERROR_CODE code, const std::string& text,
                               const std::vector<std::string>* ids) override {
        calls.push_back("sent " + Code(code, text) + Ids(ids));
    }
    void fbRecieveRequestCallback(QOR_FB_ERROR_CODE code, const std::string& text,
                                  const std::vector<QorFacebookIncomingRequest>* list) override {
        std::string line = "requests " + Code(code, text);
        if (list == nullptr) {
            line += " none";
        } else {
            for (const auto& request : *list) {
                // The sender follows "<" with nothing after it when it is unknown, as in "r2<".
                line += " " + request.m_strRequestId + "<" + request.m_strSenderId;
            }
        }
        calls.push_back(line);
    }
    void fbDeleteRequestCallback(QOR_FB_ERROR_CODE code, const std::string& a,
                                 const std::string& b) override {
        calls.push_back("deleted " + Code(code, a) + " " + b);
    }
    void fbPublishPermissionCallback(bool granted) override {
        calls.push_back(granted ? "publish yes" : "publish no");
    }
    // The newer reports, by name, code, text and what came with them.
    void FBCallbackLogin(QOR_FB_ERROR_CODE c, const std::string& t) override {
        Newer("login", c, t);
    }
    void FBCallbackLogout(QOR_FB_ERROR_CODE c, const std::string& t) override {
        Newer("logout", c, t);
    }
    void FBCallbackSessionStateChange(QOR_FB_ERROR_CODE c, const std::string& t,
                                      QOR_FB_SESSION_STATE state) override {
        // The state goes after the text, keeping it apart from the code in front: code 1, text "s"
        // and state 3 give "FB state 1 s 3".
        Newer("state", c, t + " " + std::to_string(state));
    }
    void FBCallbackUserDetail(QOR_FB_ERROR_CODE c, const std::string& t,
                              const QorSocialUserInfo* info) override {
        Newer("user", c, t + (info ? " " + info->m_strId : " none"));
    }
    void FBCallbackFriends(QOR_FB_ERROR_CODE c, const std::string& t,
                           const std::vector<QorSocialBasicUserInfo>* list) override {
        Newer("friends", c, t + (list ? " " + std::to_string(list->size()) : " none"));
    }
    void FBCallbackInvitableFriends(QOR_FB_ERROR_CODE c, const std::string& t,
                                    const std::vector<QorFacebookInviteInfo>* list) override {
        Newer("invitable", c, t + (list ? " " + std::to_string(list->size()) : " none"));
    }
    void FBCallbackFetchRequests(QOR_FB_ERROR_CODE c, const std::string& t,
                                 const std::vector<QorFacebookIncomingRequest>* list) override {
        Newer("requests", c, t + (list ? " " + std::to_string(list->size()) : " none"));
    }
    void FBCallbackDeleteRequests(QOR_FB_ERROR_CODE c, const std::string& t,
                                  const std::string& ids) override {
        Newer("deleted", c, t + " " + ids);
    }
    void FBCallbackCustomStory(QOR_FB_ERROR_CODE c, const std::string& t) override {
        Newer("custom", c, t);
    }
    void FBCallbackShare(QOR_FB_ERROR_CODE c, const std::string& t) override {
        Newer("share", c, t);
    }
    void FBCallbackSendRequests(QOR_FB_ERROR_CODE c, const std::string& t,
                                const std::vector<std::string>* ids) override {
        Newer("sent", c, t + Ids(ids));
    }
    std::vector<std::string> calls;

private:
    // The leading "FB" keeps these lines distinct from the older reports, so a test would notice
    // an answer that arrived through the wrong family.
    void Newer(const char* what, QOR_FB_ERROR_CODE code, const std::string& text) {
        calls.push_back("FB " + std::string(what) + " " + Code(code, text));
    }
};

class QorSocialFacebookAndroidTest : public testing_support::JniSdkFixture {
protected:
    void SetUp() override {
        JniSdkFixture::SetUp();
        // Built after the base SetUp because the constructor already calls into Java to hand over
        // its address.
        m_bridge = std::make_unique<QorSocialFacebookAndroid>();
        m_bridge->SetDelegate(&m_delegate);
        // Throws away the calls made while the bridge was built, so a test's journal starts with
        // its own requests.
        JavaJournal::Take();
    }

    // The same number that Java holds as its handle to the bridge. The cast goes through intptr_t
    // so that the pointer becomes an integer of its own size before it is widened to a jlong.
    jlong Address() const { return static_cast<jlong>(reinterpret_cast<intptr_t>(m_bridge.get())); }

    // Calls the entry point as the Java side would, then drains the queue.
    void Answer(const char* method, const char* signature, jboolean ok, const std::string& json) {
        JavaVm::CallStaticVoid(kJava, method, signature, Address(), ok, JavaVm::NewText(json));
        QorSDKUtil::getInstance()->HandleMessages();
    }

    RecordingFacebookDelegate m_delegate;
    // Declared after m_delegate and so destroyed before it, which means the bridge never outlives
    // the delegate it points to.
    std::unique_ptr<QorSocialFacebookAndroid> m_bridge;
};

TEST_F(QorSocialFacebookAndroidTest, RequestsReachTheJavaClassWithTheirArguments) {
    m_bridge->Login();
    m_bridge->FetchFriendsInfo(25);
    m_bridge->FetchInvitableFriends(5);
    m_bridge->FetchUserInfo();
    m_bridge->FetchRequests();
    // An empty list makes no Java call: the journal below holds a single Native_DeleteRequest, the
    // one for r1 and r2.
    m_bridge->DeleteRequests({});
    m_bridge->DeleteRequests({"r1", "r2"});
    // This and the next three requests share Native_SendRequest and differ in its third argument:
    // 'askfor', 'send', an empty text and 'turn'. The object id and the data follow in fixed
    // places, so SendMessageToFriends leaves the object empty and puts 'd' in the fifth.
    m_bridge->AskFor("T", "M", "obj", "{}", {"f1"});
    // No recipients is allowed here: the request still goes out, with an empty list, unlike
    // DeleteRequests.
    m_bridge->SentGift("T", "M", "obj", "", {});
    m_bridge->SendMessageToFriends("T", "M", "d", {"f1", "f2"});
    m_bridge->SendTurnNotification("T", "M", "", {});
    m_bridge->PostStory("n", "c", "d", "l", "dl");
    m_bridge->PostCustomStory("act", "type", "url");
    m_bridge->Logout();
    // The whole journal is compared, so an extra call, a missing one or a change of order fails
    // the test as well as a wrong argument.
    EXPECT_EQ(
        JavaJournal::Take(),
        (std::vector<std::string>{
            "Native_Login [public_profile,email,user_friends]",
            "Native_FetchFriendsInfo Integer:25", "Native_FetchInvitableFriends Integer:5",
            "Native_FetchUserInfo", "Native_FetchRequests", "Native_DeleteRequest [r1,r2]",
            "Native_SendRequest 'T' 'M' 'askfor' 'obj' '{}' [f1]",
            "Native_SendRequest 'T' 'M' 'send' 'obj' '' []",
            "Native_SendRequest 'T' 'M' '' '' 'd' [f1,f2]",
            "Native_SendRequest 'T' 'M' 'turn' '' '' []", "Native_PostStory 'n' 'c' 'd' 'l' 'dl'",
            "Naitve_PostCustomStory 'act' 'type' 'url'", "Native_Logout"}));
}

TEST_F(QorSocialFacebookAndroidTest, QueriesAnswerWhatJavaSaysAndEmptyForNull) {
    // No answers are set yet, so this and the next line check the values given when Java returns
    // null.
    EXPECT_FALSE(m_bridge->IsSessionActive());
    EXPECT_EQ(m_bridge->AccessToken(), "");
    JavaJournal::Answer("Native_IsSessionActive", JavaVm::NewBoolean(true));
    JavaJournal::AnswerText("Native_AccessToken", "token-1");
    JavaJournal::AnswerText("Native_CurrentPermissions", "email,user_friends");
    EXPECT_TRUE(m_bridge->IsSessionActive());
    EXPECT_EQ(m_bridge->AccessToken(), "token-1");
    // Java returns the permissions as one text joined by commas, which the bridge splits.
    EXPECT_EQ(m_bridge->CurrentPermissions(), (std::vector<std::string>{"email", "user_friends"}));
}

TEST_F(QorSocialFacebookAndroidTest, TheJavaSideHoldsTheBridgeAddress) {
    // The helper class returns the address as decimal text. Java needs it to name the bridge in
    // its answers, so the constructor must have passed it on unchanged.
    EXPECT_EQ(JavaVm::CallStaticText("kq/app/SocialAnswers", "pointerText", "()Ljava/lang/String;"),
              std::to_string(Address()));
}

TEST_F(QorSocialFacebookAndroidTest, CodedAnswersMapTheirTypeToTheDelegatesCode) {
    struct Case {
        const char* method;
        int type;
        std::string expected;
    };
    // Each entry point has its own table: type 1 is 200 for a session but 302 for a story and 304
    // for a custom story. Type 9, which has no code of its own in these cases, shows that a story
    // answer falls back to 300. A request that was not sent comes with a null list, hence "none".
    const std::vector<Case> cases = {
        {"sessionCallback", 1, "session 200 t"},
        {"sessionCallback", 2, "session 202 t"},
        {"sessionCallback", 0, "session 201 t"},
        {"postStroyCallback", 1, "message 302 t"},
        {"postStroyCallback", 2, "message 301 t"},
        {"postStroyCallback", 9, "message 300 t"},
        {"postCustomStroyCallback", 1, "message 304 t"},
        {"postCustomStroyCallback", 0, "message 303 t"},
        {"sendRequestCallback", 2, "sent 501 t none"},
        {"sendRequestCallback", 0, "sent 500 t none"},
    };
    for (const Case& c : cases) {
        JavaVm::CallStaticVoid(kJava, c.method, "(JILjava/lang/String;)V", Address(),
                               static_cast<jint>(c.type), JavaVm::NewText("t"));
        // The entry point may only queue the answer; calling the delegate at once would run it on
        // whatever thread Java used.
        EXPECT_TRUE(m_delegate.calls.empty()) << "before the drain: " << c.method;
        QorSDKUtil::getInstance()->HandleMessages();
        EXPECT_EQ(m_delegate.calls, std::vector<std::string>{c.expected}) << c.method << c.type;
        m_delegate.calls.clear();
    }
    // For type 1 the text holds the request ids instead of a message: "a,b" is split into two ids
    // and the delegate gets a fixed success text with code 502.
    JavaVm::CallStaticVoid(kJava, "sendRequestCallback", "(JILjava/lang/String;)V", Address(), 1,
                           JavaVm::NewText("a,b"));
    JavaVm::CallStaticVoid(kJava, "deleteRequestCallback",
                           "(JZLjava/lang/String;Ljava/lang/String;)V", Address(), JNI_TRUE,
                           JavaVm::NewText("x"), JavaVm::NewText("y"));
    JavaVm::CallStaticVoid(kJava, "publishPermissionCallback", "(JZ)V", Address(), JNI_FALSE);
    // One drain delivers all three queued answers, and the expected list also fixes their order.
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{"sent 502 Send request successful. a b",
                                                          "deleted 801 x y", "publish no"}));
}

TEST_F(QorSocialFacebookAndroidTest, JsonAnswersAreParsedOrReportedAsFailures) {
    constexpr const char* kSignature = "(JZLjava/lang/String;)V";
    struct Case {
        const char* method;
        jboolean ok;
        std::string json;
        std::string expected;
    };
    // A false flag makes the text the error message, so "denied" is passed on without parsing.
    // With a true flag the root must be an object and, for lists, "data" an array, or the answer
    // becomes a failure with a null pointer. Inside a valid object a wrong type just reads as
    // empty: the number 7 gives no id, and "installed" counts only as a JSON boolean. List
    // elements that are not objects are skipped, so [a, 3, b] gives "a+ b-".
    const std::vector<Case> cases = {
        {"userInfoCallback", JNI_TRUE,
         R"({"id":"7","name":"Ann","picture":{"data":{"url":"http://p"}}})",
         "user 211 Get user info success 7/Ann/http://p-"},
        {"userInfoCallback", JNI_TRUE, R"({"id":7,"name":"Ann","picture":"x"})",
         "user 211 Get user info success /Ann/-"},
        {"userInfoCallback", JNI_TRUE, R"({"id":"7","installed":true})",
         "user 211 Get user info success 7//+"},
        {"userInfoCallback", JNI_TRUE, R"({"id":"7","installed":"true"})",
         "user 211 Get user info success 7//-"},
        {"userInfoCallback", JNI_TRUE, "[1]", "user 210 Return value parse failed none"},
        {"userInfoCallback", JNI_FALSE, "denied", "user 210 denied none"},
        {"friendsInfoCallback", JNI_TRUE,
         R"({"data":[{"id":"a","installed":true},3,{"id":"b","installed":"true"}]})",
         "friends 651 Get friends info success a+ b-"},
        {"friendsInfoCallback", JNI_TRUE, R"({"data":{}})",
         "friends 650 Return value parse failed none"},
        {"friendsInfoCallback", JNI_FALSE, "offline", "friends 650 offline none"},
        {"invitableFriendsCallback", JNI_TRUE, R"({"data":[{"id":"a"},{"id":"b"}]})",
         "invitable 651 Get invitable friends info success 2"},
        {"invitableFriendsCallback", JNI_TRUE, "not json",
         "invitable 650 Return value parse failed none"},
        {"requestCallback", JNI_TRUE,
         R"({"data":[{"id":"r1","from":{"id":"s1","name":"S"},"data":"{}"},{"id":"r2","from":"s2"}]})",
         "requests 703 Get request successful r1<s1 r2<"},
        {"requestCallback", JNI_TRUE, "{", "requests 702 Get request json parse error. none"},
        {"requestCallback", JNI_FALSE, "boom", "requests 702 boom none"},
    };
    for (const Case& c : cases) {
        JavaVm::CallStaticVoid(kJava, c.method, kSignature, Address(), c.ok,
                               JavaVm::NewText(c.json));
        // Each case is drained and cleared separately, so an answer that reported twice or not at
        // all would fail its own case.
        QorSDKUtil::getInstance()->HandleMessages();
        EXPECT_EQ(m_delegate.calls, std::vector<std::string>{c.expected}) << c.json;
        m_delegate.calls.clear();
    }
}

TEST_F(QorSocialFacebookAndroidTest, NewerAnswersCarryTheJavaCodeAndParseOnlyForANonZeroOne) {
    constexpr const char* kTwoTexts = "(JILjava/lang/String;Ljava/lang/String;)V";
    constexpr const char* kOneText = "(JILjava/lang/String;)V";
    struct Case {
        const char* method;
        const char* signature;
        jint code;
        const char* second;
        std::string expected;
    };
    // The code passes through as it came, so 4 stays 4. Code 0 means that the second text is not
    // read, even if it is valid, and the delegate gets null. If parsing fails, both parts are
    // replaced: code 1 with text "t" becomes 3 with the parser's message. An empty array is a
    // success, reported as 0 entries and not as "none".
    const std::vector<Case> cases = {
        {"nativeCallbackLogin", kOneText, 4, nullptr, "FB login 4 t"},
        {"nativeCallbackLogout", kOneText, 0, nullptr, "FB logout 0 t"},
        {"nativeCallbackCustomStory", kOneText, 1, nullptr, "FB custom 1 t"},
        {"nativeCallbackShare", kOneText, 2, nullptr, "FB share 2 t"},
        {"nativeCallbackDeleteRequests", kTwoTexts, 5, "r1", "FB deleted 5 t r1"},
        {"nativeCallbackSendRequest", kTwoTexts, 1, "a,b", "FB sent 1 t a b"},
        {"nativeCallbackSendRequest", kTwoTexts, 0, "a,b", "FB sent 0 t none"},
        {"nativeCallbackUserDetail", kTwoTexts, 1, R"({"id":"7"})", "FB user 1 t 7"},
        {"nativeCallbackUserDetail", kTwoTexts, 1, "[]", "FB user 3 User info parse failed. none"},
        {"nativeCallbackUserDetail", kTwoTexts, 0, R"({"id":"7"})", "FB user 0 t none"},
        {"nativeCallbackFriends", kTwoTexts, 2, R"({"data":[{}]})", "FB friends 2 t 1"},
        {"nativeCallbackFriends", kTwoTexts, 2, "x",
         "FB friends 3 Friends info parse failed. none"},
        {"nativeCallbackInvitableFriends", kTwoTexts, 1, R"({"data":"x"})",
         "FB invitable 3 Invitable friends info parse failed. none"},
        {"nativeCallbackFetchRequests", kTwoTexts, 1, R"({"data":[]})", "FB requests 1 t 0"},
        {"nativeCallbackFetchRequests", kTwoTexts, 1, "",
         "FB requests 3 Get requests parse error. none"},
    };
    for (const Case& c : cases) {
        // A null second text marks the entry points that take one text; the argument count must
        // match the JNI signature, so the two forms need separate calls.
        if (c.second == nullptr) {
            JavaVm::CallStaticVoid(kJava, c.method, c.signature, Address(), c.code,
                                   JavaVm::NewText("t"));
        } else {
            JavaVm::CallStaticVoid(kJava, c.method, c.signature, Address(), c.code,
                                   JavaVm::NewText("t"), JavaVm::NewText(c.second));
        }
        QorSDKUtil::getInstance()->HandleMessages();
        EXPECT_EQ(m_delegate.calls, std::vector<std::string>{c.expected}) << c.method;
        m_delegate.calls.clear();
    }
    // Checked outside the table because its last argument is an int and not a text.
    JavaVm::CallStaticVoid(kJava, "nativeCallbackSessionStateChange", "(JILjava/lang/String;I)V",
                           Address(), 1, JavaVm::NewText("s"), 3);
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(m_delegate.calls, std::vector<std::string>{"FB state 1 s 3"});
}

TEST_F(QorSocialFacebookAndroidTest, AnswersFromAJavaThreadArriveInOrderAtTheDrain) {
    // The call passes no address, so the Java helper has to use the one stored when the bridge was
    // built.
    JavaVm::CallStaticVoid("kq/app/SocialAnswers", "facebook", "()V");
    // The Java code has already sent its answers, yet the delegate has heard nothing: the queue
    // holds them until this thread drains it.
    EXPECT_TRUE(m_delegate.calls.empty());
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{
                                    "session 200 opened", "user 211 Get user info success 7/Ann/-",
                                    "sent 502 Send request successful. a b"}));
}

TEST_F(QorSocialFacebookAndroidTest, AnswersWithoutALivingBridgeOrDelegateAreDropped) {
    const jlong gone = Address();
    // Address 0 stands for no bridge at all and must be dropped without being followed.
    JavaVm::CallStaticVoid(kJava, "publishPermissionCallback", "(JZ)V", jlong{0}, JNI_TRUE);
    m_bridge->SetDelegate(nullptr);
    JavaVm::CallStaticVoid(kJava, "publishPermissionCallback", "(JZ)V", gone, JNI_TRUE);
    // Handles the first two answers, one without a bridge and one without a delegate, before the
    // delegate is set again.
    QorSDKUtil::getInstance()->HandleMessages();
    // With a delegate back in place, the last answer can be dropped for one reason alone: its
    // bridge is gone.
    m_bridge->SetDelegate(&m_delegate);
    // An answer still queued when its bridge goes is not delivered to freed memory.
    JavaVm::CallStaticVoid(kJava, "publishPermissionCallback", "(JZ)V", gone, JNI_TRUE);
    m_bridge.reset();
    // Capturing starts after the earlier drain, so the message found below comes from the answer
    // whose bridge was destroyed.
    LogCapture log;
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_TRUE(m_delegate.calls.empty());
    EXPECT_TRUE(log.contains("Facebook answer for no living bridge dropped", 2));
}

TEST_F(QorSocialFacebookAndroidTest, AnUnusableJavaTextIsReadAsEmpty) {
    // A lone surrogate is not valid UTF-16. The whole text is then read as empty, without keeping
    // "bad", but the answer itself still arrives with its code 200.
    JavaVm::CallStaticVoid(kJava, "sessionCallback", "(JILjava/lang/String;)V", Address(), 1,
                           JavaVm::NewUtf16(u"bad\xD800"));
    // A null text also reads as empty, which is not a JSON object, so the answer marked as good
    // ends as a parse failure with code 210.
    JavaVm::CallStaticVoid(kJava, "userInfoCallback", "(JZLjava/lang/String;)V", Address(),
                           JNI_TRUE, static_cast<jstring>(nullptr));
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(m_delegate.calls, (std::vector<std::string>{
                                    "session 200 ", "user 210 Return value parse failed none"}));
}

}  // namespace
