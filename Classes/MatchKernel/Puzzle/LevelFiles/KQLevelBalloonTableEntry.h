#pragma once
// A row of the balloon-event table (ids from 20001).

#include <array>
#include <optional>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTableEntry.h"

struct LEVEL_BALLOON_TABLE_ENTRY : public LEVEL_TABLE_ENTRY {
    // Fatal on a row CheckRow refuses.
    void Parse(const Json::Value& value) override;
    // The defect Parse stops on, if any: the common fields', an id of 20000 or below ("Level
    // id error"), more than four "LevelBoostItems" flags. Downloaded tables are checked with
    // it before they are parsed.
    static std::optional<KQRowDefect> CheckRow(const Json::Value& value);
    std::shared_ptr<KQLevelData> LoadLevelData() const override;
    std::shared_ptr<KQLevelData> LoadObstacleLevelData(int32_t index) const override;

    // The table's range test (no upper bound).
    static bool IsAvailableLevelId(int32_t levelId, int32_t maxAvailableId) {
        static_cast<void>(maxAvailableId);
        return levelId > 20000;
    }

    // 0 or 1 per pre-level boost.
    std::array<int32_t, 4> m_aBoostItems{};
};
