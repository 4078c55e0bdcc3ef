// The Java Facebook class's answers. They arrive on Java threads with the address the bridge
// gave the Java side; each copies and parses its arguments there and goes on to the render
// thread, where the delegate of that bridge hears it, in arrival order.

#include <jni.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Base/KQStringEdit.h"
#include "Classes/Social/Networks/QorFacebookReplies.h"
#include "QorSocialFacebookAndroid.h"
#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/platform/android/QorJniHelper.h"

// The method name is part of the exported symbol the JVM looks up, so it must match the Java
// declaration letter for letter, including spellings such as postStroyCallback.
#define FACEBOOK_ENTRY(name) \
    extern "C" JNIEXPORT void JNICALL Java_com_quorvant_social_facebook_QorSocialSDKFacebook_##name

namespace {

using Delegate = QorFacebookDelegate;

// Copies a Java text while env and the jstring are still usable. Each entry calls it before its
// report is queued, since neither may be used later on another thread.
std::string Text(JNIEnv* env, jstring text, const char* where) {
    return QorJniHelper::jstring2string(env, text, "", where);
}

// Reports a list answer: success with the parsed list, else failure with the parse message
// (bad JSON) or the Java side's text, and no list.
template <class Item, class Parse, class Deliver>
void ReportList(jlong pointer, bool ok, std::string text, QOR_FB_ERROR_CODE success,
                const char* successText, QOR_FB_ERROR_CODE failure, const char* parseFailedText,
                Parse parse, Deliver deliver) {
    // The queued closure shares ownership of the list, so it outlives this call and copying the
    // closure does not copy the items. The delegate gets a plain pointer that it does not own and
    // must not keep after the callback.
    auto items = std::make_shared<std::vector<Item>>();
    // The && keeps the text of a failed answer, which is a message, away from the parser.
    if (ok && parse(text, *items)) {
        // This captures successText as a bare pointer, so callers must pass a string literal or
        // something else that lives until delivery.
        QorSocialFacebookAndroid::Report(
            pointer, [=](Delegate& d) { deliver(d, success, successText, items.get()); });
        return;
    }
    // If ok is still true here, parsing must have failed. For friends, bad JSON gives 650 with
    // "Return value parse failed", while a Java failure with the text "timeout" gives 650 with
    // "timeout".
    std::string message = ok ? std::string(parseFailedText) : std::move(text);
    QorSocialFacebookAndroid::Report(pointer,
                                     [=](Delegate& d) { deliver(d, failure, message, nullptr); });
}

}  // namespace

FACEBOOK_ENTRY(sessionCallback)(JNIEnv* env, jclass, jlong pointer, jint type, jstring text) {
    // Type 1 becomes 200 and type 2 becomes 202; every other value, 0 included, becomes 201. The
    // codes do not follow the order of the types.
    const QOR_FB_ERROR_CODE code = type == 1 ? 200 : type == 2 ? 202 : 201;
    QorSocialFacebookAndroid::Report(
        pointer, [code, message = Text(env, text, "sessionCallback")](Delegate& d) {
            d.fbSessionCallback(code, message);
        });
}

FACEBOOK_ENTRY(postStroyCallback)(JNIEnv* env, jclass, jlong pointer, jint type, jstring text) {
    // Here the codes fall as the types rise: 1 gives 302, 2 gives 301, and anything else gives
    // 300.
    const QOR_FB_ERROR_CODE code = type == 1 ? 302 : type == 2 ? 301 : 300;
    QorSocialFacebookAndroid::Report(
        pointer, [code, message = Text(env, text, "postStroyCallback")](Delegate& d) {
            d.fbMessageCallback(code, message);
        });
}

FACEBOOK_ENTRY(postCustomStroyCallback)
(JNIEnv* env, jclass, jlong pointer, jint flag, jstring text) {
    // Any non-zero flag counts as success. Custom stories share fbMessageCallback with the plain
    // ones, so only the code tells them apart: 303 and 304 here, 300 to 302 there.
    const QOR_FB_ERROR_CODE code = flag != 0 ? 304 : 303;
    QorSocialFacebookAndroid::Report(
        pointer, [code, message = Text(env, text, "postCustomStroyCallback")](Delegate& d) {
            d.fbMessageCallback(code, message);
        });
}

FACEBOOK_ENTRY(deleteRequestCallback)
(JNIEnv* env, jclass, jlong pointer, jboolean ok, jstring first, jstring second) {
    // Only the code depends on the flag; both texts are passed on unchanged whether the deletion
    // succeeded or not.
    const QOR_FB_ERROR_CODE code = ok == JNI_TRUE ? 801 : 800;
    QorSocialFacebookAndroid::Report(pointer,
                                     [code, a = Text(env, first, "deleteRequestCallback"),
                                      b = Text(env, second, "deleteRequestCallback")](Delegate& d) {
                                         d.fbDeleteRequestCallback(code, a, b);
                                     });
}

FACEBOOK_ENTRY(publishPermissionCallback)(JNIEnv*, jclass, jlong pointer, jboolean granted) {
    const bool value = granted == JNI_TRUE;
    QorLog(0, "publish permission %d\n", value ? 1 : 0);
    QorSocialFacebookAndroid::Report(
        pointer, [value](Delegate& d) { d.fbPublishPermissionCallback(value); });
}

FACEBOOK_ENTRY(sendRequestCallback)(JNIEnv* env, jclass, jlong pointer, jint type, jstring text) {
    std::string message = Text(env, text, "sendRequestCallback");
    // For type 1 the text is a comma-separated list of ids, not a message: "12,34" reaches the
    // delegate as the two ids 12 and 34, with 502 and a fixed success text.
    if (type == 1) {
        auto ids = std::make_shared<std::vector<std::string>>(SplitString(message.c_str(), ','));
        QorSocialFacebookAndroid::Report(pointer, [ids](Delegate& d) {
            d.fbSendRequestCallback(502, "Send request successful.", ids.get());
        });
        return;
    }
    // For the other types the text is the message: type 2 gives 501 and the rest 500, and the null
    // list marks that no ids came.
    const QOR_FB_ERROR_CODE code = type == 2 ? 501 : 500;
    QorSocialFacebookAndroid::Report(pointer, [code, message = std::move(message)](Delegate& d) {
        d.fbSendRequestCallback(code, message, nullptr);
    });
}

FACEBOOK_ENTRY(userInfoCallback)(JNIEnv* env, jclass, jlong pointer, jboolean ok, jstring json) {
    std::string text = Text(env, json, "userInfoCallback");
    // The profile is filled completely on the Java thread before the report is queued; afterwards
    // it is only read, so the two threads need no lock for it.
    auto profile = std::make_shared<QorSocialUserInfo>();
    if (ok == JNI_TRUE && ParseFacebookProfile(text, *profile)) {
        QorSocialFacebookAndroid::Report(pointer, [profile](Delegate& d) {
            d.fbUserDetailCallback(211, "Get user info success", profile.get());
        });
        return;
    }
    // With ok true, the only way to get here is a parse failure, so the raw JSON is replaced by a
    // readable message. With ok false, the text already is the message.
    std::string message = ok == JNI_TRUE ? std::string("Return value parse failed") : text;
    QorSocialFacebookAndroid::Report(pointer, [message = std::move(message)](Delegate& d) {
        d.fbUserDetailCallback(210, message, nullptr);
    });
}

FACEBOOK_ENTRY(friendsInfoCallback)(JNIEnv* env, jclass, jlong pointer, jboolean ok, jstring json) {
    // The lambda only chooses the delegate method; parsing, codes and the null list on failure are
    // left to ReportList.
    ReportList<QorSocialBasicUserInfo>(
        pointer, ok == JNI_TRUE, Text(env, json, "friendsInfoCallback"), 651,
        "Get friends info success", 650, "Return value parse failed", ParseFacebookFriends,
        [](Delegate& d, QOR_FB_ERROR_CODE code, const std::string& message,
           const std::vector<QorSocialBasicUserInfo>* list) {
            d.fbFriendsCallback(code, message, list);
        });
}

FACEBOOK_ENTRY(invitableFriendsCallback)
(JNIEnv* env, jclass, jlong pointer, jboolean ok, jstring json) {
    // Uses the same codes as the friends list, 651 and 650, so a delegate can tell the two answers
    // apart only by the method called.
    ReportList<QorFacebookInviteInfo>(
        pointer, ok == JNI_TRUE, Text(env, json, "invitableFriendsCallback"), 651,
        "Get invitable friends info success", 650, "Return value parse failed",
        ParseFacebookInvitableFriends,
        [](Delegate& d, QOR_FB_ERROR_CODE code, const std::string& message,
           const std::vector<QorFacebookInviteInfo>* list) {
            d.fbInvitableFriendsCallback(code, message, list);
        });
}

FACEBOOK_ENTRY(requestCallback)(JNIEnv* env, jclass, jlong pointer, jboolean ok, jstring json) {
    // Incoming requests have their own pair of codes: 703 with a list, or 702 without one.
    ReportList<QorFacebookIncomingRequest>(
        pointer, ok == JNI_TRUE, Text(env, json, "requestCallback"), 703, "Get request successful",
        702, "Get request json parse error.", ParseFacebookRequests,
        [](Delegate& d, QOR_FB_ERROR_CODE code, const std::string& message,
           const std::vector<QorFacebookIncomingRequest>* list) {
            d.fbRecieveRequestCallback(code, message, list);
        });
}

// The newer set: the Java side's code and text, and for some a payload.

namespace {

using PlainReport = void (Delegate::*)(QOR_FB_ERROR_CODE, const std::string&);

// The code from Java goes through untouched, unlike in the entries above, which translate a type
// or flag into a code of their own.
void ReportPlain(JNIEnv* env, jlong pointer, jint code, jstring text, const char* where,
                 PlainReport operation) {
    QorSocialFacebookAndroid::Report(pointer, [code, operation, message = Text(env, text, where)](
                                                  Delegate& d) { (d.*operation)(code, message); });
}

// A payload is parsed for a non-zero code; one that does not parse is reported as code 3 with
// the parse message.
template <class Payload, class Parse, class Deliver>
void ReportParsed(JNIEnv* env, jlong pointer, jint code, jstring text, jstring json,
                  const char* where, const char* parseFailedText, Parse parse, Deliver deliver) {
    std::string message = Text(env, text, where);
    // With code 0 the payload is not even read: the delegate gets 0, the message and a null
    // pointer.
    if (code == 0) {
        QorSocialFacebookAndroid::Report(pointer,
                                         [message = std::move(message), deliver](Delegate& d) {
                                             deliver(d, 0, message, nullptr);
                                         });
        return;
    }
    auto payload = std::make_shared<Payload>();
    // A failed parse hides both the code and the text from Java. Code 1 with broken friends JSON
    // arrives as 3, "Friends info parse failed." and a null pointer. The message is captured as a
    // bare pointer, so it has to be a literal.
    if (!parse(Text(env, json, where), *payload)) {
        QorSocialFacebookAndroid::Report(pointer, [parseFailedText, deliver](Delegate& d) {
            deliver(d, 3, parseFailedText, nullptr);
        });
        return;
    }
    // Any other non-zero code is kept: code 2 with a readable payload arrives as 2, with its
    // message and the payload. The closure owns the payload, so the pointer is good only during
    // the callback.
    QorSocialFacebookAndroid::Report(
        pointer, [code, message = std::move(message), payload, deliver](Delegate& d) {
            deliver(d, code, message, payload.get());
        });
}

}  // namespace

FACEBOOK_ENTRY(nativeCallbackLogin)(JNIEnv* env, jclass, jlong pointer, jint code, jstring text) {
    ReportPlain(env, pointer, code, text, "nativeCallbackLogin", &Delegate::FBCallbackLogin);
}

FACEBOOK_ENTRY(nativeCallbackLogout)(JNIEnv* env, jclass, jlong pointer, jint code, jstring text) {
    ReportPlain(env, pointer, code, text, "nativeCallbackLogout", &Delegate::FBCallbackLogout);
}

FACEBOOK_ENTRY(nativeCallbackCustomStory)
(JNIEnv* env, jclass, jlong pointer, jint code, jstring text) {
    ReportPlain(env, pointer, code, text, "nativeCallbackCustomStory",
                &Delegate::FBCallbackCustomStory);
}

FACEBOOK_ENTRY(nativeCallbackShare)(JNIEnv* env, jclass, jlong pointer, jint code, jstring text) {
    ReportPlain(env, pointer, code, text, "nativeCallbackShare", &Delegate::FBCallbackShare);
}

FACEBOOK_ENTRY(nativeCallbackSessionStateChange)
(JNIEnv* env, jclass, jlong pointer, jint code, jstring text, jint state) {
    // ReportPlain has no room for the extra state, so this entry queues its own report; code and
    // state both pass unchanged.
    QorSocialFacebookAndroid::Report(
        pointer, [code, state, message = Text(env, text, "nativeCallbackSessionStateChange")](
                     Delegate& d) { d.FBCallbackSessionStateChange(code, message, state); });
}

FACEBOOK_ENTRY(nativeCallbackDeleteRequests)
(JNIEnv* env, jclass, jlong pointer, jint code, jstring text, jstring ids) {
    // The ids stay one unsplit text and are passed on for every code, whereas
    // nativeCallbackSendRequest splits them into a list.
    QorSocialFacebookAndroid::Report(
        pointer, [code, message = Text(env, text, "nativeCallbackDeleteRequests"),
                  deleted = Text(env, ids, "nativeCallbackDeleteRequests")](Delegate& d) {
            d.FBCallbackDeleteRequests(code, message, deleted);
        });
}

FACEBOOK_ENTRY(nativeCallbackSendRequest)
(JNIEnv* env, jclass, jlong pointer, jint code, jstring text, jstring ids) {
    // Splitting cannot fail, so the parser always returns true and the empty parse message is
    // never delivered. Every non-zero code therefore brings a non-null list, and code 0 a null
    // one.
    ReportParsed<std::vector<std::string>>(
        env, pointer, code, text, ids, "nativeCallbackSendRequest", "",
        [](const std::string& idsText, std::vector<std::string>& out) {
            out = SplitString(idsText.c_str(), ',');
            return true;
        },
        [](Delegate& d, QOR_FB_ERROR_CODE c, const std::string& m,
           const std::vector<std::string>* list) { d.FBCallbackSendRequests(c, m, list); });
}

FACEBOOK_ENTRY(nativeCallbackUserDetail)
(JNIEnv* env, jclass, jlong pointer, jint code, jstring text, jstring json) {
    // The payload here is a single struct. ReportParsed requires only that it can be
    // default-constructed and filled by the parser.
    ReportParsed<QorSocialUserInfo>(
        env, pointer, code, text, json, "nativeCallbackUserDetail", "User info parse failed.",
        ParseFacebookProfile,
        [](Delegate& d, QOR_FB_ERROR_CODE c, const std::string& m, const QorSocialUserInfo* info) {
            d.FBCallbackUserDetail(c, m, info);
        });
}

FACEBOOK_ENTRY(nativeCallbackFriends)
(JNIEnv* env, jclass, jlong pointer, jint code, jstring text, jstring json) {
    // The whole vector is the payload type, unlike ReportList, which takes the item type and
    // builds the vector itself.
    ReportParsed<std::vector<QorSocialBasicUserInfo>>(
        env, pointer, code, text, json, "nativeCallbackFriends", "Friends info parse failed.",
        ParseFacebookFriends,
        [](Delegate& d, QOR_FB_ERROR_CODE c, const std::string& m,
           const std::vector<QorSocialBasicUserInfo>* list) { d.FBCallbackFriends(c, m, list); });
}

FACEBOOK_ENTRY(nativeCallbackInvitableFriends)
(JNIEnv* env, jclass, jlong pointer, jint code, jstring text, jstring json) {
    ReportParsed<std::vector<QorFacebookInviteInfo>>(
        env, pointer, code, text, json, "nativeCallbackInvitableFriends",
        "Invitable friends info parse failed.", ParseFacebookInvitableFriends,
        [](Delegate& d, QOR_FB_ERROR_CODE c, const std::string& m,
           const std::vector<QorFacebookInviteInfo>* list) {
            d.FBCallbackInvitableFriends(c, m, list);
        });
}

FACEBOOK_ENTRY(nativeCallbackFetchRequests)
(JNIEnv* env, jclass, jlong pointer, jint code, jstring text, jstring json) {
    // A parse failure gives code 3 here, as in the rest of this set, not the 702 that
    // requestCallback reports for the same parser.
    ReportParsed<std::vector<QorFacebookIncomingRequest>>(
        env, pointer, code, text, json, "nativeCallbackFetchRequests", "Get requests parse error.",
        ParseFacebookRequests,
        [](Delegate& d, QOR_FB_ERROR_CODE c, const std::string& m,
           const std::vector<QorFacebookIncomingRequest>* list) {
            d.FBCallbackFetchRequests(c, m, list);
        });
}
