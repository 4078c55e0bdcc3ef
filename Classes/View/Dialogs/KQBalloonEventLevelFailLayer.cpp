/*
 * Runs the result dialog shown after a balloon play and pays out the event reward tiers. OnLoad
 * fills the texts and arms m_bCheckReward; the one-second schedule then calls Update, which tries
 * one grant through ShowRewardDialog and refreshes the figures. ShowRewardDialog picks the tier,
 * opens its box and lets GrantInto execute each reward and fill the box through the shared m_pBox.
 * The flag is used up by every attempt and armed again by OnResumeTop, which is what spaces the
 * tiers out. All exits meet in Close, which leaves the dialog before it switches to the map.
 */
#include "Classes/View/Dialogs/KQBalloonEventLevelFailLayer.h"

#include <memory>
#include <vector>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "libQorSDK/core/internal/QorEventManager.h"

namespace {

constexpr const char* kUpdateSchedule = "KQBalloonEventLevelFailLayer::Update";

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

// Null when there is no runtime, so callers must test the result before use.
std::shared_ptr<KQUserData> Player() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetUserData() : nullptr;
}

// Reads the total at the moment of the call. ShareReward runs from a button of the reward box, so
// its text carries the score of that moment, or 0 without player data.
int32_t Score() {
    const std::shared_ptr<KQUserData> player = Player();
    return player ? player->GetBalloonEventScore() : 0;
}

std::shared_ptr<KQLevelRuntime> RunningLevel() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    return runtime ? runtime->GetCurrentLevel() : nullptr;
}

// Does nothing without a social manager. The empty callback drops the outcome, so a failed post
// has no effect on the dialog.
void AutoPost(const std::string& action, const std::string& object, const std::string& title,
              const std::string& message) {
    if (const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager()) {
        social->AutoPostMessage(action, object, title, message, KQRuntimeConfigText("ICON_URL"),
                                [](bool) {});
    }
}

// Passed to the reward box as a callback, so it must not depend on the dialog still being there;
// everything it needs is fetched afresh.
void ShareReward() {
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (social) {
        // Raised before the post starts and lowered in its callback whatever the outcome. The two
        // calls must stay paired, or the raised state would outlast the post.
        KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
        social->PostGameMessage(
            STR("Reward of Balloon Event"),
            FillPlaceholders(STR("!NAME have collected %d balloons, and received a great reward! "
                                 "Come to play Balloon Event and get your rewards!"),
                             {ConvertToStr(Score())}),
            KQRuntimeConfigText("FB_DAILYEVENT_COLLECT_REWARD_SHARE_ICON_URL"),
            [](bool) { KQViewManagerImpl::GetInstance()->TransactionRaiseOff(); });
    }
    KQTrack(KQBalloonEventLevelFailLayer::kTrackRewardShared);
}

}  // namespace

KQBalloonEventLevelFailLayer::KQBalloonEventLevelFailLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQBalloonEventLevelFailLayer::onClose);
    SetControlSelector("onOk", &KQBalloonEventLevelFailLayer::onOk);
    SetControlSelector("onShare", &KQBalloonEventLevelFailLayer::onShare);
}

// The base class sees every name first. A name meant for another target is then refused, and the
// rest is offered to the reward bar, the labels and the plain nodes in turn, stopping at the first
// that takes it.
bool KQBalloonEventLevelFailLayer::bindMember(engine::Object* target, const std::string& name,
                                              engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (m_kBar.Bind(this, name, node)) {
        return true;
    }
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pUserRankLabel", &m_pUserRankLabel},
        {"m_pScoreLabel", &m_pScoreLabel},
        {"m_pBaloonCollectLabel", &m_pBaloonCollectLabel},
    };
    for (const auto& [member, slot] : labels) {
        if (name == member) {
            *slot = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    return KQBindNodeSlot(name, node, {{"m_pShareNode", &m_pShareNode}, {"m_pOkNode", &m_pOkNode}});
}

// UpdateUI uses the three labels and the bar without null tests, so they are required here, before
// the schedule that leads to UpdateUI is started.
void KQBalloonEventLevelFailLayer::AfterCreate() {
    KQRequireMember(m_pUserRankLabel, "m_pUserRankLabel");
    KQRequireMember(m_pScoreLabel, "m_pScoreLabel");
    m_kBar.RequireMembers();
    KQRequireMember(m_pBaloonCollectLabel, "m_pBaloonCollectLabel");
    schedule(
        kUpdateSchedule, [this](float) { Update(); }, 1.0f);
    setKeypadEnabled(true);
}

// Looks at the first collect target only. With bIsClimber set and iCurCount 37 it gives 37; with
// no level, no targets or a first target of another kind it gives 0.
int32_t KQBalloonEventLevelFailLayer::GetCollectBalloonNum() {
    const std::shared_ptr<KQLevelRuntime> level = RunningLevel();
    if (!level) {
        return 0;
    }
    const std::vector<COLLECT_TARGET_INFO> targets = level->GetCollectTargets();
    return !targets.empty() && targets.front().bIsClimber ? targets.front().iCurCount : 0;
}

void KQBalloonEventLevelFailLayer::UpdateUI() {
    // Set ahead of the null test because it needs only the running level; the count of this play
    // appears even when the event logic or the player data is absent.
    m_pBaloonCollectLabel->setString(ConvertToStr(GetCollectBalloonNum()));
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    const std::shared_ptr<KQUserData> player = Player();
    if (!balloon || !player) {
        return;
    }
    KQShowBalloonScore(*balloon, *player, m_pScoreLabel, m_kBar);
    m_pUserRankLabel->setString(KQEventRankText(balloon->GetSelfRank()));
    m_kBar.UpdateRewardItems(balloon->GetRewardScores(), balloon->GetRewards());
}

void KQBalloonEventLevelFailLayer::OnLoad() {
    UpdateUI();
    KQChooseOkOrShare(m_pOkNode, m_pShareNode);
    // Only arms the check. The grant itself waits for the first tick of the schedule, so no reward
    // box opens while the dialog is still loading.
    m_bCheckReward = true;
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    const std::string rank = KQEventRankText(balloon ? balloon->GetSelfRank() : 0);
    AutoPost("complete", "level", FillPlaceholders(STR("Rank %s"), {rank}),
             FillPlaceholders(STR("!NAME just collected %d balloons and reached Rank %s! Come to "
                                  "play with me!"),
                              {ConvertToStr(Score()), rank}));
}

void KQBalloonEventLevelFailLayer::Update() {
    // The grant comes first so that the refresh below already works with the player data it
    // changed.
    ShowRewardDialog();
    UpdateUI();
}

void KQBalloonEventLevelFailLayer::OnResumeTop() {
    // A reward box covers this dialog, so closing it leads back here and arms the check for the
    // next tier.
    m_bCheckReward = true;
    Update();
}

void KQBalloonEventLevelFailLayer::ShowRewardDialog() {
    if (!m_bCheckReward) {
        return;
    }
    // Cleared before any of the tests, so an attempt that finds nothing to grant also uses up the
    // flag. Without this the schedule would try to open another box every second.
    m_bCheckReward = false;
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQLevelRuntime> level = RunningLevel();
    const std::shared_ptr<KQLevelLogic> levels = runtime ? runtime->GetLevelLogic() : nullptr;
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    const std::shared_ptr<KQUserData> player = Player();
    // The grant needs a balloon level to be the running one, so this must happen before Close
    // leaves for the map.
    if (!level || !levels || !levels->IsBalloonLevel(level->GetLevelId()) || !balloon || !player) {
        return;
    }
    const std::vector<int32_t> rewards = balloon->GetRewards();
    const std::vector<int32_t> thresholds = balloon->GetRewardScores();
    // A tier needs both a threshold and a reward: with 5 usable thresholds and 4 rewards, 4 tiers
    // count. This bound keeps both index accesses below in range.
    const int tiers =
        std::min(KQBalloonRewardBar::UsableTiers(thresholds), static_cast<int>(rewards.size()));
    const int32_t score = player->GetBalloonEventScore();
    // The stored value is the number of tiers already granted, which is also the index of the next
    // one; a negative value counts as 0. With thresholds 50, 100, 200, one tier granted and a
    // score of 120, the loop stops at index 1. With two granted, 120 is below 200, tier becomes 3
    // and nothing is granted.
    int tier = std::max(0, player->GetBalloonEventRewarded());
    while (tier < tiers && score < thresholds[static_cast<std::size_t>(tier)]) {
        ++tier;
    }
    if (tier >= tiers) {
        return;
    }
    AutoPost("receive", "reward", STR("Rewards of Balloon Event"),
             FillPlaceholders(STR("!NAME collected %d balloons and received rewards in Balloon "
                                  "Event! Get your Rewards now!"),
                              {ConvertToStr(score)}));
    KQMessageBox* box = KQShowBalloonRewardBox(ShareReward, [] { KQTrack(kTrackRewardNotShared); });
    // Lends the box to GrantInto for the length of this method. A null box only skips the display;
    // the rewards are still executed.
    m_pBox = box;
    if (box) {
        KQCCBNodeHelper& parts = box->GetNodeHelper();
        parts.SetLabelText("Desc", STR("You Received:"));
        KQSetVisible(parts.TryGetVar("Effect"), true);
    }
    const std::vector<int32_t> ids =
        runtime->GetRewardLogic()
            ? runtime->GetRewardLogic()->FlattenEntryId(rewards[static_cast<std::size_t>(tier)])
            : std::vector<int32_t>();
    // One id uses the first set of box parts, two or more use the sets ending in 2 and 3.
    const bool single = ids.size() == 1;
    if (box) {
        KQCCBNodeHelper& parts = box->GetNodeHelper();
        for (const char* part : {"RewardIcon", "m_pX", "RewardNum"}) {
            KQSetVisible(parts.TryGetVar(part), single);
        }
        // Hidden at first in every case; GrantInto shows a set again once its reward has been
        // executed.
        for (const char* part :
             {"RewardIcon2", "m_pX2", "RewardNum2", "RewardIcon3", "m_pX3", "RewardNum3"}) {
            KQSetVisible(parts.TryGetVar(part), false);
        }
    }
    if (single && ids[0] > 0) {
        GrantInto(ids[0], "RewardIcon", "RewardNum", "m_pX");
    } else if (ids.size() >= 2) {
        GrantInto(ids[0], "RewardIcon2", "RewardNum2", "m_pX2");
        GrantInto(ids[1], "RewardIcon3", "RewardNum3", "m_pX3");
    }
    // The box may close at any time from now on, so the pointer must not be kept.
    m_pBox = nullptr;
    // Index plus one gives the new count: granting index 1 stores 2. It is stored before the
    // upload, which is handed the same player data.
    player->SetBalloonEventRewarded(tier + 1);
    balloon->UploadLevel(player);
}

void KQBalloonEventLevelFailLayer::GrantInto(int32_t rewardId, const char* icon, const char* number,
                                             const char* cross) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQRewardLogic> logic = runtime ? runtime->GetRewardLogic() : nullptr;
    if (!logic || rewardId <= 0) {
        return;
    }
    std::vector<REWARD_TABLE_ENTRY> granted;
    // Executes the reward even when no box is open. The display below uses the table entry, not
    // the list filled here, and is skipped if either the execution or the lookup fails.
    const bool executed = logic->ExecuteReward(rewardId, granted);
    const std::shared_ptr<KQRewardTable> table = logic->GetTable();
    const REWARD_TABLE_ENTRY* entry = table ? table->GetRewardById(rewardId) : nullptr;
    if (!executed || !entry) {
        return;
    }
    if (m_pBox) {
        KQCCBNodeHelper& parts = m_pBox->GetNodeHelper();
        if (engine::Node* holder = parts.TryGetVar(icon)) {
            AddRewardIcon(*entry, holder);
            holder->setVisible(true);
        }
        parts.SetLabelText(number, NumberWithThousandSep(entry->m_iTargetCount));
        KQSetVisible(parts.TryGetVar(number), true);
        KQSetVisible(parts.TryGetVar(cross), true);
    }
    KQPopUpRewardEvent popUp(entry);
    QorEventManager::GetInstance()->DispatchEvent(popUp);
}

void KQBalloonEventLevelFailLayer::Close(bool mustBeTop) {
    // Leaving the stack can drop the last reference to the dialog, and this one keeps it alive
    // until the method ends.
    const engine::Rc<KQBalloonEventLevelFailLayer> keep(this);
    if (mustBeTop) {
        PlayAnimation(kDisappear);
        GameBaseScene* scene = CurrentScene();
        QOR_REQUIRE(scene && scene->getTopDialog() == this, "It must be on top dialog");
        scene->popDialog();
    } else {
        // For a share that completes late: another dialog may have opened on top by then, so the
        // top-dialog requirement above can't be applied.
        KQDisappearAndLeaveStack(*this);
    }
    const std::shared_ptr<KQLevelRuntime> level = RunningLevel();
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    // The map is entered first and the welcome dialog asked for second, so the dialog is meant for
    // the map and not for the scene being left. Without a running level the id passed is 0.
    view->EnterWorldMap(level ? level->GetLevelId() : 0, false, false);
    view->ShowBalloonWelcome();
}

void KQBalloonEventLevelFailLayer::onShare(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (social) {
        KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
        // The post completes later, so its callback holds a reference that keeps the dialog alive
        // until Close has run. The transaction is lowered before Close starts changing scenes.
        social->PostGameMessage(
            STR("Level Completed"),
            FillPlaceholders(STR("So wonderful! !NAME collected %d balloons last time! How many "
                                 "balloons can you collect?!"),
                             {ConvertToStr(GetCollectBalloonNum())}),
            KQRuntimeConfigText("FB_DAILYEVENT_PASS_SHARE_ICON_URL"),
            [keep = engine::Rc<KQBalloonEventLevelFailLayer>(this)](bool) {
                KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
                keep->Close(false);
            });
    }
    KQTrack(kTrackResultShared);
}

void KQBalloonEventLevelFailLayer::onOk(engine::Node*) {
    Close(true);
}

void KQBalloonEventLevelFailLayer::onClose(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    Close(true);
    // Uses only a class constant, so it needs nothing from the dialog that has just been closed.
    KQTrack(kTrackClosed);
}
