/*
 * Gives the rest of the game a manager to call when no network is chosen, so that it need not test
 * for one first. Queries answer at once with constants: logged out, no user, empty lists. Methods
 * with an empty body drop what they are given. The class adds no fields, so calls leave nothing
 * behind in it and their order does not matter. KQSocialManagerProxy makes one at construction and
 * forwards to it until another manager is current.
 */
#pragma once
// The manager of no social network: logged out, no user and no friends, logins fail, and
// the social operations are programming errors (only reachable while a network is in use).

#include "Classes/Social/KQSocialManager.h"

class KQSocialManagerEmpty : public KQSocialManager {
public:
    // The store may be left out, as the default is null. Being explicit, the constructor keeps a
    // bare store pointer from turning into a manager unnoticed.
    explicit KQSocialManagerEmpty(IStore* store = nullptr);

    // KQSocialManagerProxy calls this on the manager it leaves; with no session held there is
    // nothing to clear.
    void OnSessionCleared() override {}
    TYPE GetType() const override { return kTypeEmpty; }
    bool HasSession() const override { return false; }
    void Login(LoginCompletion completion) override;
    void Logout(LoginCompletion completion) override;
    void ClearSession() override {}
    void Unregister(LoginCompletion completion) override;
    void OnGameActived() override {}
    // Must stay in step with HasSession and GetCurrentUser, which also describe a player who is
    // not logged in.
    int32_t GetLoginState() const override { return kLoginStateLoggedOut; }
    // The proxy passes this null on unchanged, so its callers must test the user before using it.
    std::shared_ptr<KQSocialUser> GetCurrentUser() const override { return nullptr; }
    void UpdateFriends(Completion completion) override;
    std::vector<std::shared_ptr<KQSocialUser>> GetFriends() const override { return {}; }
    void PostGameMessage(const std::string& caption, const std::string& message,
                         const std::string& link, Completion completion) override;
    void InviteFriend(IdsCompletion completion) override;
    void InviteFriend(const std::vector<std::string>& ids, IdsCompletion completion) override;
    std::shared_ptr<KQSocialUser> FindFriendById(const std::string& id) const override;
    void GiveFriendHeart(const std::vector<std::string>& ids, IdsCompletion completion) override;
    std::vector<std::string> GetSocialUserIds(bool) const override { return {}; }
    std::vector<KQSocialRequest> GetRequests() const override { return {}; }
    void ConsumeRequest(const std::vector<KQSocialRequest>& requests) override;
    void SetNewRequestCallback(std::function<void()>) override {}
    void AskFriendHeart(IdsCompletion completion) override;
    void AskFriendHeart(const std::vector<std::string>& ids, IdsCompletion completion) override;
    void AskFriendUnlock(int32_t level, const std::vector<std::string>& ids,
                         IdsCompletion completion) override;
    void GiveFriendUnlock(const std::vector<std::string>& ids, IdsCompletion completion) override;
    void AskFriendHelp(const std::string& levelName, const std::vector<std::string>& ids,
                       IdsCompletion completion) override;
    void GiveFriendHelp(const std::vector<std::string>& ids, IdsCompletion completion) override;
    void BeatFriend(const std::string& levelName, int32_t value,
                    const std::vector<std::string>& ids) override;
    void InviteOneFriend(const std::string& id, Completion completion) override;
    void CheckNewRequests() override {}
    void GetBands(BandsCompletion completion) override;
    void PostBandGameMessage(const std::string& bandId, const std::string& caption,
                             const std::string& message, const std::string& link,
                             Completion completion) override;
    // The completion of this and the other stranger fetches is dropped without being called, so no
    // caller may wait for it while this manager is current.
    void FetchStrangerPhoto(const std::string&, PhotoCompletion) override {}
    void FetchStrangerName(const std::string&, NameCompletion) override {}
    void FetchStranger(const std::string&, UserInfoCompletion) override {}
    void FetchStrangers(const std::vector<std::string>&, UserInfosCompletion) override {}
    void FetchUserInfo(UserInfoCompletion completion) override;
    std::string GetCachedUserId() const override { return std::string(); }
};
