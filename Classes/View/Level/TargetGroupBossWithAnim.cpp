/*
 * Brings a boss in over the board and takes it off again when the display's timeline calls back.
 * The resolver maps two callback names to OnSetupBoss and OnExitBoss, which do nothing unless this
 * group is the current one. Setup stores the resting place in m_kSavedPosition and drops the hit
 * node onto it; exit starts from that stored place, so with a configured position setup has to
 * come first.
 */
#include "TargetGroupBossWithAnim.h"

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQMapLayer.h"
#include "engine/actions/Call.h"
#include "engine/actions/Eased.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr float kDropHeight = 100;
constexpr float kAboveBoard = 4;
constexpr float kDropSeconds = 0.1f;
const engine::Point kLeaveOffset{250, 0};
constexpr float kLeaveSeconds = 0.5f;

}  // namespace

TargetGroupBossWithAnim::~TargetGroupBossWithAnim() = default;

bool TargetGroupBossWithAnim::onAssignCCBMemberVariable(engine::Object* target,
                                                        const std::string& name,
                                                        engine::Node* node) {
    if (TargetGroupBoss::onAssignCCBMemberVariable(target, name, node)) {
        return true;
    }
    if (FromDisplay(target) && name == "m_pBossAppearNode") {
        m_pBossAppearNode = engine::Rc<engine::Node>(node);
        return true;
    }
    return false;
}

engine::TimelineCallback TargetGroupBossWithAnim::onResolveCCBCCCallFuncSelector(
    engine::Object* target, const std::string& name) {
    if (!FromDisplay(target)) {
        return {};
    }
    if (name == "onSetupBoss") {
        // The counted reference to this travels with the lambda, which holds only a plain pointer,
        // so the group lives as long as the callback is kept.
        return {engine::Rc<engine::Object>(this), [this](engine::Node*) { OnSetupBoss(); }};
    }
    if (name == "onExitBoss") {
        return {engine::Rc<engine::Object>(this), [this](engine::Node*) { OnExitBoss(); }};
    }
    return {};
}

void TargetGroupBossWithAnim::AfterCreate() {
    TargetGroupBoss::AfterCreate();
    QOR_REQUIRE(m_pBossAppearNode, "miss control");
}

void TargetGroupBossWithAnim::SetVisible(bool visible) {
    TargetGroupBoss::SetVisible(visible);
    if (m_pBossAppearNode) {
        m_pBossAppearNode->setVisible(visible);
    }
}

void TargetGroupBossWithAnim::CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    TargetGroupBoss::CreateByLevel(level);
    m_pBossAppearNode->setVisible(true);
}

void TargetGroupBossWithAnim::OnSetupBoss() {
    const float fraction = KQVersionConfig::Config().m_fBossPositionX;
    if (!IsCurrent() || fraction < 0) {
        return;
    }
    KQMapLayer* map = KQTargetLayer::GetMapLayer();
    if (!map) {
        QorLog(2, "%s:%d, %s", "onSetupBoss", __LINE__, "No board view");
        return;
    }
    const engine::Rect board = map->GetWorldRect();
    // A board starting at x 100 with width 600 and a fraction of 0.5 gives x = 100 + 300 = 400,
    // and y lies 4 above the board's top edge.
    const engine::Point place{board.origin.x + fraction * board.size.width,
                              board.origin.y + board.size.height + kAboveBoard};
    const engine::Point destination =
        GetDestPos(m_pBossHitNode.get(), m_pBoss->position() + m_pBoss->anchorInPoints(), place);
    // The node starts 100 above its destination, and the boss's stand timeline begins only once
    // the drop of 0.1 s is over.
    m_pBossHitNode->setPosition(destination + engine::Point{0, kDropHeight});
    m_kSavedPosition = destination;
    m_pBossHitNode->setVisible(true);
    engine::Node* boss = m_pBossCCB.get();
    m_pBossHitNode->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kDropSeconds, destination),
         engine::Call::create([boss] { PlayCCBAnimation(boss, "stand", 0); })}));
    m_pBossAppearNode->setVisible(false);
}

void TargetGroupBossWithAnim::OnExitBoss() {
    if (!IsCurrent()) {
        return;
    }
    if (KQVersionConfig::Config().m_fBossPositionX >= 0) {
        // Resetting first makes the exit start from the resting place even if something had
        // displaced the node; BackIn pulls it slightly left before it goes 250 to the right.
        m_pBossHitNode->setPosition(m_kSavedPosition);
        m_pBossHitNode->runAction(engine::Eased::create(
            engine::MoveTo::create(kLeaveSeconds, m_kSavedPosition + kLeaveOffset),
            engine::Ease::BackIn));
    }
    const std::shared_ptr<KQLevelRuntime> level = KQTargetLayer::GetCurrentLevel();
    if (!level) {
        return;
    }
    // A goal below 100 percent means the boss survived, so it wins; the timeline is that of the
    // last state, whatever state was reached.
    const bool bossStands = level->GetTotalTargetPercentageValue() < 100;
    PlayBossTimeline(StateTimeline(m_iBossStateCount, bossStands ? "win" : "disappear"));
}
