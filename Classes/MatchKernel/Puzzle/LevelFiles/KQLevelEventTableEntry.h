#pragma once
// A row of the week-event table (ids from 10001).

#include <array>
#include <optional>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"

struct LEVEL_EVENT_TABLE_ENTRY : public LEVEL_TABLE_ENTRY {
    // Fatal on a row CheckRow refuses.
    void Parse(const Json::Value& value) override;
    // The defect Parse stops on, if any: the common fields', an id of 10000 or below ("Level
    // id error"), "AvaiableItems" without exactly five numbers. Downloaded tables are checked
    // with it before they are parsed.
    static std::optional<KQRowDefect> CheckRow(const Json::Value& value);
    std::shared_ptr<KQLevelData> LoadLevelData() const override;
    std::shared_ptr<KQLevelData> LoadObstacleLevelData(int32_t index) const override;

    // The table's range test: up to the largest available id.
    static bool IsAvailableLevelId(int32_t levelId, int32_t maxAvailableId) {
        return 10001 <= levelId && levelId <= maxAvailableId;
    }

    int32_t m_iAvailable5Moves = 0;
    int32_t m_iExtraReward = 0;
    int32_t m_iExtraScore = 0;
    // The "AvaiableItems" numbers again, kept for the week-event code.
    std::array<int32_t, 5> m_aEventItems{};
};
