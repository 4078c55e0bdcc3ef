/*
 * Drives the entry dialog of the balloon event: event countdown, plays left and their price, own
 * score and rank, the top three, and the way into the level. OnLoad puts guest rows in place and
 * runs a full UpdateUI; a one-second schedule then repeats the light part, which renews countdowns
 * and buttons and keeps asking for world records until the top three can be filled.
 * m_bTopThreeShown stops that filling once it is done. onStartLevel pops the dialog, starts the
 * level and sets m_bPlayStarted, which onInfo reads to tell a first play, with its gift, from a
 * plain look at the rules.
 */
#include "Classes/View/Dialogs/KQBalloonEventWelcomeLayer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/Localization/KQNumberFormat.h"
#include "Classes/Base/Localization/KQTimeFormat.h"
#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Economy/Events/KQBalloonEventLogicImpl.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/Social/KQSocialUser.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQEventDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "Classes/View/Framework/KQSocialPictures.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/Sprite.h"
#include "engine/widgets/Button.h"

namespace {

constexpr const char* kUpdateSchedule = "KQBalloonEventWelcomeLayer::Update";
// Indexed by row in UpdateGuest, so it needs at least kKQTopThreeRows values.
constexpr int32_t kGuestScores[] = {500, 200, 100};
constexpr int32_t kCrystalStoreOrigin = 1;

std::shared_ptr<KQUserData> Player() {
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    return runtime ? runtime->GetUserData() : nullptr;
}

std::shared_ptr<KQSocialManager> Social() {
    return KQRuntimeSocialManager();
}

// False without a social manager, so a missing manager is treated like a player who is not logged
// in.
bool SociallyLoggedIn() {
    const std::shared_ptr<KQSocialManager> social = Social();
    return social && social->GetLoginState() == KQSocialManager::kLoginStateLoggedIn;
}

}  // namespace

KQBalloonEventWelcomeLayer::KQBalloonEventWelcomeLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQBalloonEventWelcomeLayer::onClose);
    SetMenuSelector("onInfo", &KQBalloonEventWelcomeLayer::onInfo);
    SetControlSelector("onStartLevel", &KQBalloonEventWelcomeLayer::onStartLevel);
    SetControlSelector("onCheckRank", &KQBalloonEventWelcomeLayer::onCheckRank);
    SetControlSelector("onConnect", &KQBalloonEventWelcomeLayer::onConnect);
}

// Same order of offers as in the result dialog: base class, target test, reward bar, then this
// dialog's own names. The first match ends the search.
bool KQBalloonEventWelcomeLayer::bindMember(engine::Object* target, const std::string& name,
                                            engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (m_kBar.Bind(this, name, node)) {
        return true;
    }
    const std::pair<const char*, KQLabel**> labels[] = {
        {"m_pTimeLabel", &m_pTimeLabel},           {"m_pPlayTimeLabel", &m_pPlayTimeLabel},
        {"m_pPlayTimesLabel", &m_pPlayTimesLabel}, {"m_pUserRankLabel", &m_pUserRankLabel},
        {"m_pScoreLabel", &m_pScoreLabel},         {"m_pCrystalLabel", &m_pCrystalLabel},
        {"m_pFreeInLabel", &m_pFreeInLabel},       {"m_pCollectLabel1", &m_pCollectLabel1},
        {"m_pCollectLabel2", &m_pCollectLabel2},
    };
    for (const auto& [member, slot] : labels) {
        if (name == member) {
            *slot = KQLabel::CreateMember(this, node, name);
            return true;
        }
    }
    if (KQBindTopThreeRow(name, node, m_aRankItems)) {
        return true;
    }
    if (name == "m_pBuyLevelBtn") {
        // The cast gives null for a node that is not a button. The name still counts as bound, and
        // the null is left for the required-member check in AfterCreate.
        m_pBuyLevelBtn = dynamic_cast<engine::Button*>(node);
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {
                              {"m_pTimeToBuyNode", &m_pTimeToBuyNode},
                              {"m_pFreeInNode", &m_pFreeInNode},
                              {"m_pCheckRankNode", &m_pCheckRankNode},
                              {"m_pLastRankNode", &m_pLastRankNode},
                              {"m_pStartLevelNode", &m_pStartLevelNode},
                              {"m_pBuyLevelNode", &m_pBuyLevelNode},
                              {"m_pLoginNode", &m_pLoginNode},
                          });
}

void KQBalloonEventWelcomeLayer::AfterCreate() {
    // The members have different types, so the table holds them as untyped pointers, good only for
    // the null check. The update methods use all of them without testing, so a member added there
    // belongs in this table too.
    const std::pair<const void*, const char*> members[] = {
        {m_pTimeLabel, "m_pTimeLabel"},           {m_pPlayTimeLabel, "m_pPlayTimeLabel"},
        {m_pPlayTimesLabel, "m_pPlayTimesLabel"}, {m_pUserRankLabel, "m_pUserRankLabel"},
        {m_pScoreLabel, "m_pScoreLabel"},         {m_pCrystalLabel, "m_pCrystalLabel"},
        {m_pFreeInLabel, "m_pFreeInLabel"},       {m_pCollectLabel1, "m_pCollectLabel1"},
        {m_pCollectLabel2, "m_pCollectLabel2"},   {m_aRankItems[0], "m_pRankItem1"},
        {m_aRankItems[1], "m_pRankItem2"},        {m_aRankItems[2], "m_pRankItem3"},
        {m_pTimeToBuyNode, "m_pTimeToBuyNode"},   {m_pFreeInNode, "m_pFreeInNode"},
        {m_pCheckRankNode, "m_pCheckRankNode"},   {m_pLastRankNode, "m_pLastRankNode"},
        {m_pStartLevelNode, "m_pStartLevelNode"}, {m_pBuyLevelNode, "m_pBuyLevelNode"},
        {m_pLoginNode, "m_pLoginNode"},           {m_pBuyLevelBtn, "m_pBuyLevelBtn"},
    };
    for (const auto& [member, name] : members) {
        KQRequireMember(member, name);
    }
    m_kBar.RequireMembers();
    // Passes false so that a tick does not refresh the world records or rebuild the reward items
    // every second.
    schedule(
        kUpdateSchedule, [this](float) { UpdateUI(false); }, 1.0f);
    setKeypadEnabled(true);
}

// The rows are hidden and given their guest contents before the full update, so real records, if
// they are already at hand, replace the guests and not the other way round.
void KQBalloonEventWelcomeLayer::OnLoad() {
    for (KQCCBAnimNode* row : m_aRankItems) {
        row->setVisible(false);
    }
    m_bTopThreeShown = false;
    UpdateGuest();
    UpdateUI(true);
}

// With full set it also renews score, own rank and reward items, and allows the top three to be
// filled again. Without it only the parts that change with time or with arriving records are
// renewed.
void KQBalloonEventWelcomeLayer::UpdateUI(bool full) {
    if (full) {
        UpdateBalloonScore();
        UpdateSelfRank();
        const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
        if (balloon) {
            m_kBar.UpdateRewardItems(balloon->GetRewardScores(), balloon->GetRewards());
        }
        m_bTopThreeShown = false;
    }
    UpdatePlayer(full);
    UpdateTimeLabel();
    UpdatePlayFreeTime();
    // Must come after UpdatePlayFreeTime, which may have just shown the start or buy node; for a
    // player who is not logged in both give way to the login node.
    if (!SociallyLoggedIn()) {
        m_pBuyLevelNode->setVisible(false);
        m_pStartLevelNode->setVisible(false);
        m_pLoginNode->setVisible(true);
    }
}

void KQBalloonEventWelcomeLayer::UpdateTimeLabel() {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    if (!balloon) {
        return;
    }
    const bool active = balloon->IsEventActive();
    if (active) {
        // An inactive event falls into two cases: a positive start time means it is still to come,
        // anything else counts down to the restart.
        m_pTimeLabel->setString(FillPlaceholders(
            STR("Ends in %s"), {SecondsToLocalString(balloon->GetEventSeconds())}));
    } else if (balloon->GetEventStartSeconds() > 0) {
        m_pTimeLabel->setString(FillPlaceholders(
            STR("Starts in %s"), {SecondsToLocalString(balloon->GetEventStartSeconds())}));
    } else {
        m_pTimeLabel->setString(FillPlaceholders(
            STR("Restarts in %s"), {SecondsToLocalString(balloon->GetRestartSeconds())}));
    }
    // The two rank nodes exclude each other: the current ranking while the event is active, the
    // last one otherwise.
    m_pCheckRankNode->setVisible(active);
    m_pLastRankNode->setVisible(!active);
}

// Decides between the start node, the buy node and neither. No play today gives the start node;
// after that the buy node shows as long as plays are left; with none left only the countdown can
// remain.
void KQBalloonEventWelcomeLayer::UpdatePlayFreeTime() {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    const std::shared_ptr<KQUserData> player = Player();
    // Outside an active event, or without its data, all four nodes are hidden and the labels keep
    // their old texts, which nobody sees.
    if (!balloon || !player || !balloon->IsEventActive()) {
        for (engine::Node* node :
             {m_pFreeInNode, m_pTimeToBuyNode, m_pBuyLevelNode, m_pStartLevelNode}) {
            node->setVisible(false);
        }
        return;
    }
    const int32_t plays = player->GetBalloonTodayPlayTime();
    // With a maximum of 5 and 3 plays made today, 2 are left.
    const int32_t left = balloon->GetMaxPlayTimes() - plays;
    // The sign carries a meaning: negative hides the countdown, 0 switches it to the restart of
    // the event, and a positive value is the number of seconds shown.
    const int32_t free = balloon->GetNextFreeSeconds();
    m_pFreeInNode->setVisible(free >= 0);
    if (free == 0) {
        m_pFreeInLabel->setString(STR("Restart in"));
        m_pPlayTimeLabel->setString(SecondsToLocalString(balloon->GetRestartSeconds()));
    } else if (free > 0) {
        // With no plays left the wait is for being able to play at all; with some left it is only
        // for a play that costs nothing.
        m_pFreeInLabel->setString(left == 0 ? STR("Play in") : STR("Free in"));
        m_pPlayTimeLabel->setString(SecondsToLocalString(free));
    }
    if (plays == 0) {
        m_pTimeToBuyNode->setVisible(false);
        m_pStartLevelNode->setVisible(true);
        m_pBuyLevelNode->setVisible(false);
        return;
    }
    // Also covers a count above the maximum: 6 plays of 5 give -1, which hides the node just as 0
    // does.
    const bool canBuy = left > 0;
    m_pBuyLevelNode->setVisible(canBuy);
    m_pTimeToBuyNode->setVisible(canBuy);
    // While the dialog can't be operated the button keeps its state; a later tick sets it once
    // operation is possible again.
    if (CanOperate(true)) {
        m_pBuyLevelBtn->setEnabled(canBuy);
    }
    m_pPlayTimesLabel->setString(FillPlaceholders(STR("%d"), {ConvertToStr(left)}));
    m_pStartLevelNode->setVisible(false);
    m_pCrystalLabel->setString(ConvertToStr(balloon->GetCrystalCost()));
}

void KQBalloonEventWelcomeLayer::UpdateSelfRank() {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    m_pUserRankLabel->setString(KQEventRankText(balloon ? balloon->GetSelfRank() : 0));
}

// Runs only in a full update, so the score texts stand still between loads while the countdowns go
// on.
void KQBalloonEventWelcomeLayer::UpdateBalloonScore() {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    const std::shared_ptr<KQUserData> player = Player();
    if (!balloon || !player) {
        return;
    }
    KQShowBalloonScore(*balloon, *player, m_pScoreLabel, m_kBar);
    const int32_t score = player->GetBalloonEventScore();
    const int32_t rewarded = player->GetBalloonEventRewarded();
    const std::vector<int32_t> thresholds = balloon->GetRewardScores();
    const int tiers = KQBalloonRewardBar::UsableTiers(thresholds);
    // The number of rewarded tiers is the index of the next one, so it must lie within the usable
    // thresholds. When every tier is granted, or the event is not active, the general text is
    // shown.
    if (balloon->IsEventActive() && rewarded >= 0 && rewarded < tiers) {
        // With thresholds 50, 100, 200, one tier rewarded and a score of 70, the text says 30
        // more. A score of 120 with that tier still not granted would give -20 and is shown as 0.
        const int32_t more = std::max(0, thresholds[static_cast<std::size_t>(rewarded)] - score);
        m_pCollectLabel1->setString(FillPlaceholders(STR("Collect %d more"), {ConvertToStr(more)}));
        m_pCollectLabel2->setString(STR("to get next reward!"));
    } else {
        m_pCollectLabel1->setString(STR("Collect balloons as"));
        m_pCollectLabel2->setString(STR("many as you can!"));
    }
}

// Fills the top three from the world records, asking for more while there are too few. It runs on
// every tick, so records that arrive later are picked up without a callback.
void KQBalloonEventWelcomeLayer::UpdatePlayer(bool restart) {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    if (!balloon) {
        return;
    }
    // Only a full update starts the records afresh; doing so on each tick would keep discarding
    // what the ticks are waiting for.
    if (restart) {
        balloon->RefreshWorldRecord();
    }
    std::vector<const KQBALLOON_FRIEND_GAME_DATA*> list =
        balloon->GetWorldRecords().GetDataByProgress();
    const bool complete = balloon->HasNoFurtherWorldPage();
    // Asks again only while rows are lacking and further pages may exist, so an event with just
    // two players does not cause requests for ever.
    if (list.size() < kKQTopThreeRows && !complete) {
        balloon->UpdateWorldRecord();
    }
    const std::shared_ptr<KQSocialManager> social = Social();
    // Comes after the request above, so records are still fetched while the rows can't be filled
    // yet. Once they are filled, later ticks stop here.
    if (list.empty() || m_bTopThreeShown || !social || !social->GetCurrentUser()) {
        return;
    }
    // Highest score first, since the row index is used as the index into this list: 40, 90, 70
    // becomes 90, 70, 40.
    std::sort(list.begin(), list.end(),
              [](const KQBALLOON_FRIEND_GAME_DATA* a, const KQBALLOON_FRIEND_GAME_DATA* b) {
                  return a->m_iScore > b->m_iScore;
              });
    // The result decides whether the next tick tries again. The complete flag tells the helper
    // whether a list shorter than three rows is final.
    m_bTopThreeShown = KQFillTopThree(
        m_aRankItems, list.size(), complete,
        [&list](std::size_t index) { return list[index]->m_strSocialId; },
        [&list](KQCCBAnimNode* row, std::size_t index) {
            row->TrySetLabelText("Score", ConvertToStr(list[index]->m_iScore));
        });
}

void KQBalloonEventWelcomeLayer::UpdateGuest() {
    for (int index = 0; index < kKQTopThreeRows; ++index) {
        KQFillGuestRow(m_aRankItems[index], index, kGuestScores[index]);
    }
}

// Returns true when it has sent the player to the crystal store, in which case the caller must not
// start the level. A cost equal to the balance passes: 10 crystals are enough for a cost of 10.
bool KQBalloonEventWelcomeLayer::handleOnPlay() {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    const std::shared_ptr<KQUserData> player = Player();
    if (balloon && player && balloon->GetCrystalCost() > player->GetCrystalCount()) {
        KQViewManagerImpl::GetInstance()->ShowBuyCrystalLayer(kCrystalStoreOrigin);
        return true;
    }
    return false;
}

void KQBalloonEventWelcomeLayer::onStartLevel(engine::Node* sender) {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    // Tested before the button reaction and the crystal check, so a press on a closed event or a
    // dialog that can't be operated has no effect at all.
    if (!balloon || !balloon->IsEventOpen() || !CanOperate(true)) {
        return;
    }
    OnButtonClick(sender);
    if (handleOnPlay()) {
        return;
    }
    // The pop can release the dialog, yet m_bPlayStarted and onInfo are still used afterwards, so
    // a reference is held to the end.
    const engine::Rc<KQBalloonEventWelcomeLayer> keep(this);
    KQDisappearAndPop(*this);
    if (const std::shared_ptr<KQGameRuntimeImpl> runtime =
            KQGameRuntimeImpl::GetExistingInstance()) {
        runtime->StartLevelByID(balloon->GetBalloonLevelID());
    }
    // Must be set before onInfo, which otherwise takes the plain rules branch and gives no gift.
    m_bPlayStarted = true;
    const std::shared_ptr<KQUserData> player = Player();
    if (player && player->GetBalloonEventData().m_iEverPlayed == 0) {
        onInfo(nullptr);
    }
}

void KQBalloonEventWelcomeLayer::onInfo(engine::Node* sender) {
    OnButtonClick(sender);
    const std::shared_ptr<KQUserData> player = Player();
    // The gift needs a player who has never played and a level just started from here. Opening the
    // rules from the info button before that shows them without side effects and leaves the gift
    // for later.
    if (!player || player->GetBalloonEventData().m_iEverPlayed != 0 || !m_bPlayStarted) {
        KQMessageBox::ShowCustom(kRulesFile, nullptr, nullptr);
        return;
    }
    // Recorded before the boxes open, so that a further call of onInfo finds the player marked and
    // does not offer the gift twice.
    Json::Value everPlayed;
    everPlayed["iEverPlayed"] = 1;
    player->SetBalloonEventData(everPlayed);
    // The steps are nested: answering the rules box opens the gift box, and answering that one
    // executes the reward. Neither lambda captures the dialog, which is already popped by then,
    // and the runtime is looked up only when the grant runs.
    const auto gift = [] {
        const auto grant = [] {
            const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
            if (const std::shared_ptr<KQRewardLogic> rewards =
                    runtime ? runtime->GetRewardLogic() : nullptr) {
                rewards->ExecuteRewardAndPopUp(kFirstPlayGift);
            }
        };
        KQMessageBox::ShowCustom(kGiftFile, grant, grant);
    };
    // The same step is passed for both callbacks, so the gift box follows whichever way the rules
    // are left.
    KQMessageBox::ShowCustom(kRulesFile, gift, gift);
}

void KQBalloonEventWelcomeLayer::onCheckRank(engine::Node* sender) {
    KQOpenEventRankList(*this, sender, "EventRankBalloons.ccbi");
}

void KQBalloonEventWelcomeLayer::onConnect(engine::Node* sender) {
    // Login starts only if the dialog really closed; a press that is refused leads nowhere.
    if (KQCloseTopDialog(*this, sender)) {
        KQViewManagerImpl::GetInstance()->LoginSocial();
    }
}

void KQBalloonEventWelcomeLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

// Previews the reward of one tier and grants nothing. The tier is a zero-based index: with 4
// rewards, 0 to 3 are accepted and anything else returns before a box opens, as does missing event
// logic, which gives an empty list.
void KQBalloonEventWelcomeLayer::ShowBoxBonus(const std::string& descKey, int32_t tier) {
    const std::shared_ptr<KQBalloonEventLogicImpl> balloon = KQRuntimeBalloonEvent();
    const std::vector<int32_t> rewards = balloon ? balloon->GetRewards() : std::vector<int32_t>();
    if (tier < 0 || tier >= static_cast<int32_t>(rewards.size())) {
        return;
    }
    // No callbacks, because here the box only informs; sharing and tracking belong to a reward
    // that was really received.
    KQMessageBox* box = KQShowBalloonRewardBox(nullptr, nullptr);
    const std::shared_ptr<KQGameRuntime> runtime = KQGameRuntime::GetInstance();
    const std::shared_ptr<KQRewardLogic> logic = runtime ? runtime->GetRewardLogic() : nullptr;
    const std::shared_ptr<KQRewardTable> table = logic ? logic->GetTable() : nullptr;
    const REWARD_TABLE_ENTRY* entry =
        table ? table->GetRewardById(rewards[static_cast<std::size_t>(tier)]) : nullptr;
    if (!box || !entry) {
        return;
    }
    KQCCBNodeHelper& parts = box->GetNodeHelper();
    if (engine::Node* holder = parts.TryGetVar("RewardIcon")) {
        AddRewardIcon(*entry, holder);
    }
    parts.SetLabelText("RewardNum", NumberWithThousandSep(entry->m_iTargetCount));
    // The caller supplies the text key, so one box layout serves different descriptions.
    parts.SetLabelText("Desc", STR(descKey.c_str()));
    // The result dialog turns this part on for a received reward; in a preview it stays off.
    KQSetVisible(parts.TryGetVar("Effect"), false);
}
