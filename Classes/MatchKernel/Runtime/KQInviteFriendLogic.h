#pragma once
// Friend invitations. Only what the runtime calls is declared here; the logic comes with the
// session services.

class KQInviteFriendLogic {
public:
    virtual ~KQInviteFriendLogic() = default;

    // A social user logged in, the friends' data was refreshed, the user logged out.
    virtual void onLogin() = 0;
    virtual void onSocialDataUpdated() = 0;
    virtual void onLogout() = 0;
    // Sends the invitations queued since the last frame.
    virtual void Update() = 0;
};
