// Conveyor paths of KQCellMap: the next square of a path, the layout check and the
// redirection of a conveyor into one closed loop.

#include <algorithm>
#include <cstddef>
#include <memory>

#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "libQorSDK/core/internal/QorLog.h"

namespace {

// The neighbour in the direction when it is a conveyor square.
std::shared_ptr<KQCell> ConveyorNeighbour(const std::shared_ptr<KQCell>& cell, KQDIRECTION dir) {
    std::shared_ptr<KQCell> neighbour = cell->GetNeighbourCell(dir);
    return neighbour && neighbour->IsConveyor() ? neighbour : nullptr;
}

size_t CountConveyorNeighbours(const std::shared_ptr<KQCell>& cell) {
    return std::count_if(
        KQCell::kConveyorDirOrder.begin(), KQCell::kConveyorDirOrder.end(),
        [&cell](KQDIRECTION dir) { return ConveyorNeighbour(cell, dir) != nullptr; });
}

size_t CountConveyorFeeders(const std::shared_ptr<KQCell>& cell) {
    return std::count_if(
        KQCell::kConveyorDirOrder.begin(), KQCell::kConveyorDirOrder.end(),
        [&cell](KQDIRECTION dir) { return cell->GetConveyorFeeder(dir) != nullptr; });
}

// The top-left square a loop walk reached, with the square walked just before it: the turn
// there shows which way the loop runs.
struct LoopCorner {
    std::shared_ptr<KQCell> cell;
    std::shared_ptr<KQCell> before;

    void Reach(const std::shared_ptr<KQCell>& reached, const std::shared_ptr<KQCell>& previous) {
        if (!cell || (reached->GetX() <= cell->GetX() && reached->GetY() <= cell->GetY())) {
            cell = reached;
            before = previous;
        }
    }
};

// Walks on from the start's neighbour first, pointing each square at the first conveyor
// neighbour (left, up, right, down) that does not lead back. True when the walk comes back
// to the start. The walk is fixed by its square and the one before, so after more steps
// than such pairs it runs round a loop that misses the start and is given up.
bool WalkConveyorLoop(const std::shared_ptr<KQCell>& start, const std::shared_ptr<KQCell>& first,
                      size_t maxSteps, LoopCorner& corner) {
    std::shared_ptr<KQCell> previous = start;
    std::shared_ptr<KQCell> current = first;
    for (size_t step = 0; step < maxSteps; ++step) {
        corner.Reach(current, previous);
        if (current == start) {
            return true;
        }
        std::shared_ptr<KQCell> next;
        for (KQDIRECTION dir : KQCell::kConveyorDirOrder) {
            next = ConveyorNeighbour(current, dir);
            if (next && next != previous) {
                current->SetConveyorDirFromInt(dir);
                break;
            }
            next.reset();
        }
        if (!next) {
            return false;
        }
        previous = current;
        current = next;
    }
    QorLog(2, "%s:%d, %s", "UpdateConveyorCells", __LINE__,
           "conveyor walk runs round a loop that misses its start");
    return false;
}

// Turns the closed loop through the start round: each square takes the inverse of the
// direction the square before it had. The walk that closed the loop left a path of
// directions from the start back to it, so this comes back to the start.
void ReverseConveyorLoop(const std::shared_ptr<KQCell>& start) {
    KQDIRECTION previousDir = start->GetConveyorDir();
    std::shared_ptr<KQCell> current = ConveyorNeighbour(start, previousDir);
    while (current) {
        KQDIRECTION ownDir = current->GetConveyorDir();
        current->SetConveyorDirFromInt(GetInverseDir(previousDir));
        if (current == start) {
            return;
        }
        previousDir = ownDir;
        current = ConveyorNeighbour(current, ownDir);
    }
}

}  // namespace

std::shared_ptr<KQCell> KQCellMap::GetNextConveyorCell(const std::shared_ptr<KQCell>& cell) const {
    if (!cell || !cell->IsConveyor()) {
        return {};
    }
    if (std::shared_ptr<KQCell> next = ConveyorNeighbour(cell, cell->GetConveyorDir())) {
        return next;
    }
    // The square ends its path; the walk back along the feeders finds the path's first
    // square. It cannot come round: each square on it points at the one walked before, and
    // this square points off the conveyor.
    std::shared_ptr<KQCell> first = cell;
    while (std::shared_ptr<KQCell> feeder = first->FindConveyorFeeder(KQDIRECTION_NONE)) {
        first = feeder;
    }
    return first == cell ? nullptr : first;
}

bool KQCellMap::AreConveyorCellsValid() const {
    return std::all_of(m_kCells.begin(), m_kCells.end(),
                       [this](const std::shared_ptr<KQCell>& cell) {
                           return !cell->IsConveyor() ||
                                  (GetNextConveyorCell(cell) && CountConveyorFeeders(cell) <= 1);
                       });
}

void KQCellMap::UpdateConveyorCells(const KQCELLINDEX& index, bool clockwise) {
    std::shared_ptr<KQCell> start = GetCell(index);
    if (!start || !start->IsConveyor()) {
        return;
    }
    for (const std::shared_ptr<KQCell>& cell : m_kCells) {
        if (cell->IsConveyor()) {
            size_t neighbours = CountConveyorNeighbours(cell);
            if (neighbours == 0 || neighbours == 4) {
                return;
            }
        }
    }
    const size_t maxSteps = m_kCells.size() * KQCell::kConveyorDirOrder.size() + 1;
    for (KQDIRECTION dir : KQCell::kConveyorDirOrder) {
        std::shared_ptr<KQCell> first = ConveyorNeighbour(start, dir);
        if (!first) {
            continue;
        }
        start->SetConveyorDirFromInt(dir);
        LoopCorner corner;
        if (WalkConveyorLoop(start, first, maxSteps, corner)) {
            KQDIRECTION before = corner.before->GetConveyorDir();
            KQDIRECTION wanted = clockwise ? GetClockwiseDir(before) : GetAnticlockwiseDir(before);
            if (wanted != corner.cell->GetConveyorDir()) {
                ReverseConveyorLoop(start);
            }
            return;
        }
    }
}
