#pragma once
// The Kakao bridge: the session, the local user, friends, link messages, invitations and
// stories through the Kakao integration; results reach the delegate on the render thread.

#include <functional>
#include <memory>
#include <string>

#include "IQorSocialKakaoImpl.h"

class QorSocialKakao {
public:
    static QorSocialKakao& GetInstance();

    // Not owned; read on the render thread.
    IQorSocialKakaoDelegate* m_pDelegate = nullptr;

    int GetLoginState() { return m_pImpl->GetLoginState(); }
    bool IsLogined() { return GetLoginState() == 1; }
    // False (the delegate told "Already login") when already logged in.
    bool Login();
    bool CancelLogin();
    // The rest act only when logged in and answer whether they did.
    bool Logout();
    bool Unregister();
    bool GetUserInfo();
    bool GetFriendsInfo();
    bool SendMessage(const std::string& templateText, const SEND_MESSAGE_DATA& data,
                     const KakaoExecuteParams& params);
    bool SendInviteMessage(const std::string& templateText, const SEND_MESSAGE_DATA& data,
                           const KakaoExecuteParams& params);
    bool PostStory(const std::string& first, const std::string& second,
                   const KakaoExecuteParams& params);
    KakaoExecuteParams GetExecuteUrl() { return {}; }

    // "k1=v1&k2=v2" in key order, unescaped.
    static std::string GenerateExecuteURLFromMap(const KakaoExecuteParams& params);

private:
    QorSocialKakao() : m_pImpl(IQorSocialKakaoImpl::Create()) {}
    // Runs the request when logged in; answers whether it ran.
    bool WhenLogined(const std::function<void()>& request);

    std::unique_ptr<IQorSocialKakaoImpl> m_pImpl;
};
