/*
 * Lets code hold a single KQSocialManager while the network behind it changes. Only the switch and
 * its check are added to the common interface; the other overrides pass the call to the current
 * manager, except GetType, which names the proxy itself. The state is the map of made managers,
 * the current one, which is also in that map, and the store handed to managers made later.
 * CanSwitchSocialManager should be asked before a switch, as the switch reports no result. A
 * virtual method added to the base with a default body must be forwarded here too, or the default
 * hides the current manager's answer.
 */
#pragma once
// The manager the runtime holds for the whole process: it forwards every operation to the
// current manager, the no-op one until the player chooses a network. Managers are made once
// per type and kept, with their state, when switched away from.

#include <map>

#include "Classes/Social/KQSocialManager.h"

class KQSocialManagerProxy : public KQSocialManager {
public:
    // Makes the no-op manager (type 0) current; the store goes to every manager made.
    explicit KQSocialManagerProxy(IStore* store);

    // Not forwarded, so it never tells which network is in use.
    TYPE GetType() const override { return kTypeProxy; }
    // Makes the manager of the type current (made on first use); the one left has its
    // session cleared. An unregistered type changes nothing.
    void SwitchSocialManager(TYPE type) override;
    // True for a supported type other than the proxy's own. It leaves the current manager as it
    // is.
    bool CanSwitchSocialManager(TYPE type) const override;

    void OnSessionCleared() override;
    bool HasSession() const override;
    void Login(LoginCompletion completion) override;
    void Logout(LoginCompletion completion) override;
    void ClearSession() override;
    void Unregister(LoginCompletion completion) override;
    void OnGameActived() override;
    int32_t GetLoginState() const override;
    std::shared_ptr<KQSocialUser> GetCurrentUser() const override;
    void UpdateFriends(Completion completion) override;
    std::vector<std::shared_ptr<KQSocialUser>> GetFriends() const override;
    void PostGameMessage(const std::string& caption, const std::string& message,
                         const std::string& link, Completion completion) override;
    void InviteFriend(IdsCompletion completion) override;
    void InviteFriend(const std::vector<std::string>& ids, IdsCompletion completion) override;
    std::shared_ptr<KQSocialUser> FindFriendById(const std::string& id) const override;
    void GiveFriendHeart(const std::vector<std::string>& ids, IdsCompletion completion) override;
    std::vector<std::string> GetSocialUserIds(bool installedOnly) const override;
    std::vector<KQSocialRequest> GetRequests() const override;
    void ConsumeRequest(const std::vector<KQSocialRequest>& requests) override;
    // Held per manager: a callback set before a switch does not follow to the next one.
    void SetNewRequestCallback(std::function<void()> callback) override;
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
    void CheckNewRequests() override;
    void GetBands(BandsCompletion completion) override;
    void PostBandGameMessage(const std::string& bandId, const std::string& caption,
                             const std::string& message, const std::string& link,
                             Completion completion) override;
    void FetchStrangerPhoto(const std::string& id, PhotoCompletion completion) override;
    void FetchStrangerName(const std::string& id, NameCompletion completion) override;
    void FetchStranger(const std::string& id, UserInfoCompletion completion) override;
    void FetchStrangers(const std::vector<std::string>& ids,
                        UserInfosCompletion completion) override;
    void FetchUserInfo(UserInfoCompletion completion) override;
    std::string GetCachedUserId() const override;
    void AutoPostMessage(const std::string& action, const std::string& objectType,
                         const std::string& title, const std::string& description,
                         const std::string& image, Completion completion) override;
    bool SupportCustomInvite() const override;
    TYPE GetLoginType() const override;
    bool CanGetNoInstalledFriends() const override;

private:
    // Entries are added on first use and not removed, so a type keeps the same object for the
    // proxy's lifetime. Null is never stored.
    std::map<TYPE, std::shared_ptr<KQSocialManager>> m_kManagers;
    // Never null once constructed, and shared with the map. It is declared before m_pStore and
    // therefore initialized first, which the constructor has to respect.
    std::shared_ptr<KQSocialManager> m_pCurrent;
    // Not owned. It must stay valid as long as switches can happen, because each newly made
    // manager receives it.
    IStore* m_pStore;
};
