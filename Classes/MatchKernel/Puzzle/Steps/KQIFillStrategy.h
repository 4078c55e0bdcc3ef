#pragma once
// A way to refill the board after erasures: objects fall into the emptied cells and new
// ones enter through the generating cells, recorded frame by frame for the presentation.
// A strategy is made for one fill on a board (the level's cell map) and its level.
//
// The distance map holds, for every cell, its distance to the top of the board along
// passable cells (valid, not frozen, empty or holding a movable object): 1 for a passable
// cell of row 0, else the least of (above + 1, above-left + 2, above-right + 2); 999999
// for a cell that is not passable. Positions off the board read as 99999.

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQRuntimeTypes.h"

class KQCell;
class KQCellMap;
class KQLevelRuntimeBase;
class KQObject;

class KQIFillStrategy {
public:
    // The board is required (fatal "Cell map must be valid!").
    KQIFillStrategy(std::shared_ptr<KQCellMap> cellMap, std::shared_ptr<KQLevelRuntimeBase> level);
    KQIFillStrategy(const KQIFillStrategy&) = delete;
    KQIFillStrategy& operator=(const KQIFillStrategy&) = delete;
    virtual ~KQIFillStrategy();

    // Fills the board; the frames of every object that moved.
    virtual KQOBJECT_FRAMES Fill() = 0;

    // The board's cell (empty off the board) and the level's next object for the column
    // (empty without a level).
    std::shared_ptr<KQCell> GetCell(int32_t x, int32_t y) const;
    std::shared_ptr<KQObject> GenerateNewObject(int32_t column) const;

    // The distance map; writes off the board are ignored.
    void SetDistToExit(int32_t x, int32_t y, int32_t value) {
        if (IsOnBoard(x, y)) {
            m_aDistMap[x + y * m_iSize] = value;
        }
    }
    int32_t GetDistToExit(int32_t x, int32_t y) const {
        return IsOnBoard(x, y) ? m_aDistMap[x + y * m_iSize] : kOffBoardDistance;
    }
    void RebuildDistMap();

    // The strategy was made on this board as its cells are now (Initialize rebuilds them).
    bool IsMadeOn(const KQCellMap& cellMap) const;

protected:
    static constexpr int32_t kOffBoardDistance = 99999;

    bool IsOnBoard(int32_t x, int32_t y) const {
        return x >= 0 && x < m_iSize && y >= 0 && y < m_iSize;
    }
    // The cell at an on-board position, without taking a reference to it.
    KQCell& CellAt(int32_t x, int32_t y) const { return *m_aCells[x + y * m_iSize]; }

    std::shared_ptr<KQCellMap> m_pCellMap;
    std::shared_ptr<KQLevelRuntimeBase> m_pLevel;
    int32_t m_iSize;
    // Row by row; the cell map keeps them alive.
    std::vector<KQCell*> m_aCells;
    uint32_t m_iCellsGeneration;
    // Row by row, as the cells.
    std::vector<int32_t> m_aDistMap;
};
