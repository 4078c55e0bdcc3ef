/*
 * Rates every possible move with one integer weight and hands out the heaviest. InitTypeScore
 * first turns the open collect targets into weights per type; SortNextMove then works out how
 * pieces flow down the board, spreads weights over the cells, and rates the moves by the cells and
 * objects they touch. Each step reads the results of the one before, so their order is fixed. The
 * cell data is shared by all ratings, and rating a move swaps two objects on the real board for a
 * moment and puts them back.
 */
#include "KQEraseStrategyIntelligent.h"

#include <algorithm>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObjectWrapper.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

// Drops stop below this depth.
constexpr int32_t kMaxDropDepth = 29;

constexpr const char* kDumpRule = "========================\n";

// Truncation toward zero of a weight computed in floats.
int32_t Truncate(float weight) {
    return static_cast<int32_t>(weight);
}

}  // namespace

// The ranking lives in m_aSortedMoves while the inherited list keeps its found order, so the base
// version would return the wrong move. Before SortNextMove has run the result is the empty move.
KQOBJECT_POSSIBLEMOVE KQEraseStrategyIntelligent::GetNextMove() const {
    return m_aSortedMoves.empty() ? KQOBJECT_POSSIBLEMOVE() : m_aSortedMoves.front().move;
}

std::string KQEraseStrategyIntelligent::Dump() const {
    std::string text = kDumpRule;
    text += FormatStr("Block: %f\n", static_cast<double>(m_fBlockRatio));
    for (const MOVE_WITH_WEIGHT& sorted : m_aSortedMoves) {
        text += FormatStr("<%d>", sorted.weight);
    }
    text += "\n";
    for (KQOBJECT_TYPE type = 0; type < kTypeCount; ++type) {
        // Only types with a weight are printed; the second loop marks climber weights with a c.
        if (const int32_t weight = m_aCollectWeights[static_cast<size_t>(type)]) {
            text += FormatStr("<%d:%d>", type, weight);
        }
    }
    for (KQOBJECT_TYPE type = 0; type < kTypeCount; ++type) {
        if (const int32_t weight = m_aClimberCollectWeights[static_cast<size_t>(type)]) {
            text += FormatStr("<c%d:%d>", type, weight);
        }
    }
    text += "\n";
    // Without a board the size is 0 and the grid is simply left out.
    const int32_t size = m_pCellMap ? m_pCellMap->GetMapSize() : 0;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const ERASE_CELL_DATA& data = GetCellData(x, y);
            const std::string drop = FormatStr("D%2d", data.iDropWeight);
            switch (data.iStatus) {
                case ERASE_CELL_DATA::kFed:
                    text += FormatStr("|%s|", drop.c_str());
                    break;
                case ERASE_CELL_DATA::kOutsideFill:
                    text += FormatStr("*%s*", drop.c_str());
                    break;
                case ERASE_CELL_DATA::kImpassable:
                    text += FormatStr("#%s#", drop.c_str());
                    break;
                case ERASE_CELL_DATA::kNoCell:
                    text += "@--@";
                    break;
                default:
                    text += "?--?";
                    break;
            }
        }
        text += "\n";
    }
    text += kDumpRule;
    return text;
}

void KQEraseStrategyIntelligent::InitTypeScore() {
    // The base version must run first, since it reads the collect targets that everything below
    // goes through.
    KQEraseStrategy::InitTypeScore();
    m_aCollectWeights.fill(0);
    m_aClimberCollectWeights.fill(0);
    m_fNormalTargetRatio = 0;

    // The range of totals takes in finished targets too, so completing one does not shift the
    // weights of the others.
    int32_t least = 9999;
    int32_t greatest = 0;
    for (const COLLECT_TARGET_INFO& target : m_aCollectTargets) {
        least = std::min(least, target.iTotalCount);
        greatest = std::max(greatest, target.iTotalCount);
    }
    int32_t totalWeight = 0;
    int32_t normalWeight = 0;
    for (const COLLECT_TARGET_INFO& target : m_aCollectTargets) {
        // The target with the fewest pieces weighs the full base weight, the most half of it.
        int32_t weight = BASE_OBJECT_WEIGHT;
        // Totals of 10, 20 and 30 give shares 0, 0.5 and 1, hence factors 1, 0.75 and 0.5 of the
        // base weight. When all totals are equal the division would be 0 by 0, so every target
        // keeps the full weight.
        if (least != greatest) {
            const float share = static_cast<float>(target.iTotalCount - least) /
                                static_cast<float>(greatest - least);
            weight = Truncate((0.5f + (1 - share) * 0.5f) * BASE_OBJECT_WEIGHT);
        }
        if (target.iCurCount >= target.iTotalCount) {
            continue;
        }
        // A target that lacks a single piece is pushed ahead of its usual weight.
        if (target.iCurCount + 1 == target.iTotalCount) {
            weight += LAST_ONE_ADDITION;
        }
        if (weight == 0) {
            continue;
        }
        if (IsScoredType(target.iCollectType)) {
            const size_t index = static_cast<size_t>(target.iCollectType);
            if (target.bIsClimber) {
                // The climber addition goes only into the table; the sums for the ratio below use
                // the weight without it.
                m_aClimberCollectWeights[index] = weight + BALLOON_ADDITION;
            } else {
                m_aCollectWeights[index] = weight;
            }
        }
        // Targets whose type has no slot in the tables still count here, so they influence the
        // ratio although GetCollectWeight gives 0 for them.
        totalWeight += weight;
        if (target.iCollectType == KQOBJECT_TYPE_ANY_NORMAL ||
            KQObject::GetCanAngryByType(target.iCollectType)) {
            normalWeight += weight;
        }
    }
    // If the open targets weigh 60 for normal pieces and 40 for others, the ratio is 0.6. With
    // nothing open it stays 0, and the floor weights scaled by it vanish.
    if (totalWeight > 0) {
        m_fNormalTargetRatio = static_cast<float>(normalWeight) / static_cast<float>(totalWeight);
    }
}

bool KQEraseStrategyIntelligent::SortNextMove() {
    QOR_REQUIRE(!m_aPossibleMoves.empty(), "Possible move must exist!");
    // The feed links and the block ratio made here are needed by BuildCellWeightData, and both
    // must be done before the first move is rated.
    ReadCellData();
    BuildCellWeightData();
    m_aSortedMoves.clear();
    m_aSortedMoves.reserve(m_aPossibleMoves.size());
    for (const KQOBJECT_POSSIBLEMOVE& move : m_aPossibleMoves) {
        m_aSortedMoves.push_back({move, GetMoveWeight(move)});
    }
    // Being stable, the sort leaves moves of equal weight in the order they were found, so the
    // choice does not vary between runs on the same list.
    std::stable_sort(m_aSortedMoves.begin(), m_aSortedMoves.end(),
                     [](const MOVE_WITH_WEIGHT& left, const MOVE_WITH_WEIGHT& right) {
                         return left.weight > right.weight;
                     });
    return true;
}

void KQEraseStrategyIntelligent::ReadCellData() {
    const int32_t size = m_pCellMap->GetMapSize();
    // AddFeed stores pointers to elements of this vector, so it must not be resized again until
    // the ratings are done. Assigning fresh elements also drops the links and weights of an
    // earlier run.
    m_aCellData.assign(static_cast<size_t>(size * size), ERASE_CELL_DATA{});
    int32_t validCells = 0;
    int32_t blockedCells = 0;
    // Rows go from top to bottom because a cell's status is derived from the row above it, which
    // has to be settled by then.
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            ERASE_CELL_DATA& data = CellData(x, y);
            data.iCol = x;
            data.iRow = y;
            const std::shared_ptr<KQCell>& cell = m_pCellMap->GetCell(x, y);
            if (!cell || cell->GetCellType() == KQCELL_TYPE_NONE) {
                data.iStatus = ERASE_CELL_DATA::kNoCell;
                continue;
            }
            ++validCells;
            if (!cell->IsPassableCell()) {
                data.iStatus = ERASE_CELL_DATA::kImpassable;
                // An impassable cell counts as blocked only if it can be opened; permanent
                // obstacles enlarge just the number of valid cells.
                if (cell->CanBePassableCell()) {
                    ++blockedCells;
                }
                continue;
            }
            // A generating cell is a source of the flow: it needs no feeder and keeps the initial
            // distance and depth.
            if (cell->CanGenerateNewObject()) {
                data.iStatus = ERASE_CELL_DATA::kFed;
                continue;
            }
            if (y == 0) {
                data.iStatus = ERASE_CELL_DATA::kOutsideFill;
                continue;
            }
            ERASE_CELL_DATA& above = CellData(x, y - 1);
            // A straight fall is taken before either diagonal is looked at, and costs 1 in
            // distance where a diagonal costs 2.
            if (above.iStatus == ERASE_CELL_DATA::kFed) {
                data.iStatus = ERASE_CELL_DATA::kFed;
                data.iDistance = above.iDistance + 1;
                data.iDepth = above.iDepth + 1;
                above.AddFeed(&data);
                continue;
            }
            ERASE_CELL_DATA& aboveLeft = CellData(x - 1, y - 1);
            ERASE_CELL_DATA& aboveRight = CellData(x + 1, y - 1);
            const bool leftFed = aboveLeft.iStatus == ERASE_CELL_DATA::kFed;
            const bool rightFed = aboveRight.iStatus == ERASE_CELL_DATA::kFed;
            ERASE_CELL_DATA* feeder = nullptr;
            if (leftFed && rightFed) {
                // The nearer side feeds the cell: with distances 4 on the left and 2 on the right
                // it is the right, giving distance 4 here. At equal distances, say 3 and 3, the
                // left sets the distance to 5, but the right is linked as well, since pieces may
                // come from both.
                feeder = aboveRight.iDistance < aboveLeft.iDistance ? &aboveRight : &aboveLeft;
                if (aboveLeft.iDistance == aboveRight.iDistance) {
                    aboveRight.AddFeed(&data);
                }
            } else if (leftFed) {
                feeder = &aboveLeft;
            } else if (rightFed) {
                feeder = &aboveRight;
            }
            // The cell is passable but nothing flows into it, so it adds to the blocked share.
            if (!feeder) {
                data.iStatus = ERASE_CELL_DATA::kOutsideFill;
                ++blockedCells;
                continue;
            }
            data.iStatus = ERASE_CELL_DATA::kFed;
            data.iDistance = feeder->iDistance + 2;
            data.iDepth = feeder->iDepth + 1;
            feeder->AddFeed(&data);
        }
    }
    // With 6 blocked cells among 48 valid ones the ratio is 0.125; a board without valid cells
    // gives 0 and not a division by zero.
    m_fBlockRatio =
        validCells > 0 ? static_cast<float>(blockedCells) / static_cast<float>(validCells) : 0;
}

void KQEraseStrategyIntelligent::BuildCellWeightData() {
    const int32_t size = m_pCellMap->GetMapSize();
    // These counts grow down the rows, so a cell is weighted by the special floors at and above it
    // in its column. With grass in rows 2 and 4, rows 0 and 1 count 0, rows 2 and 3 count 1, and
    // from row 4 on it is 2. Gaps in the column do not reset the count.
    std::vector<int32_t> grassInColumn(static_cast<size_t>(size), 0);
    std::vector<int32_t> angryFloorInColumn(static_cast<size_t>(size), 0);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const std::shared_ptr<KQCell>& cell = m_pCellMap->GetCell(x, y);
            if (!cell || cell->GetCellType() == KQCELL_TYPE_NONE) {
                continue;
            }
            ERASE_CELL_DATA& data = CellData(x, y);
            if (data.iStatus == ERASE_CELL_DATA::kFed) {
                data.iDeep = data.iDepth;
            }
            const int32_t type = cell->GetCellType();
            const size_t column = static_cast<size_t>(x);
            if (type == KQCELL_TYPE_GRASS) {
                ++grassInColumn[column];
            } else if (type == KQCELL_TYPE_ANGRY_FLOOR) {
                ++angryFloorInColumn[column];
            }
            data.iCellWeight = Truncate(static_cast<float>(data.iCellWeight) +
                                        static_cast<float>(GRESS_DEEP_ADD * grassInColumn[column]) *
                                            m_fNormalTargetRatio);
            data.iCellWeight =
                Truncate(static_cast<float>(data.iCellWeight) +
                         static_cast<float>(MUD_DEPP_ADD * angryFloorInColumn[column]) *
                             m_fNormalTargetRatio);
            if (type == KQCELL_TYPE_SOIL) {
                const int32_t soilWeight = GetCollectWeight(KQOBJECT_TYPE_SOIL_TARGET, false);
                data.iCellWeight += soilWeight;
                // The cell itself has the full soil weight, and its four neighbours get a share as
                // side weight.
                AddSideWeight(x, y, static_cast<float>(soilWeight) * SOIL_SIDE_PERCENTAGE);
            }
            if (cell->IsFrozen()) {
                // Opening frozen cells matters more the more of the board is blocked, hence the
                // scaling by the block ratio.
                data.iCellWeight =
                    Truncate(static_cast<float>(data.iCellWeight) + BLOCK_ADDITION * m_fBlockRatio);
            }
            if (const std::shared_ptr<KQObject>& object = cell->GetCellObject()) {
                // The weight goes to the cells around the object, not to its own, because a move
                // is rated by the cells where it erases.
                AddSideWeight(x, y, GetSideWeightOf(*object));
            }
        }
    }
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const std::shared_ptr<KQCell>& cell = m_pCellMap->GetCell(x, y);
            // The object below is used without a null test, so this check has to stay in front of
            // it.
            if (!cell || !cell->HasMovableObject()) {
                continue;
            }
            const std::shared_ptr<KQObject>& object = cell->GetCellObject();
            // Erasing in the cells that a collectible's cell feeds lets it sink, so its weight is
            // spread along the feed links. An object that is both collectible and a climber is
            // treated as collectible only.
            if (object->IsCollectibleObject()) {
                AddWeightDropDown(CellData(x, y), GetCollectWeight(object->GetType(), false), 0);
            } else if (object->IsClimber()) {
                AddWeightDropDown(CellData(x, y), BALLOON_ADDITION, 0);
            }
        }
    }
}

void KQEraseStrategyIntelligent::AddWeightDropDown(ERASE_CELL_DATA& cell, int32_t weight,
                                                   int32_t depth) {
    // Depth starts at 0, so a route covers at most 30 cells. Feed links always lead one row down
    // and cannot form a circle. A cell reached by two routes takes the weight once for each.
    if (weight == 0 || depth > kMaxDropDepth || cell.iStatus == ERASE_CELL_DATA::kNoCell) {
        return;
    }
    cell.iDropWeight += weight;
    for (int32_t i = 0; i < cell.iFeedCount; ++i) {
        AddWeightDropDown(*cell.aFeeds[static_cast<size_t>(i)], weight, depth + 1);
    }
}

int32_t KQEraseStrategyIntelligent::GetMoveWeight(const KQOBJECT_POSSIBLEMOVE& move) {
    // Returning early for an empty object list also protects the division by the number of erased
    // objects further down.
    if (!move.m_pObject || move.m_kObjects.empty()) {
        return 0;
    }
    // The swap is made for the rating so that the objects stand where the move puts them.
    const std::shared_ptr<KQCell> movingCell = move.m_pObject->GetParentCell();
    const std::shared_ptr<KQCell> destCell = m_pCellMap->GetCell(move.m_kDestIndex);
    // This has to be read before the swap, after which the destination cell holds the moving
    // object.
    const std::shared_ptr<KQObject> swappedObject = destCell ? destCell->GetCellObject() : nullptr;
    const int32_t movingRow = movingCell ? movingCell->GetY() : 0;
    const int32_t swappedRow = destCell ? destCell->GetY() : 0;
    // The flag is true only if the switch really took place. Otherwise the move is rated on the
    // board as it stands, and nothing is switched back later.
    const bool swapped =
        movingCell && destCell && movingCell != destCell && movingCell->SwitchObjectWith(destCell);

    // Each object is passed the row it had before the swap, so that the helper can tell whether it
    // went down.
    int32_t weight = GetPlacedObjectWeight(move.m_pObject, movingRow) +
                     GetPlacedObjectWeight(swappedObject, swappedRow);
    bool blocked = false;
    int32_t deepSum = 0;
    int32_t collectWeight = 0;
    for (const std::shared_ptr<KQObject>& object : move.m_kObjects) {
        const std::shared_ptr<KQCell> cell = object->GetParentCell();
        if (!cell) {
            continue;
        }
        const int32_t floor = cell->GetCellType();
        if ((object->IsAngry() && floor != KQCELL_TYPE_GRASS) ||
            (object->CanAngry() && floor == KQCELL_TYPE_ANGRY_FLOOR)) {
            // One such object anywhere in the move is enough to cancel the collect weight of the
            // whole move; the weights of the cells remain.
            blocked = true;
        }
        const ERASE_CELL_DATA& data = GetCellData(cell->GetX(), cell->GetY());
        // The parent cell was asked for after the swap, so the two swapped objects are rated by
        // the squares they would be erased on.
        weight += data.iDropWeight + data.iCellWeight + data.iSideWeight;
        deepSum += data.iDeep;
        collectWeight +=
            GetCollectWeight(object->GetType(), object->IsClimber()) * object->GetCountOnTarget();
    }
    // Objects around the move of a type the board does not hold are none.
    if (IsTypeOnBoard(KQOBJECT_TYPE_CLAMP_BAG)) {
        weight += CLAMP_BOX_SIDE_ADDITION *
                  move.GetChangeStateObjectNum(m_pCellMap, KQOBJECT_TYPE_CLAMP_BAG);
    }
    if (IsTypeOnBoard(KQOBJECT_TYPE_WRAPPER)) {
        for (const std::shared_ptr<KQObject>& wrapper :
             move.GetChangeStateObjects(m_pCellMap, KQOBJECT_TYPE_WRAPPER)) {
            const std::shared_ptr<KQObjectWrapper> asWrapper = wrapper->GetAsWrapperObject();
            if (asWrapper && asWrapper->GetOriginObj()) {
                const int32_t wrapped =
                    GetCollectWeight(asWrapper->GetOriginObj()->GetType(), false);
                // The fraction is cut off after each wrapper, so several of them can add slightly
                // less than their exact sum.
                weight = Truncate(static_cast<float>(weight) +
                                  static_cast<float>(wrapped) * SIDE_ERASE_PERCENTAGE);
            }
        }
    }
    // Nothing between the swap and this point may return early, or the level would keep a move
    // that was only being rated.
    if (swapped) {
        movingCell->SwitchObjectWith(destCell);
    }

    if (move.IsMerge()) {
        int32_t mergeWeight = 0;
        for (KQOBJECT_TYPE type : move.GetMergeDest()) {
            mergeWeight += GetCollectWeight(type, false);
        }
        weight = Truncate(static_cast<float>(weight) +
                          static_cast<float>(mergeWeight) * MERGE_PERCENTAGE);
    }
    if (blocked) {
        collectWeight = 0;
    }
    const int32_t erased = static_cast<int32_t>(move.m_kObjects.size());
    // The mean is over all objects of the move; those without a cell add no depth but still count
    // in the divisor.
    const float meanDeep = static_cast<float>(deepSum) / static_cast<float>(erased);
    int32_t result =
        Truncate(static_cast<float>(weight) + meanDeep * DEEP_PERCENTAGE) + collectWeight;
    // Three erased objects earn nothing extra, 4 earn 8 and 5 earn 10.
    if (erased > 3) {
        result += 2 * erased;
    }
    if (move.IsFiveLineErase(m_pCellMap)) {
        result += FIVE_LINE_ERASE_ADDITION;
    }
    return result;
}

int32_t KQEraseStrategyIntelligent::GetCollectWeight(KQOBJECT_TYPE type, bool climber) const {
    if (!IsScoredType(type)) {
        return 0;
    }
    const size_t index = static_cast<size_t>(type);
    return climber ? m_aClimberCollectWeights[index] : m_aCollectWeights[index];
}

const ERASE_CELL_DATA& KQEraseStrategyIntelligent::GetCellData(int32_t x, int32_t y) const {
    const int32_t size = m_pCellMap ? m_pCellMap->GetMapSize() : 0;
    // The size test also covers calls made before ReadCellData, when the vector is still empty, by
    // answering with the outside cell.
    if (x < 0 || y < 0 || x >= size || y >= size ||
        m_aCellData.size() != static_cast<size_t>(size * size)) {
        return m_kOutsideCell;
    }
    return m_aCellData[static_cast<size_t>(x + y * size)];
}

ERASE_CELL_DATA& KQEraseStrategyIntelligent::CellData(int32_t x, int32_t y) {
    // Reuses the bounds check of the const version. Out of range this is the shared outside cell,
    // so a caller that may step over the edge must check the status before writing.
    return const_cast<ERASE_CELL_DATA&>(std::as_const(*this).GetCellData(x, y));
}

void KQEraseStrategyIntelligent::AddSideWeight(int32_t x, int32_t y, float weight) {
    if (weight == 0) {
        return;
    }
    static constexpr int32_t kOffsets[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto& offset : kOffsets) {
        ERASE_CELL_DATA& neighbour = CellData(x + offset[0], y + offset[1]);
        if (neighbour.iStatus != ERASE_CELL_DATA::kNoCell) {
            // Truncation happens at every addition: starting from 10, adding 3.5 twice gives 13
            // and then 16, not 17.
            neighbour.iSideWeight = Truncate(static_cast<float>(neighbour.iSideWeight) + weight);
        }
    }
}

float KQEraseStrategyIntelligent::GetSideWeightOf(const KQObject& object) const {
    const auto plain = [this](KQOBJECT_TYPE type) {
        return static_cast<float>(GetCollectWeight(type, false));
    };
    // Grows with the blocked share of the board and is 0 when nothing is blocked; only flowers and
    // the two ice types include it.
    const float obstacle = BLOCK_ADDITION * m_fBlockRatio;
    switch (object.GetType()) {
        case KQOBJECT_TYPE_FLOWER:
            return obstacle + plain(KQOBJECT_TYPE_FLOWER) * SIDE_ERASE_PERCENTAGE;
        case KQOBJECT_TYPE_ICE:
        case KQOBJECT_TYPE_DEEP_ICE:
            // Both ice types are rated by the collect weight of plain ice.
            return obstacle + plain(KQOBJECT_TYPE_ICE) * SIDE_ERASE_PERCENTAGE;
        case KQOBJECT_TYPE_BARREL:
            return plain(KQOBJECT_TYPE_WATER) * SIDE_ERASE_PERCENTAGE;
        case KQOBJECT_TYPE_WOLF:
            // The plain and the climber weight of the carrot are added before the side share is
            // taken.
            return (plain(KQOBJECT_TYPE_CARROT) +
                    static_cast<float>(GetCollectWeight(KQOBJECT_TYPE_CARROT, true))) *
                   SIDE_ERASE_PERCENTAGE;
        case KQOBJECT_TYPE_HOLE:
        case KQOBJECT_TYPE_MOLE:
            return plain(KQOBJECT_TYPE_DIAMOND_TARGET);
        case KQOBJECT_TYPE_POLAR_BEAR:
            return plain(KQOBJECT_TYPE_ICE) + plain(KQOBJECT_TYPE_POLAR_BEAR);
        case KQOBJECT_TYPE_ELECTRODE:
            return object.GetState() == 0 || object.GetState() == 4
                       ? static_cast<float>(ELECTRODE_ADDITION)
                       : 0.0f;
        default:
            return 0;
    }
}

int32_t KQEraseStrategyIntelligent::GetPlacedObjectWeight(const std::shared_ptr<KQObject>& object,
                                                          int32_t rowBefore) const {
    // Meant to be called after the swap: the parent cell is then the new square, while rowBefore
    // still tells the old row.
    const std::shared_ptr<KQCell> cell = object ? object->GetParentCell() : nullptr;
    if (!cell) {
        return 0;
    }
    int32_t weight = 0;
    if (object->GetType() == KQOBJECT_TYPE_GRASS_MAKER) {
        const int32_t angryFloors = static_cast<int32_t>(
            m_pCellMap->FindCellsAroundIn4Dir(cell->GetIndex(), KQCELL_TYPE_ANGRY_FLOOR).size());
        // With two angry floors next to the new square the addition counts three times, with none
        // once.
        weight += GRASSMAKER_ADDITION * (1 + angryFloors);
    }
    if (object->IsCollectibleObject()) {
        weight += 10000;
    }
    // Rows are numbered downwards, so a climber going from row 3 to 4 earns the addition, while a
    // sideways or upward move earns nothing.
    if (object->IsClimber() && cell->GetY() > rowBefore) {
        weight += BALLOON_ADDITION;
    }
    return weight;
}
