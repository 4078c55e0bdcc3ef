#pragma once
// An event player data that keeps what a played event level writes: the current level, the
// level records and failures, the lives taken, and (in the journal of FakeEventUserData) the
// levels marked for upload.
//
//   auto eventRecord = std::make_shared<PlayedEventUserData>(journal);
//   eventRecord->SetCurrentLevel(10001, false);

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "support/Runtime/FakeRuntimeParts.h"

namespace testing_support {

class PlayedEventUserData : public FakeEventUserData {
public:
    using FakeEventUserData::FakeEventUserData;

    // A frozen record ignores SetCurrentLevel.
    void SetCurrentLevel(int32_t levelId, bool) override {
        if (!frozen) {
            currentLevel = levelId;
        }
    }
    int32_t GetCurrentLevel() const override { return currentLevel; }
    LEVEL_DATA* GetLevelData(int32_t levelId) override {
        const auto found = levels.find(levelId);
        return found == levels.end() ? nullptr : &found->second;
    }
    void UpdateLevelData(int32_t levelId, int32_t score, KQLEVEL_STAR_LEVEL star,
                         std::array<int32_t, 4>&) override {
        LEVEL_DATA& level = levels[levelId];
        level.m_iHighScore = score;
        level.m_iStar = star;
    }
    void AddLevelFailed(int32_t levelId) override { ++levels[levelId].m_iFailedTimes; }
    bool DecreaseLife() override {
        ++livesTaken;
        return true;
    }

    int32_t currentLevel = 10001;
    bool frozen = false;
    std::map<int32_t, LEVEL_DATA> levels;
    int livesTaken = 0;
};

}  // namespace testing_support
