#pragma once
// One row of a level table: the level id and its kind. (The rest of the row, its parsing and
// its level files come with the level tables.)

#include <cstdint>

enum KQLEVEL_TYPE : int32_t {
    KQLEVEL_TYPE_NORMAL = 0,
    KQLEVEL_TYPE_BOSS = 2,
    KQLEVEL_TYPE_OBSTACLE = 3,
    KQLEVEL_TYPE_END_OF_MAP = 4,
    KQLEVEL_TYPE_CLIMBER = 5,
    KQLEVEL_TYPE_BONUS = 6,
};

struct LEVEL_TABLE_ENTRY {
    virtual ~LEVEL_TABLE_ENTRY() = default;

    int32_t m_ID = 0;
    int32_t m_iLevelType = KQLEVEL_TYPE_NORMAL;
};

// A row of the world table (ids 1 to 9999).
struct LEVEL_WORLD_TABLE_ENTRY : public LEVEL_TABLE_ENTRY {};
