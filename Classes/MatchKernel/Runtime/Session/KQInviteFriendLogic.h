#pragma once
// Friend invitations: chosen friends of the logged-in social network are invited to the game
// and the invitations reported to the game server.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KQSocialUser;

class KQInviteFriendLogic {
public:
    // Called once an invitation ends, with whether it succeeded.
    using Completion = std::function<void(bool succeeded)>;

    virtual ~KQInviteFriendLogic() = default;

    // Invitations are switched on in this build and the social data arrived after login.
    virtual bool IsValid() const = 0;
    // The friends that can be invited: those of the network that do not play, or else those
    // the game server knows not to play.
    virtual std::vector<std::string> GetInvitableFriendIds() const = 0;
    virtual bool HasFriendToInvite() const = 0;
    // Invites the friends and calls the completion at the end; false (nothing kept) while not
    // valid. An empty list does nothing.
    virtual bool InviteFriend(const std::vector<std::shared_ptr<KQSocialUser>>& friends,
                              Completion completion) = 0;
    // Forgets everything; a waiting completion is dropped without being called.
    virtual void Reset() = 0;

    // A social user logged in, the friends' data was refreshed, the user logged out.
    virtual void onLogin() = 0;
    virtual void onSocialDataUpdated() = 0;
    virtual void onLogout() = 0;
    // Sends the invitations queued since the last frame.
    virtual void Update() = 0;
};
