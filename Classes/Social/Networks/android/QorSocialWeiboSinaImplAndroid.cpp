/*
 * Turns Weibo requests into static Java calls that answer a boolean. Requests without arguments go
 * through Ask, which hands back Java's own answer. The two that carry texts build their call
 * themselves and answer whether the Java method was found. No login state is kept here, so
 * IsLogined asks Java every time.
 */
#include "QorSocialWeiboSinaImplAndroid.h"

#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/platform/android/QorJniStaticCall.h"

namespace {

QorJniStaticCall WeiboCall(const char* method, const char* signature) {
    return QorJniStaticCall(QorSocialWeiboSinaImplAndroid::kJavaClass, method, signature,
                            QorJniStaticCall::MissLog::Caller);
}

// The Java answer of a method of signature "()Z"; false, logged, when it is missing.
bool Ask(const char* method) {
    QorJniStaticCall call = WeiboCall(method, "()Z");
    // The miss is logged here with class and method name; the call below then still runs and
    // yields its default, false.
    if (!call.found()) {
        QorLog(2, "Failed to find function: %s.%s", QorSocialWeiboSinaImplAndroid::kJavaClass,
               method);
    }
    return call.callBoolean(false);
}

}  // namespace

// The caller owns the new object through the interface pointer.
std::unique_ptr<IKQSocialWeiboSinaImpl> IKQSocialWeiboSinaImpl::Create() {
    return std::make_unique<QorSocialWeiboSinaImplAndroid>();
}

bool QorSocialWeiboSinaImplAndroid::IsLogined() {
    return Ask("Native_IsSinaWeiboLogined");
}

bool QorSocialWeiboSinaImplAndroid::Login() {
    return Ask("Native_SinaWeiboLogin");
}

bool QorSocialWeiboSinaImplAndroid::CancelLogin() {
    return Ask("Native_SinaWeiboCancelLogin");
}

bool QorSocialWeiboSinaImplAndroid::Logout() {
    return Ask("Native_SinaWeiboLogout");
}

bool QorSocialWeiboSinaImplAndroid::GetUserInfo() {
    return Ask("Native_SinaWeiboGetUserInfo");
}

bool QorSocialWeiboSinaImplAndroid::GetFriendsInfo() {
    return Ask("Native_SinaWeiboGetFriendsProfile");
}

bool QorSocialWeiboSinaImplAndroid::SendInviteMessage(const std::string& a, const std::string& b,
                                                      const std::string& c) {
    // Three strings in, boolean out: the arguments below must keep this number and order.
    QorJniStaticCall call = WeiboCall("Native_SinaWeiboSendInviteMessage",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    call.callBoolean(false, call.text(a), call.text(b), call.text(c));
    // True means that the Java method exists; what it answered is dropped, so this does not tell
    // whether an invitation went out.
    return call.found();
}

bool QorSocialWeiboSinaImplAndroid::PostStory(const std::string& a, const std::string& b) {
    QorJniStaticCall call =
        WeiboCall("Native_SinaWeiboPostStory", "(Ljava/lang/String;Ljava/lang/String;)Z");
    // As with the invitation, the Java answer is not used.
    call.callBoolean(false, call.text(a), call.text(b));
    return call.found();
}
