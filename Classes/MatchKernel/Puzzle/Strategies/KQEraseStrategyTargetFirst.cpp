/*
 * Ranks the possible moves by points and hands out the best one. SortNextMove has to run first: it
 * scores each move between BeginScoring and EndScoring and sorts pairs of score and list position,
 * leaving the move list itself as it was. GetNextMove and GetSortedMoves then look moves up
 * through those positions, so the list must not change between sorting and reading. A score is a
 * plain sum: points for the erased objects, then for the surroundings of the move, then for a
 * grass maker.
 */
#include "KQEraseStrategyTargetFirst.h"

#include <algorithm>
#include <array>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// Indexed by the number of erased objects. The values do not rise steadily: five objects earn 100,
// as much as ten, while six earn only 20.
constexpr std::array<int32_t, 15> kEraseBonus = {0,  0,  0,   0,   10,  100, 20, 40,
                                                 60, 80, 100, 120, 140, 160, 180};

}  // namespace

int32_t KQEraseStrategyTargetFirst::GetEraseBonus(int32_t objectCount) {
    if (objectCount < 0) {
        return 0;
    }
    // Counts 0 to 14 are read from the table; 15 falls through to 180 + 20 * (15 + 1 - 15) = 200.
    if (objectCount < static_cast<int32_t>(kEraseBonus.size())) {
        return kEraseBonus[static_cast<size_t>(objectCount)];
    }
    // The table's last step, continued.
    return kEraseBonus.back() + 20 * (objectCount + 1 - static_cast<int32_t>(kEraseBonus.size()));
}

// Before the first sort the ranking is empty and a default-constructed move comes back, so callers
// must be ready for one without a moving object.
KQOBJECT_POSSIBLEMOVE KQEraseStrategyTargetFirst::GetNextMove() const {
    return m_aRanking.empty() ? KQOBJECT_POSSIBLEMOVE()
                              : m_aPossibleMoves[m_aRanking.front().place];
}

bool KQEraseStrategyTargetFirst::SortNextMove() {
    QOR_REQUIRE(!m_aPossibleMoves.empty(), "Possible move must exist!");
    // The scores are sorted with the moves' places: a move is too large to be shifted about by
    // the sort. Equal scores keep the list order.
    m_aRanking.clear();
    m_aRanking.reserve(m_aPossibleMoves.size());
    BeginScoring();
    for (size_t place = 0; place < m_aPossibleMoves.size(); ++place) {
        m_aRanking.push_back({GetScoreForMove(m_aPossibleMoves[place]), place});
    }
    EndScoring();
    // std::sort is not stable, so the place decides ties: scores 50, 80, 50 at places 0, 1, 2 come
    // out as places 1, 0, 2.
    std::sort(m_aRanking.begin(), m_aRanking.end(), [](const Ranked& left, const Ranked& right) {
        return left.score != right.score ? left.score > right.score : left.place < right.place;
    });
    // Copies made for an earlier ranking are dropped here; without resetting the flag
    // GetSortedMoves would keep returning the old order.
    m_aSortedMoves.clear();
    m_bSortedMovesMade = false;
    return true;
}

const std::vector<SORT_POSSIBLE_MOVE>& KQEraseStrategyTargetFirst::GetSortedMoves() const {
    if (!m_bSortedMovesMade) {
        m_aSortedMoves.reserve(m_aRanking.size());
        for (const Ranked& move : m_aRanking) {
            m_aSortedMoves.push_back({m_aPossibleMoves[move.place], move.score});
        }
        m_bSortedMovesMade = true;
    }
    return m_aSortedMoves;
}

int32_t KQEraseStrategyTargetFirst::GetScoreForMove(const KQOBJECT_POSSIBLEMOVE& move) const {
    QOR_REQUIRE(move.m_pObject && !move.m_kObjects.empty(), "Move should be valid!");
    const bool movesOntoGrass =
        m_pCellMap->GetCell(move.m_kDestIndex) &&
        m_pCellMap->GetCell(move.m_kDestIndex)->GetCellType() == KQCELL_TYPE_GRASS;
    const bool soilIsTarget = IsTargetType(KQOBJECT_TYPE_SOIL_TARGET);
    int32_t score = 0;
    int32_t lowestRow = 0;
    bool angry = false;
    for (const std::shared_ptr<KQObject>& object : move.m_kObjects) {
        const KQOBJECT_TYPE type = object->GetType();
        const int32_t count = object->GetCountOnTarget();
        if (object->IsClimber() && IsLevelTargetType(type, true)) {
            score += 2000 * count;
        }
        score += GetScoreOfType(type, false) * count;
        if (const KQCell* cell = object->GetParentCellPtr()) {
            if (cell->IsFrozen()) {
                score += 10;
            }
            if (soilIsTarget && cell->GetCellType() == KQCELL_TYPE_SOIL) {
                score += 1000;
            }
            lowestRow = std::max(lowestRow, cell->GetY());
        }
        // One angry object is enough to void the sum, but the moving object is exempt when its
        // destination square is grass.
        if (object->IsAngry() && !(object == move.m_pObject && movesOntoGrass)) {
            angry = true;
        }
    }
    // Only the points gathered in the loop are voided; the terms around the move are still added
    // below. Otherwise the row is halved as an integer: row 7 with five objects adds 3 + 100 =
    // 103.
    if (angry) {
        score = 0;
    } else {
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
    if (IsTargetType(KQOBJECT_TYPE_FLOWER)) {
        score += GetTypeScore(KQOBJECT_TYPE_FLOWER) * around(KQOBJECT_TYPE_FLOWER) * 50;
    }
    if (IsTargetType(KQOBJECT_TYPE_ICE)) {
        score += GetTypeScore(KQOBJECT_TYPE_ICE) * around(KQOBJECT_TYPE_ICE) * 50;
    }
    // The target and the object counted differ here: water is scored by the barrels around the
    // move, as eggs are by tortoises and diamonds by holes and moles further down.
    if (IsTargetType(KQOBJECT_TYPE_WATER)) {
        score += GetTypeScore(KQOBJECT_TYPE_WATER) * around(KQOBJECT_TYPE_BARREL) * 50;
    }
    if (IsTargetType(KQOBJECT_TYPE_POLAR_BEAR)) {
        const int32_t bears =
            IsTypeOnBoard(KQOBJECT_TYPE_POLAR_BEAR) ? move.GetAffectedPolarBearNum(m_pCellMap) : 0;
        score += GetTypeScore(KQOBJECT_TYPE_POLAR_BEAR) * bears * 400;
    }
    // Clamp bags, electrodes, climbers, wrappers and the wolf count whether or not they are
    // targets.
    score += 4000 * changing(KQOBJECT_TYPE_CLAMP_BAG);
    if (IsTypeOnBoard(KQOBJECT_TYPE_ELECTRODE)) {
        score += 500 * move.GetElectrodeChangeNum(m_pCellMap);
    }
    if (IsClimberOnBoard()) {
        score += 5000 * move.GetClimberChangeNum(m_pCellMap);
    }
    if (IsTypeOnBoard(KQOBJECT_TYPE_WRAPPER)) {
        score += move.GetWrapperChangeNum(m_pCellMap, m_kTargetTypes);
    }
    // The 100000 is a flat amount, added once however many wolves are around, and left out when
    // the wolf found is in state 1.
    if (around(KQOBJECT_TYPE_WOLF) > 0) {
        const std::shared_ptr<KQObject> wolf =
            m_pCellMap->FindObject([](const std::shared_ptr<KQObject>& object) {
                return object->GetType() == KQOBJECT_TYPE_WOLF;
            });
        if (wolf && wolf->GetState() != 1) {
            score += 100000;
        }
    }
    if (IsTargetType(KQOBJECT_TYPE_EGG)) {
        score += GetTypeScore(KQOBJECT_TYPE_EGG) * around(KQOBJECT_TYPE_TORTOISE) * 50;
    }
    if (IsTargetType(KQOBJECT_TYPE_DIAMOND_TARGET)) {
        score += GetTypeScore(KQOBJECT_TYPE_DIAMOND_TARGET) * around(KQOBJECT_TYPE_HOLE) * 50;
        score += GetTypeScore(KQOBJECT_TYPE_DIAMOND_TARGET) * around(KQOBJECT_TYPE_MOLE) * 25;
    }
    // One of the two types as a target and either of them on the board is enough; they need not be
    // the same type.
    if ((IsTargetType(KQOBJECT_TYPE_NUT) || IsTargetType(KQOBJECT_TYPE_BANANA)) &&
        (IsTypeOnBoard(KQOBJECT_TYPE_NUT) || IsTypeOnBoard(KQOBJECT_TYPE_BANANA))) {
        const int32_t improve = move.GetCollectibleObjsDistanceImprove(m_pCellMap);
        if (improve != 0) {
            QorLog(0, "Collectible count for move: %d\r\n", improve);
        }
        score += 100 * improve;
    }
    return score + GetGrassMakerScore(move);
}

// Needs both a grass maker and a water piece that sits in a cell; otherwise the term is 0. Water
// on soil with two angry floors beside it and grass on the other sides gives 1000 + 2 * 5000 =
// 11000.
int32_t KQEraseStrategyTargetFirst::GetGrassMakerScore(const KQOBJECT_POSSIBLEMOVE& move) const {
    if (move.CountObjectType(KQOBJECT_TYPE_GRASS_MAKER, false) == 0) {
        return 0;
    }
    const std::shared_ptr<KQObject> water = move.FindObjectType(KQOBJECT_TYPE_WATER, true);
    const std::shared_ptr<KQCell> waterCell = water ? water->GetParentCell() : nullptr;
    if (!waterCell) {
        return 0;
    }
    int32_t score = 0;
    // A missing neighbour adds nothing, and neither does a floor type not named here, such as
    // grass.
    const auto addFloor = [&score](const std::shared_ptr<KQCell>& cell) {
        if (!cell) {
            return;
        }
        const int32_t type = cell->GetCellType();
        if (type == KQCELL_TYPE_ANGRY_FLOOR) {
            score += 5000;
        } else if (type == KQCELL_TYPE_SOIL || type == KQCELL_TYPE_ORDINARY) {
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
