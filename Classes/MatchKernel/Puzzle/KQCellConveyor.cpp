// Conveyor queries of KQCell: feeders and corner pieces.

#include "KQCell.h"

namespace {

// feederDir is the way the feeder moves, not the side it stands on: a feeder moving right stands
// to the left of the square.
struct CornerPiece {
    KQDIRECTION feederDir;
    KQDIRECTION ownDir;
    int32_t rotation;
};

constexpr CornerPiece kCornerPieces[] = {
    {KQDIRECTION_LEFT, KQDIRECTION_UP, 1},   {KQDIRECTION_LEFT, KQDIRECTION_DOWN, 2},
    {KQDIRECTION_RIGHT, KQDIRECTION_UP, 3},  {KQDIRECTION_RIGHT, KQDIRECTION_DOWN, 4},
    {KQDIRECTION_UP, KQDIRECTION_LEFT, 5},   {KQDIRECTION_UP, KQDIRECTION_RIGHT, 6},
    {KQDIRECTION_DOWN, KQDIRECTION_LEFT, 7}, {KQDIRECTION_DOWN, KQDIRECTION_RIGHT, 8},
};

}  // namespace

std::shared_ptr<KQCell> KQCell::GetConveyorFeeder(KQDIRECTION dir) const {
    std::shared_ptr<KQCell> neighbour = GetNeighbourCell(dir);
    // A neighbour feeds this square only by pointing back at it: the one on the left must move
    // right.
    if (neighbour && neighbour->IsConveyor() && neighbour->conveyorDir == GetInverseDir(dir)) {
        return neighbour;
    }
    return {};
}

std::shared_ptr<KQCell> KQCell::FindConveyorFeeder(KQDIRECTION skipped) const {
    for (KQDIRECTION dir : kConveyorDirOrder) {
        if (dir == skipped) {
            continue;
        }
        if (std::shared_ptr<KQCell> feeder = GetConveyorFeeder(dir)) {
            return feeder;
        }
    }
    return {};
}

bool KQCell::IsCornerConveyor() const {
    if (!IsConveyor()) {
        return false;
    }
    // The square ahead is left out, since two conveyors facing each other would otherwise count as
    // feeding one another. What remains cannot move against this square, so its direction is
    // either the same or a turn.
    std::shared_ptr<KQCell> feeder = FindConveyorFeeder(conveyorDir);
    return feeder && feeder->conveyorDir != conveyorDir;
}

int32_t KQCell::GetCornerConveyorRotation() const {
    if (!IsConveyor()) {
        return 0;
    }
    std::shared_ptr<KQCell> feeder = FindConveyorFeeder(conveyorDir);
    if (!feeder) {
        return 0;
    }
    for (const CornerPiece& piece : kCornerPieces) {
        // A feeder moving up into a square moving right matches the sixth row and gives 6.
        if (piece.feederDir == feeder->conveyorDir && piece.ownDir == conveyorDir) {
            return piece.rotation;
        }
    }
    // A straight piece: the feeder moves the square's own way.
    return 0;
}
