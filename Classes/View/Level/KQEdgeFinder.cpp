/*
 * Traces the borders of the valid cells on an 8 x 8 board as closed loops of cell sides. The
 * constructor marks as walked each side that is no border, so FindPath only has to pick an
 * unmarked side, follow the border from it until it is back there, and repeat until none is left.
 * The marks are set at construction while the walk asks the map again, so the map must not change
 * in between.
 */
#include "KQEdgeFinder.h"

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "libQorSDK/core/internal/QorAssert.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

constexpr int32_t kBoardSize = 8;
constexpr const char* kDirNames[] = {"Left", "Up", "Right", "Down"};

KQEDGEDIR Turned(KQEDGEDIR dir, int32_t steps) {
    // C++ keeps the sign of a remainder, so 4 is added before the second one: LEFT turned by -1
    // gives -1, then 3, which is DOWN.
    return static_cast<KQEDGEDIR>(((dir + steps) % 4 + 4) % 4);
}

KQCELLINDEX Beside(const KQCELLINDEX& cell, KQEDGEDIR dir) {
    const KQCELLINDEX offset = GetDirOffset(dir);
    return KQCELLINDEX(cell.x + offset.x, cell.y + offset.y);
}

}  // namespace

KQCELLINDEX GetDirOffset(KQEDGEDIR dir) {
    switch (dir) {
        case KQEDGEDIR_LEFT:
            return KQCELLINDEX(-1, 0);
        case KQEDGEDIR_UP:
            return KQCELLINDEX(0, -1);
        case KQEDGEDIR_RIGHT:
            return KQCELLINDEX(1, 0);
        case KQEDGEDIR_DOWN:
            return KQCELLINDEX(0, 1);
    }
    return KQCELLINDEX(0, 0);
}

KQEdgeFinder::KQEdgeFinder(std::shared_ptr<const KQCellMap> cellMap)
    : m_pCellMap(std::move(cellMap)) {
    for (int32_t n = 0; n < kCells; ++n) {
        const KQCELLINDEX cell(n % kBoardSize, n / kBoardSize);
        const bool valid = IsValid(cell);
        for (int32_t d = 0; d < 4; ++d) {
            const auto dir = static_cast<KQEDGEDIR>(d);
            Walked({cell, dir}) = !valid || IsValid(Beside(cell, dir));
        }
    }
}

std::list<KQEdgeFinder::Loop> KQEdgeFinder::FindPath() {
    for (KQEDGEINDEX first = FindUnusedEdge(); first.cell.x != -1; first = FindUnusedEdge()) {
        Loop loop;
        KQEDGEINDEX edge = first;
        do {
            if (Walked(edge)) {
                QOR_FATAL("Find edge algorithm error!");
            }
            Walked(edge) = true;
            loop.push_back(edge);
            // From the LEFT side of a cell the walk heads up: ahead is the cell above, diagonal
            // the one left of that. A valid diagonal is tried first, so cells that touch only at a
            // corner share a loop; the walk then goes on along its DOWN side. Otherwise it runs
            // straight on along ahead, or turns the corner of the same cell.
            const KQEDGEDIR next = Turned(edge.dir, 1);
            const KQCELLINDEX ahead = Beside(edge.cell, next);
            const KQCELLINDEX diagonal = Beside(ahead, edge.dir);
            if (IsValid(diagonal)) {
                edge = {diagonal, Turned(edge.dir, -1)};
            } else if (IsValid(ahead)) {
                edge = {ahead, edge.dir};
            } else {
                edge = {edge.cell, next};
            }
        } while (!(edge == first));
        m_kLoops.push_back(std::move(loop));
    }
    return m_kLoops;
}

KQEDGEINDEX KQEdgeFinder::FindUnusedEdge() const {
    for (int32_t flag = 0; flag < kCells * 4; ++flag) {
        if (!m_abWalked[flag]) {
            // Inverse of the index in Walked: flag 37 is cell 9, at column 1 and row 1, side 1
            // (UP).
            const int32_t n = flag / 4;
            return {KQCELLINDEX(n % kBoardSize, n / kBoardSize), static_cast<KQEDGEDIR>(flag % 4)};
        }
    }
    return {KQCELLINDEX(-1, -1), KQEDGEDIR_LEFT};
}

bool KQEdgeFinder::IsValid(const KQCELLINDEX& cell) const {
    if (!m_pCellMap || cell.x < 0 || cell.y < 0 || cell.x >= kBoardSize || cell.y >= kBoardSize) {
        return false;
    }
    const std::shared_ptr<KQCell>& found = m_pCellMap->GetCell(cell);
    return found && found->GetCellType() != KQCELL_TYPE_NONE;
}

void KQEdgeFinder::Dump() const {
    int32_t index = 0;
    for (const Loop& loop : m_kLoops) {
        QorLog("Loop %d\n", index++);
        for (const KQEDGEINDEX& edge : loop) {
            QorLog("  [%2d,%2d] %s\n", edge.cell.x, edge.cell.y, kDirNames[edge.dir]);
        }
    }
}

bool& KQEdgeFinder::Walked(const KQEDGEINDEX& edge) {
    return m_abWalked[(edge.cell.y * kBoardSize + edge.cell.x) * 4 + edge.dir];
}
