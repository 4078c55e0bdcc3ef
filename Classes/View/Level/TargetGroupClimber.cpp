/*
 * Counts the climbers brought out on one label and animates the goal picture when a hit arrives.
 * AfterCreate stores the resting position and scales of picture and label, CreateByLevel resets
 * the count for a new level, and TargetCallback adds hits to it and starts the effects from the
 * stored resting values. The scene members are optional, and AfterCreate stores nothing unless all
 * three are bound.
 */
#include "TargetGroupClimber.h"

#include <string>
#include <vector>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Level/KQActionComposer.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kBackLayerZOrder = 2000;
constexpr int kLabelZOrder = 100;
constexpr int kSparkZOrder = 10;

}  // namespace

TargetGroupClimber::~TargetGroupClimber() = default;

bool TargetGroupClimber::onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                                   engine::Node* node) {
    if (!FromDisplay(target)) {
        return false;
    }
    if (name == "m_pClimberTargetSprite") {
        m_pClimberTargetSprite = engine::Rc<engine::Sprite>(dynamic_cast<engine::Sprite*>(node));
    } else if (name == "m_pClimberBackLayer") {
        m_pClimberBackLayer = engine::Rc<engine::Node>(node);
    } else if (name == "m_pClimberTargetLabel") {
        m_pClimberTargetLabel = BindLabel(name, node);
    } else {
        return false;
    }
    return true;
}

void TargetGroupClimber::AfterCreate() {
    if (!m_pClimberTargetSprite || !m_pClimberBackLayer || !m_pClimberTargetLabel) {
        return;
    }
    // The resting values are taken before an animation changes them; read during a bump, an
    // in-between size would become the new normal.
    m_kTargetPos = m_pClimberTargetSprite->position();
    m_pClimberBackLayer->setZOrder(kBackLayerZOrder);
    m_kLabelScale = {m_pClimberTargetLabel->scaleX(), m_pClimberTargetLabel->scaleY()};
    m_kSpriteScale = {m_pClimberTargetSprite->scaleX(), m_pClimberTargetSprite->scaleY()};
}

void TargetGroupClimber::SetVisible(bool visible) {
    if (m_pClimberBackLayer) {
        m_pClimberBackLayer->setVisible(visible);
    }
}

void TargetGroupClimber::CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    // A climber level without collect goals shows a goal of nothing.
    const std::vector<COLLECT_TARGET_INFO> goals = level->GetCollectTargets();
    m_kGoal = goals.empty() ? COLLECT_TARGET_INFO() : goals.front();
    SetTargetNum(0);
    if (m_pClimberBackLayer) {
        m_pClimberBackLayer->setVisible(true);
        // Dividing by the layer's scale cancels it: a layer at 0.5 doubles the factor.
        m_kScaleOnObject = {MAP_VIEW_WIDTH / 1024 / m_pClimberBackLayer->scaleX(),
                            MAP_VIEW_HEIGHT / 1024 / m_pClimberBackLayer->scaleY()};
    }
}

int TargetGroupClimber::GetTargetIndex(KQOBJECT_TYPE, bool climber) {
    // There is a single goal at index 0, so the type is not looked at; the flag alone decides.
    return climber ? 0 : -1;
}

void TargetGroupClimber::SetTargetNum(int count) {
    m_iCount = count;
    if (m_pClimberTargetLabel) {
        m_pClimberTargetLabel->setString(std::to_string(count));
    }
}

void TargetGroupClimber::TargetCallback(engine::Object* hitInfo) {
    const auto* hit = dynamic_cast<const TARGET_HIT_INFO*>(hitInfo);
    if (!hit) {
        QorLog(2, "%s:%d, %s", "TargetCallback", __LINE__, "Not a target hit");
        return;
    }
    if (m_pClimberTargetLabel) {
        // The hit's count is added to the running one: with 3 on the label, a hit of 2 shows 5.
        SetTargetNum(m_iCount + hit->m_iCount);
        BumpCountLabel(m_pClimberTargetLabel, m_kLabelScale, m_kLabelScale);
        m_pClimberTargetLabel->setZOrder(kLabelZOrder);
    }
    KQAudioManager::PlaySoundFile("fly_target", 0.02f);
    AddParticle("starspark.plist", m_pClimberBackLayer.get(), m_kTargetPos, kSparkZOrder);
    if (m_pClimberTargetSprite) {
        KQActionComposer composer;
        composer.SetOriginScale(m_kSpriteScale.width, m_kSpriteScale.height);
        // Start and end are the same resting place, so a hit that interrupts an earlier one does
        // not shift the picture for good.
        composer.AddTargetHitAction(m_kTargetPos, m_kTargetPos);
        composer.Apply(m_pClimberTargetSprite.get(), true);
    }
}
