/*
 * Records world map requests in public counters, lists and a flag for a test to read; nothing is
 * drawn and no callback is run.
 */
#pragma once
// A world map layer that counts what it is asked to show.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/Ports/KQWorldMapLayerBase.h"

namespace testing_support {

class FakeWorldMapLayer : public KQWorldMapLayerBase {
public:
    void showObstacleLevelReady() override { ++obstacleReadyShown; }
    void Hide() override { hidden = true; }
    void Show() override { hidden = false; }
    void EnterWorldMap(int32_t levelId, bool advance, bool won) override {
        entered.push_back({levelId, advance, won});
    }
    void UpdateAvatars() override { ++avatarUpdates; }
    void AutoTest() override { ++autoTestSteps; }
    void AddDelayCallback(std::function<void()> callback) override {
        // The callback is kept, not called: a test that needs its effect must invoke the entry
        // itself, and entries stay here afterwards.
        delayed.push_back(std::move(callback));
    }

    int obstacleReadyShown = 0;
    // Holds only the latest of Hide and Show, so repeated calls leave no count.
    bool hidden = false;
    struct Entry {
        int32_t levelId;
        bool advance, won;
    };
    std::vector<Entry> entered;
    int avatarUpdates = 0;
    int autoTestSteps = 0;
    std::vector<std::function<void()>> delayed;
};

}  // namespace testing_support
