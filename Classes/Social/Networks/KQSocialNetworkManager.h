#pragma once
// What the managers of the real networks share: the login state, the player and the friends
// list (the player first), the stored friends cache, the message store, the cache of other
// users' account records and the new-request callback.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialMessageManager.h"
#include "Classes/Social/KQSocialUserCache.h"
#include "Classes/Social/KQSocialUserInfoCache.h"
#include "Classes/Social/Networks/KQSocialNetworkPeers.h"

class KQSocialNetworkManager : public KQSocialManager {
public:
    int32_t GetLoginState() const override { return m_iLoginState; }
    std::shared_ptr<KQSocialUser> GetCurrentUser() const override { return m_pCurrentUser; }
    // The first user of the whole list (the player too) with the id, else null.
    std::shared_ptr<KQSocialUser> FindFriendById(const std::string& id) const override;
    // The ids of GetFriends, only the friends who play when asked.
    std::vector<std::string> GetSocialUserIds(bool installedOnly) const override;
    void SetNewRequestCallback(std::function<void()> callback) override;
    void FetchStranger(const std::string& id, UserInfoCompletion completion) override;
    void FetchStrangers(const std::vector<std::string>& ids,
                        UserInfosCompletion completion) override;
    void CacheUserInfo(const std::vector<KQSocialUserInfo>& records) override;
    std::string GetCachedUserId() const override { return m_kFriendsCache.GetFirstId(); }

protected:
    // The friends cache is read from store, the message store from messageStore (neither
    // owned); a successful fetch of server messages calls the new-request callback.
    KQSocialNetworkManager(IStore* store, IStore* messageStore, KQSocialNetworkPeers peers);

    // Logged in with a player, and no reply of the bridge under way.
    bool IsLoggedInOutsideReply() const;
    // The list without the player.
    std::vector<std::shared_ptr<KQSocialUser>> FriendsWithoutPlayer() const;
    // The list emptied down to the player.
    void ResetFriendsToPlayer();
    // Makes the user the player and the list's first element.
    void SetPlayer(std::shared_ptr<KQSocialUser> player);
    // Stores the list as the friends cache of this network.
    void SaveFriendsCache();
    // The network's session ended: the next one may be another account's, which the cached
    // player must not stand for when its profile cannot be had.
    void ForgetFriendsCache();
    std::string PlayerName() const;

    KQSocialNetworkPeers m_kPeers;
    int32_t m_iLoginState = kLoginStateLoggedOut;
    std::shared_ptr<KQSocialUser> m_pCurrentUser;
    std::vector<std::shared_ptr<KQSocialUser>> m_aFriends;
    std::function<void()> m_kNewRequestCallback;
    KQSocialUserCache m_kFriendsCache;
    // Reading a user's requests makes the user's entry.
    mutable KQSocialMessageManager m_kMessages;
    // Set while a reply of the bridge is handled.
    bool m_bInCallback = false;
    KQSocialUserInfoCache m_kUserInfos;
};
