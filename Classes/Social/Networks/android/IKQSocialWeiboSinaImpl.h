#pragma once
// The Sina Weibo integration behind KQSocialWeiboSina; Create gives the phone's.

#include <memory>
#include <string>

class IKQSocialWeiboSinaImpl {
public:
    virtual ~IKQSocialWeiboSinaImpl() = default;

    static std::unique_ptr<IKQSocialWeiboSinaImpl> Create();

    virtual bool IsLogined() = 0;
    virtual bool Login() = 0;
    virtual bool CancelLogin() = 0;
    virtual bool Logout() = 0;
    virtual bool Unregister() = 0;
    virtual bool GetUserInfo() = 0;
    virtual bool GetFriendsInfo() = 0;
    // Whether the request could be made.
    virtual bool SendInviteMessage(const std::string& a, const std::string& b,
                                   const std::string& c) = 0;
    virtual bool PostStory(const std::string& a, const std::string& b) = 0;
};
