/*
 * Lists the friends who have no score record and sends them invitations one by one, while a count
 * label and three reward buttons follow the daily social record. AfterCreate builds the scroll
 * view that OnLoad and UpdateUI need. UpdateUI gathers the ids and lets FillRow tag each send
 * button with its row index; onSend turns that tag back into an id, and the network's answer
 * reaches OnSentInvite through a weak reference. UpdateTick recomputes label and buttons from the
 * records alone, so it may run before the list is filled.
 */
#include "Classes/View/Dialogs/KQInviteFriendLayer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kError = 2;

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

}  // namespace

// The names registered here have to match those in the dialog's layout file. "onUpdateUI" is
// missing on purpose of form: it is a timeline callback and is resolved in
// resolveTimelineCallback.
KQInviteFriendLayer::KQInviteFriendLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQInviteFriendLayer::onClose);
    SetControlSelector("onOK", &KQInviteFriendLayer::onOK);
    SetControlSelector("onUse", &KQInviteFriendLayer::onUse);
    SetControlSelector("onEvent", &KQInviteFriendLayer::onEvent);
}

// The base class sees each member first, but its answer is not used. A member of another target is
// refused with false.
bool KQInviteFriendLayer::bindMember(engine::Object* target, const std::string& name,
                                     engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pInviteCountLabel") {
        m_pInviteCountLabel = KQLabel::CreateMember(this, node, name);
        return true;
    }
    // A negative slot means the name is none of the three use buttons, and the search goes on with
    // the plain nodes below.
    if (const int slot = KQNumberedMemberSlot(name, "m_pUseButton", 3); slot >= 0) {
        m_aUseButtons[static_cast<std::size_t>(slot)] = node;
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {{"m_pInviteScroll", &m_pInviteScroll},
                           {"m_pInviteWaitForLoad", &m_pInviteWaitForLoad},
                           {"m_pEventButton", &m_pEventButton},
                           {"m_pEventNode", &m_pEventNode}});
}

engine::TimelineCallback KQInviteFriendLayer::resolveTimelineCallback(engine::Object* target,
                                                                      const std::string& name) {
    if (name == "onUpdateUI") {
        // The callback captures the bare this, so it may only run while the dialog lives.
        return {nullptr, [this](engine::Node* sender) { onUpdateUI(sender); }};
    }
    return KQCCBDialog::resolveTimelineCallback(target, name);
}

void KQInviteFriendLayer::AfterCreate() {
    // Only these three members are required. The use buttons may be absent, and UpdateTick then
    // skips their slots.
    QOR_REQUIRE(m_pInviteScroll && m_pInviteCountLabel && m_pInviteWaitForLoad, "Miss control!");
    // The two nodes share the work from here on: rows and content size go to m_pInviteScroll, view
    // size and offset to m_pScrollView.
    m_pScrollView = KQReplaceWithScrollView(m_pInviteScroll);
    setKeypadEnabled(true);
    enableUpdate();
}

void KQInviteFriendLayer::OnLoad() {
    m_pScrollView->setVisible(false);
    m_pInviteWaitForLoad->setVisible(true);
}

void KQInviteFriendLayer::onUpdateUI(engine::Node*) {
    UpdateUI();
}

void KQInviteFriendLayer::UpdateUI() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    // Returning here changes nothing, so on a first call the list stays hidden and the wait node
    // stays up, as OnLoad left them.
    if (!runtime || !social) {
        QorLog(kError, "KQInviteFriendLayer::UpdateUI: no social manager");
        return;
    }
    // Comes before the rows and the count are read, so that FillRow and UpdateTick both see the
    // record after its daily update.
    if (const std::shared_ptr<KQSocialUserData> daily = runtime->GetSocialUserData()) {
        daily->UpdateDaily();
    }
    // Children, rows and ids go together: m_aRows holds plain pointers to the removed nodes, and a
    // button's tag is an index into both vectors.
    m_pInviteScroll->removeAllChildren();
    m_aRows.clear();
    m_aIds.clear();
    m_pScrollView->setVisible(true);

    const auto gameData =
        std::dynamic_pointer_cast<KQSocialGameDataImpl>(runtime->GetSocialGameData());
    for (const std::shared_ptr<KQSocialUser>& user : social->GetFriends()) {
        // Having no score record is what counts as not playing. Without game data nobody can be
        // ruled out, and all non-null friends are listed.
        if (user && !(gameData && gameData->GetUserScore(user->GetUserID()))) {
            m_aIds.push_back(user->GetUserID());
        }
    }

    const engine::Size view = m_pScrollView->getViewSize();
    // With a view 400 high, ten friends give a height of 1000 and a start offset of -600, which
    // shows the top of the list; row 0 is then centred at y 950 and row 9 at 50. Two friends keep
    // the height at 400, so the rows still hang from the top edge.
    const float height = std::max(view.height, static_cast<float>(m_aIds.size()) * kRowPitch);
    m_pInviteScroll->setContentSize({view.width, height});
    m_pScrollView->setContentOffset({0, view.height - height});

    KQPendingFrames strangers;
    for (std::size_t j = 0; j < m_aIds.size(); ++j) {
        KQCCBAnimNode* row = KQCCBAnimNode::CreateWithCache(kRowFile, false);
        row->stopAllActions();
        const auto index = static_cast<int32_t>(j);
        FillRow(row, m_aIds[j], index, strangers);
        row->setPosition({view.width * 0.5f, height - kRowPitch / 2 - kRowPitch * index});
        m_pInviteScroll->addChild(row);
        m_aRows.push_back(row);
    }
    // Runs once after the loop, when the batch that FillRow passed along for each row is complete.
    TrySetStrangersFrame(strangers);
    UpdateTick();
    m_pInviteWaitForLoad->setVisible(false);
}

// Needs the runtime and the social manager to exist, which UpdateUI has checked before its loop.
void KQInviteFriendLayer::FillRow(KQCCBAnimNode* row, const std::string& id, int32_t index,
                                  KQPendingFrames& strangers) {
    // "Invited" and "NotInvite" are used below without a null check, so they have to stay in this
    // list.
    KQRequireRowParts(*row, {"Photo", "Name", "Invited", "NotInvite", "Send", "Frame"});
    KQCCBNodeHelper& parts = row->GetNodeHelper();
    const std::shared_ptr<KQSocialUser> user = KQRuntimeSocialManager()->FindFriendById(id);
    auto* photo = dynamic_cast<engine::Sprite*>(parts.GetVar("Photo"));
    KQSetVisible(photo, false);
    SetUserPhoto(user, photo);
    row->SetLabelText("Name", user ? user->GetUserName() : STR("Your Friend"));
    TrySetFriendFrame(id, row, strangers);
    const std::shared_ptr<KQSocialUserData> daily = Runtime()->GetSocialUserData();
    const bool invited = daily && daily->IsFriendInvited(id);
    parts.GetVar("Invited")->setVisible(invited);
    parts.GetVar("NotInvite")->setVisible(!invited);
    // A friend already invited needs no handler, because the send button is only set up for the
    // other state.
    if (invited) {
        return;
    }
    auto* send = dynamic_cast<engine::Button*>(parts.GetVar("Send"));
    if (!send) {
        QorLog(kError, "KQInviteFriendLayer::UpdateUI: the part \"Send\" is no control button");
        return;
    }
    send->setEnabled(true);
    send->setVisible(true);
    // The tag is the index into m_aIds and m_aRows, and onSend has no other way to know which
    // friend was meant.
    send->setTag(index);
    send->setTouchPriority(kRowTouchPriority);
    // Old targets are dropped first; a button that already had one would otherwise run onSend
    // twice for one tap.
    send->removeTargets(engine::Button::Event::TouchUpInside);
    send->addTarget(engine::Button::Event::TouchUpInside, this,
                    [this](engine::Node* pressed, engine::Button::Event) { onSend(pressed); });
}

void KQInviteFriendLayer::OnUserDataSynchronized() {
    UpdateTick();
}

void KQInviteFriendLayer::update(float) {
    UpdateTick();
}

// Without a runtime or daily record the count is 0, which disables all three rewards. With 25
// friends invited, the buttons for 10 and 20 are open and the one for 40 is disabled; once reward
// 21 has a count of 1, the first button disappears.
void KQInviteFriendLayer::UpdateTick() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialUserData> daily =
        runtime ? runtime->GetSocialUserData() : nullptr;
    const std::shared_ptr<KQUserData> player = runtime ? runtime->GetUserData() : nullptr;
    const int32_t invited = daily ? daily->GetInviteFriendCount() : 0;
    m_pInviteCountLabel->setString(
        FillPlaceholders(STR("Invite %d friends"), {std::to_string(invited)}));
    for (std::size_t k = 0; k < kRewards.size(); ++k) {
        auto* button = dynamic_cast<engine::Button*>(m_aUseButtons[k]);
        if (!button) {
            continue;
        }
        // An earlier tick may have hidden the button, and the first and last branches do not show
        // it again themselves.
        button->setVisible(true);
        if (invited < kRewards[k].invitedFriends) {
            button->setEnabled(false);
        } else if (player && player->GetRewardCount(kRewards[k].rewardId) >= 1) {
            button->setVisible(false);
            button->setEnabled(false);
        } else {
            button->setEnabled(true);
        }
    }
}

void KQInviteFriendLayer::onUse(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // The tag indexes kRewards, so tag 1 claims reward 22. UpdateTick pairs buttons and rewards by
    // member slot instead, so slot and tag of a button must agree. A null sender becomes -1 and is
    // refused.
    const int k = sender ? sender->tag() : -1;
    if (k < 0 || k >= static_cast<int>(kRewards.size())) {
        QorLog(kError, "KQInviteFriendLayer::onUse: no reward of the button tagged %d", k);
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (const std::shared_ptr<KQRewardLogic> rewards =
            runtime ? runtime->GetRewardLogic() : nullptr) {
        rewards->ExecuteReward(kRewards[static_cast<std::size_t>(k)].rewardId, nullptr);
    }
    // Shows the result of the claim at once instead of on the next frame.
    UpdateTick();
}

void KQInviteFriendLayer::onSend(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const int j = sender ? sender->tag() : -1;
    if (j < 0 || j >= static_cast<int>(m_aIds.size())) {
        QorLog(kError, "KQInviteFriendLayer::onSend: no row %d", j);
        return;
    }
    const std::string id = m_aIds[static_cast<std::size_t>(j)];
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const std::shared_ptr<KQSocialUser> user = social ? social->FindFriendById(id) : nullptr;
    // The network may have dropped the friend since the list was filled.
    if (!user) {
        QorLog(kError, "KQInviteFriendLayer::onSend: the friend \"%s\" is no longer listed",
               id.c_str());
        return;
    }
    // Such a friend gets no invitation; the player sees a message instead and the row stays as it
    // is.
    if (user->BlockNoticeInGame()) {
        KQMessageBox::Show(STR("BlockInvite"), STR("OK"), nullptr, nullptr);
        return;
    }
    // The invitation may answer after the dialog closed.
    social->InviteFriend({id}, [self = KQWeakRef(this), j](const std::vector<std::string>& ids) {
        // An empty answer means nobody was invited, so neither the view manager nor the row is
        // told.
        if (ids.empty()) {
            return;
        }
        KQViewManagerImpl::GetInstance()->OnInviteFriends(ids);
        // The view manager has been told by now, whether or not the dialog still exists; only the
        // row needs a living dialog.
        if (KQInviteFriendLayer* dialog = self.get()) {
            dialog->OnSentInvite(j);
        }
    });
}

void KQInviteFriendLayer::OnSentInvite(int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(m_aRows.size())) {
        QorLog(kError, "KQInviteFriendLayer::OnSentInvite: no row %d", row);
        return;
    }
    KQCCBNodeHelper& parts = m_aRows[static_cast<std::size_t>(row)]->GetNodeHelper();
    parts.GetVar("Invited")->setVisible(true);
    parts.GetVar("NotInvite")->setVisible(false);
    UpdateTick();
}

// Registers the press and does nothing more.
void KQInviteFriendLayer::onEvent(engine::Node* sender) {
    KQPress(*this, sender);
}

void KQInviteFriendLayer::onOK(engine::Node* sender) {
    Close(sender);
}

void KQInviteFriendLayer::onClose(engine::Node* sender) {
    Close(sender);
}

void KQInviteFriendLayer::onBackKey() {
    Close(nullptr);
}

// The close button, OK and the back key all end here. The back key has no node to pass, hence its
// null sender.
void KQInviteFriendLayer::Close(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}
