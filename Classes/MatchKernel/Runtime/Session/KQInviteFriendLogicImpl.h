#pragma once
// Friend invitations over the logged-in social network. A network that lists the friends who
// do not play is served in batches of 49, one request at a time, the next batch sent from the
// frame after the answer; any other network gets all friends in one request. Each batch the
// network confirms is reported to the game server. Main thread only.
//
//   auto logic = std::make_shared<KQInviteFriendLogicImpl>([] { return socialManager; });
//   logic->onLogin();
//   logic->onSocialDataUpdated();
//   logic->InviteFriend(friends, [](bool ok) { ... });
//   logic->Update();   // every frame

#include <cstdint>
#include <functional>
#include <memory>

#include "Classes/MatchKernel/Runtime/Session/KQInviteFriendLogic.h"

class KQSocialManager;

class KQInviteFriendLogicImpl : public KQInviteFriendLogic {
public:
    // The runtime's social manager at the time of each call (null while there is none).
    using SocialManagerSource = std::function<std::shared_ptr<KQSocialManager>()>;

    static constexpr int32_t kBatchSize = 49;

    explicit KQInviteFriendLogicImpl(SocialManagerSource socialManager);

    bool IsValid() const override;
    std::vector<std::string> GetInvitableFriendIds() const override;
    bool HasFriendToInvite() const override;
    bool InviteFriend(const std::vector<std::shared_ptr<KQSocialUser>>& friends,
                      Completion completion) override;
    void Reset() override;
    void onLogin() override;
    void onSocialDataUpdated() override;
    void onLogout() override;
    void Update() override;

private:
    void InviteFacebook();
    // Sends the next batch from the position on.
    void InviteFacebookOnce();
    void InviteGooglePlus();
    using InviteAnswer = std::function<void(const std::vector<std::string>& invitedIds)>;
    // Hands the ids to the network; its answer reaches onAnswer unless the invitation was
    // reset or replaced meanwhile. Without a social manager the invitation fails at once.
    void SendToNetwork(const std::vector<std::string>& ids, InviteAnswer onAnswer);
    void FinishInvite(bool succeeded);
    // Reports the confirmed ids to the game server; its answer is not needed.
    void RecordInvitation(const std::vector<std::string>& invitedIds) const;

    SocialManagerSource m_kSocialManager;
    bool m_bSocialDataReady = false;
    bool m_bNonPlayerFriends = false;
    std::vector<std::shared_ptr<KQSocialUser>> m_aFriends;
    int32_t m_iPosition = -1;
    Completion m_kCompletion;
    bool m_bNextBatchPending = false;
    // Bumped by every new invitation and reset, so that a late answer to an earlier one is
    // dropped.
    uint32_t m_uInvitation = 0;
};
