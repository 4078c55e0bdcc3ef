#pragma once
// The boss's remaining strength as a bar emptying from full, with its own timer, percentage
// ("m_pPercentageLabelBoss") and node ("m_pProgressNodeBoss"), all required besides the bar's
// members; no stars. Render thread only.

#include "Classes/View/Level/ProgressGroupBar.h"

class ProgressGroupBossBar : public ProgressGroupBar {
public:
    static ProgressGroupBossBar* create(KQTargetLayer* display) {
        return engine::autoreleased(new ProgressGroupBossBar(display));
    }
    ~ProgressGroupBossBar() override;

    void AfterCreate() override;
    void SetVisible(bool visible) override;
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    // The timer, and the strength left in percent: 100 - P, 0 beyond 100.
    void UpdateStarPercentage() override;
    // 100 - p.
    float GetStarPercentage(float percent) const override;
    bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                   engine::Node* node) override;

    // The boss's timer, its percentage label and its node.
    void SetVisibleExceptMoveNode(bool visible);

protected:
    explicit ProgressGroupBossBar(KQTargetLayer* display) : ProgressGroupBar(display) {}

    KQLabel* m_pPercentageLabelBoss = nullptr;  // a child of the display
    engine::Rc<engine::Sprite> m_pStarProgressSpriteBoss;
    engine::Rc<engine::ProgressNode> m_pBossTimer;
    engine::Rc<engine::Node> m_pProgressNodeBoss;
};
