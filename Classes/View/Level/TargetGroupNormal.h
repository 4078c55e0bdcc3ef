#pragma once
// The collect goals of a normal level: up to four goal pictures spread evenly between two
// template positions of the scene file, each with its count and a tick once reached. Members
// "m_pTargetSprite1", "m_pTargetSprite2", "m_pBackLayer", "m_pTickSprite1" ... "4" and
// "m_pTargetLabel1" are required (fatal "miss control"); "m_pTargetLabel2" (the done style),
// "m_pClampTop", "m_pClampCount" and "m_pHit" are optional. Render thread only.

#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"
#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/BitmapFontLabel.h"

class TargetGroupNormal : public KQTargetLayer::TargetGroupBase {
public:
    static TargetGroupNormal* create(KQTargetLayer* display) {
        return engine::autoreleased(new TargetGroupNormal(display));
    }
    ~TargetGroupNormal() override;

    void AfterCreate() override;
    void SetVisible(bool visible) override;
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>& level) override;
    int GetTargetIndex(KQOBJECT_TYPE type, bool climber) override;
    void TargetCallback(engine::Object* hitInfo) override;
    engine::Node* GetBackLayer() override { return m_pBackLayer.get(); }
    // Goal i of N at A + (B - A) / N * (i + 0.5), A and B the template positions.
    engine::Point GetTargetPos(int index) override;
    engine::Size GetScaleOnObject() override { return m_kScaleOnObject; }
    int TargetGotCount() override;
    int GetBossState() override { return 0; }
    void ExitLevel() override {}
    float UpdateTargetData() override;
    bool onAssignCCBMemberVariable(engine::Object* target, const std::string& name,
                                   engine::Node* node) override;

    int GetTargetNum() const { return static_cast<int>(m_kGoalSprites.size()); }
    engine::Sprite* GetTargetSprite(int index) const;
    // Shows count c of goal i; false when it is the count shown already.
    bool SetTargetNum(int index, int count);
    int GetShownCount(int index) const;
    engine::BitmapFontLabel* GetTargetLabel(int index) const;

protected:
    explicit TargetGroupNormal(KQTargetLayer* display) : TargetGroupBase(display) {}
    // How many places the span is divided into for the number of goals.
    virtual int GetSpanCount() const;

private:
    static constexpr int kMaxGoals = 4;

    bool ValidIndex(int index, const char* operation) const;

    engine::Rc<engine::Node> m_pBackLayer;
    engine::Point m_kFirstPos;
    engine::Point m_kLastPos;
    engine::Rc<engine::Sprite> m_pTargetSprite1;
    engine::Rc<engine::Sprite> m_pTargetSprite2;
    engine::Rc<engine::Sprite> m_pTickSprites[kMaxGoals];
    engine::Rc<engine::BitmapFontLabel> m_pTargetLabel1;
    engine::Rc<engine::BitmapFontLabel> m_pTargetLabel2;
    engine::Size m_kScaleOnObject{1, 1};
    std::vector<engine::Rc<engine::Sprite>> m_kGoalSprites;
    std::vector<engine::Rc<engine::BitmapFontLabel>> m_kGoalLabels;
    std::vector<COLLECT_TARGET_INFO> m_kGoals;
    std::vector<int> m_kShownCounts;
};
