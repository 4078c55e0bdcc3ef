/*
 * Declares the interface a platform implements for Kakao sessions, user data, messages and
 * stories. Create hands ownership to the caller, and the virtual destructor lets that pointer
 * destroy the concrete type. The requests return void, so the call itself tells nothing of their
 * outcome; only GetExecuteUrl and GetLoginState answer directly.
 */
#pragma once
// The Kakao integration behind QorSocialKakao; Create gives the phone's.

#include <memory>
#include <string>

#include "QorKakaoTypes.h"

class IQorSocialKakaoImpl {
public:
    virtual ~IQorSocialKakaoImpl() = default;

    static std::unique_ptr<IQorSocialKakaoImpl> Create();

    virtual void Login() = 0;
    virtual void CancelLogin() = 0;
    virtual void Logout() = 0;
    virtual void UnRegister() = 0;
    virtual void GetUserInfo() = 0;
    virtual void GetFriendsInfo() = 0;
    virtual void SendMessage(const std::string& templateText, const SEND_MESSAGE_DATA& data,
                             const std::string& executeUrl) = 0;
    virtual void SendInviteMessage(const std::string& templateText, const SEND_MESSAGE_DATA& data,
                                   const std::string& executeUrl) = 0;
    virtual void PostStory(const std::string& first, const std::string& second) = 0;
    virtual KakaoExecuteParams GetExecuteUrl() = 0;
    // 1 when logged in, else 0.
    virtual int GetLoginState() = 0;
};
