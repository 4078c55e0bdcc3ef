// The Java Sina Weibo class's results: (success, text) from a Java thread, parsed there and
// reported to the delegate on the render thread, in arrival order.

#include <jni.h>

#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

#include "KQSocialWeiboSina.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/android/QorJniHelper.h"

// The JVM finds a native method by this exported symbol, built from package, class and method
// name, so renaming any of these on the Java side needs the same change here.
#define WEIBO_ENTRY(name) \
    extern "C" JNIEXPORT void JNICALL Java_com_quorvant_social_weibo_sina_SinaWeiboSocial_##name
// The same name as a string literal, which can be joined to neighbouring literals to form log
// texts at compile time.
#define WEIBO_ENTRY_NAME(name) "Java_com_quorvant_social_weibo_sina_SinaWeiboSocial_" #name

namespace {

using Delegate = IKQSocialWeiboSinaDelegate;

// A jstring and its env are usable only on the calling Java thread during the call, so every text
// is copied through here before anything is queued.
std::string Text(JNIEnv* env, jstring text, const char* where) {
    return QorJniHelper::jstring2string(env, text, "", where);
}

// On the render thread: the report with the delegate, or the "no delegate" line.
template <class Report>
void ToDelegate(std::string endLine, Report report) {
    // The delegate is looked up when the queued call runs, not when Java answers: one cleared in
    // between hears nothing, and one set in between gets the result.
    QorSDKUtil::getInstance()->SafeAsyncCall(
        [endLine = std::move(endLine), report = std::move(report)] {
            Delegate* delegate = KQSocialWeiboSina::GetInstance().m_pDelegate;
            if (delegate == nullptr) {
                QorLog(0, "%s no delegate", endLine.c_str());
                return;
            }
            report(*delegate);
        });
}

// A result with no payload: "Begin" now, the report and "End" at delivery.
void ReportPlain(JNIEnv* env, jboolean ok, jstring text, const char* name,
                 void (Delegate::*operation)(bool, const std::string&)) {
    QorLog(0, "Begin %s", name);
    const std::string end = std::string("End ") + name;
    // The captures below are evaluated before ToDelegate queues anything, so Text still runs on
    // the Java thread. The end line is needed twice: for the missing delegate and after a
    // delivered report.
    ToDelegate(end,
               [end, ok = ok == JNI_TRUE, text = Text(env, text, name), operation](Delegate& d) {
                   (d.*operation)(ok, text);
                   QorLog(0, "%s", end.c_str());
               });
}

// The text as a JSON object, or false.
bool ParseObject(const std::string& text, Json::Value& root) {
    // Valid JSON that is an array, a string or a number is refused as well, because the callers
    // look members up by name.
    return ParseJsonText(text, root, true) && root.isObject();
}

}  // namespace

WEIBO_ENTRY(LoginFinished)(JNIEnv* env, jclass, jboolean ok, jstring text) {
    // Login does not use ReportPlain: it logs one line at delivery, with the outcome and the text,
    // before the delegate is called.
    ToDelegate(WEIBO_ENTRY_NAME(LoginFinished),
               [ok = ok == JNI_TRUE, text = Text(env, text, "LoginFinished")](Delegate& d) {
                   QorLog(0, "cc begin " WEIBO_ENTRY_NAME(LoginFinished) " %s %s",
                          ok ? "true" : "false", text.c_str());
                   d.OnLoginResult(ok, text);
               });
}

WEIBO_ENTRY(LogoutFinished)(JNIEnv* env, jclass, jboolean ok, jstring text) {
    ReportPlain(env, ok, text, WEIBO_ENTRY_NAME(LogoutFinished), &Delegate::OnLogoutResult);
}

WEIBO_ENTRY(SendInviteLinkMessageFinished)(JNIEnv* env, jclass, jboolean ok, jstring text) {
    ReportPlain(env, ok, text, WEIBO_ENTRY_NAME(SendInviteLinkMessageFinished),
                &Delegate::OnInviteSent);
}

WEIBO_ENTRY(PostStoryFinished)(JNIEnv* env, jclass, jboolean ok, jstring text) {
    ReportPlain(env, ok, text, WEIBO_ENTRY_NAME(PostStoryFinished), &Delegate::OnStoryPosted);
}

// The delegate has no method for an unregister result, so the answer ends here; the symbol still
// has to exist for the Java method to resolve.
WEIBO_ENTRY(UnregisterFinished)(JNIEnv*, jclass, jboolean, jstring) {}

WEIBO_ENTRY(SendMessageFinished)(JNIEnv*, jclass, jboolean, jstring) {}

WEIBO_ENTRY(GetUserProfile)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    constexpr const char* kEnd = "End " WEIBO_ENTRY_NAME(GetUserProfileFinished);
    QorLog(0, "Begin " WEIBO_ENTRY_NAME(GetUserProfile));
    const std::string text = Text(env, json, "GetUserProfile");
    QorSinaWeibo_UserInfo user;
    Json::Value root;
    // A failure carries an error text instead of JSON, so it is not parsed. The delegate receives
    // this flag as its ok: a Java success with unreadable JSON reaches it as false, with an empty
    // user.
    const bool parsed = ok == JNI_TRUE && ParseObject(text, root);
    if (parsed) {
        user.Parse(root);
    }
    // The user is moved into the closure because this function returns before the report runs. The
    // Java flag goes along only to choose the log line.
    ToDelegate(kEnd, [ok = ok == JNI_TRUE, parsed, text, user = std::move(user)](Delegate& d) {
        d.OnUserProfile(parsed, text, user);
        if (parsed) {
            QorLog(0, "%s success", kEnd);
        } else if (!ok) {
            QorLog(2, "%s failed: %s", kEnd, text.c_str());
        }
    });
}

WEIBO_ENTRY(GetFriendsFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    constexpr const char* kEnd = "End " WEIBO_ENTRY_NAME(GetFriendsFinished);
    QorLog(0, "Begin " WEIBO_ENTRY_NAME(GetFriendsFinished));
    const std::string text = Text(env, json, "GetFriendsFinished");
    std::vector<QorSinaWeibo_UserInfo> friends;
    Json::Value root;
    const bool parsed = ok == JNI_TRUE && ParseObject(text, root);
    // A missing "users" is not a failure: {} is reported as success with an empty list, while
    // {"users": [{...}, {...}]} gives two friends.
    if (parsed && root["users"].isArray()) {
        const Json::Value& users = root["users"];
        for (Json::ArrayIndex index = 0; index < users.size(); ++index) {
            // The entry is added first and filled in place, so an element that is no object still
            // takes a slot, with empty texts.
            friends.emplace_back().Parse(users[index]);
        }
    }
    ToDelegate(kEnd,
               [ok = ok == JNI_TRUE, parsed, text, friends = std::move(friends)](Delegate& d) {
                   d.OnFriends(parsed, text, friends);
                   if (parsed) {
                       QorLog(0, "%s success", kEnd);
                   } else if (ok) {
                       // Reached when Java reported success but the text was no JSON object; the
                       // text itself is logged only for a failure reported by Java.
                       QorLog(2, "%s failed pars json error", kEnd);
                   } else {
                       QorLog(2, "%s failed: %s", kEnd, text.c_str());
                   }
               });
}
