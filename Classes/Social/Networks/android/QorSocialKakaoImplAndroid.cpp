/*
 * Carries Kakao requests from C++ to static Java methods, one call per request. Requests without
 * arguments go through CallVoid, while those with texts build their call themselves and convert
 * the strings with it. Except for the login state, the Java methods return nothing, so a request
 * gives its caller no result here.
 */
#include "QorSocialKakaoImplAndroid.h"

#include "libQorSDK/platform/android/QorJniStaticCall.h"

namespace {

// The signature must be the JNI descriptor of the Java method, as the lookup goes by name and
// signature together.
QorJniStaticCall KakaoCall(const char* method, const char* signature) {
    return QorJniStaticCall(QorSocialKakaoImplAndroid::kJavaClass, method, signature,
                            QorJniStaticCall::MissLog::Caller);
}

void CallVoid(const char* method) {
    KakaoCall(method, "()V").callVoid();
}

}  // namespace

// Defines the interface's factory for this platform; QorSocialKakao calls it in its constructor
// and owns the result.
std::unique_ptr<IQorSocialKakaoImpl> IQorSocialKakaoImpl::Create() {
    return std::make_unique<QorSocialKakaoImplAndroid>();
}

void QorSocialKakaoImplAndroid::Login() {
    CallVoid("Native_KakaoLogin");
}

void QorSocialKakaoImplAndroid::Logout() {
    CallVoid("Native_KakaoLogout");
}

void QorSocialKakaoImplAndroid::UnRegister() {
    CallVoid("Native_KakaoUnregister");
}

void QorSocialKakaoImplAndroid::GetUserInfo() {
    CallVoid("Native_KakaoLocalUser");
}

void QorSocialKakaoImplAndroid::GetFriendsInfo() {
    CallVoid("Native_KakaoGetFriends");
}

void QorSocialKakaoImplAndroid::SendMessage(const std::string& templateText,
                                            const SEND_MESSAGE_DATA& data,
                                            const std::string& executeUrl) {
    // The call is kept in a variable because its own text() makes the arguments. Their order and
    // number must match the seven strings of the signature.
    QorJniStaticCall call =
        KakaoCall("Native_KakaoSendLinkMessage",
                  "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                  "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.text(templateText), call.text(data.m_strSenderName),
                  call.text(data.GetImagePath()), call.text(data.m_strMessage),
                  call.text(data.m_strLevelName), call.text(data.GetLevelScore()),
                  call.text(executeUrl));
}

void QorSocialKakaoImplAndroid::SendInviteMessage(const std::string& templateText,
                                                  const SEND_MESSAGE_DATA& data,
                                                  const std::string& executeUrl) {
    QorJniStaticCall call = KakaoCall("Native_KakaoSendInviteLinkMessage",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    // Of the message data just the text is sent; the sender, image and level fields are not passed
    // on.
    call.callVoid(call.text(templateText), call.text(data.m_strMessage), call.text(executeUrl));
}

void QorSocialKakaoImplAndroid::PostStory(const std::string& first, const std::string& second) {
    QorJniStaticCall call =
        KakaoCall("Native_KakaoPostStory", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.text(first), call.text(second));
}

int QorSocialKakaoImplAndroid::GetLoginState() {
    // Folds Java's int to 0 or 1, because QorSocialKakao::IsLogined compares with 1: an answer of
    // 2 becomes 1, and the default 0 means logged out.
    return KakaoCall("Native_KakaoIsLogin", "()I").callInt(0) != 0 ? 1 : 0;
}
