#pragma once
// Boards for puzzle tests, drawn as rows of text, on a FakeLevelRuntime.
//
//   TestBoard board = BuildBoard({
//       ". 1 2 .",
//       "1 _ #3 12",
//       "2 3f 44 7s1",
//       "1 2 3 4",
//   });
//   board.map->GetObjectPtr(3, 1);  // the boom (type 12)
//
// One token per square, separated by blanks; the board is as wide as it is high.
// A token is [floor] [object type] [flags]:
//   floor:  "." no square (type 0, nothing else may follow); "#" grass, "&" angry floor,
//           "@" soil, "*" grove, ">" conveyor; none: an ordinary square (type 1).
//   object: an object type number (1 to 6 normal pieces, 7 and up special objects,
//           KQObject::CreateObject); "_" or nothing: no object.
//   flags:  "f" frozen, "c" collectible, "g" generating, "G" climber generator, "a" angry
//           object, "C" climber object, "s<n>" object state n, "U" "R" "D" "L" conveyor
//           direction (up is the default).
// A token that does not read this way, or rows of another count, fail the test and
// give an empty map.

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "support/Data/FakeLevelRuntime.h"

namespace testing_support {

struct TestBoard {
    std::shared_ptr<FakeLevelRuntime> level;
    std::shared_ptr<KQCellMap> map;

    std::shared_ptr<KQCell> cell(int x, int y) const { return map->GetCell(x, y); }
    std::shared_ptr<KQObject> object(int x, int y) const { return map->GetObjectPtr(x, y); }
};

// The level's cell data the rows describe (floors and square flags only).
KQCellMapData CellDataOf(const std::vector<std::string>& rows);

// The board the rows describe, initialised on the level (a new FakeLevelRuntime when none
// is given, which then answers for this board), with the objects placed.
TestBoard BuildBoard(const std::vector<std::string>& rows,
                     std::shared_ptr<FakeLevelRuntime> level = nullptr);

// n x n ordinary squares with the object types given row by row (-1 or 0: no object).
TestBoard BuildBoard(int n, const std::vector<int>& objectTypes,
                     std::shared_ptr<FakeLevelRuntime> level = nullptr);

// A move of the objects on the squares, in the order given; the first one moves to the
// destination.
KQOBJECT_POSSIBLEMOVE MoveOf(const TestBoard& board, const std::vector<KQCELLINDEX>& squares,
                             const KQCELLINDEX& dest);

// size rows of size tokens, each drawn from the tokens with the generator.
std::vector<std::string> RandomRows(std::mt19937& random, int size,
                                    const std::vector<std::string>& tokens);

}  // namespace testing_support
