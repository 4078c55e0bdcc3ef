/*
 * Keeps the list logic common to the network managers, resting on one rule: when there is a
 * player, it is the first element of m_aFriends. SetPlayer and ResetFriendsToPlayer uphold that
 * order and FriendsWithoutPlayer depends on it. Account records of other users go through
 * m_kUserInfos, while the stored friends cache is written and cleared only on request, separately
 * from the list in memory.
 */
#include "KQSocialNetworkManager.h"

#include <utility>

#include "Classes/Social/KQSocialUser.h"
#include "libQorSDK/core/internal/QorLog.h"

KQSocialNetworkManager::KQSocialNetworkManager(IStore* store, IStore* messageStore,
                                               KQSocialNetworkPeers peers)
    : m_kPeers(std::move(peers)) {
    m_kFriendsCache.Init(store);
    m_kMessages.Init(messageStore);
    // The callback is looked up when a fetch ends, so one set or replaced after construction is
    // still used. The lambda holds this, so the manager must stay at its address.
    m_kMessages.SetCompletion([this](bool ok) {
        if (ok && m_kNewRequestCallback) {
            m_kNewRequestCallback();
        }
    });
}

std::shared_ptr<KQSocialUser> KQSocialNetworkManager::FindFriendById(const std::string& id) const {
    for (const std::shared_ptr<KQSocialUser>& user : m_aFriends) {
        if (user->GetUserID() == id) {
            return user;
        }
    }
    return nullptr;
}

std::vector<std::string> KQSocialNetworkManager::GetSocialUserIds(bool installedOnly) const {
    std::vector<std::string> ids;
    // Goes through the virtual GetFriends rather than m_aFriends, so the concrete network decides
    // who is listed.
    for (const std::shared_ptr<KQSocialUser>& user : GetFriends()) {
        if (!installedOnly || user->IsInstalled()) {
            ids.push_back(user->GetUserID());
        }
    }
    return ids;
}

void KQSocialNetworkManager::SetNewRequestCallback(std::function<void()> callback) {
    m_kNewRequestCallback = std::move(callback);
}

void KQSocialNetworkManager::FetchStranger(const std::string& id, UserInfoCompletion completion) {
    m_kUserInfos.FetchStranger(id, std::move(completion));
}

void KQSocialNetworkManager::FetchStrangers(const std::vector<std::string>& ids,
                                            UserInfosCompletion completion) {
    m_kUserInfos.FetchStrangers(ids, std::move(completion));
}

void KQSocialNetworkManager::CacheUserInfo(const std::vector<KQSocialUserInfo>& records) {
    for (const KQSocialUserInfo& record : records) {
        m_kUserInfos.PutSocialUserInfo(record.m_strId, record);
    }
}

bool KQSocialNetworkManager::IsLoggedInOutsideReply() const {
    return !m_bInCallback && m_iLoginState == kLoginStateLoggedIn && m_pCurrentUser != nullptr;
}

std::vector<std::shared_ptr<KQSocialUser>> KQSocialNetworkManager::FriendsWithoutPlayer() const {
    // With {player, A, B} the result is {A, B}. An empty list must stop here, since begin() + 1
    // would pass its end.
    if (m_aFriends.size() < 2) {
        return {};
    }
    return {m_aFriends.begin() + 1, m_aFriends.end()};
}

void KQSocialNetworkManager::ResetFriendsToPlayer() {
    m_aFriends.clear();
    // Without a player the list stays empty, and the next SetPlayer then appends instead of
    // replacing.
    if (m_pCurrentUser) {
        m_aFriends.push_back(m_pCurrentUser);
    }
}

void KQSocialNetworkManager::SetPlayer(std::shared_ptr<KQSocialUser> player) {
    m_pCurrentUser = std::move(player);
    if (m_aFriends.empty()) {
        m_aFriends.push_back(m_pCurrentUser);
    } else {
        // Replaces only the first element, so friends already listed survive a renewed player.
        m_aFriends.front() = m_pCurrentUser;
    }
}

void KQSocialNetworkManager::SaveFriendsCache() {
    m_kFriendsCache.SaveUsers(m_aFriends, m_pCurrentUser, GetType());
}

void KQSocialNetworkManager::ForgetFriendsCache() {
    QorLog("The session of network %d ended; its cached player and friends are forgotten",
           static_cast<int>(GetType()));
    // Clears the stored copy only; m_pCurrentUser and m_aFriends keep their values.
    m_kFriendsCache.Clear();
}

std::string KQSocialNetworkManager::PlayerName() const {
    return m_pCurrentUser ? m_pCurrentUser->GetUserName() : std::string();
}
