#pragma once
// The Facebook bridge of the phone: requests are static calls of the app's Java class, whose
// answers come back through the entry points of QorFacebookJni.cpp. The Java side is given
// this object's address and hands it back with every answer; an answer is delivered on the
// render thread only while a bridge of that address still lives.

#include <jni.h>

#include <functional>

#include "Classes/Social/Networks/QorSocialFacebook.h"

class QorSocialFacebookAndroid : public QorSocialFacebook {
public:
    static constexpr const char* kJavaClass = "com/quorvant/social/facebook/QorSocialSDKFacebook";

    QorSocialFacebookAndroid();
    ~QorSocialFacebookAndroid() override;
    QorSocialFacebookAndroid(const QorSocialFacebookAndroid&) = delete;
    QorSocialFacebookAndroid& operator=(const QorSocialFacebookAndroid&) = delete;

    // From a Java thread: queues the report for the render thread, where it reaches the
    // delegate of the living bridge of that address, if it has one. A null address does
    // nothing.
    static void Report(jlong address, std::function<void(QorFacebookDelegate&)> report);

    void SetDelegate(QorFacebookDelegate* delegate) override { m_pDelegate = delegate; }
    void Login() override;
    void Login(const std::vector<std::string>& permissions) override;
    void Logout() override;
    bool IsSessionActive() const override;
    std::string AccessToken() const override;
    std::vector<std::string> CurrentPermissions() const override;
    void FetchUserInfo() override;
    void FetchFriendsInfo(int limit) override;
    void FetchInvitableFriends(int limit) override;
    void FetchRequests() override;
    void DeleteRequests(const std::vector<std::string>& requestIds) override;
    void SendMessageToFriends(const std::string& title, const std::string& message,
                              const std::string& data,
                              const std::vector<std::string>& recipients) override;
    void AskFor(const std::string& title, const std::string& message, const std::string& objectId,
                const std::string& data, const std::vector<std::string>& recipients) override;
    void SentGift(const std::string& title, const std::string& message, const std::string& objectId,
                  const std::string& data, const std::vector<std::string>& recipients) override;
    void SendTurnNotification(const std::string& title, const std::string& message,
                              const std::string& data,
                              const std::vector<std::string>& recipients) override;
    void PostStory(const std::string& name, const std::string& caption,
                   const std::string& description, const std::string& link,
                   const std::string& deepLink) override;
    void PostCustomStory(const std::string& action, const std::string& objectType,
                         const std::string& objectUrl) override;

private:
    void SendRequest(const std::string& title, const std::string& message,
                     const std::string& action, const std::string& objectId,
                     const std::string& data, const std::vector<std::string>& recipients);

    QorFacebookDelegate* m_pDelegate = nullptr;
};
