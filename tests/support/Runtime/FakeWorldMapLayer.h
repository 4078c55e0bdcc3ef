#pragma once
// A world map layer that counts what it is asked to show.

#include <functional>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"

namespace testing_support {

class FakeWorldMapLayer : public KQWorldMapLayerBase {
public:
    void showObstacleLevelReady() override { ++obstacleReadyShown; }
    void Hide() override { hidden = true; }
    void UpdateAvatars() override { ++avatarUpdates; }
    void AutoTest() override { ++autoTestSteps; }
    void AddDelayCallback(std::function<void()> callback) override {
        delayed.push_back(std::move(callback));
    }

    int obstacleReadyShown = 0;
    bool hidden = false;
    int avatarUpdates = 0;
    int autoTestSteps = 0;
    std::vector<std::function<void()>> delayed;
};

}  // namespace testing_support
