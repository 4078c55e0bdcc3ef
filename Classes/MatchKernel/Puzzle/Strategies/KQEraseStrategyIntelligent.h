#pragma once
// The intelligent erase strategy: rates the board's cells by the targets, the obstacles and
// what falls where, then rates each move by the cells it clears (GetMoveWeight) and plays
// the heaviest first.
//
// Cell data (ReadCellData), row by row: a generating square is fed by the fill at distance
// and depth 0; a square below a fed one is fed from above (distance and depth + 1); else from
// the fed square above-left or above-right (the nearer, or both when equally near: distance
// + 2, depth + 1). Squares the fill does not reach are outside the fill and count as blocked;
// impassable squares count as blocked when they can become passable.
//
// Cell weights (BuildCellWeightData): grass and angry floors above a square, soil, frozen
// squares and the obstacles beside a square weigh it; every movable collectible or climber
// drops its weight down the squares the fill feeds from its square (AddWeightDropDown), up to
// depth 29.
//
// Collect weights (InitTypeScore): BASE_OBJECT_WEIGHT for the target with the fewest pieces
// to collect down to half of it for the most, LAST_ONE_ADDITION more when one piece short;
// climber targets weigh BALLOON_ADDITION more. Weights computed in floats are truncated
// toward zero at the end of each expression.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Puzzle/Strategies/KQEraseStrategy.h"

// One square as the strategy sees the fill.
struct ERASE_CELL_DATA {
    // iStatus values.
    static constexpr int32_t kFed = 0;
    static constexpr int32_t kOutsideFill = 1;
    static constexpr int32_t kImpassable = 2;
    static constexpr int32_t kNoCell = 3;

    // A square fed from above or diagonally feeds at most the three squares below it.
    void AddFeed(ERASE_CELL_DATA* cell) { aFeeds[static_cast<size_t>(iFeedCount++)] = cell; }

    int32_t iCol = -1;
    int32_t iRow = -1;
    int32_t iDistance = 0;  // to a generating square along the fill
    int32_t iDepth = 0;
    int32_t iStatus = kNoCell;
    std::array<ERASE_CELL_DATA*, 3> aFeeds{};  // the squares this one feeds, iFeedCount used
    int32_t iFeedCount = 0;
    int32_t iDeep = 0;  // the depth, for fed squares
    int32_t iCellWeight = 0;
    int32_t iSideWeight = 0;
    int32_t iDropWeight = 0;
};

struct MOVE_WITH_WEIGHT {
    KQOBJECT_POSSIBLEMOVE move;
    int32_t weight = 0;
};

class KQEraseStrategyIntelligent : public KQEraseStrategy {
public:
    static constexpr int32_t BASE_OBJECT_WEIGHT = 10;
    static constexpr int32_t LAST_ONE_ADDITION = 200;
    static constexpr int32_t BALLOON_ADDITION = 20;
    static constexpr int32_t BLOCK_ADDITION = 15;
    static constexpr int32_t ELECTRODE_ADDITION = 10;
    static constexpr int32_t GRASSMAKER_ADDITION = 20;
    static constexpr int32_t CLAMP_BOX_SIDE_ADDITION = 8;
    static constexpr int32_t FIVE_LINE_ERASE_ADDITION = 1000;
    static constexpr int32_t GRESS_DEEP_ADD = 1;
    static constexpr int32_t MUD_DEPP_ADD = -1;
    static constexpr float SIDE_ERASE_PERCENTAGE = 0.7f;
    static constexpr float SOIL_SIDE_PERCENTAGE = 0.2f;
    static constexpr float MERGE_PERCENTAGE = 1.2f;
    static constexpr float DEEP_PERCENTAGE = 1.2f;

    using KQEraseStrategy::KQEraseStrategy;

    KQOBJECT_POSSIBLEMOVE GetNextMove() const override;
    // "Block: %f", the sorted weights ("<%d>"), the collect weights ("<%d:%d>", climber ones
    // "<c%d:%d>") and the grid of drop weights ("D%2d" framed by the status: "|..|" fed,
    // "*..*" outside the fill, "#..#" impassable, "@--@" no square), between lines of "=".
    std::string Dump() const override;
    // The base type scores, then the collect weights and the normal-target ratio.
    void InitTypeScore() override;
    // Reads the cell data, builds the cell weights, rates every move and sorts them, heaviest
    // first (equal weights keep the list order). An empty list is fatal ("Possible move must
    // exist!"). True.
    bool SortNextMove() override;

    void ReadCellData();
    void BuildCellWeightData();
    // Adds the weight to the square's drop weight and drops it on into the squares it feeds
    // at depth + 1; nothing for a weight of 0, a depth above 29 or a square that is no cell.
    static void AddWeightDropDown(ERASE_CELL_DATA& cell, int32_t weight, int32_t depth);
    // The move's weight on the cell data; 0 for a move without moving object or erased
    // objects. The move's swap is made on the board while rating and undone.
    int32_t GetMoveWeight(const KQOBJECT_POSSIBLEMOVE& move);
    // The climber or the plain collect weight of the type; 0 when it has none.
    int32_t GetCollectWeight(KQOBJECT_TYPE type, bool climber) const;

    // The square's data; the outside cell (status 3) off the board.
    const ERASE_CELL_DATA& GetCellData(int32_t x, int32_t y) const;
    float GetBlockRatio() const { return m_fBlockRatio; }
    float GetNormalTargetRatio() const { return m_fNormalTargetRatio; }
    const std::vector<MOVE_WITH_WEIGHT>& GetSortedMoves() const { return m_aSortedMoves; }

private:
    ERASE_CELL_DATA& CellData(int32_t x, int32_t y);
    // Adds the weight to the side weight of the four neighbours that are cells.
    void AddSideWeight(int32_t x, int32_t y, float weight);
    // The side weight an object gives its neighbours.
    float GetSideWeightOf(const KQObject& object) const;
    // Step 2 of the rating for the moving and the swapped object at their new squares.
    int32_t GetPlacedObjectWeight(const std::shared_ptr<KQObject>& object, int32_t rowBefore) const;

    // Every position off the board: column and row -1, distance and depth 0, no cell.
    ERASE_CELL_DATA m_kOutsideCell;
    std::vector<ERASE_CELL_DATA> m_aCellData;
    std::vector<MOVE_WITH_WEIGHT> m_aSortedMoves;
    float m_fBlockRatio = 0;
    float m_fNormalTargetRatio = 0;
    std::array<int32_t, kTypeCount> m_aCollectWeights{};
    std::array<int32_t, kTypeCount> m_aClimberCollectWeights{};
};
