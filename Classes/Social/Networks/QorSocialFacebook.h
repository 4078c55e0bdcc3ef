#pragma once
// The Facebook bridge as the Facebook manager drives it: each operation starts a request of
// the Facebook SDK and its result reaches the delegate. Create answers the platform's bridge
// (on the desktop a stand-in without a network).

#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/Networks/QorFacebookDelegate.h"

class QorSocialFacebook {
public:
    virtual ~QorSocialFacebook() = default;

    static std::unique_ptr<QorSocialFacebook> Create();

    // Not owned; null stops the callbacks.
    virtual void SetDelegate(QorFacebookDelegate* delegate) = 0;
    // With the permissions "public_profile", "email" and "user_friends".
    virtual void Login() = 0;
    virtual void Login(const std::vector<std::string>& permissions) = 0;
    virtual void Logout() = 0;
    virtual bool IsSessionActive() const = 0;
    virtual std::string AccessToken() const = 0;
    virtual std::vector<std::string> CurrentPermissions() const = 0;
    virtual void FetchUserInfo() = 0;
    virtual void FetchFriendsInfo(int limit) = 0;
    virtual void FetchInvitableFriends(int limit) = 0;
    virtual void FetchRequests() = 0;
    virtual void DeleteRequests(const std::vector<std::string>& requestIds) = 0;
    // Requests to friends; no recipients lets the SDK's own picker choose. The data is a
    // JSON text (empty for none).
    virtual void SendMessageToFriends(const std::string& title, const std::string& message,
                                      const std::string& data,
                                      const std::vector<std::string>& recipients) = 0;
    virtual void AskFor(const std::string& title, const std::string& message,
                        const std::string& objectId, const std::string& data,
                        const std::vector<std::string>& recipients) = 0;
    virtual void SentGift(const std::string& title, const std::string& message,
                          const std::string& objectId, const std::string& data,
                          const std::vector<std::string>& recipients) = 0;
    virtual void SendTurnNotification(const std::string& title, const std::string& message,
                                      const std::string& data,
                                      const std::vector<std::string>& recipients) = 0;
    // A story on the player's timeline: name, caption, description, link, deep link.
    virtual void PostStory(const std::string& name, const std::string& caption,
                           const std::string& description, const std::string& link,
                           const std::string& deepLink) = 0;
    virtual void PostCustomStory(const std::string& action, const std::string& objectType,
                                 const std::string& objectUrl) = 0;
};
