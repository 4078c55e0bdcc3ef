// The Java Kakao class's results: (success, JSON text) from a Java thread, parsed there and
// reported to the delegate on the render thread, in arrival order.

#include <jni.h>

#include <json/value.h>

#include <string>
#include <utility>
#include <vector>

#include "QorSocialKakao.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/android/QorJniHelper.h"

// Pastes the method name onto the Java package and class, so KAKAO_ENTRY(KakaoLoginFinished)
// defines Java_com_quorvant_social_kakao_KakaoSocial_KakaoLoginFinished. JNI's default lookup goes
// by that exact name, so a rename of the package, class or method has to be made on both sides.
#define KAKAO_ENTRY(name) \
    extern "C" JNIEXPORT void JNICALL Java_com_quorvant_social_kakao_KakaoSocial_##name
// The same name as a string literal, which lets it join a neighbouring literal such as "Begin " at
// compile time. The prefix has to match the one in KAKAO_ENTRY, or the log names a function that
// does not exist.
#define KAKAO_ENTRY_NAME(name) "Java_com_quorvant_social_kakao_KakaoSocial_" #name

namespace {

using Delegate = IQorSocialKakaoDelegate;

constexpr int kUnparsable = -314001;

// The report's common head: success, status and message.
struct Head {
    // The flag and the status have no initial values; a Head may be used only after Read, which
    // sets every field on both of its return paths.
    bool ok;
    int status;
    std::string message;
};

// Reads the answer. A text that is not a JSON object gives false, the head holding the
// failure code and the text (or the caller's message).
bool Read(JNIEnv* env, jboolean ok, jstring json, const char* where, Json::Value& root, Head& head,
          const char* unparsableMessage = nullptr) {
    const std::string text = QorJniHelper::jstring2string(env, json, "", where);
    head.ok = ok == JNI_TRUE;
    // The object check matters as well as the parse: a text such as [1] is valid JSON, but looking
    // up a member by name in an array is an error in JsonCpp.
    if (!ParseJsonText(text, root, true) || !root.isObject()) {
        head.status = kUnparsable;
        head.message = unparsableMessage != nullptr ? unparsableMessage : text;
        return false;
    }
    // A status that is missing or does not fit an int reads as 0. Since root is not const, looking
    // up a missing key also adds it to root as a null member.
    head.status = root["status"].isInt() ? root["status"].asInt() : 0;
    // The message is kept for failures only: a success that carries "message":"done" is reported
    // with empty text.
    head.message = !head.ok && root["message"].isString() ? root["message"].asString() : "";
    return true;
}

// The delegate is looked up when the queued call runs, not when the answer arrives, so one set or
// cleared in between counts; with none set the report is dropped. The closure is not mutable, so
// the report it holds must be callable as const.
template <class Report>
void ToDelegate(Report report) {
    QorSDKUtil::getInstance()->SafeAsyncCall([report = std::move(report)] {
        if (Delegate* delegate = QorSocialKakao::GetInstance().m_pDelegate) {
            report(*delegate);
        }
    });
}

// An answer with no payload, reported by the delegate operation.
void ReportPlain(JNIEnv* env, jboolean ok, jstring json, const char* where,
                 void (Delegate::*operation)(bool, int, const std::string&),
                 const char* unparsableMessage = nullptr) {
    Json::Value root;
    Head head;
    // The result can be ignored because the head is filled in either way, and the root is of no
    // further use here.
    Read(env, ok, json, where, root, head, unparsableMessage);
    // The closure owns the head because this function, and with it env and json, is finished by
    // the time the report runs. Nothing tied to the JNI call may be captured.
    ToDelegate([head = std::move(head), operation](Delegate& d) {
        (d.*operation)(head.ok, head.status, head.message);
    });
}

std::vector<KaKao_UserInfo> Users(const Json::Value& array) {
    std::vector<KaKao_UserInfo> users;
    // A missing member arrives here as null, so an answer without the list gives no users rather
    // than an error.
    if (!array.isArray()) {
        return users;
    }
    for (Json::ArrayIndex index = 0; index < array.size(); ++index) {
        // Skipping shortens the result: an array of object, 5, object gives two users, so a user's
        // position need not match its array index. The order is kept.
        if (!array[index].isObject()) {
            QorLog(2, "Kakao friends: element %u is not an object, skipped", index);
            continue;
        }
        users.emplace_back().Parse(array[index]);
    }
    return users;
}

}  // namespace

KAKAO_ENTRY(KakaoLoginFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    ReportPlain(env, ok, json, "KakaoLoginFinished", &Delegate::OnLoginResult,
                "failed to parse json string from login result");
}

KAKAO_ENTRY(KakaoLogoutFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    ReportPlain(env, ok, json, "KakaoLogoutFinished", &Delegate::OnLogoutResult,
                "failed to parse json string from logout result");
}

KAKAO_ENTRY(KakaoUnregisterFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    ReportPlain(env, ok, json, "KakaoUnregisterFinished", &Delegate::OnUnregisterResult);
}

// This entry and the two after it report through OnMessageSent, so the delegate is not told which
// kind of message was sent.
KAKAO_ENTRY(KakaoSendLinkMessageFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    ReportPlain(env, ok, json, "KakaoSendLinkMessageFinished", &Delegate::OnMessageSent);
}

KAKAO_ENTRY(KakaoSendMessageFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    ReportPlain(env, ok, json, "KakaoSendMessageFinished", &Delegate::OnMessageSent);
}

KAKAO_ENTRY(KakaoSendInviteLinkMessageFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    ReportPlain(env, ok, json, "KakaoSendInviteLinkMessageFinished", &Delegate::OnMessageSent);
}

KAKAO_ENTRY(KakaoPostStoryFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    ReportPlain(env, ok, json, "KakaoPostStoryFinished", &Delegate::OnStoryPosted);
}

KAKAO_ENTRY(KakaoGetLocalUserFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    QorLog(0, "Begin " KAKAO_ENTRY_NAME(KakaoGetLocalUserFinished));
    Json::Value root;
    Head head;
    KaKao_UserInfo user;
    // The profile is read only from a successful, readable answer; otherwise the default user goes
    // out with the head, and the missing "End" line in the log shows it.
    if (Read(env, ok, json, "KakaoGetLocalUserFinished", root, head) && head.ok) {
        user.Parse(root);
        QorLog(0, "End " KAKAO_ENTRY_NAME(KakaoGetLocalUserFinished));
    }
    ToDelegate([head = std::move(head), user = std::move(user)](Delegate& d) {
        d.OnLocalUser(head.ok, head.status, head.message, user);
    });
}

KAKAO_ENTRY(KakaoGetFriendsFinished)(JNIEnv* env, jclass, jboolean ok, jstring json) {
    QorLog(0, "Begin " KAKAO_ENTRY_NAME(KakaoGetFriendsFinished));
    Json::Value root;
    Head head;
    std::vector<KaKao_UserInfo> appFriends;
    std::vector<KaKao_UserInfo> otherFriends;
    // The three outcomes differ in logging and in whether the lists are filled, but each leads to
    // exactly one report below; after a failure both lists are empty.
    if (!Read(env, ok, json, "KakaoGetFriendsFinished", root, head)) {
        QorLog(2, "KakaoGetFriendsFinished: Failed to parse json object");
    } else if (!head.ok) {
        QorLog(2, "KakaoGetFriendsFinished: Failed in GetFriendsInfo");
    } else {
        appFriends = Users(root["app_friends_info"]);
        otherFriends = Users(root["friends_info"]);
        QorLog(0, "End " KAKAO_ENTRY_NAME(KakaoGetFriendsFinished));
    }
    ToDelegate([head = std::move(head), appFriends = std::move(appFriends),
                otherFriends = std::move(otherFriends)](Delegate& d) {
        d.OnFriends(head.ok, head.status, head.message, appFriends, otherFriends);
    });
}
