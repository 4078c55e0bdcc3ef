/*
 * Gives the progress groups their shared defaults and helpers: label binding, the wording of the
 * moves left, the star percent and the place of a label in goal space. The base claims no member
 * and resolves no callback, so a subclass answers for its own names. The star percent combines the
 * current level with the display's goal group, both looked up again on each call.
 */
#include "Classes/View/Level/KQTargetLayer.h"

#include <memory>
#include <string>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQLabel.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/Sequence.h"

bool KQTargetLayer::ProgressGroupBase::onAssignCCBMemberVariable(engine::Object*,
                                                                 const std::string&,
                                                                 engine::Node*) {
    return false;
}

engine::TimelineCallback KQTargetLayer::ProgressGroupBase::onResolveCCBCCCallFuncSelector(
    engine::Object*, const std::string&) {
    return {};
}

bool KQTargetLayer::ProgressGroupBase::FromDisplay(engine::Object* target) const {
    return target == m_pDisplay;
}

KQLabel* KQTargetLayer::ProgressGroupBase::BindLabel(const std::string& name, engine::Node* node) {
    return KQLabel::CreateMember(m_pDisplay, node, name);
}

std::string KQTargetLayer::ProgressGroupBase::GetLeftMoveStr(
    const std::shared_ptr<KQLevelRuntime>& level) {
    // A limited level that has run out still shows "0", because its initial count is above 0.
    if (level && (level->GetLeftMoves() > 0 || level->GetInitMoveCount() > 0)) {
        return std::to_string(level->GetLeftMoves());
    }
    return STR("Max");
}

int KQTargetLayer::ProgressGroupBase::CurrentStarPercent() const {
    const std::shared_ptr<KQLevelRuntime> level = KQTargetLayer::GetCurrentLevel();
    TargetGroupBase* goals = m_pDisplay->m_pTargetGroup;
    if (!level || !goals) {
        return 0;
    }
    // The cast drops the fraction: 45 collected at a unit value of 0.015 give 67. Nothing caps the
    // result at 100.
    return static_cast<int>(static_cast<float>(goals->TargetGotCount()) * 100 *
                            level->GetUnitTargetValue());
}

engine::Point KQTargetLayer::ProgressGroupBase::InGoalBackLayer(KQLabel* label) const {
    engine::Node* node = label ? label->GetLabel() : nullptr;
    engine::Node* back =
        m_pDisplay->m_pTargetGroup ? m_pDisplay->m_pTargetGroup->GetBackLayer() : nullptr;
    if (!node || !node->parent() || !back) {
        return {0, 0};
    }
    // World space is the common ground between the label's parent and the back layer.
    return back->toLocal(node->parent()->toWorld(node->position()));
}

void KQTargetLayer::ProgressGroupBase::BumpLabel(KQLabel* label, float scale, float peak,
                                                 float back) {
    label->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.05f, peak * scale), engine::ScaleTo::create(back, scale)}));
}
