#pragma once
// The invitation dialog in use ("NewInviteFriend.ccbi"): the friends the invitation logic can
// still invite, 70 apart on a vertical scroll view with a scroll bar, each row
// ("ccbanim/NewInviteItem.ccbi") with photo and name, all selected at opening, and "%d/%d
// Selected". Where the network lists friends who do not play, rows are ticked and unticked by
// a tap, select-all ("onSelectAll") ticks every row or none and the reward notice shows;
// elsewhere every listed friend is invited. Invite ("onInvite") sends the selected friends
// through the invitation logic under the transaction overlay and closes once they were
// invited. Opened by itself after a login, its close offers the weekend sale. Render thread
// only.
//
// Required members ("Miss control!"), in this order: m_pSelectAll, m_pFacebookPanel,
// m_pFacebookFriendsNotInGameScroll, m_pF8ScrollBarBase, m_pF8ScrollBar (a nine-patch),
// m_pRewardNotice, m_pSelectAllButton, m_pRewardText.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Dialogs/KQListScrollBar.h"
#include "Classes/View/Framework/KQCCBDialog.h"
#include "Classes/View/Framework/KQNodeClassMacros.h"
#include "Classes/View/Framework/KQWeakRef.h"
#include "engine/scenes/LayerKindLoader.h"

class KQCCBAnimNode;
class KQLabel;
class KQScrollView;
class KQSocialUser;

namespace engine {
class NinePatch;
}

class KQNewInviteFriendLayer : public KQCCBDialog {
public:
    static constexpr const char* kFileName = "NewInviteFriend.ccbi";
    static constexpr const char* kRowFile = "ccbanim/NewInviteItem.ccbi";
    static constexpr float kRowPitch = 70;
    static constexpr float kRowX = 128;
    static constexpr int kRowTouchPriority = 100;
    // Tracking ids: closed (rows, 0), invited (rows, friends invited).
    static constexpr int kTrackClose = 10023;
    static constexpr int kTrackInvite = 10024;

    static KQNewInviteFriendLayer* create() { return initialised(new KQNewInviteFriendLayer); }
    std::string className() const override { return "KQNewInviteFriendLayer"; }

    // The next close offers the weekend sale, once.
    virtual void SetShowWeekendSaleAfterClose(bool show) { m_bWeekendSaleAfterClose = show; }
    bool ShowsWeekendSaleAfterClose() const { return m_bWeekendSaleAfterClose; }

    bool bindMember(engine::Object* target, const std::string& name, engine::Node* node) override;
    void AfterCreate() override;
    void OnLoad() override;
    void OnPushStack() override {}
    void update(float seconds) override;

    void onClose(engine::Node* sender);
    void onInvite(engine::Node* sender);
    void onSelectAll(engine::Node* sender);
    void onSelectOne(engine::Node* sender);

    bool IsSelectable() const { return m_bSelectable; }
    const std::vector<bool>& GetSelected() const { return m_aSelected; }
    const std::vector<KQCCBAnimNode*>& GetRows() const { return m_aRows; }
    // The listed friends' ids, in row order.
    std::vector<std::string> GetRowIds() const;
    KQScrollView* GetScrollView() const { return m_pScrollView; }
    const KQLifeline& GetLifeline() const { return m_kLifeline; }

protected:
    KQNewInviteFriendLayer();

private:
    void UpdateUi();
    void FillRow(KQCCBAnimNode* row, const std::shared_ptr<KQSocialUser>& user, int32_t index);
    // The "Tick" of the row; null, logged as the caller, for no such row or a row without one.
    engine::Node* RowTick(int index, const char* who) const;
    void UpdateItemCheck(int index, bool on);
    void UpdateSelectAllCheck();
    void UpdateSelectAllCheck(bool on);
    void SelectAllImplementation();
    void UpdateSelectNum();
    void Close();

    engine::Node* m_pSelectAll = nullptr;
    engine::Node* m_pFacebookPanel = nullptr;
    engine::Node* m_pFacebookFriendsNotInGameScroll = nullptr;
    engine::Node* m_pF8ScrollBarBase = nullptr;
    engine::NinePatch* m_pF8ScrollBar = nullptr;
    engine::Node* m_pRewardNotice = nullptr;
    engine::Node* m_pSelectAllButton = nullptr;
    engine::Node* m_pRewardText = nullptr;
    engine::Node* m_pInviteCountLabel = nullptr;
    KQLabel* m_pSelectedNumLabel = nullptr;
    engine::Node* m_pProgress = nullptr;

    KQScrollView* m_pScrollView = nullptr;
    KQListScrollBar m_kScrollBar;
    bool m_bSelectable = false;
    bool m_bWeekendSaleAfterClose = false;
    std::vector<KQCCBAnimNode*> m_aRows;
    std::vector<std::shared_ptr<KQSocialUser>> m_aFriends;
    std::vector<bool> m_aSelected;
    KQLifeline m_kLifeline;
};

KQ_DECLARE_NODE_LOADER(KQNewInviteFriendLayer, engine::LayerKindLoader)
