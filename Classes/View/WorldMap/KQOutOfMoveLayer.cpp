/*
 * Offers the player more moves or time for crystals when a level runs out, and otherwise leaves
 * the level. Nodes arrive through bindMember, some into typed members and the rest into the name
 * list m_vecNodes, and AfterCreate checks the required ones. OnLoad then reads the current level
 * and shows either the boss's remaining life or the collect goals, followed by the buttons that
 * fit. Playing on buys the extra and closes the dialog, while both ways of giving up meet in
 * closeImplementation, which exits the level. The level is fetched afresh for each step through
 * CurrentLevel, which is fatal without one.
 */
#include "Classes/View/WorldMap/KQOutOfMoveLayer.h"

#include <algorithm>
#include <memory>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Data/KQGameEvent.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQAnimation.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Core/KQAutoTest.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Records/KQUserData.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "Classes/View/Scenes/GameBaseScene.h"
#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/BitmapFontLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kBossLevelType = 2;
constexpr int kTimeMode = 1;
// These nodes are used straight from GetNamedNode without a null test, so a name used that way
// belongs in this list, which AfterCreate checks. The optional names below are passed to
// KQSetVisible instead.
constexpr const char* kRequiredNodes[] = {"m_pTitleMove",       "m_pTitleTime",     "m_pIconMove",
                                          "m_pIconTime",        "m_pTargetsNode",   "m_pBossNode",
                                          "m_pTargetStartNode", "m_pTargetEndNode", "m_pBossCCB"};
constexpr const char* kOptionalNodes[] = {"m_pPlayOnNode", "m_pRetryNode", "m_pShuffleFail",
                                          "m_pTopCrystal"};

std::shared_ptr<KQLevelRuntime> CurrentLevel() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQLevelRuntime> level = runtime ? runtime->GetCurrentLevel() : nullptr;
    QOR_REQUIRE(level != nullptr, "The out of move layer needs a level");
    return level;
}

// Null when there is no animation object or it has no target layer. Callers test the result and
// also the group they need inside it.
KQTargetLayer* GoalDisplay() {
    const std::shared_ptr<KQAnimation> animation = KQViewManagerImpl::GetInstance()->GetAnimation();
    return animation ? animation->m_pTargetLayer : nullptr;
}

int Slot(const std::string& name, const char* stem) {
    return KQNumberedMemberSlot(name, stem, KQOutOfMoveLayer::kTargetSlots);
}

}  // namespace

KQOutOfMoveLayer::KQOutOfMoveLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQOutOfMoveLayer::onClose);
    SetControlSelector("onPlayOnWithMoney", &KQOutOfMoveLayer::onPlayOnWithMoney);
    SetControlSelector("onEndGame", &KQOutOfMoveLayer::onEndGame);
}

KQOutOfMoveLayer* KQOutOfMoveLayer::create() {
    return initialised(new KQOutOfMoveLayer);
}

bool KQOutOfMoveLayer::bindMember(engine::Object* target, const std::string& name,
                                  engine::Node* node) {
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (int slot = Slot(name, "m_pTargetSprite"); slot >= 0) {
        m_aTargetSprites[slot] = dynamic_cast<engine::Sprite*>(node);
    } else if (slot = Slot(name, "m_pArchiveStatus"); slot >= 0) {
        m_aArchiveStatusSprites[slot] = dynamic_cast<engine::Sprite*>(node);
    } else if (slot = Slot(name, "m_pUnArchiveStatus"); slot >= 0) {
        m_aUnArchiveStatusSprites[slot] = dynamic_cast<engine::Sprite*>(node);
    } else if (slot = Slot(name, "m_pTargetLabel"); slot >= 0) {
        m_aTargetLabels[slot] = KQLabel::CreateMember(this, node, name);
    } else if (slot = Slot(name, "m_pTargetNode"); slot >= 0) {
        m_aTargetNodes[slot] = node;
    } else if (name == "m_pBossLife") {
        m_pBossLifeSprite = dynamic_cast<engine::Sprite*>(node);
    } else if (name == "m_pPercentageLabel") {
        m_pPercentageLabel = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pCrystalLabel") {
        m_pCrystalLabel = KQLabel::CreateMember(this, node, name);
    } else if (name == "m_pTimesLabel") {
        m_pTimesLabel = KQLabel::CreateMember(this, node, name);
    } else if (std::find(std::begin(kRequiredNodes), std::end(kRequiredNodes), name) !=
                   std::end(kRequiredNodes) ||
               std::find(std::begin(kOptionalNodes), std::end(kOptionalNodes), name) !=
                   std::end(kOptionalNodes)) {
        // Nodes that need no typed member are kept as name and node pairs. A new plain node
        // therefore needs an entry in one of the two name lists, or the name is reported as not
        // taken.
        m_vecNodes.emplace_back(name, node);
    } else {
        return false;
    }
    return true;
}

// Gives the first match, so a name bound twice keeps its first node. The result is null for a name
// that was never bound.
engine::Node* KQOutOfMoveLayer::GetNamedNode(const std::string& name) const {
    for (const auto& [member, node] : m_vecNodes) {
        if (member == name) {
            return node;
        }
    }
    return nullptr;
}

// Checks what later steps dereference. m_pTimesLabel is not among them and is tested where it is
// used. replaceBossLife comes last because it needs the checked m_pBossLifeSprite.
void KQOutOfMoveLayer::AfterCreate() {
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        QOR_REQUIRE(m_aTargetSprites[slot] != nullptr, "Target sprite must be valid!");
        QOR_REQUIRE(m_aArchiveStatusSprites[slot] != nullptr, "archive status must be valid!");
        QOR_REQUIRE(m_aUnArchiveStatusSprites[slot] != nullptr, "unarchive status must be valid!");
        QOR_REQUIRE(m_aTargetLabels[slot] != nullptr, "Target label must be valid!");
        QOR_REQUIRE(m_aTargetNodes[slot] != nullptr, "Target label must be valid!");
    }
    for (const char* name : kRequiredNodes) {
        QOR_REQUIRE(GetNamedNode(name) != nullptr, "Target label must be valid!");
    }
    QOR_REQUIRE(m_pBossLifeSprite != nullptr, "Target label must be valid!");
    QOR_REQUIRE(m_pPercentageLabel != nullptr, "Target label must be valid!");
    QOR_REQUIRE(m_pCrystalLabel != nullptr, "m_pCrystalLabel must be valid!");
    replaceBossLife();
}

// Swaps the still picture from the layout for a progress node that can be partly filled. Texture
// region, position, anchor and z order are copied, so it takes the same place on screen.
void KQOutOfMoveLayer::replaceBossLife() {
    engine::Node* holder = m_pBossLifeSprite->parent();
    m_pBossLife = engine::ProgressNode::create(engine::Sprite::createWithTexture(
        m_pBossLifeSprite->texture(), m_pBossLifeSprite->region()));
    m_pBossLife->setPosition(m_pBossLifeSprite->position());
    m_pBossLife->setAnchor(m_pBossLifeSprite->anchor());
    if (KQVersionConfig::Config().m_bOutOfMoveRadialProgress) {
        // The radial form turns about the sprite's anchor and gets its percentage later, in
        // showBoss.
        m_pBossLife->setType(engine::ProgressNode::Type::Radial);
        m_pBossLife->setMidpoint(m_pBossLifeSprite->anchor());
        m_pBossLife->setReverse(true);
    } else {
        m_pBossLife->setType(engine::ProgressNode::Type::Bar);
        // A midpoint at the left edge with a change rate of {1, 0} makes the bar grow along its
        // width from the left, at full height.
        m_pBossLife->setMidpoint({0, 0.5f});
        m_pBossLife->setBarChangeRate({1, 0});
        m_pBossLife->setReverse(false);
        m_pBossLife->setPercentage(0);
    }
    if (holder) {
        // The z order is read from the old sprite before it is removed. The member is cleared
        // afterwards because removal may free the sprite.
        holder->addChild(m_pBossLife, m_pBossLifeSprite->zOrder());
        m_pBossLifeSprite->removeFromParent();
    }
    m_pBossLifeSprite = nullptr;
}

void KQOutOfMoveLayer::OnLoad() {
    const std::shared_ptr<KQLevelRuntime> level = CurrentLevel();
    const std::vector<COLLECT_TARGET_INFO> targets = level->GetCollectTargets();
    m_iGameMode = level->GetGameMode();
    m_iGameType = level->GetGameType();
    const bool timed = m_iGameMode == kTimeMode;
    GetNamedNode("m_pTitleMove")->setVisible(!timed);
    GetNamedNode("m_pIconMove")->setVisible(!timed);
    GetNamedNode("m_pTitleTime")->setVisible(timed);
    GetNamedNode("m_pIconTime")->setVisible(timed);
    // This price is for display. onPlayOnWithMoney asks the level again when the player buys.
    m_iPrice = level->GetOutOfMovePrice();
    m_pCrystalLabel->setString(std::to_string(m_iPrice));
    if (m_iGameType == kBossLevelType) {
        showBoss();
    } else {
        showTargets(targets);
    }
    // Has to follow the title settings above: after a failed shuffle showButtons hides both
    // titles, and an earlier call would be undone.
    showButtons();
}

void KQOutOfMoveLayer::showBoss() {
    GetNamedNode("m_pBossNode")->setVisible(true);
    GetNamedNode("m_pTargetsNode")->setVisible(false);
    // Life left is the part of the goal not yet reached: 30 percent done leaves 70. The clamp
    // keeps an overshoot such as 130 at 0 rather than -30.
    const int left = std::clamp(100 - CurrentLevel()->GetTotalTargetPercentageValue(), 0, 100);
    const bool radial = KQVersionConfig::Config().m_bOutOfMoveRadialProgress;
    // The radial form maps 0 to 100 onto 25 to 75, half of the circle: 70 left becomes 70 / 2 + 25
    // = 60. The bar takes 70 as it is, and the label shows 70% in both forms.
    m_pBossLife->setPercentage(radial ? left / 2.0f + 25 : static_cast<float>(left));
    m_pPercentageLabel->setString(std::to_string(left) + "%");
    KQTargetLayer* display = GoalDisplay();
    // Without a goal display the boss counts as being in state 0. Timeline names start at 1, so
    // state 0 plays "state_1_idle".
    const int state =
        display && display->m_pTargetGroup ? display->m_pTargetGroup->GetBossState() : 0;
    PlayCCBAnimation(GetNamedNode("m_pBossCCB"), "state_" + std::to_string(state + 1) + "_idle", 0);
}

void KQOutOfMoveLayer::showTargets(const std::vector<COLLECT_TARGET_INFO>& targets) {
    GetNamedNode("m_pBossNode")->setVisible(false);
    GetNamedNode("m_pTargetsNode")->setVisible(true);
    const int count = static_cast<int>(targets.size());
    // The slots are fixed in number, so a level with more goals than slots is fatal rather than
    // shown in part.
    QOR_REQUIRE(count <= kTargetSlots, "Target Label size should be >= Level Targets");
    const engine::Point start = GetNamedNode("m_pTargetStartNode")->position();
    const engine::Point end = GetNamedNode("m_pTargetEndNode")->position();
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        engine::Node* node = m_aTargetNodes[slot];
        const bool used = slot < count;
        node->setVisible(used);
        m_aTargetSprites[slot]->setVisible(used);
        if (!used) {
            continue;
        }
        // Splits the span from start to end into equal parts and centres a goal in each. From 0 to
        // 300 with three goals, the x values are 50, 150 and 250. The layout's y is kept. With no
        // goals the loop skips each slot before this division.
        node->setPosition(
            {start.x + (end.x - start.x) / count * (slot + 0.5f), node->position().y});
        SetSpriteTexture(m_aTargetSprites[slot],
                         GetObjectTargetTexture(targets[slot].iCollectType));
    }
    UpdateTargetLabels(targets);
}

void KQOutOfMoveLayer::showButtons() {
    const std::shared_ptr<KQLevelRuntime> level = CurrentLevel();
    engine::Node* playOn = GetNamedNode("m_pPlayOnNode");
    engine::Node* retry = GetNamedNode("m_pRetryNode");
    // After a failed shuffle neither playing on nor retrying is offered, and the early return
    // keeps the code below from showing them again.
    if (level->IsShuffleFailed()) {
        KQSetVisible(GetNamedNode("m_pTopCrystal"), false);
        KQSetVisible(GetNamedNode("m_pShuffleFail"), true);
        KQSetVisible(playOn, false);
        KQSetVisible(retry, false);
        for (const char* title : {"m_pTitleMove", "m_pTitleTime"}) {
            GetNamedNode(title)->setVisible(false);
        }
        return;
    }
    const int32_t left = level->GetLeftPlayOnTimes();
    KQSetVisible(GetNamedNode("m_pTopCrystal"), true);
    KQSetVisible(GetNamedNode("m_pShuffleFail"), false);
    // Play on and retry exclude each other: one or more remaining chances shows the first, none
    // shows the second.
    KQSetVisible(playOn, left >= 1);
    KQSetVisible(retry, left < 1);
    if (left >= 1 && m_pTimesLabel) {
        m_pTimesLabel->setString(std::to_string(left));
    }
}

bool KQOutOfMoveLayer::IsUseSingleTargetNum() const {
    return KQVersionConfig::Config().m_bOutOfMoveSingleTargetNum;
}

// The flag is ignored, so a count such as "20/20" stays visible once the goal is met, while the
// single number is hidden then.
bool KQOutOfMoveLayer::IsLabelVisibleWhenUsingMultipleTargetNum(bool /*finished*/) const {
    return true;
}

// Finished means the count has reached or passed the total. At 7 of 20 the single form shows the
// remainder, "13", and the other form shows "7/20". Slots beyond the level's goals have their
// label and both status marks hidden.
void KQOutOfMoveLayer::UpdateTargetLabels(const std::vector<COLLECT_TARGET_INFO>& targets) {
    const bool single = IsUseSingleTargetNum();
    for (int slot = 0; slot < kTargetSlots; ++slot) {
        KQLabel* label = m_aTargetLabels[slot];
        engine::Sprite* done = m_aArchiveStatusSprites[slot];
        engine::Sprite* notDone = m_aUnArchiveStatusSprites[slot];
        if (slot >= static_cast<int>(targets.size())) {
            label->setVisible(false);
            done->setVisible(false);
            notDone->setVisible(false);
            continue;
        }
        const COLLECT_TARGET_INFO& goal = targets[slot];
        const bool finished = goal.iCurCount >= goal.iTotalCount;
        done->setVisible(finished);
        notDone->setVisible(!finished);
        if (single) {
            label->setString(std::to_string(goal.iTotalCount - goal.iCurCount));
            // Hiding the label on completion also keeps a remainder of zero or less off the
            // screen, such as -2 for 22 of 20.
            label->setVisible(!finished);
            continue;
        }
        label->setString(std::to_string(goal.iCurCount) + "/" + std::to_string(goal.iTotalCount));
        label->setVisible(IsLabelVisibleWhenUsingMultipleTargetNum(finished));
        // The font file can be changed on a bitmap font label; a label of another kind keeps its
        // look and shows the state through the marks.
        if (auto* font = dynamic_cast<engine::BitmapFontLabel*>(label->GetLabel())) {
            font->setFontFile(finished ? kFinishedFont : kUnfinishedFont);
        }
    }
}

void KQOutOfMoveLayer::onPlayOnWithMoney(engine::Node* sender) {
    if (!IsTopDialog()) {
        return;
    }
    OnButtonClick(sender);
    QorLog("Play on with money\n");
    const std::shared_ptr<KQLevelRuntime> level = CurrentLevel();
    // Read before buying, so the logged event carries the price of this purchase even if buying
    // changes the next one.
    const int32_t price = level->GetOutOfMovePrice();
    if (level->PurchaseExtraMove()) {
        level->LogEventAfter5Move(true, price);
        // The move display is refreshed before the dialog closes, so the bought extra is visible
        // on the level behind it.
        if (KQTargetLayer* display = GoalDisplay(); display && display->m_pProgressGroup) {
            display->m_pProgressGroup->UpdateMove();
        }
        KQDisappearAndPop(*this);
    } else {
        const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
        const std::shared_ptr<KQUserData> user = runtime->GetUserData();
        // Reached when the purchase is refused. Players who have paid before, or a game with
        // offers switched off, get the crystal shop; others may get a starter pack request. The
        // dialog is not closed here, so the player can try again.
        if (user->isPaid() || !KQVersionConfig::Config().m_bSpecialOfferEnabled) {
            KQViewManagerImpl::GetInstance()->ShowBuyCrystalLayer(1);
        } else if (user->CanTriggerStarterPack()) {
            if (const std::shared_ptr<KQSpecialOfferManager> offers =
                    runtime->GetSpecialOfferManager()) {
                offers->setFromWhere(KQSpecialOfferManager::FROM_OUT_OF_MOVE_LAYER_PURCHASE);
                offers->request();
            }
        }
    }
    // Sent after an accepted and after a refused purchase alike, so it counts taps rather than
    // sales.
    KQTrack(kPlayOnTracking);
}

void KQOutOfMoveLayer::onEndGame(engine::Node* /*sender*/) {
    closeImplementation(true);
}

void KQOutOfMoveLayer::onClose(engine::Node* /*sender*/) {
    closeImplementation(false);
}

// Shared by both ways of giving up; endGame adds the pricing log and changes nothing else. When
// another dialog is on top the call is ignored.
void KQOutOfMoveLayer::closeImplementation(bool endGame) {
    if (!IsTopDialog()) {
        return;
    }
    OnButtonClick(nullptr);
    // Closing and popping may release the dialog, and this reference keeps it alive until the
    // method returns.
    const engine::Rc<KQOutOfMoveLayer> keep(this);
    PlayAnimation(kDisappear);
    // Logged before ExitLevel, because CurrentLevel is fatal once there is no level. The false
    // marks that the player did not buy.
    CurrentLevel()->LogEventAfter5Move(false, CurrentLevel()->GetOutOfMovePrice());
    // Popped before ExitLevel, so the request goes to the scene that is current while the dialog
    // is still open.
    CurrentScene()->popDialog();
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    view->ExitLevel();
    if (endGame) {
        if (const std::shared_ptr<KQPebbleLuaHelper> pricing = KQPebbleLuaHelper::GetInstance()) {
            pricing->PriceAdapterLog(0, false);
        }
    }
    KQTrack(kEndTracking);
    // The free crystal offer follows the exit, and needs both the configuration switch and a video
    // that is ready to play.
    if (KQVersionConfig::Config().m_bRewardedVideoEnabled &&
        KQViewManagerImpl::IsRewardedVideoReady()) {
        view->ShowFreeCrystalLayerWhenRewardedVideoWillShow();
    }
}

// Buys when the test driver asks for it. Without a runtime or a driver the test ends the game, so
// it does not stay on this dialog.
void KQOutOfMoveLayer::AutoTest() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = KQGameRuntimeImpl::GetExistingInstance();
    const std::shared_ptr<KQAutoTest> driver = runtime ? runtime->GetAutoTest() : nullptr;
    if (driver && driver->TryPurchase5Move()) {
        onPlayOnWithMoney(nullptr);
    } else {
        onEndGame(nullptr);
    }
}
