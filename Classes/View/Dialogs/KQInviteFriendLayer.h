#pragma once
// The older invitation dialog ("InviteFriend.ccbi"): the friends who do not play, 100 apart on
// a vertical scroll view, each row ("ccbanim/InviteItem.ccbi") with photo, frame, name and
// either its "Invited" mark or a send button; the count of friends invited; and three reward
// buttons that claim rewards 21, 22 and 23 once 10, 20 and 40 friends were invited. The list
// fills when the file's timeline calls "onUpdateUI", the buttons refresh every frame. Render
// thread only.
//
// Required members ("Miss control!"): m_pInviteScroll, m_pInviteCountLabel (a label),
// m_pInviteWaitForLoad.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Framework/KQWeakRef.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQLabel;
class KQScrollView;

class KQInviteFriendLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "InviteFriend.ccbi";
    static constexpr const char* kRowFile = "ccbanim/InviteItem.ccbi";
    static constexpr float kRowPitch = 100;
    static constexpr int kRowTouchPriority = 100;

    // Claimed by the use button of the same tag once the player invited that many friends.
    struct InviteReward {
        int32_t invitedFriends;
        int32_t rewardId;
    };
    static constexpr std::array<InviteReward, 3> kRewards{{{10, 21}, {20, 22}, {40, 23}}};

    static KQInviteFriendLayer* create() { return initialised(new KQInviteFriendLayer); }
    std::string className() const override { return "KQInviteFriendLayer"; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    engine::TimelineCallback resolveTimelineCallback(engine::Object* target,
                                                     const std::string& name) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnUserDataSynchronized() override;
    void onBackKey() override;
    void update(float seconds) override;

    void onClose(engine::Node* sender);
    void onOK(engine::Node* sender);
    void onUse(engine::Node* sender);
    void onEvent(engine::Node* sender);
    void onSend(engine::Node* sender);
    void onUpdateUI(engine::Node* sender);

    // Fills the list of the friends who do not play.
    void UpdateUI();
    // The count label and the reward buttons.
    void UpdateTick();
    // Row j shows its friend invited.
    void OnSentInvite(int32_t row);
    // Invitation events reward nothing in this build.
    bool CanGainInviteEventReward() const { return false; }

    const std::vector<std::string>& GetRowIds() const { return m_aIds; }
    const std::vector<KQCCBAnimNode*>& GetRows() const { return m_aRows; }
    KQScrollView* GetScrollView() const { return m_pScrollView; }
    const KQLifeline& GetLifeline() const { return m_kLifeline; }

protected:
    KQInviteFriendLayer();

private:
    void FillRow(KQCCBAnimNode* row, const std::string& id, int32_t index,
                 std::vector<std::pair<std::string, KQCCBAnimNode*>>& strangers);
    void Close(engine::Node* sender);

    engine::Node* m_pInviteScroll = nullptr;
    KQLabel* m_pInviteCountLabel = nullptr;
    engine::Node* m_pInviteWaitForLoad = nullptr;
    std::array<engine::Node*, 3> m_aUseButtons{};
    engine::Node* m_pEventButton = nullptr;
    engine::Node* m_pEventNode = nullptr;

    KQScrollView* m_pScrollView = nullptr;
    std::vector<KQCCBAnimNode*> m_aRows;
    std::vector<std::string> m_aIds;
    KQLifeline m_kLifeline;
};

KQ_DECLARE_NODE_LOADER(KQInviteFriendLayer, engine::LayerKindLoader)
