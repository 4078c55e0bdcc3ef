/*
 * Forwards requests from one shared instance to the platform's Weibo implementation. Those that
 * need a session pass through WhenLogined, which asks for the login state at each call. Their bool
 * says that the request was handed on, not that it succeeded; the outcome comes later through the
 * delegate.
 */
#include "KQSocialWeiboSina.h"

KQSocialWeiboSina& KQSocialWeiboSina::GetInstance() {
    static KQSocialWeiboSina weibo;
    return weibo;
}

// The request runs before this returns, which is why the callers' lambdas can capture their
// arguments by reference.
bool KQSocialWeiboSina::WhenLogined(const std::function<void()>& request) {
    const bool logined = IsLogined();
    if (logined) {
        request();
    }
    return logined;
}

bool KQSocialWeiboSina::Login() {
    if (IsLogined()) {
        // This answer is given on the caller's thread, so the delegate hears it before Login
        // returns.
        if (m_pDelegate != nullptr) {
            m_pDelegate->OnLoginResult(true, "Already logined");
        }
        return false;
    }
    m_pImpl->Login();
    return true;
}

bool KQSocialWeiboSina::CancelLogin() {
    m_pImpl->CancelLogin();
    return true;
}

bool KQSocialWeiboSina::Logout() {
    // The answer of WhenLogined is dropped: logging out without a session also returns true.
    WhenLogined([&] { m_pImpl->Logout(); });
    return true;
}

bool KQSocialWeiboSina::Unregister() {
    return WhenLogined([&] { m_pImpl->Unregister(); });
}

bool KQSocialWeiboSina::GetUserInfo() {
    return WhenLogined([&] { m_pImpl->GetUserInfo(); });
}

bool KQSocialWeiboSina::GetFriendsInfo() {
    return WhenLogined([&] { m_pImpl->GetFriendsInfo(); });
}

bool KQSocialWeiboSina::SendMessage(const std::string& a, const std::string& b,
                                    const std::string& c) {
    return SendInviteMessage(a, b, c);
}

bool KQSocialWeiboSina::SendInviteMessage(const std::string& a, const std::string& b,
                                          const std::string& c) {
    return WhenLogined([&] { m_pImpl->SendInviteMessage(a, b, c); });
}

bool KQSocialWeiboSina::PostStory(const std::string& a, const std::string& b,
                                  const std::map<std::string, std::string>&) {
    return WhenLogined([&] { m_pImpl->PostStory(a, b); });
}
