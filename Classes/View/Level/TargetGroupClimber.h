#pragma once
// The single goal of a climber level: the climbers brought out, counted up on one label.
// Members "m_pClimberTargetSprite", "m_pClimberBackLayer" and "m_pClimberTargetLabel", none of
// them required. Render thread only.

#include <memory>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/nodes/Sprite.h"

class TargetGroupClimber : public KQTargetLayer::TargetGroupBase {
public:
    static TargetGroupClimber* create(KQTargetLayer* display) {
        return engine::autoreleased(new TargetGroupClimber(display));
    }
    ~TargetGroupClimber() override;

    void AfterCreate() override;
    void SetVisible(bool visible) override;
    // The goal is the level's first collect goal; the count starts at 0.
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    // 0 for climbers, -1 for anything else.
    int GetTargetIndex(KQOBJECT_TYPE type, bool climber) override;
    void TargetCallback(engine::Object* hitInfo) override;
    engine::Node* GetBackLayer() override { return m_pClimberBackLayer.get(); }
    engine::Point GetTargetPos(int) override { return m_kTargetPos; }
    engine::Size GetScaleOnObject() override { return m_kScaleOnObject; }
    int TargetGotCount() override { return m_iCount; }
    int GetBossState() override { return 0; }
    void ExitLevel() override {}
    bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                   engine::Node* node) override;

    int GetTargetNum() const { return 1; }
    engine::Sprite* GetTargetSprite(int) const { return nullptr; }
    void SetTargetNum(int count);

private:
    explicit TargetGroupClimber(KQTargetLayer* display) : TargetGroupBase(display) {}

    int m_iCount = 0;
    engine::Rc<engine::Node> m_pClimberBackLayer;
    engine::Point m_kTargetPos;
    engine::Rc<engine::Sprite> m_pClimberTargetSprite;
    KQLabel* m_pClimberTargetLabel = nullptr;  // a child of the display
    COLLECT_TARGET_INFO m_kGoal;
    engine::Size m_kScaleOnObject{1, 1};
    engine::Size m_kLabelScale{1, 1};
    engine::Size m_kSpriteScale{1, 1};
};
