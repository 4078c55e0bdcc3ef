#pragma once
// The Sina Weibo integration of the phone: static calls of the app's Java class.

#include "IKQSocialWeiboSinaImpl.h"

class QorSocialWeiboSinaImplAndroid : public IKQSocialWeiboSinaImpl {
public:
    static constexpr const char* kJavaClass = "com/quorvant/social/weibo/sina/SinaWeiboSocial";

    bool IsLogined() override;
    bool Login() override;
    bool CancelLogin() override;
    bool Logout() override;
    // The Java side has no such request.
    bool Unregister() override { return false; }
    bool GetUserInfo() override;
    bool GetFriendsInfo() override;
    bool SendInviteMessage(const std::string& a, const std::string& b,
                           const std::string& c) override;
    bool PostStory(const std::string& a, const std::string& b) override;
};
