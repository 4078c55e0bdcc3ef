/*
 * Presents a boss as the level's goal, with pictures of up to four weapons and a look that changes
 * as targets are collected. AfterCreate checks the controls and counts the boss's states from its
 * timelines, and CreateByLevel returns to the first state and fills the pictures. A hit handed to
 * TargetCallback raises the damage count, plays the current state's wound and refreshes the
 * progress group. The change of state itself happens in UpdateTargetData, so m_iCurBossState ties
 * the two together.
 */
#include "TargetGroupBoss.h"

#include <algorithm>
#include <set>

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "engine/nodes/Sprite.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int kSparkZOrder = 10;

}  // namespace

TargetGroupBoss::~TargetGroupBoss() = default;

bool TargetGroupBoss::onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                                engine::Node* node) {
    if (!FromDisplay(target)) {
        return false;
    }
    if (name == "m_pBossTargetNode") {
        m_pBossTargetNode = engine::Rc<engine::Node>(node);
    } else if (const int weapon = KQTargetLayer::NumberedMember(name, "m_pBossTarget", kMaxWeapons);
               weapon >= 0) {
        // The number found is used directly as the array index; a negative one sends the name on
        // to the branches below.
        m_pBossTargets[weapon] = engine::Rc<engine::Sprite>(dynamic_cast<engine::Sprite*>(node));
    } else if (name == "m_pBoss") {
        m_pBoss = engine::Rc<engine::Node>(node);
    } else if (name == "m_pBossHitNode") {
        m_pBossHitNode = engine::Rc<engine::Node>(node);
    } else if (name == "m_pBossCCB") {
        m_pBossCCB = engine::Rc<engine::Node>(node);
    } else if (name == "m_pBossStar") {
        m_pBossStar = engine::Rc<engine::Node>(node);
    } else {
        return BindClampMembers(name, node, "m_pBossClampTop", "m_pBossClampCount", "m_pBossHit");
    }
    return true;
}

void TargetGroupBoss::AfterCreate() {
    QOR_REQUIRE(m_pBossTargetNode, "miss control");
    QOR_REQUIRE(m_pBossTargets[0], "miss control");
    QOR_REQUIRE(m_pBossTargets[1], "miss control");
    QOR_REQUIRE(m_pBossTargets[2], "miss control");
    QOR_REQUIRE(m_pBossTargets[3], "miss control");
    QOR_REQUIRE(m_pBossHitNode, "miss control");
    QOR_REQUIRE(m_pBossCCB, "miss control");
    QOR_REQUIRE(m_pBossStar, "miss control");
    QOR_REQUIRE(m_pBoss, "miss control");
    // Counting starts at "state_1_idle" and stops at the first gap: with states 1, 2 and 4 present
    // the count is 2, and state 4 is never reached.
    m_iBossStateCount = 0;
    while (HasCCBAnimation(m_pBossCCB.get(), StateTimeline(m_iBossStateCount + 1, "idle"))) {
        ++m_iBossStateCount;
    }
}

void TargetGroupBoss::SetVisible(bool visible) {
    if (m_pBossHitNode) {
        m_pBossHitNode->setVisible(visible);
    }
    if (m_pBossTargetNode) {
        m_pBossTargetNode->setVisible(visible);
    }
}

void TargetGroupBoss::CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    const std::set<KQOBJECT_TYPE> weapons = level->GetWeaponTargets();
    // The set holds each type once and in sorted order. That order decides both the picture a
    // weapon gets and the index GetTargetIndex returns for it.
    m_kWeaponTypes.assign(weapons.begin(), weapons.end());
    m_pBossTargetNode->setVisible(true);
    m_pBossHitNode->setVisible(true);
    m_pBoss->setVisible(true);
    m_iCurBossState = 0;
    PlayCCBAnimation(m_pBossStar.get(), "round", 0);
    m_pBossStar->setVisible(false);
    PlayCCBAnimation(m_pBoss.get(), "normal", 0);
    PlayCCBAnimation(m_pBossCCB.get(), StateTimeline(1, "idle"), 0);
    const int nTarget = static_cast<int>(m_kWeaponTypes.size());
    // The loop below fills only kMaxWeapons pictures, so a fifth weapon would have none.
    if (nTarget > kMaxWeapons) {
        QOR_CONTEXT().print_current_val(nTarget, "nTarget");
        AbortWithError("target number must no more than 4!");
    }
    for (int k = 0; k < kMaxWeapons; ++k) {
        engine::Sprite* picture = m_pBossTargets[k].get();
        if (k < nTarget) {
            SetSpriteTexture(picture,
                             GetObjectTargetTexture(m_kWeaponTypes[static_cast<size_t>(k)]));
        }
        // Pictures beyond the level's weapons are hidden, since they may still carry the texture
        // of an earlier level.
        picture->setVisible(k < nTarget);
    }
    // Dividing by the hit node's own scale cancels it out: a node at 0.5 doubles the value.
    m_kScaleOnObject = {MAP_VIEW_WIDTH / 1024 / m_pBossHitNode->scaleX(),
                        MAP_VIEW_HEIGHT / 1024 / m_pBossHitNode->scaleY()};
    // Starts from what the level has already collected, not from 0.
    m_iDamageCount = level->GetTotalTargetCollected();
    ResetClamps();
}

int TargetGroupBoss::GetTargetIndex(KQOBJECT_TYPE type, bool) {
    const auto found = std::find(m_kWeaponTypes.begin(), m_kWeaponTypes.end(), type);
    return found == m_kWeaponTypes.end() ? -1 : static_cast<int>(found - m_kWeaponTypes.begin());
}

void TargetGroupBoss::TargetCallback(engine::Object* hitInfo) {
    const auto* hit = dynamic_cast<const TARGET_HIT_INFO*>(hitInfo);
    if (!hit) {
        QorLog(2, "%s:%d, %s", "TargetCallback", __LINE__, "Not a target hit");
        return;
    }
    m_iDamageCount += hit->m_iCount;
    // States count from 0 but timelines from 1, so state 0 plays "state_1_wound".
    PlayCCBAnimation(m_pBossCCB.get(), StateTimeline(m_iCurBossState + 1, "wound"), 0);
    KQAudioManager::PlaySoundFile("hit_boss", 0.02f);
    AddParticle("gfx/boss_ef.ccbi", m_pBossHitNode.get(), {0, 0}, kSparkZOrder);
    if (m_pDisplay->m_pProgressGroup) {
        m_pDisplay->m_pProgressGroup->UpdateStarPercentage();
    }
}

int TargetGroupBoss::GetBossState() {
    const std::shared_ptr<KQLevelRuntime> level = KQTargetLayer::GetCurrentLevel();
    if (!level || m_iBossStateCount <= 0) {
        return 0;
    }
    const int percentage = level->GetTotalTargetPercentageValue();
    // With three states, 33 percent gives 99 / 100 = 0, 34 gives 1 and 67 gives 2. At 100 the
    // division yields 3, which the clamp brings back to the last state, 2.
    return std::clamp(percentage * m_iBossStateCount / 100, 0, m_iBossStateCount - 1);
}

float TargetGroupBoss::UpdateTargetData() {
    const int state = GetBossState();
    if (state != m_iCurBossState) {
        // The old state's "disappear" timeline is preferred; the new state's idle is started here
        // only when there is none.
        if (!PlayBossTimeline(StateTimeline(m_iCurBossState + 1, "disappear"))) {
            PlayCCBAnimation(m_pBossCCB.get(), StateTimeline(state + 1, "idle"), 0);
        }
        // Set after the timeline names are built, because "disappear" needs the old state's
        // number.
        m_iCurBossState = state;
    }
    return 0;
}

std::string TargetGroupBoss::StateTimeline(int number, const char* what) {
    return "state_" + std::to_string(number) + "_" + what;
}

bool TargetGroupBoss::PlayBossTimeline(const std::string& name) {
    // The result tells the caller whether the timeline exists, so that it can fall back to
    // another.
    if (!HasCCBAnimation(m_pBossCCB.get(), name)) {
        return false;
    }
    PlayCCBAnimation(m_pBossCCB.get(), name, 0);
    return true;
}
