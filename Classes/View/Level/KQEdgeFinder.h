#pragma once
// The outline of a board: the closed loops of cell sides that part its valid cells (type
// not 0) from the outside and from holes. Each outer loop runs clockwise on the screen (rows
// grow downward) with the cells on its right; a hole's loop runs the other way round it.
// Made, asked once and dropped by the board view.
//
//   KQEdgeFinder finder(cellMap);
//   for (const auto& loop : finder.FindPath()) { ... }   // loop[0] = {{0, 0}, KQEDGEDIR_LEFT}

#include <array>
#include <cstdint>
#include <list>
#include <memory>

#include "Classes/Base/KQBaseDef.h"

class KQCellMap;

// Side of a cell, numbered clockwise on the screen.
enum KQEDGEDIR : int32_t {
    KQEDGEDIR_LEFT = 0,
    KQEDGEDIR_UP = 1,
    KQEDGEDIR_RIGHT = 2,
    KQEDGEDIR_DOWN = 3,
};

// The cell beside a cell on that side, as (column, row) steps.
KQCELLINDEX GetDirOffset(KQEDGEDIR dir);

struct KQEDGEINDEX {
    KQCELLINDEX cell;
    KQEDGEDIR dir = KQEDGEDIR_LEFT;
    bool operator==(const KQEDGEINDEX& other) const {
        return cell.x == other.cell.x && cell.y == other.cell.y && dir == other.dir;
    }
};

class KQEdgeFinder {
public:
    using Loop = std::list<KQEDGEINDEX>;

    // Marks every side that is no border (between two valid cells, or of an invalid cell).
    explicit KQEdgeFinder(std::shared_ptr<const KQCellMap> cellMap);

    // Walks every loop, in the order of their first sides; a copy of the loops found.
    std::list<Loop> FindPath();
    // The first border side not walked yet (cells in number order, sides 0 to 3), or one
    // with column -1 when none is left.
    KQEDGEINDEX FindUnusedEdge() const;
    // On the 8 x 8 board and of a type other than 0.
    bool IsValid(const KQCELLINDEX& cell) const;
    // Logs every loop with its sides.
    void Dump() const;

private:
    static constexpr int32_t kCells = 64;
    bool& Walked(const KQEDGEINDEX& edge);

    std::shared_ptr<const KQCellMap> m_pCellMap;
    std::list<Loop> m_kLoops;
    std::array<bool, kCells * 4> m_abWalked{};
};
