/*
 * Shows the five-day login bonus, carries out today's reward and offers to share it. OnLoad fills
 * the days through UpdateUI, which reads the login reward logic; onSelect then executes the
 * reward, shows its items in the received panel and posts a story. ShowReward serves both the day
 * nodes and the panel, splitting a reward id into simple rewards and handing each to
 * LoadRewardNode. The logic objects are fetched from the runtime at each use and may be absent, so
 * the dialog keeps no reward state of its own.
 */
#include "KQLoginRewardLayer.h"

#include <memory>
#include <utility>
#include <vector>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardLogic.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardTable.h"
#include "Classes/Social/KQSocialManager.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQCCBAnimNode.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Widgets/KQCCBItem.h"
#include "Classes/View/WorldMap/KQDailyBonusReceivedLayer.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr const char* kAppear = "Appear";
constexpr const char* kPictureKey = "FB_DAILYBONUS_SHARE_ICON_URL";

// Null without a runtime, so callers have to test the result.
std::shared_ptr<KQLoginRewardLogic> Logic() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetLoginRewardLogic() : nullptr;
}

std::shared_ptr<KQRewardLogic> Rewards() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    return runtime ? runtime->GetRewardLogic() : nullptr;
}

// The reward id of the day's table entry, or -1 without one.
int32_t DayReward(const KQLoginRewardLogic& logic, int32_t day) {
    const std::shared_ptr<KQLoginRewardTable> table = logic.GetTable();
    const KQLOGINREWARDTABLE_ENTRY* entry = table ? table->GetEntry(day) : nullptr;
    return entry ? entry->m_iReward : -1;
}

}  // namespace

KQLoginRewardLayer::KQLoginRewardLayer() {
    SetControlSelector("onSelect", &KQLoginRewardLayer::onSelect);
    SetControlSelector("onShare", &KQLoginRewardLayer::onShare);
    // One handler under both kinds of selector, so the close button in the layout may be a control
    // or a menu item.
    SetControlSelector("onClose", &KQLoginRewardLayer::onClose);
    SetMenuSelector("onClose", &KQLoginRewardLayer::onClose);
}

bool KQLoginRewardLayer::bindMember(engine::Object* target, const std::string& name,
                                    engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    // Member names count from 1 and the arrays from 0: "m_pTick3" lands in m_apTicks[2].
    for (int day = 0; day < kDays; ++day) {
        const std::string number = std::to_string(day + 1);
        const std::pair<std::string, engine::Node**> slots[] = {
            {"m_pDayNode" + number, &m_apDayNodes[day]},
            {"m_pTick" + number, &m_apTicks[day]},
            {"m_pTodayNode" + number, &m_apTodayNodes[day]},
        };
        for (const auto& [member, slot] : slots) {
            if (name == member) {
                *slot = node;
                return true;
            }
        }
    }
    if (name == "m_pGetLayer") {
        m_pGetLayer = dynamic_cast<KQDailyBonusReceivedLayer*>(node);
        return true;
    }
    return KQBindNodeSlot(name, node,
                          {
                              {"m_pCloseMenu", &m_pCloseMenu},
                              {"m_pGotRewardNode", &m_pGotRewardNode},
                          });
}

void KQLoginRewardLayer::AfterCreate() {
    QOR_REQUIRE(m_pCloseMenu && m_pGotRewardNode, "Miss control!");
    for (int day = 0; day < kDays; ++day) {
        QOR_REQUIRE(m_apDayNodes[day] && m_apTicks[day] && m_apTodayNodes[day], "Miss control!");
    }
    // Shown, fed and hidden without a test below: a file without the panel is refused here.
    QOR_REQUIRE(m_pGetLayer != nullptr, "Miss control!");
    setKeypadEnabled(true);
}

void KQLoginRewardLayer::OnLoad() {
    UpdateUI();
}

void KQLoginRewardLayer::UpdateUI() {
    m_pGetLayer->setVisible(false);
    // Shown before the logic is looked up, so that without a runtime the close button is still
    // there.
    m_pCloseMenu->setVisible(true);
    const std::shared_ptr<KQLoginRewardLogic> logic = Logic();
    if (!logic) {
        return;
    }
    const int32_t today = logic->GetRewardDay();
    const bool taken = logic->IsTodayRewardUsed();
    // With today at 2 and the reward not taken, days 0 and 1 are ticked, day 2 has the marker, and
    // days 3 and 4 have neither. Once it is taken, day 2 is ticked too and its marker goes.
    for (int day = 0; day < kDays; ++day) {
        const int32_t reward = DayReward(*logic, day);
        // A day without a table entry keeps whatever its node holds, as the container is emptied
        // only in ShowReward.
        if (reward >= 0) {
            ShowReward(m_apDayNodes[day], reward);
        }
        if (day == today) {
            m_apTicks[day]->setVisible(taken);
            m_apTodayNodes[day]->setVisible(!taken);
            if (!taken) {
                // The player has to take the reward first.
                m_pCloseMenu->setVisible(false);
            }
        } else {
            m_apTicks[day]->setVisible(day < today);
            m_apTodayNodes[day]->setVisible(false);
        }
    }
}

void KQLoginRewardLayer::ShowReward(engine::Node* container, int32_t rewardId) {
    // Clearing first lets the same container be filled again without doubled items. Without reward
    // logic the id list is empty and the container stays bare.
    container->removeAllChildren();
    const std::shared_ptr<KQRewardLogic> rewards = Rewards();
    const std::vector<int32_t> ids =
        rewards ? rewards->FlattenEntryId(rewardId) : std::vector<int32_t>();
    const int count = static_cast<int>(ids.size());
    const float first = -static_cast<float>(count / 2) * (count % 2 ? kItemPitch : kItemPitch / 2);
    for (int index = 0; index < count; ++index) {
        LoadRewardNode(container, {first + kItemPitch * static_cast<float>(index), 0}, ids[index]);
    }
}

void KQLoginRewardLayer::LoadRewardNode(engine::Node* container, engine::Point position,
                                        int32_t rewardId) {
    // The cast also gives null when the loaded root is of another class, so that case ends in the
    // same log line as a failed load.
    auto* item = dynamic_cast<KQCCBItem*>(KQCCBAnimNode::CreateWithCache(kItemFile, true));
    if (!item) {
        QorLog(2, "Load ccbanim/DailyBonusItem.ccbi node failed");
        return;
    }
    const std::shared_ptr<KQRewardLogic> rewards = Rewards();
    const std::shared_ptr<KQRewardTable> table = rewards ? rewards->GetTable() : nullptr;
    const REWARD_TABLE_ENTRY* entry = table ? table->GetRewardById(rewardId) : nullptr;
    // An unknown id is logged and adds nothing. Its place in the row stays empty, because the
    // caller fixes positions by index.
    if (!entry) {
        QorLog(2, "No such reward %d exist!", rewardId);
        return;
    }
    item->setRewardEntry(entry);
    item->setPosition(position);
    item->setScale(1.0f);
    container->addChild(item, kItemZ);
}

void KQLoginRewardLayer::onSelect(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQLoginRewardLogic> logic = Logic();
    if (!logic) {
        return;
    }
    // Once today's reward is used, a further select only closes the dialog, which keeps the reward
    // from being executed twice.
    if (logic->IsTodayRewardUsed()) {
        KQPopTopDialog(*this);
        return;
    }
    logic->ExecuteTodayReward();
    // UpdateUI hid the button until the reward was taken, and it is not run again here, so the
    // button has to be brought back by hand.
    m_pCloseMenu->setVisible(true);
    const int32_t reward = DayReward(*logic, logic->GetRewardDay());
    if (reward >= 0) {
        ShowReward(m_pGotRewardNode, reward);
    }
    m_pGetLayer->setVisible(true);
    m_pGetLayer->updateByIsGooglePlayerUserOnIos();
    if (IsCCBNode(m_pGetLayer)) {
        PlayCCBAnimation(m_pGetLayer, kAppear, 0);
    }
    PostStory();
}

// The result callback is empty, so a failed post changes nothing in the dialog. Without a social
// manager no story is posted.
void KQLoginRewardLayer::PostStory() const {
    if (const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager()) {
        social->AutoPostMessage("receive", "daily_bonus", "Daily Bonus",
                                STR("!NAME have received gifts from today’s daily bonus! Come to "
                                    "get special gifts for you now!"),
                                KQRuntimeConfigText(kPictureKey), [](bool) {});
    }
}

void KQLoginRewardLayer::onShare(engine::Node* sender) {
    if (!KQPress(*this, sender)) {
        return;
    }
    const std::shared_ptr<KQSocialManager> social = KQRuntimeSocialManager();
    if (!social || social->GetLoginState() != KQSocialManager::kLoginStateLoggedIn) {
        // The connect prompt of the friends' dialogs is not part of the game yet.
        QorLog(2, "KQLoginRewardLayer::onShare: not logged in, no connect prompt to open");
        return;
    }
    // Undone first thing in the callback, on success and failure alike. A return added between
    // here and the post would leave it raised.
    KQViewManagerImpl::GetInstance()->TransactionRaiseOn();
    // This counted reference, copied into the callback, keeps the layer alive until the post
    // answers, even if the dialog was closed meanwhile.
    const engine::Rc<KQLoginRewardLayer> keep(this);
    social->PostGameMessage(STR("Daily Bonus"),
                            STR("I have received gifts from today’s daily bonus! Come to get "
                                "special gifts for you now!"),
                            KQRuntimeConfigText(kPictureKey), [keep](bool ok) {
                                KQViewManagerImpl::GetInstance()->TransactionRaiseOff();
                                // A failed post leaves the dialog open for another try. The top
                                // check keeps a late answer from closing the dialog when it is no
                                // longer on top.
                                if (ok && keep->IsTopDialog()) {
                                    KQDisappearAndPop(*keep);
                                }
                            });
}

void KQLoginRewardLayer::onClose(engine::Node* sender) {
    KQCloseTopDialog(*this, sender);
}

void KQLoginRewardLayer::onBackKey() {
    onClose(nullptr);
}

// Called repeatedly, it takes the reward first and closes on a later call, since onSelect leaves
// the panel visible. If the reward was already used, onSelect itself closes the dialog.
void KQLoginRewardLayer::AutoTest() {
    if (!CanOperate(true)) {
        return;
    }
    if (m_pGetLayer->isVisible()) {
        onClose(nullptr);
    } else {
        onSelect(nullptr);
    }
}
