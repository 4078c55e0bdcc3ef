#pragma once
// A row of the world table (ids 1 to 9999), with the pre-level boosts the level offers.

#include <array>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"

struct LEVEL_WORLD_TABLE_ENTRY : public LEVEL_TABLE_ENTRY {
    // Adds "LevelBoostItems" as four "1" or "0" joined by ','.
    Json::Value toJSON() const override;
    // Fatal "Level id error" for an id above 9999.
    void Parse(const Json::Value& value) override;
    // The first defect that Parse stops on, if any.
    static std::optional<KQRowDefect> CheckRow(const Json::Value& value);
    std::shared_ptr<KQLevelData> LoadLevelData() const override;
    std::shared_ptr<KQLevelData> LoadObstacleLevelData(int32_t index) const override;

    // The table's range test: up to the largest available id.
    static bool IsAvailableLevelId(int32_t levelId, int32_t maxAvailableId) {
        return 1 <= levelId && levelId <= maxAvailableId;
    }

    std::array<bool, kBoostItemCount> m_aBoostItems{};

private:
    static constexpr int32_t kMaxId = 9999;

    static std::optional<KQRowDefect> CheckId(int32_t id);
};
