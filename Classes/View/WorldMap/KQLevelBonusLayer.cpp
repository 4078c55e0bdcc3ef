/*
 * Shows a reward of two parts in one of two forms: still to be earned, with a countdown, or ready
 * to claim. Binding fills the members and AfterCreate requires them all, so the later methods use
 * them unchecked. SetReward stores the id and fills the two items; SetRewardClaimed picks the
 * form. Both buttons end in CloseImplementation, which pays out the stored id only in the claim
 * form, so SetReward has to come before such a close.
 */
#include "Classes/View/WorldMap/KQLevelBonusLayer.h"

#include <memory>
#include <vector>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Widgets/KQCCBItem.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// In the order of m_apRewards. bindMember takes its bound from that array and indexes this one, so
// the two must keep the same length.
constexpr const char* kRewardNames[] = {"Reward1", "Reward2"};

std::shared_ptr<KQRewardLogic> Rewards() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetRewardLogic() : nullptr;
}

}  // namespace

KQLevelBonusLayer::KQLevelBonusLayer() {
    SetMenuSelector("onClose", &KQLevelBonusLayer::onClose);
    SetControlSelector("onOk", &KQLevelBonusLayer::onOk);
}

KQLevelBonusLayer* KQLevelBonusLayer::create() {
    return initialised(new KQLevelBonusLayer);
}

bool KQLevelBonusLayer::bindMember(engine::Object* target, const std::string& name,
                                   engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    for (std::size_t index = 0; index < m_apRewards.size(); ++index) {
        if (name == kRewardNames[index]) {
            // A node of another type is stored as null, yet the name still counts as bound;
            // AfterCreate catches it.
            m_apRewards[index] = dynamic_cast<KQCCBItem*>(node);
            return true;
        }
    }
    if (name == "m_pHint") {
        m_pHint = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pEndingTime") {
        m_pEndingTime = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pButtonText") {
        m_pButtonText = KQLabel::CreateMember(this, node, name);
    } else {
        return false;
    }
    return true;
}

void KQLevelBonusLayer::AfterCreate() {
    QOR_REQUIRE(m_apRewards[0] != nullptr && m_apRewards[1] != nullptr && m_pHint != nullptr &&
                    m_pEndingTime != nullptr && m_pButtonText != nullptr,
                "Miss control!");
}

// The reward must flatten to exactly as many parts as there are items, two. One or three parts are
// logged and the items keep what they showed, though the new id is already stored.
void KQLevelBonusLayer::SetReward(int32_t rewardId) {
    m_iRewardId = rewardId;
    const std::shared_ptr<KQRewardLogic> rewards = Rewards();
    // Without reward logic the list is empty, so the size check returns and the logic can be used
    // unchecked below it.
    const std::vector<int32_t> parts =
        rewards ? rewards->FlattenEntryId(rewardId) : std::vector<int32_t>();
    if (parts.size() != m_apRewards.size()) {
        QorLog(2, "%s:%d, %s", "KQLevelBonusLayer::SetReward", __LINE__,
               "wrong size of the pn login rewards");
        return;
    }
    const std::shared_ptr<KQRewardTable> table = rewards->GetTable();
    for (std::size_t index = 0; index < parts.size(); ++index) {
        m_apRewards[index]->setRewardEntry(table ? table->GetRewardById(parts[index]) : nullptr);
    }
}

// The claim form hides the time and returns early. The other form names the level to clear and
// starts the countdown; a level described as "12" turns the English text into "Clear 12 to get
// your rewards!". Without user data or level logic that name is empty.
void KQLevelBonusLayer::SetRewardClaimed(bool claimed) {
    m_bClaimed = claimed;
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    const std::shared_ptr<KQLevelLogic> levels = runtime ? runtime->GetLevelLogic() : nullptr;
    if (claimed) {
        m_pHint->setString(STR("Congratulations! Here are your rewards!"));
        m_pEndingTime->setVisible(false);
        m_pButtonText->setString("Claim");
        return;
    }
    const std::string level =
        user && levels ? levels->GetLevelShowIdDescription(user->GetPnLoginRewardLevelId()) : "";
    m_pHint->setString(FillPlaceholders(STR("Clear %s to get your rewards!"), {level}));
    m_pEndingTime->setVisible(true);
    // Fills the time at once instead of leaving the label's old text until the first one-second
    // tick.
    UpdateEndingTime();
    schedule(
        kCountdown, [this](float) { UpdateEndingTime(); }, 1.0f);
    m_pButtonText->setString("OK");
}

// Runs at each tick and asks the user data for the remaining time again, so nothing is counted
// down here. Without user data the last text stays.
void KQLevelBonusLayer::UpdateEndingTime() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr;
    if (user) {
        m_pEndingTime->setString(
            FillPlaceholders(STR("Ends in %s"), {user->GetPnLoginRewardSecondToEndDescription()}));
    }
}

// The gate comes first: a refused press neither pays the reward nor marks it as executed, and the
// countdown goes on. In the claim form the payout and the mark in the user data both come before
// the dialog disappears.
void KQLevelBonusLayer::CloseImplementation() {
    if (!CanOperate(true)) {
        return;
    }
    if (m_bClaimed) {
        const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
        if (const std::shared_ptr<KQRewardLogic> rewards = Rewards()) {
            rewards->ExecuteRewardAndPopUp(m_iRewardId);
        }
        if (const std::shared_ptr<KQUserData> user = runtime ? runtime->GetUserData() : nullptr) {
            user->SetPnLoginRewardExecuted();
        }
    } else {
        // Stops the timer that SetRewardClaimed started for the unclaimed form.
        unschedule(kCountdown);
    }
    KQDisappearAndPop(*this);
}

// The click is reported before the gate is asked, so it happens even when the close is then
// refused.
void KQLevelBonusLayer::onClose(engine::Node* sender) {
    OnButtonClick(sender);
    CloseImplementation();
}

void KQLevelBonusLayer::onOk(engine::Node* sender) {
    OnButtonClick(sender);
    CloseImplementation();
}
