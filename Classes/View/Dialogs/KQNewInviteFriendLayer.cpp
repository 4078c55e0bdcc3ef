/*
 * Lists the friends who can be invited and invites the selected ones. UpdateUi fills three
 * parallel vectors of rows, friends and selection flags; one index means the same friend in each
 * and is the tag of the row's button. Row presses and select-all change the flags and then refresh
 * the marks and the count. onInvite reads the flags and starts an invitation whose answer closes
 * the dialog on success. AfterCreate must have made the scroll view, and OnLoad must have set
 * m_bSelectable, before UpdateUi runs.
 */
#include "Classes/View/Dialogs/KQNewInviteFriendLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/MatchKernel/Runtime/Session/KQInviteFriendLogic.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQScrollView.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/NinePatch.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorEventManager.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kError = 2;

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// Sends two counts with the tracking id: onInvite gives the rows and the friends invited, Close
// gives the rows and 0.
void TrackCounts(int trackingId, std::size_t rows, std::size_t friends) {
    KQCommonTrackingEvent event(trackingId, {static_cast<int>(rows), static_cast<int>(friends)});
    QorEventManager::GetInstance()->DispatchEvent(event);
}

}  // namespace

KQNewInviteFriendLayer::KQNewInviteFriendLayer() {
    SetMenuSelector("onClose", &KQNewInviteFriendLayer::onClose);
    SetControlSelector("onInvite", &KQNewInviteFriendLayer::onInvite);
    SetControlSelector("onSelectAll", &KQNewInviteFriendLayer::onSelectAll);
}

bool KQNewInviteFriendLayer::bindMember(engine::Object* target, const std::string& name,
                                        engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // This node and the label below are kept by their own types, so they are bound by hand; the
    // rest are plain node slots.
    if (name == "m_pF8ScrollBar") {
        m_pF8ScrollBar = dynamic_cast<engine::NinePatch*>(node);
        return true;
    }
    if (name == "m_pSelectedNumLabel") {
        m_pSelectedNumLabel = KQLabel::CreateMember(this, node, name);
        return true;
    }
    return KQBindNodeSlot(
        name, node,
        {{"m_pSelectAll", &m_pSelectAll},
         {"m_pFacebookPanel", &m_pFacebookPanel},
         {"m_pFacebookFriendsNotInGameScroll", &m_pFacebookFriendsNotInGameScroll},
         {"m_pF8ScrollBarBase", &m_pF8ScrollBarBase},
         {"m_pRewardNotice", &m_pRewardNotice},
         {"m_pSelectAllButton", &m_pSelectAllButton},
         {"m_pRewardText", &m_pRewardText},
         {"m_pInviteCountLabel", &m_pInviteCountLabel},
         {"m_pProgress", &m_pProgress}});
}

void KQNewInviteFriendLayer::AfterCreate() {
    // Eight nodes are required. The count of selected friends is not among them, so
    // UpdateSelectNum tests its label before use.
    QOR_REQUIRE(m_pSelectAll, "Miss control!");
    QOR_REQUIRE(m_pFacebookPanel, "Miss control!");
    QOR_REQUIRE(m_pFacebookFriendsNotInGameScroll, "Miss control!");
    QOR_REQUIRE(m_pF8ScrollBarBase, "Miss control!");
    QOR_REQUIRE(m_pF8ScrollBar, "Miss control!");
    QOR_REQUIRE(m_pRewardNotice, "Miss control!");
    QOR_REQUIRE(m_pSelectAllButton, "Miss control!");
    QOR_REQUIRE(m_pRewardText, "Miss control!");
    m_pScrollView = KQReplaceWithScrollView(m_pFacebookFriendsNotInGameScroll);
    m_kScrollBar = KQListScrollBar(m_pF8ScrollBarBase, m_pF8ScrollBar);
    setKeypadEnabled(true);
}

void KQNewInviteFriendLayer::OnLoad() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    // Set before UpdateUi because the rows depend on it. When it is false, the rows get no press
    // handler, the ticks and the select-all button stay hidden, and the selection remains as
    // UpdateUi leaves it.
    m_bSelectable = social && social->CanGetNoInstalledFriends();
    UpdateUi();
    enableUpdate();
}

void KQNewInviteFriendLayer::UpdateUi() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    // The early returns all stand before the clearing below, so they leave the present rows and
    // flags untouched.
    if (!social || !social->GetSocialUserIdsInitialized()) {
        QorLog(kError,
               "KQNewInviteFriendLayer::UpdateUi: Something Wrong: the social user ids have not "
               "been initialized.");
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQUserData> player = runtime ? runtime->GetUserData() : nullptr;
    if (!player || player->GetSocialUserId().empty()) {
        QorLog(kError,
               "KQNewInviteFriendLayer::UpdateUi: Something Wrong: the player has not logged in "
               "any social network.");
        return;
    }
    // The runtime cannot be null here, since a player can only have come from it.
    const std::shared_ptr<KQInviteFriendLogic> invite = runtime->GetInviteFriendLogic();
    const std::vector<std::string> ids =
        invite ? invite->GetInvitableFriendIds() : std::vector<std::string>();
    if (ids.empty()) {
        return;
    }
    m_pRewardNotice->setVisible(m_bSelectable);
    m_pSelectAllButton->setVisible(m_bSelectable);
    m_pRewardText->setVisible(m_bSelectable);
    m_pFacebookFriendsNotInGameScroll->removeAllChildren();
    m_aRows.clear();
    m_aFriends.clear();
    m_aSelected.clear();

    const engine::Size view = m_pScrollView->getViewSize();
    // The content is at least as high as the view. If the pitch were 100, 8 ids in a view of 500
    // would give 800, and the offset -300 on the next lines would show the top of the list.
    const float height = std::max(view.height, static_cast<float>(ids.size()) * kRowPitch);
    m_pFacebookFriendsNotInGameScroll->setContentSize({view.width, height});
    m_pScrollView->setContentOffset({0, view.height - height});
    m_kScrollBar.Layout(view.height, height);

    const float x = m_pFacebookFriendsNotInGameScroll->position().x + kRowX;
    for (const std::string& id : ids) {
        std::shared_ptr<KQSocialUser> user = social->FindFriendById(id);
        if (!user) {
            continue;
        }
        // Counts the rows made, not the ids read, so an id without a user leaves no gap: if the
        // second of three ids is unknown, the third gets k = 1.
        const auto k = static_cast<int32_t>(m_aRows.size());
        KQCCBAnimNode* row = KQCCBAnimNode::CreateWithCache(kRowFile, false);
        FillRow(row, user, k);
        // Places the row by its centre, counted down from the top. With a height of 800 and a
        // pitch of 100, row 0 lies at 750 and row 1 at 650.
        row->setPosition({x, height - kRowPitch / 2 - kRowPitch * static_cast<float>(k)});
        m_pFacebookFriendsNotInGameScroll->addChild(row);
        m_aRows.push_back(row);
        // The user is moved away only here, after FillRow has read it. The three pushes stay
        // together to keep the vectors the same length.
        m_aFriends.push_back(std::move(user));
        m_aSelected.push_back(false);
    }
    if (m_aRows.empty()) {
        QorLog(kError, "Facebook invitable friends unaviable!");
    }
    // The flags are all false at this point, so this selects everybody and the dialog opens with
    // the rows ticked. With no rows the select-all mark is hidden.
    SelectAllImplementation();
    UpdateSelectNum();
}

void KQNewInviteFriendLayer::FillRow(KQCCBAnimNode* row, const std::shared_ptr<KQSocialUser>& user,
                                     int32_t index) {
    KQCCBNodeHelper& parts = row->GetNodeHelper();
    SetUserPhoto(user, dynamic_cast<engine::Sprite*>(parts.TryGetVar("Photo")));
    row->TrySetLabelText("Name", user->GetUserName());
    // Matches the false flag that UpdateUi stores for a new row.
    KQSetVisible(parts.TryGetVar("Tick"), false);
    if (m_bSelectable) {
        if (auto* back = dynamic_cast<engine::Button*>(parts.TryGetVar("Background"))) {
            back->setTag(index);
            // Leaves onSelectOne as the one target, because a second call for the same press would
            // undo the first.
            back->removeTargets(engine::Button::Event::TouchUpInside);
            back->addTarget(
                engine::Button::Event::TouchUpInside, this,
                [this](engine::Node* pressed, engine::Button::Event) { onSelectOne(pressed); });
            back->setTouchPriority(kRowTouchPriority);
        } else {
            QorLog(kError,
                   "KQNewInviteFriendLayer::UpdateUi: Something Wrong: the control button "
                   "\"Background\" is null.");
        }
    }
    KQSetVisible(parts.TryGetVar("Crystal"), m_bSelectable);
}

// Gives null, with a log line naming the caller in who, both for an index out of range and for a
// row without the part. On an empty list last is -1, so any index is refused.
engine::Node* KQNewInviteFriendLayer::RowTick(int index, const char* who) const {
    const int last = static_cast<int>(m_aRows.size()) - 1;
    if (index < 0 || index > last) {
        QorLog(kError, "KQNewInviteFriendLayer::%s: Something Wrong: %d is out of range [0, %d]",
               who, index, last);
        return nullptr;
    }
    engine::Node* tick =
        m_aRows[static_cast<std::size_t>(index)]->GetNodeHelper().TryGetVar("Tick");
    if (!tick) {
        QorLog(kError,
               "KQNewInviteFriendLayer::%s: Something Wrong: The %dth item does NOT include "
               "\"Tick\" component.",
               who, index);
    }
    return tick;
}

void KQNewInviteFriendLayer::UpdateItemCheck(int index, bool on) {
    engine::Node* tick = RowTick(index, "UpdateItemCheck");
    if (!tick) {
        return;
    }
    // The flag changes only if the row has a tick to show it. It is kept even while the rows are
    // not selectable; just the mark is left alone then.
    m_aSelected[static_cast<std::size_t>(index)] = on;
    if (m_bSelectable) {
        tick->setVisible(on);
    }
}

void KQNewInviteFriendLayer::UpdateSelectAllCheck() {
    // all_of is true for an empty list, but onSelectOne gets here only after it has found a row.
    UpdateSelectAllCheck(std::ranges::all_of(m_aSelected, [](bool on) { return on; }));
}

void KQNewInviteFriendLayer::UpdateSelectAllCheck(bool on) {
    if (!m_pSelectAll) {
        QorLog(kError,
               "KQNewInviteFriendLayer::UpdateSelectAllCheck: Something Wrong: the node "
               "\"m_pSelectAll\" does NOT exist.");
        return;
    }
    m_pSelectAll->setVisible(on);
}

void KQNewInviteFriendLayer::SelectAllImplementation() {
    // Records whether the first pass had anything to tick, and the second pass clears the rows
    // only if it had not. With 2 of 3 selected, one press selects the third; the next press finds
    // nothing left to tick and clears all 3.
    bool selected = false;
    for (std::size_t i = 0; i < m_aSelected.size(); ++i) {
        if (!m_aSelected[i]) {
            UpdateItemCheck(static_cast<int>(i), true);
            selected = true;
        }
    }
    if (!selected) {
        for (std::size_t i = 0; i < m_aSelected.size(); ++i) {
            UpdateItemCheck(static_cast<int>(i), false);
        }
    }
    UpdateSelectAllCheck(selected);
}

void KQNewInviteFriendLayer::UpdateSelectNum() {
    if (!m_pSelectedNumLabel) {
        return;
    }
    // With 3 of 8 rows selected the untranslated label reads "3/8 Selected".
    const auto selected = std::ranges::count(m_aSelected, true);
    m_pSelectedNumLabel->setString(FillPlaceholders(
        STR("%d/%d Selected"), {std::to_string(selected), std::to_string(m_aRows.size())}));
}

void KQNewInviteFriendLayer::onSelectAll(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    SelectAllImplementation();
    UpdateSelectNum();
}

void KQNewInviteFriendLayer::onSelectOne(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    // Without a sender the index is -1, which RowTick refuses.
    const int index = sender ? sender->tag() : -1;
    engine::Node* tick = RowTick(index, "onSelectOne");
    if (!tick) {
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    // Flipped here and not through UpdateItemCheck, since the tick is already at hand.
    m_aSelected[i] = !m_aSelected[i];
    if (m_bSelectable) {
        tick->setVisible(m_aSelected[i]);
    }
    UpdateSelectAllCheck();
    UpdateSelectNum();
}

void KQNewInviteFriendLayer::onInvite(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    std::vector<std::shared_ptr<KQSocialUser>> users;
    for (std::size_t i = 0; i < m_aRows.size(); ++i) {
        if (m_aSelected[i]) {
            users.push_back(m_aFriends[i]);
        }
    }
    // With nobody selected nothing is sent and the dialog stays open.
    if (users.empty()) {
        return;
    }
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQInviteFriendLogic> invite =
        runtime ? runtime->GetInviteFriendLogic() : nullptr;
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    // Raised before the invitation starts, because its answer lowers it again; raised afterwards,
    // it would stay up if the answer came at once. Each raise is matched by one
    // TransactionRaiseOff, in the answer or in the branch for a failed start.
    view->TransactionRaiseOn();
    // The invitation may end after the dialog is gone.
    const bool started = invite && invite->InviteFriend(users, [self = KQWeakRef(this)](bool ok) {
        // Comes before the checks, so the overlay also goes down when the invitation fails or the
        // dialog no longer exists.
        KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
        KQNewInviteFriendLayer* dialog = self.get();
        if (!dialog || !ok) {
            return;
        }
        // A dialog pushed meanwhile stays: this one alone leaves the stack.
        if (dialog->IsTopDialog()) {
            dialog->Close();
        } else {
            // Close insists on being the top dialog, so it cannot be used here. This way out stops
            // the updates itself, sends no closing event and does not offer the weekend sale.
            dialog->disableUpdate();
            KQDisappearAndLeaveStack(*dialog);
        }
    });
    if (!started) {
        // An unusable invitation logic never answers: the overlay must not stay up.
        QorLog(kError, "KQNewInviteFriendLayer::onInvite: the invitation logic is not usable");
        view->TransactionRaiseOff();
        return;
    }
    // Counts an invitation once it has started, whatever its answer: 3 friends chosen out of 8
    // rows send 8 and 3.
    TrackCounts(kTrackInvite, m_aRows.size(), users.size());
}

void KQNewInviteFriendLayer::onClose(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    Close();
}

// Asks for no KQPress, unlike onClose, so that the invitation's answer can call it without a
// button.
void KQNewInviteFriendLayer::Close() {
    disableUpdate();
    PlayAnimation(kDisappear);
    GameBaseScene* scene = CurrentScene();
    // popDialog names no dialog, so this one has to be on top, or the pop would hit another.
    QOR_REQUIRE(scene && IsTopDialog(), "It must be on top dialog");
    scene->popDialog();
    TrackCounts(kTrackClose, m_aRows.size(), 0);
    if (m_bWeekendSaleAfterClose) {
        // Cleared before the sale is shown, so that one request leads to one attempt.
        m_bWeekendSaleAfterClose = false;
        KQViewManagerImpl::GetInstance()->TryShowWeekendSaleLayer();
    }
}

void KQNewInviteFriendLayer::update(float) {
    // The bar follows the list's offset only while the panel is visible. The calls begin with
    // enableUpdate in OnLoad and end when the dialog closes.
    if (m_pFacebookPanel->isVisible()) {
        m_kScrollBar.Follow(m_pScrollView->getContentOffset().y);
    }
}

std::vector<std::string> KQNewInviteFriendLayer::GetRowIds() const {
    std::vector<std::string> ids;
    // The ids come in row order and only for friends who got a row, because m_aFriends grows
    // together with m_aRows.
    for (const std::shared_ptr<KQSocialUser>& user : m_aFriends) {
        ids.push_back(user->GetUserID());
    }
    return ids;
}
