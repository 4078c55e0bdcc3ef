/*
 * Sends each Google+ request to a static Java method that answers at once whether the request
 * started. When it did not, the request methods that have a callback queue a failure report
 * themselves, so the delegate hears of it the same way as of a result from Java. Report carries
 * both kinds and finds the delegate through the single instance when it runs.
 */
#include "QorSocialGooglePlusAndroid.h"

#include <utility>

#include "libQorSDK/core/internal/QorLog.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "libQorSDK/platform/android/QorJniStaticCall.h"

namespace {

// The Java answer of a request method of signature "()Z"; false when it is missing, which is
// logged unless quiet.
bool Ask(const char* method, bool quiet = false) {
    QorJniStaticCall call(QorSocialGooglePlusAndroid::kJavaClass, method, "()Z",
                          QorJniStaticCall::MissLog::Caller);
    if (!call.found() && !quiet) {
        QorLog(2, "Failed to find function: %s.%s", QorSocialGooglePlusAndroid::kJavaClass, method);
    }
    // False means either that Java refused or that the method is missing; callers treat the two
    // alike.
    return call.callBoolean(false);
}

}  // namespace

QorSocialGooglePlus& QorSocialGooglePlus::GetInstance() {
    // Made on the first call and kept until the process ends, so queued reports can look it up at
    // any time without holding a pointer.
    static QorSocialGooglePlusAndroid bridge;
    return bridge;
}

void QorSocialGooglePlusAndroid::Report(std::function<void(QorIGooglePlusDelegate&)> report) {
    QorSDKUtil::getInstance()->SafeAsyncCall([report = std::move(report)] {
        // The downcast holds because GetInstance, defined above, returns a
        // QorSocialGooglePlusAndroid.
        auto& bridge = static_cast<QorSocialGooglePlusAndroid&>(QorSocialGooglePlus::GetInstance());
        if (bridge.m_pDelegate != nullptr) {
            report(*bridge.m_pDelegate);
        }
    });
}

bool QorSocialGooglePlusAndroid::IsGooglePlusLogined() const {
    return Ask("Native_IsGooglePlusLogined");
}

void QorSocialGooglePlusAndroid::GooglePlusLogin() {
    if (!Ask("Native_GooglePlusLogin")) {
        // Queued rather than called directly, so the delegate is not entered from inside the login
        // call, even when the request fails at once.
        Report([](QorIGooglePlusDelegate& d) { d.OnAuthCallback(false, "Login failed"); });
    }
}

void QorSocialGooglePlusAndroid::GooglePlusLogout() {
    // The answer is ignored: a logout that does not start produces no report here.
    Ask("Native_GooglePlusLogout");
}

void QorSocialGooglePlusAndroid::Unregister() {
    if (!Ask("Native_GooglePlusUnregister")) {
        Report(
            [](QorIGooglePlusDelegate& d) { d.OnUnregisterCallback(false, "Unregister failed"); });
    }
}

void QorSocialGooglePlusAndroid::GetUserInfo() {
    // The quiet flag only suppresses the log line for a missing method; the delegate still gets
    // the failure, with an empty user.
    if (!Ask("Native_GooglePlusGetUserInfo", true)) {
        Report([](QorIGooglePlusDelegate& d) {
            d.OnGetUserInfoCallback(false, "", QorGooglePlus_UserInfo());
        });
    }
}

void QorSocialGooglePlusAndroid::GetFriendsInfo() {
    if (!Ask("Native_GooglePlusGetFriendsProfile")) {
        Report([](QorIGooglePlusDelegate& d) { d.OnGetFriendsCallback(false, "", {}); });
    }
}

void QorSocialGooglePlusAndroid::ShareToUrl(const std::string& url, const std::string& text,
                                            const std::vector<std::string>& recipients) {
    // Built here rather than through Ask, which handles only methods without arguments.
    QorJniStaticCall call(kJavaClass, "Native_GooglePlusShare",
                          "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)Z",
                          QorJniStaticCall::MissLog::Caller);
    if (!call.found()) {
        QorLog(2, "Failed to find function: %s.%s", kJavaClass, "Native_GooglePlusShare");
    }
    QorLog(0, "%s, Call Native_GooglePlusShare", "ShareToUrl");
    // Both addresses and texts are plain strings to JNI, so a swap of the first two arguments
    // would go unnoticed by the compiler.
    const bool started =
        call.callBoolean(false, call.text(text), call.text(url), call.texts(recipients));
    QorLog(0, "%s, Call Native_GooglePlusShare return %d", "ShareToUrl", started ? 1 : 0);
    if (!started) {
        Report([](QorIGooglePlusDelegate& d) { d.OnShareCallback(false, ""); });
    }
}
