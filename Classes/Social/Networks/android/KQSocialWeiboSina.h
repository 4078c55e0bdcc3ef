#pragma once
// The Sina Weibo bridge: the session, the user's profile, friends, invitations and stories
// through the Weibo integration; results reach the delegate on the render thread.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "IKQSocialWeiboSinaImpl.h"
#include "KQSinaWeiboTypes.h"

class KQSocialWeiboSina {
public:
    static KQSocialWeiboSina& GetInstance();

    // Not owned; read on the render thread.
    IKQSocialWeiboSinaDelegate* m_pDelegate = nullptr;

    bool IsLogined() { return m_pImpl->IsLogined(); }
    // False (the delegate told "Already logined") when already logged in.
    bool Login();
    bool CancelLogin();
    bool Logout();
    // The rest act only when logged in and answer whether they did.
    bool Unregister();
    bool GetUserInfo();
    bool GetFriendsInfo();
    bool SendMessage(const std::string& a, const std::string& b, const std::string& c);
    bool SendInviteMessage(const std::string& a, const std::string& b, const std::string& c);
    bool PostStory(const std::string& a, const std::string& b,
                   const std::map<std::string, std::string>& params);

private:
    KQSocialWeiboSina() : m_pImpl(IKQSocialWeiboSinaImpl::Create()) {}
    bool WhenLogined(const std::function<void()>& request);

    std::unique_ptr<IKQSocialWeiboSinaImpl> m_pImpl;
};
