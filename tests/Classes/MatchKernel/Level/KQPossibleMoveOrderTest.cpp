// FindAllPossibleMove against a plain search on the boards of real play: every swap made in
// thought, the lines through the destination read square by square. The automatic player
// picks among the moves by their order, so the list must match move for move, the objects
// of each move in order, for both grove rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Level/KQLevelResultCalculator.h"
#include "Classes/MatchKernel/Level/KQLevelRuntime.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelWorldTableEntry.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Steps/KQCellMapController.h"
#include "Classes/MatchKernel/Puzzle/Strategies/KQPossibleMove.h"
#include "support/Runtime/DemoLevelTable.h"

namespace {

// The board's moves by the rules alone: for each square row by row and each neighbour (up,
// right, down, left), the lines of three through the neighbour once the two objects are
// swapped (the neighbour as right end, middle and left end of a row, then as top, middle and
// bottom of a column), then a calm water swapped onto a grass maker. Moves of the same
// objects are one, the later kept in the earlier's place; fewest objects first, then
// ascending hash, ties in found order.
KQPossibleMoveList PlainSearch(const KQCellMap& map, bool excludeGroveWrappables) {
    using Offsets = std::array<std::pair<int32_t, int32_t>, 3>;
    const std::array<Offsets, 6> triples = {{
        {{{-2, 0}, {-1, 0}, {0, 0}}},
        {{{-1, 0}, {0, 0}, {1, 0}}},
        {{{0, 0}, {1, 0}, {2, 0}}},
        {{{0, 0}, {0, 1}, {0, 2}}},
        {{{0, -1}, {0, 0}, {0, 1}}},
        {{{0, -2}, {0, -1}, {0, 0}}},
    }};
    const std::array<std::pair<int32_t, int32_t>, 4> neighbours = {
        {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    KQPossibleMoveList found;
    const auto add = [&found](KQOBJECT_POSSIBLEMOVE move) {
        for (KQOBJECT_POSSIBLEMOVE& earlier : found) {
            if (earlier.m_kObjects.size() == move.m_kObjects.size() &&
                std::is_permutation(earlier.m_kObjects.begin(), earlier.m_kObjects.end(),
                                    move.m_kObjects.begin())) {
                earlier = std::move(move);
                return;
            }
        }
        found.push_back(std::move(move));
    };
    const int32_t size = map.GetMapSize();
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const std::shared_ptr<KQCell>& cellA = map.GetCell(x, y);
            if (!cellA || !cellA->HasMovableObject() || !cellA->GetCellObject()->CanLinkToErase() ||
                cellA->GetCellType() == KQCELL_TYPE_NONE) {
                continue;
            }
            const std::shared_ptr<KQObject> a = cellA->GetCellObject();
            for (const auto& [dx, dy] : neighbours) {
                const std::shared_ptr<KQCell>& cellB = map.GetCell(x + dx, y + dy);
                if (!cellB || !cellB->HasMovableObject()) {
                    continue;
                }
                const std::shared_ptr<KQObject> b = cellB->GetCellObject();
                for (const Offsets& triple : triples) {
                    std::vector<std::shared_ptr<KQObject>> line;
                    for (const auto& [tx, ty] : triple) {
                        const std::shared_ptr<KQCell>& cell = map.GetCell(x + dx + tx, y + dy + ty);
                        if (!cell) {
                            break;
                        }
                        const std::shared_ptr<KQObject> object = cell == cellB ? a
                                                                 : cell == cellA
                                                                     ? b
                                                                     : cell->GetCellObject();
                        if (!object || object->GetType() != a->GetType() ||
                            (excludeGroveWrappables && object->CanBeWrapped() &&
                             cell->GetCellType() == KQCELL_TYPE_GROVE)) {
                            break;
                        }
                        line.push_back(object);
                    }
                    if (line.size() == 3) {
                        add(KQOBJECT_POSSIBLEMOVE(line, cellB->GetIndex(), a));
                    }
                }
                if (b->GetType() == KQOBJECT_TYPE_GRASS_MAKER &&
                    a->GetType() == KQOBJECT_TYPE_WATER && !a->IsAngry()) {
                    add(KQOBJECT_POSSIBLEMOVE({b, a}, cellA->GetIndex(), b));
                }
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const KQOBJECT_POSSIBLEMOVE& left, const KQOBJECT_POSSIBLEMOVE& right) {
                         return std::make_pair(left.m_kObjects.size(), left.GetHash()) <
                                std::make_pair(right.m_kObjects.size(), right.GetHash());
                     });
    return found;
}

// A move as text: its objects' ids in order, its destination and its moving object.
std::string MovesText(const KQPossibleMoveList& moves) {
    std::string text;
    for (const KQOBJECT_POSSIBLEMOVE& move : moves) {
        for (const std::shared_ptr<KQObject>& object : move.m_kObjects) {
            text += std::to_string(object->GetRuntimeID()) + " ";
        }
        text += "> " + std::to_string(move.m_kDestIndex.x) + "," +
                std::to_string(move.m_kDestIndex.y) + " by " +
                std::to_string(move.m_pObject->GetRuntimeID()) + "\n";
    }
    return text;
}

// What the boards compared held, so that the test shows it reached the objects that matter.
struct Seen {
    int32_t boards = 0;
    int32_t moves = 0;
    bool climber = false;
    bool blocker = false;
    // A move lining up objects that are not normal pieces.
    bool special = false;
};

void Note(const KQCellMap& map, Seen& seen) {
    for (int32_t y = 0; y < map.GetMapSize(); ++y) {
        for (int32_t x = 0; x < map.GetMapSize(); ++x) {
            const std::shared_ptr<KQCell>& cell = map.GetCell(x, y);
            const std::shared_ptr<KQObject> object = cell ? cell->GetCellObject() : nullptr;
            if (!object) {
                continue;
            }
            seen.climber |= object->IsClimber();
            seen.blocker |= !object->CanMove();
        }
    }
}

TEST(KQPossibleMoveOrderTest, DemoLevelPlayFindsThePlainSearchMovesInOrder) {
    testing_support::DemoLevelTable demo;
    ASSERT_TRUE(demo.Open(KQ_DEMO_ASSET_ROOT));
    Seen seen;
    for (const testing_support::PlayableLevel& playable : demo.PlayableLevels()) {
        const LEVEL_WORLD_TABLE_ENTRY& row = *playable.row;
        const KQLevelData& data = *playable.data;
        for (uint32_t seed = 1; seed <= 2; ++seed) {
            KQRandomSeed(static_cast<long>(seed));
            KQSetTwisterSeed(seed);
            KQObject::SetNextID(1);
            std::mt19937 draws(seed);
            KQLevelResultCalculator calculator;
            ASSERT_TRUE(calculator.Init(data)) << row.m_ID;
            KQLevelRuntime& level = *calculator.GetLevelRuntime();
            level.StartGame(nullptr);
            for (int32_t move = 0; move < 30 && level.CanCalculatorMove() && !level.IsGameEnded();
                 ++move) {
                const KQCellMap& map = *level.GetCellMap();
                Note(map, seen);
                for (const bool excludeGrove : {false, true}) {
                    ASSERT_EQ(MovesText(map.FindAllPossibleMove(excludeGrove)),
                              MovesText(PlainSearch(map, excludeGrove)))
                        << "level " << row.m_ID << " seed " << seed << " move " << move
                        << " grove rule " << excludeGrove << "\n"
                        << map.Dump();
                }
                const KQPossibleMoveList moves = map.FindAllPossibleMove(false);
                ++seen.boards;
                seen.moves += static_cast<int32_t>(moves.size());
                for (const KQOBJECT_POSSIBLEMOVE& possible : moves) {
                    seen.special |= possible.m_kObjects.front()->GetType() >= KQOBJECT_TYPE_FLOWER;
                }
                if (moves.empty()) {
                    level.Shuffle();
                    continue;
                }
                std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
                const KQOBJECT_POSSIBLEMOVE& chosen = moves[pick(draws)];
                if (level.SwitchCell(chosen.m_pObject->GetParentCell()->GetIndex(),
                                     chosen.m_kDestIndex) != 0) {
                    continue;
                }
                for (std::shared_ptr<KQCellMapStablizeStep> step = level.Stablize();
                     step && !level.IsClimberFailed() && !level.IsShuffleFailed() &&
                     !level.IsSettleFailed();
                     step = step->Stablize()) {
                }
            }
        }
    }
    EXPECT_GE(seen.boards, 300);
    EXPECT_GE(seen.moves, 3000);
    EXPECT_TRUE(seen.climber);
    EXPECT_TRUE(seen.blocker);
    EXPECT_TRUE(seen.special);
}

}  // namespace
