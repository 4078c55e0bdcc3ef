// The Java Google+ class's results. They arrive on Java threads; each copies and parses its
// arguments there and goes on to the render thread, in arrival order.

#include <jni.h>

#include <string>
#include <utility>

#include "Classes/Social/Networks/QorGooglePlusReplies.h"
#include "QorSocialGooglePlusAndroid.h"
#include "libQorSDK/platform/android/QorJniHelper.h"

// Builds the symbol under which the JVM finds each native method; the Java package, class and
// method names must match it exactly.
#define GOOGLE_PLUS_ENTRY(name) \
    extern "C" JNIEXPORT void JNICALL Java_com_quorvant_social_google_GooglePlusSocial_##name

namespace {

using Delegate = QorIGooglePlusDelegate;

std::string Text(JNIEnv* env, jstring text, const char* where) {
    return QorJniHelper::jstring2string(env, text, "", where);
}

}  // namespace

GOOGLE_PLUS_ENTRY(AuthFinished)(JNIEnv*, jclass, jint ok) {
    // The flag is an int, and any non-zero value means success. Java sends no text with it, so the
    // message is chosen here.
    QorSocialGooglePlusAndroid::Report([ok = ok != 0](Delegate& d) {
        d.OnAuthCallback(ok, ok ? "Login success" : "Login failed");
    });
}

GOOGLE_PLUS_ENTRY(UnregisterFinished)(JNIEnv*, jclass, jint ok) {
    QorSocialGooglePlusAndroid::Report([ok = ok != 0](Delegate& d) {
        d.OnUnregisterCallback(ok, ok ? "Success" : "Unregister failed");
    });
}

GOOGLE_PLUS_ENTRY(ShareFinished)(JNIEnv*, jclass, jint ok) {
    QorSocialGooglePlusAndroid::Report([ok = ok != 0](Delegate& d) { d.OnShareCallback(ok, ""); });
}

GOOGLE_PLUS_ENTRY(GetUserProfile)(JNIEnv* env, jclass, jint ok, jstring json) {
    // Stays default-constructed on failure, when the JSON is not read. The ok passed on is the
    // Java flag alone: the parser returns a profile and no status.
    QorGooglePlus_UserInfo profile;
    if (ok != 0) {
        profile = ParseGooglePlusProfile(Text(env, json, "GetUserProfile"));
    }
    QorSocialGooglePlusAndroid::Report([ok = ok != 0, profile = std::move(profile)](Delegate& d) {
        d.OnGetUserInfoCallback(ok, "", profile);
    });
}

GOOGLE_PLUS_ENTRY(GetFriends)(JNIEnv* env, jclass, jint ok, jstring json) {
    // A failure is reported with an empty list. The closure holds the list by value, so the
    // delegate must copy what it wants to keep after the callback.
    std::vector<QorGooglePlus_UserInfo> friends;
    if (ok != 0) {
        friends = ParseGooglePlusFriends(Text(env, json, "GetFriends"));
    }
    QorSocialGooglePlusAndroid::Report([ok = ok != 0, friends = std::move(friends)](Delegate& d) {
        d.OnGetFriendsCallback(ok, "", friends);
    });
}
