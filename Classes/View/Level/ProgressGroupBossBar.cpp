/*
 * Shows what is left of the boss by running the star progress backwards. AfterCreate builds a
 * second timer from the boss sprite and makes it and the boss label the active pair, on which the
 * visibility and percentage code then works. CreateByLevel lets the base bar set up the level
 * before it hides the grey stars.
 */
#include "ProgressGroupBossBar.h"

#include <algorithm>

#include "Classes/Base/KQVersionConfig.h"
#include "Classes/View/Framework/KQLabel.h"
#include "engine/nodes/ProgressNode.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"

ProgressGroupBossBar::~ProgressGroupBossBar() = default;

bool ProgressGroupBossBar::onAssignCCBMemberVariable(engine::Object* target,
                                                     const std::string& name, engine::Node* node) {
    if (ProgressGroupBar::onAssignCCBMemberVariable(target, name, node)) {
        return true;
    }
    if (!FromDisplay(target)) {
        return false;
    }
    if (name == "m_pPercentageLabelBoss") {
        m_pPercentageLabelBoss = BindLabel(name, node);
    } else if (name == "m_pStarProgressSpriteBoss") {
        // A node that is not a sprite becomes null here and then fails the check in AfterCreate.
        m_pStarProgressSpriteBoss = engine::Rc<engine::Sprite>(dynamic_cast<engine::Sprite*>(node));
    } else if (name == "m_pProgressNodeBoss") {
        m_pProgressNodeBoss = engine::Rc<engine::Node>(node);
    } else {
        return false;
    }
    return true;
}

void ProgressGroupBossBar::AfterCreate() {
    // The base bar's AfterCreate is not called, only its checks, so the active timer and label
    // must be set below.
    CheckMembers();
    QOR_REQUIRE(m_pStarProgressSpriteBoss, "miss control");
    QOR_REQUIRE(m_pProgressNodeBoss, "miss control");
    QOR_REQUIRE(m_pPercentageLabelBoss, "miss control");
    // At the default z-order, unlike the bar's timer.
    m_pBossTimer =
        engine::Rc<engine::ProgressNode>(ReplaceByTimer(m_pStarProgressSpriteBoss.get()));
    if (m_pBossTimer) {
        m_pBossTimer->setZOrder(0);
    }
    m_pActiveTimer = m_pBossTimer.get();
    m_pActivePercentageLabel = m_pPercentageLabelBoss;
}

void ProgressGroupBossBar::SetVisibleExceptMoveNode(bool visible) {
    if (m_pActiveTimer) {
        m_pActiveTimer->setVisible(visible);
    }
    if (m_pActivePercentageLabel) {
        m_pActivePercentageLabel->setVisible(visible);
    }
    if (m_pProgressNodeBoss) {
        m_pProgressNodeBoss->setVisible(visible);
    }
}

void ProgressGroupBossBar::SetVisible(bool visible) {
    if (m_pMoveNode) {
        m_pMoveNode->setVisible(visible);
    }
    SetVisibleExceptMoveNode(visible);
}

void ProgressGroupBossBar::CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    ProgressGroupBar::CreateByLevel(level);
    SetGrayStarsVisible(false);
    m_pProgressNodeBoss->setVisible(true);
}

// UpdateStarPercentage goes through this virtual method, so a subclass can remap the timer without
// touching the label's arithmetic.
float ProgressGroupBossBar::GetStarPercentage(float percent) const {
    return 100 - percent;
}

void ProgressGroupBossBar::UpdateStarPercentage() {
    const int percent = CurrentStarPercent();
    if (m_pActiveTimer) {
        m_pActiveTimer->setPercentage(GetStarPercentage(static_cast<float>(percent)));
    }
    // 30 percent collected leave 70, and 130 give 0 instead of -30. The inner minimum keeps a
    // negative percent from showing more than 100.
    const int strength = percent <= 100 ? std::min(100 - percent, 100) : 0;
    m_pActivePercentageLabel->setString(std::to_string(strength) + "%");
    BumpLabel(m_pActivePercentageLabel, m_fPercentageScale,
              KQVersionConfig::Config().m_fCountBumpScale, 0.1f);
}
