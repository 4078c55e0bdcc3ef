#pragma once
// The one interface through which the game talks to a social network. Managers are
// registered by type in a factory table (KQSocialManager::TypeRegister in each manager's
// source) and made by Create; the runtime holds one manager of type 1, the proxy that
// forwards to the network in use. The base keeps the two lists of friend ids that the game
// server reports as playing or not playing. Main thread only.

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Classes/Social/KQSocialRequest.h"
#include "Classes/Social/KQSocialUserInfo.h"

class IStore;
class KQSocialBand;
class KQSocialGameData;
class KQSocialUser;

namespace engine {
class Texture;
}

// The first argument of login, logout and unregister completions.
enum KQ_SOCIAL_LOGIN_RESULT : int32_t {
    KQ_SOCIAL_LOGIN_SUCCESS = 0,
    KQ_SOCIAL_LOGIN_FAILED = 2,
    KQ_SOCIAL_LOGGED_OUT = 3,
    KQ_SOCIAL_LOGOUT_FAILED = 4,
};

class KQSocialManager {
public:
    using TYPE = int32_t;
    static constexpr TYPE kTypeEmpty = 0;
    static constexpr TYPE kTypeProxy = 1;
    static constexpr TYPE kTypeKakao = 3;
    static constexpr TYPE kTypeGooglePlus = 5;
    static constexpr TYPE kTypeWeibo = 6;
    static constexpr TYPE kTypeFacebook = 8;
    // Types are 0 .. kTypeCount - 1.
    static constexpr TYPE kTypeCount = 9;
    // Names the runtime's callers use for GetLoginType.
    static constexpr TYPE kLoginTypeKakao = kTypeKakao;
    static constexpr TYPE kLoginTypeGooglePlus = kTypeGooglePlus;
    static constexpr TYPE kLoginTypeFacebook = kTypeFacebook;

    // GetLoginState.
    static constexpr int32_t kLoginStateLoggedOut = 0;
    static constexpr int32_t kLoginStateLoggedIn = 1;
    static constexpr int32_t kLoginStateLoggingIn = 2;
    static constexpr int32_t kLoginStateLoggingOut = 3;

    using Factory = std::function<std::shared_ptr<KQSocialManager>(IStore* store)>;
    using LoginCompletion = std::function<void(KQ_SOCIAL_LOGIN_RESULT result, int32_t code,
                                               const std::string& message)>;
    using Completion = std::function<void(bool ok)>;
    using IdsCompletion = std::function<void(const std::vector<std::string>& ids)>;
    // Kept for the runtime's invitation callers: the ids actually invited (empty on failure).
    using InviteCompletion = IdsCompletion;
    using PhotoCompletion = std::function<void(engine::Texture* texture)>;
    using NameCompletion = std::function<void(bool ok, const std::string& name)>;
    using UserInfoCompletion = std::function<void(bool ok, std::shared_ptr<KQSocialUserInfo>)>;
    using UserInfosCompletion = std::function<void(const std::vector<KQSocialUserInfo>& records)>;
    using LoadUserInfoCompletion =
        std::function<void(bool ok, const std::vector<KQSocialUserInfo>& records)>;
    using BandsCompletion = std::function<void(const std::vector<std::shared_ptr<KQSocialBand>>&)>;

    // Puts a factory into the table slot of its type while the library loads; a later
    // registration of the same type replaces the earlier one.
    class TypeRegister {
    public:
        TypeRegister(TYPE type, Factory factory);
    };

    virtual ~KQSocialManager() = default;

    // Drops every pending callback (the user session was cleared).
    virtual void OnSessionCleared() = 0;
    virtual TYPE GetType() const = 0;
    // The network's SDK reports an open session.
    virtual bool HasSession() const = 0;
    virtual void Login(LoginCompletion completion) = 0;
    virtual void Logout(LoginCompletion completion) = 0;
    // Forgets the login state without a callback.
    virtual void ClearSession() = 0;
    // Removes the player's account link.
    virtual void Unregister(LoginCompletion completion) = 0;
    // The game returned to the foreground.
    virtual void OnGameActived() = 0;
    virtual int32_t GetLoginState() const = 0;
    // The logged-in player, or null.
    virtual std::shared_ptr<KQSocialUser> GetCurrentUser() const = 0;
    // Refreshes the friends list; true when done.
    virtual void UpdateFriends(Completion completion) = 0;
    // The friends, without the player.
    virtual std::vector<std::shared_ptr<KQSocialUser>> GetFriends() const = 0;
    // A story on the player's own page.
    virtual void PostGameMessage(const std::string& caption, const std::string& message,
                                 const std::string& link, Completion completion) = 0;
    // Invites friends chosen in the network's own picker, or the given ones; the completion
    // gets the ids that were sent.
    virtual void InviteFriend(IdsCompletion completion) = 0;
    virtual void InviteFriend(const std::vector<std::string>& ids, IdsCompletion completion) = 0;
    // The friend with the id, or null.
    virtual std::shared_ptr<KQSocialUser> FindFriendById(const std::string& id) const = 0;
    virtual void GiveFriendHeart(const std::vector<std::string>& ids, IdsCompletion completion) = 0;
    // Ids of the friends, only those who play when asked.
    virtual std::vector<std::string> GetSocialUserIds(bool installedOnly) const = 0;
    // Pending requests of friends to the player; ConsumeRequest marks them handled.
    virtual std::vector<KQSocialRequest> GetRequests() const = 0;
    virtual void ConsumeRequest(const std::vector<KQSocialRequest>& requests) = 0;
    // Called whenever new requests have arrived.
    virtual void SetNewRequestCallback(std::function<void()> callback) = 0;
    virtual void AskFriendHeart(IdsCompletion completion) = 0;
    virtual void AskFriendHeart(const std::vector<std::string>& ids, IdsCompletion completion) = 0;
    // Help to unlock the levels after the level.
    virtual void AskFriendUnlock(int32_t level, const std::vector<std::string>& ids,
                                 IdsCompletion completion) = 0;
    virtual void GiveFriendUnlock(const std::vector<std::string>& ids,
                                  IdsCompletion completion) = 0;
    // Extra moves on the named level.
    virtual void AskFriendHelp(const std::string& levelName, const std::vector<std::string>& ids,
                               IdsCompletion completion) = 0;
    virtual void GiveFriendHelp(const std::vector<std::string>& ids, IdsCompletion completion) = 0;
    // Tells the friends that the player overtook them on the level.
    virtual void BeatFriend(const std::string& levelName, int32_t value,
                            const std::vector<std::string>& ids) = 0;
    virtual void InviteOneFriend(const std::string& id, Completion completion) = 0;
    // Fetches new requests now.
    virtual void CheckNewRequests() = 0;
    virtual void GetBands(BandsCompletion completion);
    virtual void PostBandGameMessage(const std::string& bandId, const std::string& caption,
                                     const std::string& message, const std::string& link,
                                     Completion completion);
    // Picture, name and account record of any user by id.
    virtual void FetchStrangerPhoto(const std::string& id, PhotoCompletion completion) = 0;
    virtual void FetchStrangerName(const std::string& id, NameCompletion completion) = 0;
    virtual void FetchStranger(const std::string& id, UserInfoCompletion completion) = 0;
    virtual void FetchStrangers(const std::vector<std::string>& ids,
                                UserInfosCompletion completion) = 0;
    // Puts records into the manager's user-info cache.
    virtual void CacheUserInfo(const std::vector<KQSocialUserInfo>& records);
    // The player's own account record.
    virtual void FetchUserInfo(UserInfoCompletion completion) = 0;
    // Makes another network current; a manager that is no proxy only takes its own type.
    virtual void SwitchSocialManager(TYPE type);
    virtual bool CanSwitchSocialManager(TYPE type) const;
    // The player's id remembered in the friends cache, empty when none.
    virtual std::string GetCachedUserId() const = 0;
    // A templated story posted without asking ("!NAME" in the texts is the player's name).
    virtual void AutoPostMessage(const std::string& action, const std::string& objectType,
                                 const std::string& title, const std::string& description,
                                 const std::string& image, Completion completion);
    // Whether the game's own invite dialog may be used.
    virtual bool SupportCustomInvite() const;
    // The network actually in use.
    virtual TYPE GetLoginType() const;
    // Whether friends who do not play are listed.
    virtual bool CanGetNoInstalledFriends() const;

    // The factory: a new manager of the type for the store, or null for an unregistered one.
    static std::shared_ptr<KQSocialManager> Create(TYPE type, IStore* store);
    static bool IsTypeSupported(TYPE type);
    // The type the runtime makes at start-up: the proxy.
    static TYPE GetGameSocialType();

    // The friend id lists the game server reported (InitializeIdsOfSocialUsers). The getters
    // copy a filled list into ids and answer true; before that they leave ids as it was.
    bool GetSocialUserIdsInitialized() const { return m_bSocialUserIdsFilled; }
    virtual bool GetIdsOfSocialUsersInGame(std::vector<std::string>& ids) const;
    virtual bool GetIdsOfSocialUsersNotInGame(std::vector<std::string>& ids) const;
    // Empties both lists (the player logged out).
    virtual void UnsetSocialUserIds();
    // Asks the game server ("user/query") which friends play; true when the lists are filled
    // or a request went out. The completion runs once the lists are filled.
    virtual bool InitializeIdsOfSocialUsers(std::function<void()> completion);
    // Up to count friends (installed or not) in random order; empty while the lists are not
    // filled.
    std::vector<std::string> SelectRandFriendIds(size_t count) const;
    // Friends who do not play: their ids appended in list order, their names inserted.
    virtual void GetInvitableFriendIds(std::vector<std::string>& ids) const;
    void GetInvitableFriendNames(std::set<std::string>& names) const;
    // The first friend who does not play with exactly this name, or null.
    std::shared_ptr<KQSocialUser> FindInvitableFriendByName(const std::string& name) const;

    // Account records of other users ("userinfo/get"): (true, records) for a non-empty
    // answer, else (false, none).
    static void LoadSocialUserInfo(const std::vector<std::string>& ids,
                                   LoadUserInfoCompletion completion);
    // Appends one record per element of the server's array; elements that are no objects
    // are logged and skipped.
    static void ParseUserInfo(const Json::Value& array, std::vector<KQSocialUserInfo>& out);

    // The social game data that hears every "user/query" reply; the runtime sets it.
    static void SetSocialGameData(std::weak_ptr<KQSocialGameData> gameData);
    // Forgets the social game data (tests).
    static void ResetForTests();

private:
    void OnSocialUserIdsReply(bool ok, const Json::Value& reply,
                              const std::vector<std::string>& queriedIds,
                              const std::function<void()>& completion);

    // Replies to a manager that is gone are dropped.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    bool m_bSocialUserIdsFilled = false;
    std::vector<std::string> m_aIdsInGame;
    std::vector<std::string> m_aIdsNotInGame;
};
