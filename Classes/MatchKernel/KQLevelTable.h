#pragma once
// A level table: level id to row, for one row kind. Only the look-up the player data uses is
// declared here; the loading comes with the level tables.

#include <cstdint>

template <typename Entry>
class KQLevelTable {
public:
    virtual ~KQLevelTable() = default;

    // The row with exactly that id, or null with the log line "No such Level Exist %d!".
    virtual const Entry* GetLevelByID(int32_t levelId) const = 0;
};
