/*
 * Shows a random choice of friends with ticks and, on send, splits the ticked ones in two: those
 * who have the game are asked for help, the others are invited. With both groups the help request
 * goes first and its answer starts the invitation, normally one frame later through update. The
 * view manager's transaction overlay goes up once in onSend and comes down once, after the last
 * answer, just before the dialog closes. m_aInviteIds and m_bInvitePending carry the state between
 * these steps.
 */
#include "Classes/View/Dialogs/KQAskForHelpLayer.h"

#include <memory>

#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "engine/Rc.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kError = 2;
constexpr int kTrackClose = 10025;
constexpr int kTrackSend = 10026;

}  // namespace

KQAskForHelpLayer::KQAskForHelpLayer() {
    SetMenuSelector("onClose", &KQAskForHelpLayer::onClose);
    SetControlSelector("onSend", &KQAskForHelpLayer::onSend);
    SetControlSelector("onSelectAll", &KQAskForHelpLayer::onSelectAll);
}

// The base class sees every member, but its answer is not used: the result is true only for a
// member of this dialog that the rows took.
bool KQAskForHelpLayer::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    return target == this && m_kRows.Bind(name, node);
}

void KQAskForHelpLayer::AfterCreate() {
    QOR_REQUIRE(m_kRows.AllBound(), "Miss control!");
}

void KQAskForHelpLayer::OnLoad() {
    UpdateUi();
    // update delivers the pending invitation, so it must run for as long as the dialog is open;
    // Close turns it off.
    enableUpdate();
}

void KQAskForHelpLayer::UpdateUi() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    // Leaves before Clear, so the rows stay as they were.
    if (!social || !social->GetSocialUserIdsInitialized()) {
        QorLog(kError, "%s:%d, %s", "KQAskForHelpLayer::UpdateUi", __LINE__,
               "KQAskForHelpLayer::UpdateUi: Something Wrong: the social user ids have not been "
               "initialized.");
        return;
    }
    m_kRows.Clear();
    // Rows go to the friends the network lists, so that each row's tick is its friend's.
    for (const std::string& id : social->SelectRandFriendIds(kRowCount)) {
        // An id without a known friend takes no row; HideUnfilled then hides what is left over.
        if (const std::shared_ptr<KQSocialUser> user = social->FindFriendById(id)) {
            m_kRows.Fill(id, user, this, [this](engine::Node* back) { onSelectOne(back); });
        }
    }
    m_kRows.HideUnfilled();
}

void KQAskForHelpLayer::onSelectOne(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    m_kRows.SelectOne(sender);
}

void KQAskForHelpLayer::onSelectAll(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    m_kRows.SelectAll();
}

void KQAskForHelpLayer::onSend(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    m_aInviteIds.clear();
    std::vector<std::string> helpIds;
    for (const std::string& id : m_kRows.GetTickedIds()) {
        // Without a social manager nobody is sorted into either list. A filled helpIds therefore
        // proves that social is not null, which the request below relies on.
        const std::shared_ptr<KQSocialUser> user = social ? social->FindFriendById(id) : nullptr;
        if (user) {
            (user->IsInstalled() ? helpIds : m_aInviteIds).push_back(id);
        }
    }
    m_bInvitePending = false;
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    std::size_t asked = 0;
    // Help is asked for a level, so without a current one the installed friends are passed over
    // and only invitations, if there are any, go out.
    if (!helpIds.empty() && level) {
        asked = helpIds.size();
        KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
        // The dialog outlives the scene that caches it until the answer came.
        const engine::Rc<KQAskForHelpLayer> self(this);
        social->AskFriendHelp(level->GetLevelShowIDStr(), helpIds,
                              [self](const std::vector<std::string>&) { self->OnHelpAsked(); });
    } else if (!m_aInviteIds.empty()) {
        KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
        InviteFriends();
    } else {
        Close();
    }
    // Counts only the friends asked for help; sending invitations alone tracks 0.
    m_kRows.Track(kTrackSend, static_cast<int>(asked));
}

// Runs when the help answer arrives, with the overlay still up. Each way out either lowers it or
// hands that duty to InviteFriends.
void KQAskForHelpLayer::OnHelpAsked() {
    if (m_aInviteIds.empty()) {
        KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
        Close();
        return;
    }
    // A dialog no longer on the screen gets no next frame: its invitation goes now, so that the
    // overlay still comes down.
    if (!isRunning()) {
        InviteFriends();
        return;
    }
    m_bInvitePending = true;
}

void KQAskForHelpLayer::update(float) {
    if (m_bInvitePending) {
        // Cleared before the call so that later frames do not send the invitation again.
        m_bInvitePending = false;
        InviteFriends();
    }
}

// Callers come with the overlay raised and at least one id. Both ways on from here lower it and
// close the dialog: at once without a social manager, else when the answer comes.
void KQAskForHelpLayer::InviteFriends() {
    if (m_aInviteIds.empty()) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social) {
        QorLog(kError, "%s:%d, %s", "KQAskForHelpLayer::InviteFriends", __LINE__,
               "no social manager");
        KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
        Close();
        return;
    }
    // The reference held by the callback keeps the dialog alive until the answer, even if it has
    // left the screen.
    const engine::Rc<KQAskForHelpLayer> self(this);
    social->InviteFriend(m_aInviteIds, [self](const std::vector<std::string>&) {
        KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
        self->Close();
    });
}

void KQAskForHelpLayer::onClose(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    Close();
    m_kRows.Track(kTrackClose, 0);
}

void KQAskForHelpLayer::Close() {
    // Also drops an invitation still waiting for the next frame, since no update will come to send
    // it.
    disableUpdate();
    // Being covered is only logged; the dialog leaves the stack all the same.
    if (!IsTopDialog()) {
        QorLog(kError, "%s:%d, %s", "KQAskForHelpLayer::Close", __LINE__,
               "It must be on top dialog");
    }
    // Only this dialog leaves: one that covered it meanwhile stays.
    KQDisappearAndLeaveStack(*this);
}
