#pragma once
// The Kakao integration of the phone: static calls of the app's Java class; a missing method
// makes the call do nothing.

#include "IQorSocialKakaoImpl.h"

class QorSocialKakaoImplAndroid : public IQorSocialKakaoImpl {
public:
    static constexpr const char* kJavaClass = "com/quorvant/social/kakao/KakaoSocial";

    void Login() override;
    void CancelLogin() override {}
    void Logout() override;
    void UnRegister() override;
    void GetUserInfo() override;
    void GetFriendsInfo() override;
    void SendMessage(const std::string& templateText, const SEND_MESSAGE_DATA& data,
                     const std::string& executeUrl) override;
    void SendInviteMessage(const std::string& templateText, const SEND_MESSAGE_DATA& data,
                           const std::string& executeUrl) override;
    void PostStory(const std::string& first, const std::string& second) override;
    KakaoExecuteParams GetExecuteUrl() override { return {}; }
    int GetLoginState() override;
};
