/*
 * Holds the trivial half of the desktop bridge inline: the session queries answer as if nobody
 * were logged in, and the operations with an empty body do nothing. The rest reports to the
 * delegate stored by SetDelegate, which is the object's one piece of state.
 */
#pragma once
// The Facebook bridge of the desktop build: there is no Facebook SDK, so every login fails
// at once and nothing else is sent.

#include "Classes/Social/Networks/QorSocialFacebook.h"

class QorSocialFacebookDesktop : public QorSocialFacebook {
public:
    // The code of every failed login.
    static constexpr QOR_FB_ERROR_CODE kUnavailable = 201;

    void SetDelegate(QorFacebookDelegate* delegate) override { m_pDelegate = delegate; }
    void Login() override;
    // The permissions are ignored; both forms of Login end in the same single callback.
    void Login(const std::vector<std::string>&) override { Login(); }
    void Logout() override;
    bool IsSessionActive() const override { return false; }
    std::string AccessToken() const override { return std::string(); }
    std::vector<std::string> CurrentPermissions() const override { return {}; }
    void FetchUserInfo() override;
    void FetchFriendsInfo(int) override;
    void FetchInvitableFriends(int) override;
    // No callback follows this call, DeleteRequests or SendTurnNotification, so an owner must not
    // wait for one.
    void FetchRequests() override {}
    void DeleteRequests(const std::vector<std::string>&) override {}
    void SendMessageToFriends(const std::string&, const std::string&, const std::string&,
                              const std::vector<std::string>&) override;
    void AskFor(const std::string&, const std::string&, const std::string&, const std::string&,
                const std::vector<std::string>&) override;
    void SentGift(const std::string&, const std::string&, const std::string&, const std::string&,
                  const std::vector<std::string>&) override;
    void SendTurnNotification(const std::string&, const std::string&, const std::string&,
                              const std::vector<std::string>&) override {}
    void PostStory(const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&) override;
    void PostCustomStory(const std::string&, const std::string&, const std::string&) override;

private:
    void SendFailed();

    // Null drops the answers; otherwise the pointer is used as it is, so the owner must reset it
    // before the delegate is destroyed.
    QorFacebookDelegate* m_pDelegate = nullptr;
};
