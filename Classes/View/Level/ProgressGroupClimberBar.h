#pragma once
// The progress of a climber level: only the moves left, on "m_pClimberMoveLabel" in
// "m_pClimberMoveNode", and the level number "m_pLevelNo"; none of them required.
// Render thread only.

#include "Classes/View/Level/KQTargetLayer.h"

class ProgressGroupClimberBar : public KQTargetLayer::ProgressGroupBase {
public:
    static ProgressGroupClimberBar* create(KQTargetLayer* display) {
        return engine::autoreleased(new ProgressGroupClimberBar(display));
    }
    ~ProgressGroupClimberBar() override;

    void AfterCreate() override;
    void SetVisible(bool visible) override;
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    void UpdateMove() override;
    void UpdateMove(float, int) override {}
    void UpdateStarPercentage() override {}
    engine::Point GetMoveLabelPos() override;
    void ExitLevel() override {}
    bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                   engine::Node* node) override;

    KQLabel* GetClimberMoveLabel() const { return m_pClimberMoveLabel; }

private:
    explicit ProgressGroupClimberBar(KQTargetLayer* display) : ProgressGroupBase(display) {}

    KQLabel* m_pLevelNo = nullptr;  // the labels are children of the display
    KQLabel* m_pClimberMoveLabel = nullptr;
    engine::Rc<engine::Node> m_pClimberMoveNode;
    float m_fClimberMoveScale = 1;
};
