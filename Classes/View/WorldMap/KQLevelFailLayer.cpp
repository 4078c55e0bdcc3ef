/*
 * Fills and drives the dialog shown after a lost level. The scene loader hands nodes to
 * bindMember, AfterCreate checks them once, and OnLoad then uses them untested to name the level,
 * choose one of four panels and start the rank strip. Both buttons take one path: close behind the
 * gate, then OfferOrContinue, which leaves the next step to a special offer or runs a continuation
 * at once. The continuations are static and ask the runtime for the level again, so they need
 * nothing from the closed dialog.
 */
#include "KQLevelFailLayer.h"

#include <memory>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/GameRuntime/KQGameRuntimeImpl.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "Classes/MatchKernel/Runtime/Levels/KQIntroManager.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "Classes/View/Dialogs/KQDialogSteps.h"
#include "Classes/View/Dialogs/KQMetaDialogClasses.h"
#include "Classes/View/Framework/KQCloseTopDialog.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Framework/KQViewManagerImpl.h"
#include "Classes/View/WorldMap/KQLevelResultSteps.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/BitmapFontLabel.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

const char* const kFinishedFont = "ui/number/greencount.fnt";
const char* const kUnfinishedFont = "ui/number/redcount.fnt";

std::shared_ptr<KQGameRuntimeImpl> Runtime() {
    return KQGameRuntimeImpl::GetExistingInstance();
}

bool IsIntroShowing() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQIntroManager> intro = runtime ? runtime->GetIntroManager() : nullptr;
    return intro && intro->IsIntroShowed();
}

void AskForHelpOnCurrentLevel() {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    if (const std::shared_ptr<KQLevelRuntime> level =
            runtime ? runtime->GetCurrentLevel() : nullptr) {
        KQViewManagerImpl::GetInstance()->AskForHelpOnLevel(level);
    }
}

// One number per goal slot, tinted by the font of its state when it is a bitmap label.
void SetCountFont(KQLabel* label, bool finished) {
    // A label of another kind makes the cast null and keeps its font, so the colour is an extra
    // that the text does not depend on.
    if (auto* bitmap = dynamic_cast<engine::BitmapFontLabel*>(label->GetLabel())) {
        bitmap->setFontFile(finished ? kFinishedFont : kUnfinishedFont);
    }
}

}  // namespace

KQLevelFailLayer::KQLevelFailLayer() {
    m_bRemoveOnDisappear = true;
    SetMenuSelector("onClose", &KQLevelFailLayer::onClose);
    SetControlSelector("onRetry", &KQLevelFailLayer::onRetry);
}

bool KQLevelFailLayer::bindMember(engine::Object* target, const std::string& name,
                                  engine::Node* node) {
    // The base class sees each node first, whoever the target is; its answer is ignored, and names
    // meant for another target are then turned down.
    KQCCBDialog::bindMember(target, name, node);
    if (target != this) {
        return false;
    }
    if (name == "m_pBlockLevelLabel" || name == "m_pLevelNumLabel") {
        (name == "m_pBlockLevelLabel" ? m_pBlockLevelLabel : m_pLevelNumLabel) =
            KQLabel::CreateMember(this, node, name);
        return true;
    }
    if (name == "m_pRankList") {
        m_pRankList = dynamic_cast<KQRankListLayer*>(node);
        return true;
    }
    // Slots count from 0 in the arrays and from 1 in the scene file: i = 0 binds
    // "m_pTargetLabel1", "m_pTick1" and so on.
    for (int i = 0; i < kGoalSlots; ++i) {
        const std::string n = std::to_string(i + 1);
        if (name == "m_pTargetLabel" + n) {
            m_aTargetLabels[i] = KQLabel::CreateMember(this, node, name);
            return true;
        }
        // The c_str() pointers belong to temporary strings that live until this condition is
        // evaluated, so they serve for the call and must not be kept.
        if (KQBindNodeSlot(name, node,
                           {{("m_pTargetSprite" + n).c_str(), &m_aTargetSprites[i]},
                            {("m_pTick" + n).c_str(), &m_aTicks[i]},
                            {("m_pCross" + n).c_str(), &m_aCrosses[i]}})) {
            return true;
        }
    }
    return KQBindNodeSlot(name, node,
                          {{"m_pPosHold1", &m_pPosHold1},
                           {"m_pPosHold2", &m_pPosHold2},
                           {"m_pNormalNode", &m_pNormalNode},
                           {"m_pBossNode", &m_pBossNode},
                           {"m_pEndNode", &m_pEndNode},
                           {"m_pClimberEndNode", &m_pClimberEndNode}});
}

void KQLevelFailLayer::AfterCreate() {
    // The climber panel is left out because a scene file may lack it; OnLoad therefore sets it
    // through KQSetVisible, not by a direct call. A rank list node of the wrong class was bound as
    // null and fails here too.
    bool complete = m_pBlockLevelLabel && m_pLevelNumLabel && m_pPosHold1 && m_pPosHold2 &&
                    m_pNormalNode && m_pBossNode && m_pEndNode && m_pRankList;
    for (int i = 0; i < kGoalSlots; ++i) {
        // The order matters: the sprite is tested before its parent is read. The parent is
        // required because it is the node OnLoad hides and UpdateTargets moves.
        complete = complete && m_aTargetLabels[i] && m_aTargetSprites[i] &&
                   m_aTargetSprites[i]->parent() && m_aTicks[i] && m_aCrosses[i];
    }
    QOR_REQUIRE(complete, "Miss control!");
    setKeypadEnabled(true);
    m_pRankList->AfterCreate();
}

void KQLevelFailLayer::OnLoad() {
    setVisible(true);
    enableUpdate();
    const std::shared_ptr<KQLevelRuntime> level = KQRequireResultLevel();
    KQShowLevelName(*level, m_pBlockLevelLabel, m_pLevelNumLabel);
    // Must follow KQShowLevelName, which sets the visibility of this label itself. The runtime
    // needs no null test, as KQRequireResultLevel has just insisted on it.
    if (Runtime()->GetLevelLogic()->IsBalloonLevel(level->GetLevelId())) {
        m_pLevelNumLabel->setVisible(false);
    }
    // Hides every slot first, since UpdateTargets shows just those it fills: a level with two
    // goals leaves slots 3 and 4 hidden.
    for (engine::Node* sprite : m_aTargetSprites) {
        sprite->parent()->setVisible(false);
    }
    // The flags exclude each other, so one panel at most is switched on. An escaped climber wins
    // over everything: on a boss level it gives ended = false, which also turns off the boss and
    // normal panels. Without a climber, ended picks boss or normal, and not ended picks the end
    // panel.
    const bool climber = level->IsClimberFailed();
    const bool ended = !climber && (level->IsGameEnded() || level->IsShuffleFailed());
    const bool boss = level->GetGameType() == KQLEVEL_TYPE_BOSS;
    m_pNormalNode->setVisible(ended && !boss);
    m_pBossNode->setVisible(ended && boss);
    m_pEndNode->setVisible(!climber && !ended);
    KQSetVisible(m_pClimberEndNode, climber);
    if (ended && !boss) {
        UpdateTargets(level->GetLevelResult().aTargetsInfo);
    }
    m_pRankList->InitByLevel(level->GetLevelId(), false);
}

void KQLevelFailLayer::UpdateTargets(const std::vector<COLLECT_TARGET_INFO>& goals) {
    const int n = static_cast<int>(goals.size());
    const engine::Point first = m_pPosHold1->position();
    const float width = m_pPosHold2->position().x - first.x;
    const bool single = IsUseSingleTargetNumInFail();
    // The width is cut into n equal cells and each slot sits in the middle of its cell. With
    // holders at x = 100 and 500 and two goals, the slots land at 200 and 400; y comes from the
    // first holder. An empty list skips the loop, so n is not zero in the division.
    for (int i = 0; i < n && i < kGoalSlots; ++i) {
        const COLLECT_TARGET_INFO& goal = goals[i];
        engine::Node* slot = m_aTargetSprites[i]->parent();
        slot->setVisible(true);
        slot->setPosition(
            {first.x + width / static_cast<float>(n) * (static_cast<float>(i) + 0.5f), first.y});
        SetSpriteTexture(dynamic_cast<engine::Sprite*>(m_aTargetSprites[i]),
                         GetObjectTargetTexture(goal.iCollectType));
        const bool finished = goal.iCurCount >= goal.iTotalCount;
        m_aTicks[i]->setVisible(finished);
        m_aCrosses[i]->setVisible(!finished);
        KQLabel* label = m_aTargetLabels[i];
        // For 12 of 30 collected this shows "18", the other form "12/30". A finished goal hides
        // the single number, which would be zero or negative, and leaves the tick to speak.
        if (single) {
            label->setString(FormatStr("%d", goal.iTotalCount - goal.iCurCount));
            label->setVisible(!finished);
        } else {
            label->setString(FormatStr("%d/%d", goal.iCurCount, goal.iTotalCount));
            label->setVisible(true);
            SetCountFont(label, finished);
        }
    }
}

bool KQLevelFailLayer::IsUseSingleTargetNumInFail() {
    const KQVersionConfig& build = KQVersionConfig::Config();
    return KQViewManagerImpl::GetInstance()->GetViewState() == KQViewManagerImpl::VIEW_EVENT_MAP
               ? build.m_bEventLevelFailSingleTargetNum
               : build.m_bLevelFailSingleTargetNum;
}

void KQLevelFailLayer::update(float seconds) {
    // Passed on every frame, before the strip's own update, so that the strip works with this
    // frame's answer and not the last one's.
    m_pRankList->SetCanOperate(CanOperate(true));
    m_pRankList->Update(seconds);
}

void KQLevelFailLayer::onClose(engine::Node* sender) {
    // The intro is tested first, so a close during an intro stops before KQCloseTopDialog runs and
    // the dialog stays up.
    if (IsIntroShowing() || !KQCloseTopDialog(*this, sender)) {
        return;
    }
    OfferOrContinue(KQSpecialOfferManager::FROM_FAIL_LAYER_CLOSE, &DoWhenClose);
    AskForHelpOnCurrentLevel();
    KQTrack(kTrackClose);
}

void KQLevelFailLayer::onRetry(engine::Node* sender) {
    if (!KQCloseTopDialog(*this, sender)) {
        return;
    }
    OfferOrContinue(KQSpecialOfferManager::FROM_FAIL_LAYER_RETRY, &DoWhenReplay);
    AskForHelpOnCurrentLevel();
    KQTrack(kTrackRetry);
}

void KQLevelFailLayer::onBackKey() {
    onClose(nullptr);
}

void KQLevelFailLayer::AutoTest() {
    onClose(nullptr);
}

void KQLevelFailLayer::OfferOrContinue(int32_t fromWhere, void (*continuation)()) {
    const std::shared_ptr<KQGameRuntimeImpl> runtime = Runtime();
    const std::shared_ptr<KQSpecialOfferManager> offers =
        runtime ? runtime->GetSpecialOfferManager() : nullptr;
    if (KQVersionConfig::Config().m_bSpecialOfferEnabled && offers) {
        // The source must be set before request(), which takes no argument that tells close from
        // retry. When request() returns true the offer has taken over and the continuation must
        // not run as well, or the map would be entered behind it.
        offers->setFromWhere(static_cast<KQSpecialOfferManager::FromWhere>(fromWhere));
        if (offers->request()) {
            return;
        }
    }
    continuation();
}

void KQLevelFailLayer::DoWhenClose() {
    KQViewManagerImpl::GetInstance()->EnterWorldMap(KQRequireResultLevel()->GetLevelId(), false,
                                                    false);
}

void KQLevelFailLayer::DoWhenReplay() {
    const std::shared_ptr<KQLevelRuntime> level = KQRequireResultLevel();
    const std::shared_ptr<KQViewManagerImpl> view = KQViewManagerImpl::GetInstance();
    // The map comes first because the level is started on top of it. The shared pointer keeps the
    // lost level alive across the call, so the test and the id below still refer to it.
    view->EnterWorldMap(level->GetLevelId(), false, false);
    if (!level->IsWeekEventLevel()) {
        view->TryStartLevel(level->GetLevelId());
    }
}

void KQLevelFailLayer::OnFriendChanged() {
    // A dialog outside the active stack ignores the news; the same test guards the login notice
    // below.
    if (IsInActiveStack()) {
        m_pRankList->OnFriendChangedImplementation();
    }
}

void KQLevelFailLayer::OnLoginSuccess() {
    if (IsInActiveStack()) {
        m_pRankList->OnLoginSuccessImplementation();
    }
}
