/*
 * Joins the saved progress records with the social friends into a list of rows, keeps the choice
 * of friends, and sends a request to the chosen ones after a confirmation. UpdateUI fills parallel
 * vectors in which one index means one friend, and the buttons of a row carry that index as their
 * tag. Presses change only the selection flags and the tick nodes; onOK gathers the ids from the
 * flags and SendRequest passes them on. The mode has to be set before the list is filled, since it
 * decides which rows can be ticked.
 */
#include "Classes/View/Dialogs/KQAskFriendsForHeartsLayer.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQFriendGameData.h"
#include "Classes/MatchKernel/Runtime/Records/KQSocialGameDataImpl.h"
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
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kError = 2;

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// The friends asked, each once, into the half-day list of the mode; saved.
void RecordAsked(int32_t mode, const std::vector<std::string>& asked) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialUserData> daily =
        runtime ? runtime->GetSocialUserData() : nullptr;
    // An answer that names nobody changes nothing and saves nothing.
    if (asked.empty() || !daily) {
        return;
    }
    for (const std::string& id : asked) {
        if (mode == KQAskFriendsForHeartsLayer::kModeHeart && !daily->IsFriendDailyAskHeart(id)) {
            daily->AddFriendDailyAskHeart(id);
        } else if (mode == KQAskFriendsForHeartsLayer::kModeUnlock &&
                   !daily->IsFriendDailyAskUnlock(id)) {
            daily->AddFriendDailyAskUnlock(id);
        }
    }
    daily->Save();
}

}  // namespace

KQAskFriendsForHeartsLayer::KQAskFriendsForHeartsLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQAskFriendsForHeartsLayer::onClose);
    SetControlSelector("onOK", &KQAskFriendsForHeartsLayer::onOK);
    SetControlSelector("onCheckAll", &KQAskFriendsForHeartsLayer::onCheckAll);
}

bool KQAskFriendsForHeartsLayer::bindMember(engine::Object* target, const std::string& name,
                                            engine::Node* node) {
    // The base class is offered every member first and its result is not used; true comes back
    // only for the two slots of this dialog, and only when the target is the dialog itself.
    KQCCBDialog::bindMember(target, name, node);
    return target == this &&
           KQBindNodeSlot(name, node, {{"m_pScroll", &m_pScroll}, {"m_pAllTick", &m_pAllTick}});
}

void KQAskFriendsForHeartsLayer::AfterCreate() {
    // Checked once here because UpdateUI uses m_pScroll with no test of its own.
    QOR_REQUIRE(m_pScroll, "Miss control!");
    // From here on m_pScroll is the content that holds the rows, while m_pScrollView gives the
    // visible size and takes the scroll offset.
    m_pScrollView = KQReplaceWithScrollView(m_pScroll);
    setKeypadEnabled(true);
}

void KQAskFriendsForHeartsLayer::OnLoad() {
    UpdateUI();
}

void KQAskFriendsForHeartsLayer::UpdateUI() {
    // The rows are held as plain pointers, so the vectors are emptied together with the children;
    // they must also keep equal lengths, as one index is used across them.
    m_pScroll->removeAllChildren();
    m_aRows.clear();
    m_aIds.clear();
    m_aLevels.clear();
    m_aSelected.clear();
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    const auto gameData =
        runtime ? std::dynamic_pointer_cast<KQSocialGameDataImpl>(runtime->GetSocialGameData())
                : nullptr;
    struct Kept {
        std::string id;
        std::shared_ptr<KQSocialUser> user;
        int32_t level;
    };
    std::vector<Kept> kept;
    if (social && gameData) {
        const std::shared_ptr<KQSocialUser> me = social->GetCurrentUser();
        for (const KQFRIEND_GAME_DATA* record : gameData->GetSocialUserDataByProgress()) {
            std::shared_ptr<KQSocialUser> user = social->FindFriendById(record->m_strSocialId);
            // A record is dropped when its id belongs to no friend, when it is the player's own,
            // or when the friend has not installed the game. With no current user the test for the
            // own record is skipped.
            if (user && !(me && me->GetUserID() == record->m_strSocialId) && user->IsInstalled()) {
                kept.push_back({record->m_strSocialId, std::move(user), record->m_iCurrentLevel});
            }
        }
    }
    const engine::Size view = m_pScrollView->getViewSize();
    // The content is never lower than the view, and the offset brings its upper edge to the top of
    // the view. With a view 600 high, ten friends need 1050 and the offset is -450; three need
    // only 315, so the height stays 600 and the offset 0.
    const float height = std::max(view.height, static_cast<float>(kept.size()) * kRowPitch);
    m_pScroll->setContentSize({view.width, height});
    m_pScrollView->setContentOffset({0, view.height - height});

    KQPendingFrames strangers;
    // The highest level first: the progress order is lowest first.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        // The count of rows so far is the position this friend will take in the vectors, so all
        // the push_back calls at the end of the loop body belong together.
        const std::size_t index = m_aRows.size();
        KQCCBAnimNode* row = KQCCBAnimNode::CreateWithCache(kRowFile, false);
        KQCCBNodeHelper& parts = row->GetNodeHelper();
        auto* photo = dynamic_cast<engine::Sprite*>(parts.GetVar("Photo"));
        photo->setVisible(false);
        SetUserPhoto(it->user, photo);
        row->SetLabelText("Name", it->user->GetUserName());
        TrySetFriendFrame(it->id, row, strangers);
        // The runtime cannot be null here: a friend is kept only when gameData was found, and that
        // comes from the runtime.
        row->SetLabelText("Level", runtime->GetLevelShowNameByLevelId(it->level));
        row->SetLabelText("Rank", FillPlaceholders(STR("%d"), {std::to_string(index + 1)}));
        auto* checkBox = dynamic_cast<engine::Button*>(parts.GetVar("CheckBox"));
        auto* back = dynamic_cast<engine::Button*>(parts.GetVar("Back"));
        QOR_REQUIRE(checkBox && back, "Miss control!");
        const bool asked = AskedAlready(it->id);
        std::function<void(engine::Node*)> check;
        // For a friend asked already the function stays empty, so neither of his buttons leads to
        // onCheckItem.
        if (!asked) {
            check = [this](engine::Node* pressed) { onCheckItem(pressed); };
        }
        const int tag = static_cast<int>(index);
        KQTargetRowButton(checkBox, tag, this, check, kRowTouchPriority);
        KQTargetRowButton(back, tag, this, check, kRowTouchPriority);
        checkBox->setVisible(!asked);
        parts.GetVar("Tick")->setVisible(false);
        // Rows are centred on their position and counted down from the top. With a height of 1050
        // the first row sits at 1050 - 52.5 = 997.5, the second at 892.5 and the tenth at 52.5.
        row->setPosition(
            {view.width * 0.5f, height - kRowPitch / 2 - kRowPitch * static_cast<float>(index)});
        m_pScroll->addChild(row);
        m_aRows.push_back(row);
        m_aSelected.push_back(false);
        m_aIds.push_back(it->id);
        m_aLevels.push_back(it->level);
    }
    TrySetStrangersFrame(strangers);
    UpdateTick();
}

// In the two known modes a missing daily record means that nobody counts as asked, so the rows
// stay open for ticking.
bool KQAskFriendsForHeartsLayer::AskedAlready(const std::string& id) const {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSocialUserData> daily =
        runtime ? runtime->GetSocialUserData() : nullptr;
    if (m_iMode == kModeHeart) {
        return daily && daily->IsFriendDailyAskHeart(id);
    }
    if (m_iMode == kModeUnlock) {
        return daily && daily->IsFriendDailyAskUnlock(id);
    }
    return true;
}

void KQAskFriendsForHeartsLayer::UpdateTick() {
    // all_of is true for an empty range, so the tick also shows when the list has no rows.
    KQSetVisible(m_pAllTick, std::ranges::all_of(m_aSelected, [](bool on) { return on; }));
}

// The flag and the tick node change together here; the index must be in range, which onCheckItem
// makes sure of beforehand.
void KQAskFriendsForHeartsLayer::SetTick(std::size_t index, bool on) {
    m_aSelected[index] = on;
    m_aRows[index]->GetNodeHelper().GetVar("Tick")->setVisible(on);
}

void KQAskFriendsForHeartsLayer::onCheckItem(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // A null sender becomes -1 and so ends in the logged range check instead of reaching the
    // vectors.
    const int index = sender ? sender->tag() : -1;
    if (index < 0 || index >= static_cast<int>(m_aRows.size())) {
        QorLog(kError, "KQAskFriendsForHeartsLayer::onCheckItem: %d is out of range [0, %d]", index,
               static_cast<int>(m_aRows.size()) - 1);
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    SetTick(i, !m_aSelected[i]);
    UpdateTick();
}

void KQAskFriendsForHeartsLayer::onCheckAll(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // Worked out before the loop, which overwrites the flags it reads. With one of three rows
    // selected it is false and the press selects all three; the next press finds it true and
    // clears them.
    const bool all = std::ranges::all_of(m_aSelected, [](bool on) { return on; });
    for (std::size_t i = 0; i < m_aRows.size(); ++i) {
        m_aSelected[i] = !all;
        // A friend asked already is selected without a tick of his own.
        const bool checkable = m_aRows[i]->GetNodeHelper().GetVar("CheckBox")->isVisible();
        // The visibility of the check box, set in UpdateUI, is what tells an asked row from an
        // open one.
        m_aRows[i]->GetNodeHelper().GetVar("Tick")->setVisible(!all && checkable);
    }
    UpdateTick();
}

void KQAskFriendsForHeartsLayer::onOK(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < m_aIds.size(); ++i) {
        if (m_aSelected[i]) {
            ids.push_back(m_aIds[i]);
        }
    }
    // With nobody selected, OK just closes the dialog, whatever the mode.
    if (ids.empty()) {
        KQPopTopDialog(*this);
        return;
    }
    if (m_iMode != kModeHeart && m_iMode != kModeUnlock) {
        return;
    }
    const char* confirm = m_iMode == kModeHeart ? "ConfirmAskHeart" : "ConfirmAskUnlock";
    // The ids are captured by value because the local vector ends with this method, while the
    // answer may come later. On a no the callback does nothing.
    KQViewManagerImpl::GetInstance()->ConfirmSendMessage(confirm, ids, false,
                                                         [this, ids](bool yes) {
                                                             if (yes) {
                                                                 SendRequest(ids);
                                                             }
                                                         });
}

void KQAskFriendsForHeartsLayer::SendRequest(const std::vector<std::string>& ids) {
    // The dialog is destroyed after its close: the answer keeps only the mode.
    const engine::Rc<KQCCBDialog> keep(this);
    if (!KQPopTopDialog(*this)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        QorLog(kError, "KQAskFriendsForHeartsLayer::onOK: no social manager");
        return;
    }
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    // Raised only after the last early return, because the matching TransactionRaiseOff is in the
    // answer alone.
    view->TransactionRaiseOn();
    auto done = [mode = m_iMode](const std::vector<std::string>& asked) {
        KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
        RecordAsked(mode, asked);
    };
    // onOK lets just two modes through, so the other branch always means the unlock of a level.
    if (m_iMode == kModeHeart) {
        social->AskFriendHeart(ids, done);
    } else {
        social->AskFriendUnlock(m_iUnlockLevelId, ids, done);
    }
}

void KQAskFriendsForHeartsLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}
