#pragma once
// A goal group and a progress group that keep what the presentation reports to the goal
// display: each hit as (goal index, amount), each clamp count and each move change as (delay,
// moves); the goal
// group answers one goal index, back layer and goal position for everything. Put in place of
// a display's current pair:
//
//   auto goals = RecordingTargetGroup::make(display);
//   display->m_pTargetGroup = goals.get();

#include <memory>
#include <optional>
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
    int GetTargetIndex(KQOBJECT_TYPE, bool climber) override {
        return climber && climberTargetIndex ? *climberTargetIndex : targetIndex;
    }
    void TargetCallback(engine::Object* hitInfo) override {
        if (const auto* hit = dynamic_cast<const TARGET_HIT_INFO*>(hitInfo)) {
            hits.emplace_back(hit->m_iTargetIndex, hit->m_iCount);
        }
    }
    engine::Node* GetBackLayer() override { return backLayer; }
    engine::Point GetTargetPos(int) override { return targetPos; }
    engine::Size GetScaleOnObject() override { return scaleOnObject; }
    int TargetGotCount() override { return 0; }
    int GetBossState() override { return 0; }
    void ExitLevel() override {}

    void SetClampCount(int count) override { clampCounts.push_back(count); }
    void ResetClampCount() override { clampCounts.push_back(0); }
    std::vector<std::pair<int, int>> hits;
    // Each count the clamp counter was given, a reset as 0.
    std::vector<int> clampCounts;
    // What the group answers: the goal of every object, where the goals stand.
    int targetIndex = -1;
    // The goal of climbers, when it differs.
    std::optional<int> climberTargetIndex;
    engine::Node* backLayer = nullptr;  // not owned
    engine::Point targetPos;
    engine::Size scaleOnObject{1, 1};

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
