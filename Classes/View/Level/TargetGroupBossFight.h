#pragma once
// The boss fought by a hero: collected weapons fill the hero's energy, and after each move
// that dealt damage the hero throws a fruit at the boss, harder the more damage. Besides the
// boss's members "m_pBossAppearNode", "m_pHeroNode", "m_pEnergySprite" (a KQEnergySprite),
// "m_pHeroAttackNode1" and "m_pEnergyFullNode" are required. Render thread only.

#include "Classes/View/Level/KQFlowSprite.h"
#include "Classes/View/Level/TargetGroupBoss.h"

class TargetGroupBossFight : public TargetGroupBoss {
public:
    // The seconds the board waits for an attack.
    static constexpr float kAttackSeconds = 1.2f;

    static TargetGroupBossFight* create(KQTargetLayer* display) {
        return engine::autoreleased(new TargetGroupBossFight(display));
    }
    ~TargetGroupBossFight() override;

    void AfterCreate() override;
    void SetVisible(bool visible) override;
    // The weapons rearranged over the four places by their number.
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    // Energy for the hero; the damage comes with the attack.
    void TargetCallback(engine::Object* hitInfo) override;
    engine::Node* GetBackLayer() override { return m_pBossTargetNode.get(); }
    void ExitLevel() override;
    // The hero's attack for the damage of the move: 1.2 s when one starts, else 0.
    float UpdateTargetData() override;
    bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                   engine::Node* node) override;

    int GetEnergy() const { return m_iEnergy; }

private:
    explicit TargetGroupBossFight(KQTargetLayer* display) : TargetGroupBoss(display) {}
    // The damage count catches up with the level and the progress is redrawn.
    void SettleDamage();

    engine::Rc<engine::Node> m_pBossAppearNode;
    engine::Rc<engine::Node> m_pHeroNode;
    engine::Rc<KQEnergySprite> m_pEnergySprite;
    engine::Rc<engine::Node> m_pEnergyFullNode;
    engine::Rc<engine::Node> m_pHeroAttackNode1;
    int m_iEnergy = 0;
    engine::Point m_kTargetPositions[kMaxWeapons];
};
