/*
 * Runs a tabbed rank list that grows while it is open. Nodes arrive through bindMember, SetUpList
 * then checks them and starts a one-second tick, and the tick calls the subclass's UpdateUI, which
 * in turn feeds ShowHeader and GrowRows. The selected tab is held in m_kRows alone, and the state
 * of the two tab buttons is worked out from it.
 */
#include "Classes/View/Dialogs/KQEventRankDialog.h"

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "engine/widgets/Button.h"

namespace {

constexpr const char* kUpdateSchedule = "KQEventRankDialog::Update";

}  // namespace

KQEventRankDialog::KQEventRankDialog(const char* rowFile) : m_kRows(rowFile) {
    m_bRemoveOnDisappear = true;
}

// Returns true once a name is taken, so that a subclass can call this first and try its own names
// on false. A button node of another type casts to null, and SetUpList then treats it as missing.
bool KQEventRankDialog::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pTopButton" || name == "m_pFriendButton") {
        (name == "m_pTopButton" ? m_pTopButton : m_pFriendButton) =
            dynamic_cast<engine::Button*>(node);
        return true;
    }
    if (name == "m_pRankLabel" || name == "m_pTitleLabel") {
        (name == "m_pRankLabel" ? m_pRankLabel : m_pTitleLabel) =
            KQLabel::CreateMember(this, node, name);
        return true;
    }
    return KQBindNodeSlot(name, node, {{"m_pScroll", &m_pScroll}});
}

void KQEventRankDialog::SetUpList() {
    KQRequireMember(m_pScroll, "m_pScroll");
    KQRequireMember(m_pRankLabel, "m_pRankLabel");
    KQRequireMember(m_pTopButton, "m_pTopButton");
    KQRequireMember(m_pFriendButton, "m_pFriendButton");
    KQRequireMember(m_pTitleLabel, "m_pTitleLabel");
    // The checks above come first because Attach and the tick use these members without testing
    // them.
    m_kRows.Attach(m_pScroll);
    schedule(
        kUpdateSchedule, [this](float) { UpdateUI(); }, 1.0f);
    setKeypadEnabled(true);
}

void KQEventRankDialog::ShowBothTabs() {
    m_pTopButton->setVisible(true);
    m_pFriendButton->setVisible(true);
}

void KQEventRankDialog::OnResumeTop() {
    const bool top = m_kRows.GetTab() == kTopTab;
    m_pTopButton->setEnabled(!top);
    m_pFriendButton->setEnabled(top);
}

// The rows must change tab first, since the button states and UpdateUI both read it back from
// m_kRows. The direct UpdateUI saves waiting up to a second for the tick.
void KQEventRankDialog::SelectTab(int32_t tab) {
    m_kRows.SelectTab(tab);
    OnResumeTop();
    UpdateUI();
}

std::shared_ptr<KQSocialUser> KQEventRankDialog::CurrentUser() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    return social ? social->GetCurrentUser() : nullptr;
}

void KQEventRankDialog::ShowHeader(bool open, int32_t secondsLeft, int32_t selfRank) {
    m_pTitleLabel->setString(
        open ? FillPlaceholders(STR("Ends in %s"), {SecondsToLocalString(secondsLeft)})
             : STR("Last Event"));
    m_pRankLabel->setString(KQEventRankText(selfRank));
}

void KQEventRankDialog::GrowRows(
    int32_t version, std::size_t count, bool complete, const std::function<void()>& nextPage,
    const std::function<std::string(std::size_t)>& userIdOf,
    const std::function<void(KQCCBAnimNode*, std::size_t)>& fillRecord) {
    const std::shared_ptr<KQSocialUser> user = CurrentUser();
    // Without a social user the own id is empty and the rows are still filled.
    const std::string myId = user ? user->GetUserID() : std::string();
    // Gathers the pending frames of this step's new rows, so that they are requested in one go
    // after Grow returns.
    KQPendingFrames strangers;
    m_kRows.Grow(version, count, complete, nextPage, [&](KQCCBAnimNode* row, std::size_t index) {
        KQFillUserRow(row, userIdOf(index), static_cast<int>(index), myId, strangers);
        fillRecord(row, index);
    });
    TrySetStrangersFrame(strangers);
}

void KQEventRankDialog::onClose(engine::Node* sender) {
    // A refused close leaves both tabs as they are.
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    const bool top = m_kRows.GetTab() == kTopTab;
    m_pTopButton->setVisible(top);
    m_pFriendButton->setVisible(!top);
}
