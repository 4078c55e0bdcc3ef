#pragma once
// Level progression: which table a level id belongs to. Only the questions the player data
// asks are declared here; the rest comes with level progression.

#include <cstdint>

class KQLevelLogic {
public:
    virtual ~KQLevelLogic() = default;

    // The world table has a row with the id.
    virtual bool LevelWorldExists(int32_t levelId) const = 0;
    // The id is a balloon-event id (above 20000) while a balloon table is bound.
    virtual bool IsBalloonLevel(int32_t levelId) const = 0;
};
