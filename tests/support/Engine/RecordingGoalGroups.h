#pragma once
// A goal group and a progress group that keep what the presentation reports to the goal
// display: each hit as (goal index, amount) and each move change as (delay, moves). Put in
// place of a display's current pair:
//
//   auto goals = RecordingTargetGroup::make(display);
//   display->m_pTargetGroup = goals.get();

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Level/KQTargetLayer.h"
#include "engine/Rc.h"

namespace testing_support {

class RecordingTargetGroup : public KQTargetLayer::TargetGroupBase {
public:
    static engine::Rc<RecordingTargetGroup> make(KQTargetLayer* display) {
        return engine::Rc<RecordingTargetGroup>(
            engine::autoreleased(new RecordingTargetGroup(display)));
    }
    void AfterCreate() override {}
    void SetVisible(bool) override {}
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>&) override {}
    int GetTargetIndex(KQOBJECT_TYPE, bool) override { return -1; }
    void TargetCallback(engine::Object* hitInfo) override {
        if (const auto* hit = dynamic_cast<const TARGET_HIT_INFO*>(hitInfo)) {
            hits.emplace_back(hit->m_iTargetIndex, hit->m_iCount);
        }
    }
    engine::Node* GetBackLayer() override { return nullptr; }
    engine::Point GetTargetPos(int) override { return {}; }
    engine::Size GetScaleOnObject() override { return {1, 1}; }
    int TargetGotCount() override { return 0; }
    int GetBossState() override { return 0; }
    void ExitLevel() override {}

    std::vector<std::pair<int, int>> hits;

private:
    explicit RecordingTargetGroup(KQTargetLayer* display) : TargetGroupBase(display) {}
};

class RecordingProgressGroup : public KQTargetLayer::ProgressGroupBase {
public:
    static engine::Rc<RecordingProgressGroup> make(KQTargetLayer* display) {
        return engine::Rc<RecordingProgressGroup>(
            engine::autoreleased(new RecordingProgressGroup(display)));
    }
    void AfterCreate() override {}
    void SetVisible(bool) override {}
    void CreateByLevel(const std::shared_ptr<KQLevelRuntime>&) override {}
    void UpdateMove() override {}
    void UpdateMove(float delay, int moves) override { moveChanges.emplace_back(delay, moves); }
    void UpdateStarPercentage() override {}
    engine::Point GetMoveLabelPos() override { return {}; }
    void ExitLevel() override {}

    std::vector<std::pair<float, int>> moveChanges;

private:
    explicit RecordingProgressGroup(KQTargetLayer* display) : ProgressGroupBase(display) {}
};

}  // namespace testing_support
