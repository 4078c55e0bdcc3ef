/*
 * Passes Kakao requests on to the implementation object, most of them only while a user is logged
 * in. The returned bool tells whether a request was passed on, not whether it succeeded; outcomes
 * reach the delegate separately. One shared instance holds the delegate that those reports look
 * up.
 */
#include "QorSocialKakao.h"

// Runs the request before returning, which is why the callers' lambdas may capture their arguments
// by reference.
bool QorSocialKakao::WhenLogined(const std::function<void()>& request) {
    const bool logined = IsLogined();
    if (logined) {
        request();
    }
    return logined;
}

QorSocialKakao& QorSocialKakao::GetInstance() {
    static QorSocialKakao kakao;
    return kakao;
}

bool QorSocialKakao::Login() {
    if (IsLogined()) {
        if (m_pDelegate != nullptr) {
            // Here the delegate is called directly, inside Login and on the caller's thread. The
            // false result means that no new login was started.
            m_pDelegate->OnLoginResult(true, 0, "Already login");
        }
        return false;
    }
    m_pImpl->Login();
    return true;
}

bool QorSocialKakao::CancelLogin() {
    // Not guarded by WhenLogined, since a login still under way is what there is to cancel.
    m_pImpl->CancelLogin();
    return true;
}

bool QorSocialKakao::Logout() {
    return WhenLogined([&] { m_pImpl->Logout(); });
}

bool QorSocialKakao::Unregister() {
    return WhenLogined([&] { m_pImpl->UnRegister(); });
}

bool QorSocialKakao::GetUserInfo() {
    return WhenLogined([&] { m_pImpl->GetUserInfo(); });
}

bool QorSocialKakao::GetFriendsInfo() {
    return WhenLogined([&] { m_pImpl->GetFriendsInfo(); });
}

bool QorSocialKakao::SendMessage(const std::string& templateText, const SEND_MESSAGE_DATA& data,
                                 const KakaoExecuteParams& params) {
    return WhenLogined(
        [&] { m_pImpl->SendMessage(templateText, data, GenerateExecuteURLFromMap(params)); });
}

bool QorSocialKakao::SendInviteMessage(const std::string& templateText,
                                       const SEND_MESSAGE_DATA& data,
                                       const KakaoExecuteParams& params) {
    return WhenLogined(
        [&] { m_pImpl->SendInviteMessage(templateText, data, GenerateExecuteURLFromMap(params)); });
}

bool QorSocialKakao::PostStory(const std::string& first, const std::string& second,
                               const KakaoExecuteParams&) {
    return WhenLogined([&] { m_pImpl->PostStory(first, second); });
}

std::string QorSocialKakao::GenerateExecuteURLFromMap(const KakaoExecuteParams& params) {
    std::string url;
    for (const auto& [key, value] : params) {
        // The map is sorted by key, so b=2 and a=1 give "a=1&b=2" whatever the order of insertion.
        // The separator depends on url being empty, which is true only for the first pair; an
        // empty map gives an empty text.
        url += (url.empty() ? "" : "&") + key + "=" + value;
    }
    return url;
}
