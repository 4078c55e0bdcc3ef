#pragma once
// Levels built in code and a level runtime set up on them, over a fresh progress record with
// the fake game runtime in place (UserDataFixture).
//
//   KQLevelData data = PlainLevel(4);
//   data.m_iInitMoveCount = 3;
//   initialise(data);            // row 10, the runtime's level logic
//   ASSERT_TRUE(level->StartGame(nullptr));

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Runtime/Levels/KQLevelLogic.h"
#include "support/Runtime/UserDataFixture.h"

namespace testing_support {

// n x n ordinary squares, those of the first row generating; the object records row by row
// (0 random, -1 none; all random when empty); weights 10 for the normal pieces 1 to 4;
// one target of 10 pieces of type 1; 20 moves.
KQLevelData PlainLevel(int32_t n, const std::vector<KQOBJECT_TYPE>& objects = {});

// PlainLevels whose new pieces keep lining up after every refill, by name: of type 1 only,
// and of type 1 weighted 262154 against 10 for each of 2 to 4.
std::vector<std::pair<std::string, KQLevelData>> LevelsThatNeverRest(int32_t n);

// PlainLevel as a boss level: the boss's hit points and weapon types instead of its target.
KQLevelData BossLevel(int32_t n, int32_t hitPoints, const std::set<KQOBJECT_TYPE>& weapons);

// The level data's object records with the rows of types (row by row).
void SetObjects(KQLevelData& data, const std::vector<KQOBJECT_TYPE>& objects);

// The board's object types row by row (0 for an empty square or no square).
std::vector<KQOBJECT_TYPE> BoardTypes(const KQCellMap& map);

// Whether three objects of one type stand in a row or a column.
bool HasLineOfThree(const KQCellMap& map);

class LevelRuntimeFixture : public UserDataFixture {
protected:
    void SetUp() override;

    // A new runtime initialised on the data with the row, the progress record and the
    // level logic (the runtime's when none is given).
    void initialise(const KQLevelData& data, std::shared_ptr<KQLevelLogic> logic = nullptr);
    // Binds the level logic to a world table holding the row as it is now (SetUp binds the
    // first row; bind again after changing it).
    void bindWorldTable();
    // A swap of two neighbours the level accepts, found on the board; false without one.
    bool swapSomePossibleMove();
    // The level's first step and every step that follows, as the presentation plays a move;
    // the number of steps (a settle beyond the controller's bound fails the test).
    int settle();

    // Level 10 of the world table, normal, every item available.
    LEVEL_WORLD_TABLE_ENTRY row;
    std::shared_ptr<KQLevelRuntime> level;

private:
    std::shared_ptr<KQLevelLogic::WorldTable> m_pWorldTable;
};

}  // namespace testing_support
