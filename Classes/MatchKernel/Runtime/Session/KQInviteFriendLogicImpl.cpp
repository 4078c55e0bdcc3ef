/*
 * Carries an invitation from InviteFriend to FinishInvite, which clears it and calls the
 * completion. onLogin picks the route through m_bNonPlayerFriends, and InviteFriend is refused
 * until onSocialDataUpdated has come. On the batched route the network's answer only raises
 * m_bNextBatchPending and Update sends what follows, so a list longer than one batch needs Update
 * to keep running. m_uInvitation ties each answer to the invitation that asked for it.
 */
#include "KQInviteFriendLogicImpl.h"

#include <utility>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "libQorSDK/core/internal/QorLog.h"

KQInviteFriendLogicImpl::KQInviteFriendLogicImpl(SocialManagerSource socialManager)
    : m_kSocialManager(std::move(socialManager)) {}

bool KQInviteFriendLogicImpl::IsValid() const {
    return KQVersionConfig::Config().m_bInviteFriendRewardEnabled && m_bSocialDataReady;
}

std::vector<std::string> KQInviteFriendLogicImpl::GetInvitableFriendIds() const {
    const std::shared_ptr<KQSocialManager> manager = m_kSocialManager();
    if (manager == nullptr) {
        return {};
    }
    std::vector<std::string> ids;
    // The same flag picks the route in InviteFriend, so the ids offered here suit the way they
    // will be sent.
    if (m_bNonPlayerFriends) {
        manager->GetInvitableFriendIds(ids);
    } else {
        manager->GetIdsOfSocialUsersNotInGame(ids);
    }
    return ids;
}

bool KQInviteFriendLogicImpl::HasFriendToInvite() const {
    return IsValid() && !GetInvitableFriendIds().empty();
}

bool KQInviteFriendLogicImpl::InviteFriend(
    const std::vector<std::shared_ptr<KQSocialUser>>& friends, Completion completion) {
    if (!IsValid()) {
        return false;
    }
    if (friends.empty()) {
        return true;
    }
    // Raised before the state is replaced, so an answer still due for an earlier invitation no
    // longer matches and can't touch this one. The earlier completion is overwritten without being
    // called.
    ++m_uInvitation;
    m_aFriends = friends;
    m_kCompletion = std::move(completion);
    if (m_bNonPlayerFriends) {
        InviteFacebook();
    } else {
        InviteGooglePlus();
    }
    return true;
}

void KQInviteFriendLogicImpl::Reset() {
    m_bSocialDataReady = false;
    m_bNonPlayerFriends = false;
    m_aFriends.clear();
    m_iPosition = -1;
    m_kCompletion = nullptr;
    m_bNextBatchPending = false;
    // An answer still on its way now finds another number and is dropped instead of acting on the
    // cleared state.
    ++m_uInvitation;
}

void KQInviteFriendLogicImpl::onLogin() {
    const std::shared_ptr<KQSocialManager> manager = m_kSocialManager();
    m_bNonPlayerFriends = manager != nullptr && manager->CanGetNoInstalledFriends();
}

void KQInviteFriendLogicImpl::onSocialDataUpdated() {
    m_bSocialDataReady = true;
}

void KQInviteFriendLogicImpl::onLogout() {
    Reset();
}

void KQInviteFriendLogicImpl::Update() {
    // The flag is up only after a confirmed batch that was not the last, so frames that pass while
    // an answer is due send nothing.
    if (m_bNonPlayerFriends && m_bNextBatchPending && m_iPosition >= 0 &&
        m_iPosition < static_cast<int32_t>(m_aFriends.size())) {
        InviteFacebookOnce();
    }
}

void KQInviteFriendLogicImpl::InviteFacebook() {
    m_iPosition = 0;
    InviteFacebookOnce();
}

void KQInviteFriendLogicImpl::InviteFacebookOnce() {
    std::vector<std::string> batch;
    const int32_t count = static_cast<int32_t>(m_aFriends.size());
    // With 120 friends the batches hold 49, 49 and 22, and the position moves to 49, 98 and 120. A
    // null user moves the position on but takes no place in the batch.
    while (m_iPosition < count && static_cast<int32_t>(batch.size()) < kBatchSize) {
        const std::shared_ptr<KQSocialUser>& user = m_aFriends[static_cast<size_t>(m_iPosition)];
        ++m_iPosition;
        if (user != nullptr) {
            batch.push_back(user->GetUserID());
        }
    }
    const bool reachesEnd = m_iPosition >= count;
    // Lowered before the send, because an answer given within the call may raise it again;
    // lowering it afterwards would lose the next batch.
    m_bNextBatchPending = false;
    SendToNetwork(batch, [this, reachesEnd](const std::vector<std::string>& invitedIds) {
        // An answer without ids fails the whole invitation and stops the remaining batches;
        // batches confirmed before it stay recorded.
        if (invitedIds.empty()) {
            FinishInvite(false);
            return;
        }
        RecordInvitation(invitedIds);
        if (reachesEnd) {
            FinishInvite(true);
        } else {
            m_bNextBatchPending = true;
        }
    });
}

void KQInviteFriendLogicImpl::InviteGooglePlus() {
    std::vector<std::string> ids;
    for (const std::shared_ptr<KQSocialUser>& user : m_aFriends) {
        if (user != nullptr) {
            ids.push_back(user->GetUserID());
        }
    }
    SendToNetwork(ids, [this](const std::vector<std::string>& invitedIds) {
        // One confirmed id is enough for success.
        FinishInvite(!invitedIds.empty());
    });
}

void KQInviteFriendLogicImpl::SendToNetwork(const std::vector<std::string>& ids,
                                            InviteAnswer onAnswer) {
    const std::shared_ptr<KQSocialManager> manager = m_kSocialManager();
    if (manager == nullptr) {
        QorLog(2, "KQInviteFriendLogic, no social manager to invite %zu friends", ids.size());
        FinishInvite(false);
        return;
    }
    // Copied now, so that the callback compares its own request's number with the member's value
    // when the answer comes.
    const uint32_t invitation = m_uInvitation;
    manager->InviteFriend(ids, [this, invitation, onAnswer = std::move(onAnswer)](
                                   const std::vector<std::string>& invitedIds) {
        if (invitation == m_uInvitation) {
            onAnswer(invitedIds);
        }
    });
}

void KQInviteFriendLogicImpl::FinishInvite(bool succeeded) {
    // Moved out first and called last, with the state already cleared: the completion may start a
    // new invitation, whose friends and completion would otherwise be wiped here.
    Completion completion = std::move(m_kCompletion);
    m_aFriends.clear();
    m_iPosition = -1;
    m_bNextBatchPending = false;
    // A moved-from std::function is in an unspecified state, so it is emptied outright.
    m_kCompletion = nullptr;
    if (completion) {
        completion(succeeded);
    }
}

void KQInviteFriendLogicImpl::RecordInvitation(const std::vector<std::string>& invitedIds) const {
    const std::shared_ptr<KQSocialManager> manager = m_kSocialManager();
    const std::shared_ptr<KQSocialUser> player =
        manager != nullptr ? manager->GetCurrentUser() : nullptr;
    KQGameNetwork::RecordInvitingFriends(player != nullptr ? player->GetUserID() : std::string(),
                                         invitedIds, [](bool, const Json::Value&) {});
}
