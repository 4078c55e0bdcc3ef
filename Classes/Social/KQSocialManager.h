#pragma once
// The social-network manager as the runtime reaches it: the runtime holds one manager of type
// 1, the proxy that forwards to the network in use. Only what the runtime calls is declared
// here; the managers come with the online services. A manager is a session object.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct KQSocialUserInfo;

class KQSocialManager {
public:
    // The proxy that forwards to the current network.
    static constexpr int32_t kTypeProxy = 1;
    // GetLoginState: logged in.
    static constexpr int32_t kLoginStateLoggedIn = 1;
    // GetLoginType.
    static constexpr int32_t kLoginTypeKakao = 3;
    static constexpr int32_t kLoginTypeGooglePlus = 5;
    static constexpr int32_t kLoginTypeFacebook = 8;

    using Completion = std::function<void(bool ok)>;
    using UserInfoCompletion = std::function<void(bool ok, std::shared_ptr<KQSocialUserInfo>)>;
    using InviteCompletion = std::function<void(const std::vector<std::string>& invitedIds)>;

    virtual ~KQSocialManager() = default;

    virtual int32_t GetLoginState() const = 0;
    virtual int32_t GetLoginType() const = 0;
    // The logged-in user, or null.
    virtual std::shared_ptr<KQSocialUserInfo> GetCurrentUser() const = 0;
    // Asks the network for the user's profile.
    virtual void FetchUserInfo(UserInfoCompletion completion) = 0;
    // Refreshes the friends list; their ids afterwards.
    virtual void UpdateFriends(Completion completion) = 0;
    virtual std::vector<std::string> GetSocialUserIds() const = 0;
    // Asks the game server which friends play the game; forgets them.
    virtual void InitializeIdsOfSocialUsers(std::function<void()> completion) = 0;
    virtual void UnsetSocialUserIds() = 0;
    // Looks for new requests of friends.
    virtual void CheckNewRequests() = 0;
    // Posts a templated story without asking ("!NAME" in the texts becomes the player's name).
    virtual void AutoPostMessage(const std::string& action, const std::string& objectType,
                                 const std::string& title, const std::string& description,
                                 const std::string& image, Completion completion) = 0;
    // Gives the friends the help they asked for.
    virtual void GiveFriendHelp(const std::vector<std::string>& friendIds,
                                Completion completion) = 0;

    // Invitations: whether the network lists friends who do not play (then they are the
    // invitable ones), those friends' ids, and the ids of the friends the game server knows
    // not to play (empty while not asked yet).
    virtual bool CanGetNoInstalledFriends() const = 0;
    virtual std::vector<std::string> GetInvitableFriendIds() const = 0;
    virtual std::vector<std::string> GetIdsOfSocialUsersNotInGame() const = 0;
    // Invites the friends; the completion gets the ids actually invited (empty on failure).
    virtual void InviteFriend(const std::vector<std::string>& friendIds,
                              InviteCompletion completion) = 0;
};
