/*
 * Ranks the possible moves of a board by a score that favours progress on the level's targets, and
 * hands out the best one. SortNextMove scores the entries of m_aPossibleMoves into m_aSortedMoves;
 * GetNextMove then reads the front of that list, so the sort has to come first. A score has two
 * parts: what the move's own objects are worth, and what the move does to its surroundings. Fixed
 * weights run from 10 to 100000, so the large ones decide and the small ones settle near ties.
 */
#include "KQEraseStrategyTargetFirst.h"

#include <algorithm>
#include <array>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/KQObject.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr KQOBJECT_TYPE kWater = 2;
constexpr KQOBJECT_TYPE kFlower = 7;
constexpr KQOBJECT_TYPE kEgg = 8;
constexpr KQOBJECT_TYPE kBarrel = 11;
constexpr KQOBJECT_TYPE kTortoise = 13;
constexpr KQOBJECT_TYPE kWolf = 18;
constexpr KQOBJECT_TYPE kGrassMaker = 19;
constexpr KQOBJECT_TYPE kSoilTarget = 20;
constexpr KQOBJECT_TYPE kIce = 21;
constexpr KQOBJECT_TYPE kHole = 23;
constexpr KQOBJECT_TYPE kMole = 24;
constexpr KQOBJECT_TYPE kDiamondTarget = 25;
constexpr KQOBJECT_TYPE kNut = 26;
constexpr KQOBJECT_TYPE kBanana = 27;
constexpr KQOBJECT_TYPE kPolarBear = 28;
constexpr KQOBJECT_TYPE kClampBag = 35;
constexpr KQOBJECT_TYPE kElectrode = 36;
constexpr KQOBJECT_TYPE kWrapper = 44;

constexpr int32_t kGrassCell = 2;
constexpr int32_t kAngryFloorCell = 3;
constexpr int32_t kSoilCell = 4;
constexpr int32_t kOrdinaryCell = 1;

// Indexed by object count. The bonus does not rise steadily: 3 objects give 0, 4 give 10, 5 give
// 100 and 6 give 20.
constexpr std::array<int32_t, 15> kEraseBonus = {0,  0,  0,   0,   10,  100, 20, 40,
                                                 60, 80, 100, 120, 140, 160, 180};

}  // namespace

// Counts past the table add 20 each: 15 gives 180 + 20 * (15 + 1 - 15) = 200, and 16 gives 220.
// The negative check comes first because the cast to size_t would turn such a count into a huge
// index.
int32_t KQEraseStrategyTargetFirst::GetEraseBonus(int32_t objectCount) {
    if (objectCount < 0) {
        return 0;
    }
    if (objectCount < static_cast<int32_t>(kEraseBonus.size())) {
        return kEraseBonus[static_cast<size_t>(objectCount)];
    }
    // The table's last step, continued.
    return kEraseBonus.back() + 20 * (objectCount + 1 - static_cast<int32_t>(kEraseBonus.size()));
}

// Reflects the last sort; while the sorted list is empty the answer is a default-constructed move.
KQOBJECT_POSSIBLEMOVE KQEraseStrategyTargetFirst::GetNextMove() const {
    return m_aSortedMoves.empty() ? KQOBJECT_POSSIBLEMOVE() : m_aSortedMoves.front().move;
}

bool KQEraseStrategyTargetFirst::SortNextMove() {
    QOR_REQUIRE(!m_aPossibleMoves.empty(), "Possible move must exist!");
    m_aSortedMoves.clear();
    m_aSortedMoves.reserve(m_aPossibleMoves.size());
    for (const KQOBJECT_POSSIBLEMOVE& move : m_aPossibleMoves) {
        m_aSortedMoves.push_back({move, GetScoreForMove(move)});
    }
    // Stable, so moves of equal score keep their order in m_aPossibleMoves and the choice between
    // ties is repeatable.
    std::stable_sort(m_aSortedMoves.begin(), m_aSortedMoves.end(),
                     [](const SORT_POSSIBLE_MOVE& left, const SORT_POSSIBLE_MOVE& right) {
                         return left.score > right.score;
                     });
    return true;
}

int32_t KQEraseStrategyTargetFirst::GetScoreForMove(const KQOBJECT_POSSIBLEMOVE& move) const {
    QOR_REQUIRE(move.m_pObject && !move.m_kObjects.empty(), "Move should be valid!");
    const bool movesOntoGrass = m_pCellMap->GetCell(move.m_kDestIndex) &&
                                m_pCellMap->GetCell(move.m_kDestIndex)->GetCellType() == kGrassCell;
    const bool soilIsTarget = IsTargetType(kSoilTarget);
    int32_t score = 0;
    int32_t lowestRow = 0;
    bool angry = false;
    for (const std::shared_ptr<KQObject>& object : move.m_kObjects) {
        const KQOBJECT_TYPE type = object->GetType();
        const int32_t count = object->GetCountOnTarget();
        // A climber that is a target earns this on top of its ordinary type score below.
        if (object->IsClimber() && m_pLevelRuntime->IsObjectTypeTarget(type, true)) {
            score += 2000 * count;
        }
        score += GetScoreOfType(type, false) * count;
        if (const std::shared_ptr<KQCell> cell = object->GetParentCell()) {
            if (cell->IsFrozen()) {
                score += 10;
            }
            if (soilIsTarget && cell->GetCellType() == kSoilCell) {
                score += 1000;
            }
            lowestRow = std::max(lowestRow, cell->GetY());
        }
        // An angry object spoils the move, with one exception: it is the moved object itself and
        // its destination is a grass cell.
        if (object->IsAngry() && !(object == move.m_pObject && movesOntoGrass)) {
            angry = true;
        }
    }
    // Only the points earned by the move's own objects are wiped. GetScoreAroundMove is still
    // added, so an angry move can yet outrank others through its surroundings.
    if (angry) {
        score = 0;
    } else {
        // Integer division: four objects whose largest Y is 7 add 7 / 2 = 3 plus a bonus of 10, so
        // 13.
        score += lowestRow / 2 + GetEraseBonus(static_cast<int32_t>(move.m_kObjects.size()));
    }
    return score + GetScoreAroundMove(move);
}

int32_t KQEraseStrategyTargetFirst::GetScoreAroundMove(const KQOBJECT_POSSIBLEMOVE& move) const {
    // Each measure looks at the objects around the move; one of a type the board does not
    // hold is 0 and skipped.
    const auto around = [this, &move](KQOBJECT_TYPE type) {
        return IsTypeOnBoard(type) ? move.GetCountOfObjectAround(m_pCellMap, type) : 0;
    };
    const auto changing = [this, &move](KQOBJECT_TYPE type) {
        return IsTypeOnBoard(type) ? move.GetChangeStateObjectNum(m_pCellMap, type) : 0;
    };
    int32_t score = 0;
    if (IsTargetType(kFlower)) {
        score += GetTypeScore(kFlower) * around(kFlower) * 50;
    }
    if (IsTargetType(kIce)) {
        score += GetTypeScore(kIce) * around(kIce) * 50;
    }
    // A water target is measured by the barrels around the move, not by water objects; the egg
    // target further down counts tortoises in the same way.
    if (IsTargetType(kWater)) {
        score += GetTypeScore(kWater) * around(kBarrel) * 50;
    }
    if (IsTargetType(kPolarBear)) {
        const int32_t bears =
            IsTypeOnBoard(kPolarBear) ? move.GetAffectedPolarBearNum(m_pCellMap) : 0;
        score += GetTypeScore(kPolarBear) * bears * 400;
    }
    // Needs no target check and no board check here: the lambda already answers 0 when the board
    // holds no such object.
    score += 4000 * changing(kClampBag);
    if (IsTypeOnBoard(kElectrode)) {
        score += 500 * move.GetElectrodeChangeNum(m_pCellMap);
    }
    if (IsClimberOnBoard()) {
        score += 5000 * move.GetClimberChangeNum(m_pCellMap);
    }
    if (IsTypeOnBoard(kWrapper)) {
        score += move.GetWrapperChangeNum(m_pCellMap, m_kTargetTypes);
    }
    // Applies whether or not the wolf is a target. The 100000 is 20 times the 5000 for one climber
    // change, so it normally settles the ranking.
    if (around(kWolf) > 0) {
        const std::shared_ptr<KQObject> wolf = m_pCellMap->FindObject(
            [](const std::shared_ptr<KQObject>& object) { return object->GetType() == kWolf; });
        if (wolf && wolf->GetState() != 1) {
            score += 100000;
        }
    }
    if (IsTargetType(kEgg)) {
        score += GetTypeScore(kEgg) * around(kTortoise) * 50;
    }
    if (IsTargetType(kDiamondTarget)) {
        // A hole is worth two moles: with type score s, 2 holes and 1 mole add 100s + 25s = 125s.
        score += GetTypeScore(kDiamondTarget) * around(kHole) * 50;
        score += GetTypeScore(kDiamondTarget) * around(kMole) * 25;
    }
    if ((IsTargetType(kNut) || IsTargetType(kBanana)) &&
        (IsTypeOnBoard(kNut) || IsTypeOnBoard(kBanana))) {
        const int32_t improve = move.GetCollectibleObjsDistanceImprove(m_pCellMap);
        if (improve != 0) {
            QorLog(0, "Collectible count for move: %d\r\n", improve);
        }
        score += 100 * improve;
    }
    return score + GetGrassMakerScore(move);
}

// Gives points only when the move includes a grass maker and a water object that stands in a cell.
// The water's cell and its four neighbours are then rated by floor type. For example, water on an
// ordinary cell with one angry floor, two soil cells and a missing neighbour gives 1000 + 5000 +
// 2000 = 8000.
int32_t KQEraseStrategyTargetFirst::GetGrassMakerScore(const KQOBJECT_POSSIBLEMOVE& move) const {
    if (move.CountObjectType(kGrassMaker, false) == 0) {
        return 0;
    }
    const std::shared_ptr<KQObject> water = move.FindObjectType(kWater, true);
    const std::shared_ptr<KQCell> waterCell = water ? water->GetParentCell() : nullptr;
    if (!waterCell) {
        return 0;
    }
    int32_t score = 0;
    const auto addFloor = [&score](const std::shared_ptr<KQCell>& cell) {
        if (!cell) {
            return;
        }
        // Other floor types, grass among them, add nothing.
        const int32_t type = cell->GetCellType();
        if (type == kAngryFloorCell) {
            score += 5000;
        } else if (type == kSoilCell || type == kOrdinaryCell) {
            score += 1000;
        }
    };
    addFloor(waterCell);
    for (KQDIRECTION dir :
         {KQDIRECTION_LEFT, KQDIRECTION_RIGHT, KQDIRECTION_DOWN, KQDIRECTION_UP}) {
        addFloor(waterCell->GetNeighbourCell(dir));
    }
    return score;
}
