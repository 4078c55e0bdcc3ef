#pragma once
// One of the three small levels of an obstacle level (a roadblock on the world map, level
// type 3): it knows which level file of the row it plays (index 0, 1 or 2), reports its result
// as the obstacle's clear state instead of a level record, and is never kept for resuming.
//
//   std::shared_ptr<KQObstacleLevelRuntime> part = KQObstacleLevelRuntime::Create(1);
//   part->Initialize(levelLogic, levelData, userData, row);

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"

class KQObstacleLevelRuntime : public KQLevelRuntime {
public:
    static std::shared_ptr<KQObstacleLevelRuntime> Create(int32_t index);

    // The archive is disabled: StoreLevel never stores an obstacle part.
    explicit KQObstacleLevelRuntime(int32_t index);

    int32_t GetObstacleLevelIndex() const override { return m_nIdx; }
    bool IsObstacleLevel() const override { return true; }
    // "<level id>_<index + 1>".
    std::string GetBILevelName() const override;
    // "level_result_<level id>_<index>".
    std::string GetCurrentFlurryLevelID() const override;
    // Records (index, success, the result's stars) as the obstacle's clear state; no level
    // record, no advance of the current level, no score refresh. True.
    bool UpdateResultToUserData(bool success) override;
    // The base archive plus "m_nIdx"; TryParse refuses an index outside 0 to 2.
    Json::Value toJSON() const override;
    bool TryParse(const Json::Value& value) override;

private:
    int32_t m_nIdx;
};
