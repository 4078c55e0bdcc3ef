/*
 * Builds a grid of friends who have the game and sends hearts to the ticked ones. UpdateUI creates
 * the cells and fills three parallel lists of cells, ids and selection flags; a friend's index in
 * them is also the tag of his check box. A tap brings that tag to onCheckItem, which flips the
 * flag, and onAccept turns the flags back into ids for the view manager. The three lists must
 * therefore keep the same length and order.
 */
#include "Classes/View/Dialogs/KQSendHeartLayer.h"

#include <algorithm>
#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/Social/KQSocialUserData.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQRowButton.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/Scheduler.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

KQSendHeartLayer::KQSendHeartLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQSendHeartLayer::onClose);
    SetControlSelector("onAccept", &KQSendHeartLayer::onAccept);
}

bool KQSendHeartLayer::bindMember(engine::Object* target, const std::string& name,
                                  engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    return target == this && KQBindNodeSlot(name, node, {{"m_pScrollNode", &m_pScrollNode}});
}

void KQSendHeartLayer::AfterCreate() {
    QOR_REQUIRE(m_pScrollNode, "Miss control!");
    // Needs the bound m_pScrollNode, and must run before UpdateUI, which reads the view size from
    // the scroll view made here.
    m_pScrollView = KQReplaceWithScrollView(m_pScrollNode);
    setKeypadEnabled(true);
}

void KQSendHeartLayer::OnLoad() {
    UpdateUI();
}

void KQSendHeartLayer::UpdateUI() {
    m_pScrollNode->removeAllChildren();
    // The cells are raw pointers to children of the scroll node, so the lists are emptied together
    // with it and no entry outlives its node.
    m_aCells.clear();
    m_aIds.clear();
    m_aSelected.clear();
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    std::vector<std::shared_ptr<KQSocialUser>> friends;
    if (social) {
        for (const std::shared_ptr<KQSocialUser>& user : social->GetFriends()) {
            if (user && user->IsInstalled()) {
                friends.push_back(user);
            }
        }
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQSocialUserData> daily =
        runtime ? runtime->GetSocialUserData() : nullptr;
    const engine::Size view = m_pScrollView->getViewSize();
    // Rounds up to whole rows: 7 friends in 3 columns give (7 + 2) / 3 = 3 rows, 450 high. The
    // content is never lower than the view, so a short list still starts at the top.
    const auto rows = static_cast<float>((friends.size() + kColumns - 1) / kColumns);
    const float height = std::max(view.height, rows * kCellPitch);
    m_pScrollNode->setContentSize({view.width, height});
    // Y grows upwards, so offset 0 would show the bottom of the list. With a view 400 high and
    // content 450 high the offset is -50, which brings the first row to the top edge.
    m_pScrollView->setContentOffset({0, view.height - height});

    // Gathers, over all the cells, the frames that TrySetFriendFrame leaves pending; they are
    // handed over in one call after the loop.
    KQPendingFrames strangers;
    for (std::size_t j = 0; j < friends.size(); ++j) {
        const std::string id = friends[j]->GetUserID();
        KQCCBAnimNode* cell = KQCCBAnimNode::CreateWithCache(kCellFile, false);
        cell->stopAllActions();
        KQCCBNodeHelper& parts = cell->GetNodeHelper();
        auto* photo = dynamic_cast<engine::Sprite*>(parts.GetVar("Photo"));
        photo->setVisible(false);
        SetUserPhoto(friends[j], photo);
        cell->SetLabelText("Name", friends[j]->GetUserName());
        TrySetFriendFrame(id, cell, strangers);
        auto* checkBox = dynamic_cast<engine::Button*>(parts.GetVar("CheckBox"));
        QOR_REQUIRE(checkBox, "Miss control!");
        checkBox->stopAllActions();
        engine::Scheduler::shared().unscheduleAll(checkBox);
        KQTargetRowButton(
            checkBox, static_cast<int>(j), this,
            [this](engine::Node* pressed) { onCheckItem(pressed); }, kCellTouchPriority);
        const auto column = static_cast<float>(j % kColumns);
        const auto row = static_cast<float>(j / kColumns);
        // Positions count from the top left. Index 4 is column 1, row 1: x = 87 + 150 = 237, and
        // with a height of 450, y = 450 - 75 - 150 = 225.
        cell->setPosition(
            {kFirstCellX + kCellPitch * column, height - kCellPitch / 2 - kCellPitch * row});
        m_pScrollNode->addChild(cell);
        m_aCells.push_back(cell);
        m_aIds.push_back(id);
        // Without daily data every friend starts out selected.
        const bool selected = !(daily && daily->IsFriendDailySendHeart(id));
        // CheckNode is set only here, while Tick follows later taps. A friend already given a
        // heart can thus be ticked, but his CheckNode stays hidden.
        parts.GetVar("CheckNode")->setVisible(selected);
        parts.GetVar("Tick")->setVisible(selected);
        m_aSelected.push_back(selected);
    }
    TrySetStrangersFrame(strangers);
}

void KQSendHeartLayer::onCheckItem(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const int index = sender ? sender->tag() : -1;
    // The tag indexes the lists directly, so a missing sender, taken as -1, or a tag past the end
    // is logged and ignored.
    if (index < 0 || index >= static_cast<int>(m_aCells.size())) {
        QorLog(2, "KQSendHeartLayer::onCheckItem: %d is out of range [0, %d]", index,
               static_cast<int>(m_aCells.size()) - 1);
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    m_aSelected[i] = !m_aSelected[i];
    m_aCells[i]->GetNodeHelper().GetVar("Tick")->setVisible(m_aSelected[i]);
}

void KQSendHeartLayer::onAccept(engine::Node* sender) {
    // The ids are copied before the close, because the dialog is set to be removed once it
    // disappears; after the close only this local list is used. An empty selection still closes
    // the dialog but sends nothing, and a refused close sends nothing either.
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < m_aIds.size(); ++i) {
        if (m_aSelected[i]) {
            ids.push_back(m_aIds[i]);
        }
    }
    if (!KQCloseTopDialog(*this, sender) || ids.empty()) {
        return;
    }
    KQViewManagerImpl::GetInstance()->SendHeart(ids, nullptr);
}

void KQSendHeartLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}
