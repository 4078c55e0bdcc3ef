/*
 * Shows a reward's parts on three icons and has the reward logic grant it. Loading binds the
 * icons, AfterCreate checks them and keeps their places, and SetReward relies on both, so it must
 * run on a loaded dialog. Show sets the reward before pushing, so the icons are settled when the
 * dialog reaches the stack. Both buttons end in the same close.
 */
#include "KQWelcomeBackLayer.h"

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Runtime/Core/KQGameRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "Classes/View/Widgets/KQCCBItem.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kRewardNames[] = {"Reward1", "Reward2", "Reward3"};

// By part count 1 to 3: the part each icon shows, or none.
constexpr int kNoPart = -1;
// The row is the part count minus one and each value an index into the parts. Two parts take row
// 1, {0, none, 1}: the first part goes on the left icon, the second on the right.
constexpr int kLayouts[][KQWelcomeBackLayer::kRewardCount] = {
    {kNoPart, 0, kNoPart},
    {0, kNoPart, 1},
    {0, 1, 2},
};

}  // namespace

KQWelcomeBackLayer* KQWelcomeBackLayer::create() {
    return initialised(new KQWelcomeBackLayer);
}

KQWelcomeBackLayer::KQWelcomeBackLayer() {
    SetMenuSelector("onClose", &KQWelcomeBackLayer::onClose);
    SetControlSelector("onOK", &KQWelcomeBackLayer::onOK);
}

KQWelcomeBackLayer* KQWelcomeBackLayer::Show(int32_t rewardId, int32_t campaignId) {
    auto* dialog = LoadIntoCurrentScene<KQWelcomeBackLayer>("KQWelcomeBackLayer", kFileName,
                                                            "failed to load welcome back layer");
    if (!dialog) {
        return nullptr;
    }
    // A reward that cannot be shown does not stop the push: the dialog then opens without icons.
    dialog->SetReward(rewardId, campaignId);
    CurrentScene()->pushDialog(dialog);
    return dialog;
}

void KQWelcomeBackLayer::SetReward(int32_t rewardId, int32_t campaignId) {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQRewardLogic> logic = runtime ? runtime->GetRewardLogic() : nullptr;
    if (!logic) {
        QorLog(2, "KQWelcomeBackLayer::SetReward: no reward logic for reward %d", rewardId);
        // A reused dialog may still show the icons of its previous reward.
        HideRewards();
        return;
    }
    const std::vector<int32_t> parts = logic->FlattenEntryId(rewardId);
    // The lower bound matters as much as the upper one: the count minus one picks the layout row
    // below.
    if (parts.empty() || parts.size() > kRewardCount) {
        QorLog(2, "KQWelcomeBackLayer::SetReward: Incorrect Rewards Count");
        HideRewards();
        return;
    }
    // Called for one and three parts too, since an earlier two-part reward may have left the outer
    // icons moved.
    PlaceRewards(parts.size() == 2);
    const std::shared_ptr<KQRewardTable> table = logic->GetTable();
    const int* layout = kLayouts[parts.size() - 1];
    for (std::size_t index = 0; index < kRewardCount; ++index) {
        const REWARD_TABLE_ENTRY* row = layout[index] != kNoPart && table
                                            ? table->GetRewardById(parts[layout[index]])
                                            : nullptr;
        // A null row, from an empty slot, a missing table or an unknown part, is passed on as
        // well; the result decides whether the icon shows.
        m_apRewards[index]->setVisible(m_apRewards[index]->setRewardEntry(row));
    }
    // Comes after the count check but does not depend on the rows found: a reward with a hidden
    // icon is still granted.
    logic->ExecuteCampaignRewardAndPopUp(rewardId, campaignId);
}

bool KQWelcomeBackLayer::CloseImplementation() {
    return KQPopTopDialog(*this);
}

void KQWelcomeBackLayer::onOK(engine::Node* sender) {
    OnButtonClick(sender);
    CloseImplementation();
}

void KQWelcomeBackLayer::onClose(engine::Node* sender) {
    OnButtonClick(sender);
    CloseImplementation();
}

bool KQWelcomeBackLayer::bindMember(engine::Object* target, const std::string& name,
                                    engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    for (std::size_t index = 0; index < kRewardCount; ++index) {
        if (name == kRewardNames[index]) {
            // A node of another class is stored as null yet reported as bound, so the mistake
            // surfaces in AfterCreate.
            m_apRewards[index] = dynamic_cast<KQCCBItem*>(node);
            return true;
        }
    }
    return false;
}

void KQWelcomeBackLayer::AfterCreate() {
    for (std::size_t index = 0; index < kRewardCount; ++index) {
        QOR_REQUIRE(m_apRewards[index] != nullptr, "Miss control!");
        // Taken before PlaceRewards can move an icon; every later layout starts from these values.
        m_aFilePositions[index] = m_apRewards[index]->position();
    }
}

void KQWelcomeBackLayer::HideRewards() {
    for (KQCCBItem* icon : m_apRewards) {
        icon->setVisible(false);
    }
}

// With file places at x 100, 200 and 300, the outer icons go to 150 and 250. Each keeps its own y,
// and the middle icon is never shifted.
void KQWelcomeBackLayer::PlaceRewards(bool outerTowardsMiddle) {
    for (std::size_t index = 0; index < kRewardCount; ++index) {
        m_apRewards[index]->setPosition(m_aFilePositions[index]);
    }
    if (!outerTowardsMiddle) {
        return;
    }
    const float middle = m_aFilePositions[1].x;
    for (std::size_t outer : {std::size_t{0}, kRewardCount - 1}) {
        const engine::Point file = m_aFilePositions[outer];
        m_apRewards[outer]->setPosition({(file.x + middle) / 2, file.y});
    }
}
