#pragma once
// The boss fight's progress: the boss's hit points left on a full bar that empties, and the
// hero's moves left on their own bar and label ("m_pHeroMoveLabel",
// "m_pStarProgressSpriteHero", both required). Without a move limit the hero's bar shows 0 %.
// Render thread only.

#include "Classes/View/Level/ProgressGroupBossBar.h"

class ProgressGroupBossFight : public ProgressGroupBossBar {
public:
    static ProgressGroupBossFight* create(KQTargetLayer* display) {
        return engine::autoreleased(new ProgressGroupBossFight(display));
    }
    ~ProgressGroupBossFight() override;

    void AfterCreate() override;
    void SetVisible(bool visible) override;
    void UpdateMove() override;
    void UpdateMove(float delay, int moves) override;
    // The boss bar's, then the hit points left: the level's total target count minus the
    // amount collected, never below 0.
    void UpdateStarPercentage() override;
    // p.
    float GetStarPercentage(float percent) const override;
    bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                   engine::Node* node) override;

    engine::ProgressNode* GetHeroTimer() const { return m_pHeroTimer.get(); }
    KQLabel* GetHeroMoveLabel() const { return m_pHeroMoveLabel; }

private:
    explicit ProgressGroupBossFight(KQTargetLayer* display) : ProgressGroupBossBar(display) {}
    // The hero's bar at the moves over the initial moves, 0 % without a move limit.
    void ShowHeroMoves(int moves);

    KQLabel* m_pHeroMoveLabel = nullptr;  // a child of the display
    engine::Rc<engine::ProgressNode> m_pHeroTimer;
    engine::Rc<engine::Sprite> m_pStarProgressSpriteHero;
};
