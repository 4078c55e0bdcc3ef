/*
 * Stages a boss level as a duel: weapon hits that arrive during a move fill an energy sprite, and
 * after the move the damage gained since the last settlement becomes a hero's throw.
 * TargetCallback touches only the energy, while UpdateTargetData drains it, picks an attack by
 * damage and starts a timed sequence on a fruit sprite. m_iDamageCount is the damage already
 * shown; it trails the level's total until SettleDamage runs at the impact. AfterCreate must run
 * before CreateByLevel, because it records the four designed weapon places.
 */
#include "TargetGroupBossFight.h"

#include "Classes/Audio/KQAudioManager.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/View/Framework/KQParticleMan.h"
#include "Classes/View/Framework/KQViewDefs.h"
#include "Classes/View/Framework/KQViewHelpers.h"
#include "Classes/View/Level/KQActionComposer.h"
#include "Classes/View/Level/KQCustomActions.h"
#include "Classes/View/Level/KQFlowSprite.h"
#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/RemoveFromParent.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr int kSparkZOrder = 10;
// The fill is count / 20 + 0.2, so 10 collected weapons give 0.7 and 16 reach 0.8 + 0.2 = 1, the
// point where the full effect shows.
constexpr float kEnergyPerDamage = 1.0f / 20;
constexpr float kEnergyBase = 0.2f;
constexpr float kFillSpeed = 1000;
constexpr float kDrainDelay = 0.5f;
constexpr float kDrainSeconds = 0.2f;
constexpr float kFullHideDelay = 1.5f;
constexpr float kThrowSeconds = 0.4f;
constexpr float kBurstScale = 0.4f;
const engine::Point kThrowVelocity{1, 2.5f};
const engine::Point kThrowGravity{0, -10};

struct Attack {
    const char* timeline;
    float fruitScale;
    float wait;
};

// The harder attack the more damage the move dealt.
Attack AttackFor(int damage) {
    if (damage <= 8) {
        return {"attack1", 0.25f, 0.67f};
    }
    if (damage <= 16) {
        return {"attack2", 0.35f, 1.17f};
    }
    return {"attack3", 0.4f, 1.67f};
}

}  // namespace

TargetGroupBossFight::~TargetGroupBossFight() = default;

bool TargetGroupBossFight::onAssignCCBMemberVariable(engine::Object* target,
                                                     const std::string& name, engine::Node* node) {
    if (TargetGroupBoss::onAssignCCBMemberVariable(target, name, node)) {
        return true;
    }
    if (!FromDisplay(target)) {
        return false;
    }
    if (name == "m_pBossAppearNode") {
        m_pBossAppearNode = engine::Rc<engine::Node>(node);
    } else if (name == "m_pEnergySprite") {
        // A node of another type casts to null, which AfterCreate then reports as a missing
        // control.
        m_pEnergySprite = engine::Rc<KQEnergySprite>(dynamic_cast<KQEnergySprite*>(node));
    } else if (name == "m_pHeroNode") {
        m_pHeroNode = engine::Rc<engine::Node>(node);
    } else if (name == "m_pHeroAttackNode1") {
        m_pHeroAttackNode1 = engine::Rc<engine::Node>(node);
    } else if (name == "m_pEnergyFullNode") {
        m_pEnergyFullNode = engine::Rc<engine::Node>(node);
    } else {
        return false;
    }
    return true;
}

void TargetGroupBossFight::AfterCreate() {
    TargetGroupBoss::AfterCreate();
    QOR_REQUIRE(m_pBossAppearNode, "miss control");
    QOR_REQUIRE(m_pHeroNode, "miss control");
    QOR_REQUIRE(m_pEnergySprite, "miss control");
    QOR_REQUIRE(m_pHeroAttackNode1, "miss control");
    QOR_REQUIRE(m_pEnergyFullNode, "miss control");
    // The places are copied before CreateByLevel moves the pictures; read later, they would be the
    // last level's layout instead of the designed one.
    for (int k = 0; k < kMaxWeapons; ++k) {
        m_kTargetPositions[k] = m_pBossTargets[k]->position();
    }
}

void TargetGroupBossFight::SetVisible(bool visible) {
    TargetGroupBoss::SetVisible(visible);
    if (m_pBossAppearNode) {
        m_pBossAppearNode->setVisible(visible);
    }
}

void TargetGroupBossFight::CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) {
    TargetGroupBoss::CreateByLevel(level);
    m_pBossAppearNode->setVisible(true);
    m_pEnergyFullNode->setVisible(false);
    m_kScaleOnObject = {MAP_VIEW_WIDTH / 1024 / m_pBossTargets[0]->scaleX(),
                        MAP_VIEW_HEIGHT / 1024 / m_pBossTargets[0]->scaleY()};
    m_iEnergy = 0;
    m_pEnergySprite->m_fLevel = 0;
    m_pEnergySprite->m_fTargetLevel = 0;
    PlayCCBAnimation(m_pHeroNode.get(), "stand", 0);

    const engine::Point* p = m_kTargetPositions;
    auto middle = [](engine::Point a, engine::Point b) { return (a + b) * 0.5f; };
    // One weapon takes the average of the four places, two take the middles of places 0 and 2 and
    // of 1 and 3, and three put the first between 0 and 1.
    switch (m_kWeaponTypes.size()) {
        case 1:
            m_pBossTargets[0]->setPosition((p[0] + p[1] + p[2] + p[3]) * 0.25f);
            break;
        case 2:
            m_pBossTargets[0]->setPosition(middle(p[0], p[2]));
            m_pBossTargets[1]->setPosition(middle(p[1], p[3]));
            break;
        case 3:
            m_pBossTargets[0]->setPosition(middle(p[0], p[1]));
            m_pBossTargets[1]->setPosition(p[2]);
            m_pBossTargets[2]->setPosition(p[3]);
            break;
        default:
            for (int k = 0; k < kMaxWeapons; ++k) {
                m_pBossTargets[k]->setPosition(p[k]);
            }
            break;
    }
}

void TargetGroupBossFight::TargetCallback(engine::Object* hitInfo) {
    const auto* hit = dynamic_cast<const TARGET_HIT_INFO*>(hitInfo);
    if (!hit) {
        return TargetGroupBoss::TargetCallback(hitInfo);  // logs it
    }
    // Only the energy grows here; m_iDamageCount stays put so that UpdateTargetData can still see
    // the move's damage as a difference.
    m_iEnergy += hit->m_iCount;
    m_pEnergySprite->m_fLevelSpeed = kFillSpeed;
    m_pEnergySprite->m_fTargetLevel =
        static_cast<float>(m_iEnergy) * kEnergyPerDamage + kEnergyBase;
    m_pEnergyFullNode->setVisible(m_pEnergySprite->m_fTargetLevel >= 1);
    AddParticle("gfx/boss_ef.ccbi", m_pBossTargetNode.get(), {0, 0}, kSparkZOrder);
    KQAudioManager::PlaySoundFile("fly_target", 0.02f);
}

void TargetGroupBossFight::ExitLevel() {
    m_pBossHitNode->setVisible(true);
}

void TargetGroupBossFight::SettleDamage() {
    if (const std::shared_ptr<KQLevelRuntime> level = KQTargetLayer::GetCurrentLevel()) {
        // Taking the level's total instead of adding the attack's damage also covers hits counted
        // while the fruit was under way.
        m_iDamageCount = level->GetTotalTargetCollected();
    }
    if (m_pDisplay->m_pProgressGroup) {
        m_pDisplay->m_pProgressGroup->UpdateStarPercentage();
    }
}

float TargetGroupBossFight::UpdateTargetData() {
    m_iEnergy = 0;
    const std::shared_ptr<KQLevelRuntime> level = KQTargetLayer::GetCurrentLevel();
    if (!level) {
        return 0;
    }
    // With a total of 25 and 15 already settled the move dealt 10, which AttackFor answers with
    // attack2.
    const int damage = level->GetTotalTargetCollected() - m_iDamageCount;
    if (damage <= 0) {
        m_pEnergySprite->m_fTargetLevel = 0;
        m_pEnergySprite->m_fLevelSpeed = 1;
        SettleDamage();
        return 0;
    }

    KQEnergySprite* energy = m_pEnergySprite.get();
    engine::Node* full = m_pEnergyFullNode.get();
    KQActionComposer drain;
    drain.AddDelayAction(kDrainDelay);
    drain.AddCallFunctionAction([energy, full](KQCallFuncAction*) {
        energy->m_fTargetLevel = 0;
        // The speed is worked out when the delay ends, from the level reached by then, so a fuller
        // sprite drains faster: a level of 0.6 gives 0.6 / 0.2 = 3.
        energy->m_fLevelSpeed = energy->m_fLevel / kDrainSeconds;
        full->runAction(engine::Sequence::create(
            {engine::Delay::create(kFullHideDelay), engine::Hide::create()}));
    });
    drain.Apply(energy, false);

    const Attack attack = AttackFor(damage);
    engine::Node* hitParent = m_pBossHitNode->parent();
    engine::Sprite* fruit = engine::Sprite::create("ui/fruit_big.png");
    // No throw can be staged, so the damage is settled at once; there will be no impact callback
    // to do it later.
    if (!fruit || !hitParent) {
        SettleDamage();
        return 0;
    }
    // The fruit is a child of the hit node's parent but starts at the attack node's own position,
    // so both nodes must share one coordinate space.
    fruit->setPosition(m_pHeroAttackNode1->position());
    fruit->setScale(attack.fruitScale);
    fruit->setVisible(false);
    hitParent->addChild(fruit);
    engine::Rc<engine::ParticleSystem> burst(
        KQParticleMan::LoadParticle("gfx/boss_ef.ccbi", nullptr, m_pBossHitNode->position(), true));
    if (burst) {
        burst->setScale(kBurstScale);
    }
    engine::Node* hero = m_pHeroNode.get();
    engine::Node* boss = m_pBossCCB.get();
    // States count from 0 and timelines from 1: a goal percentage of 50 with 4 states is state 2,
    // so "state_3_wound" is played.
    const std::string wound = StateTimeline(GetBossState() + 1, "wound");
    const char* timeline = attack.timeline;
    // The sequence runs on the still hidden fruit, which serves as the clock for hero, sound,
    // burst and wound. Settling sits at the impact so the damage count does not move before the
    // fruit lands, and the removal comes last because it takes away the node that carries the
    // sequence.
    fruit->runAction(engine::Sequence::create({
        engine::Call::create([hero, timeline] { PlayCCBAnimation(hero, timeline, 0); }),
        engine::Delay::create(attack.wait),
        engine::Show::create(),
        KQGravityDrop::create(kThrowSeconds, kThrowVelocity, kThrowGravity,
                              m_pBossHitNode->position() - m_pHeroAttackNode1->position()),
        engine::Call::create([] { KQAudioManager::PlaySoundFile("hit_boss", 0.02f); }),
        engine::Call::create([burst, hitParent] {
            if (burst) {
                hitParent->addChild(burst.get());
            }
        }),
        engine::Call::create([boss, wound] { PlayCCBAnimation(boss, wound, 0); }),
        engine::Call::create([this] { SettleDamage(); }),
        engine::RemoveFromParent::create(),
    }));
    return kAttackSeconds;
}
