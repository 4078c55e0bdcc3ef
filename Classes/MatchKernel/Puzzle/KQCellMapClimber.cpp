// Climber queries of KQCellMap: where climbers stand, leave the board and are generated.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <random>
#include <vector>

#include "Classes/Base/KQTypes.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQRandom.h"

// Answers where climbers can stand, where they exit and where new ones appear, reading the board
// without changing it. Rows count downwards, so climbing means a falling y, and the column scans
// are limited by the board's start and end bounds, which must be set first. The queries do not
// call each other; they share only those bounds, the cells and the counts.
bool KQCellMap::HasClimbers() const {
    // By the board's counts: most boards have none, and their squares need not be read.
    return m_kScanCounts.climbers > 0;
}

// With m_iStartRow 2, rows 2, 3 and 4 answer true; so does any smaller row, as there is no lower
// limit.
bool KQCellMap::IsDangerousRowForClimber(int32_t row) const {
    return row <= m_iStartRow + 2;
}

std::shared_ptr<KQCell> KQCellMap::GetUpperClimbableCell(const KQCELLINDEX& index) const {
    // The starting square itself is tested first, so a climber that can stay where it is gets its
    // own square back.
    for (int32_t y = index.y; y >= m_iStartRow; --y) {
        std::shared_ptr<KQCell> cell = GetCell(index.x, y);
        if (cell && cell->CanClimberStayHere()) {
            return cell;
        }
    }
    return {};
}

KQCELLINDEX KQCellMap::GetUpperIndexOutOfMap(const KQCELLINDEX& index) const {
    for (int32_t y = m_iStartRow; y < index.y; ++y) {
        std::shared_ptr<KQCell> cell = GetCell(index.x, y);
        if (cell && cell->GetCellType() != KQCELL_TYPE_NONE) {
            // May be row -1 when the topmost square is in row 0, so the result is a position, not
            // necessarily an index of a cell.
            return KQCELLINDEX(index.x, y - 1);
        }
    }
    return KQCELLINDEX(index.x, index.y - 1);
}

KQCellList KQCellMap::RandNewClimberCells(int32_t n) const {
    KQCellList freeGenerators;
    KQCellList occupiedGenerators;
    for (int32_t x = m_iStartCol; x <= m_iEndCol; ++x) {
        for (int32_t y = m_iEndRow; y >= m_iStartRow; --y) {
            std::shared_ptr<KQCell> cell = GetCell(x, y);
            if (!cell || cell->GetCellType() == KQCELL_TYPE_NONE || !cell->IsClimberGen()) {
                continue;
            }
            const std::shared_ptr<KQObject>& object = cell->GetCellObject();
            (object && object->IsClimber() ? occupiedGenerators : freeGenerators).push_back(cell);
            // Scanning from the bottom and stopping here gives each column at most one generator,
            // so no square is listed twice.
            break;
        }
    }
    // A negative n becomes 0 before the cast; otherwise it would turn into a huge unsigned count.
    const size_t wanted = static_cast<size_t>(std::max(n, 0));
    std::mt19937 twister = KQNewTwister();
    if (wanted > freeGenerators.size()) {
        KQShuffle(occupiedGenerators, twister);
        // For n = 5 with 3 free and 4 occupied, 2 random occupied ones are kept; with 1 occupied,
        // the result has only 4 squares.
        occupiedGenerators.resize(
            std::min(occupiedGenerators.size(), wanted - freeGenerators.size()));
        freeGenerators.insert(freeGenerators.end(), occupiedGenerators.begin(),
                              occupiedGenerators.end());
    }
    // Must come before the cut: with more free generators than wanted, the shuffle decides which
    // survive.
    KQShuffle(freeGenerators, twister);
    freeGenerators.resize(std::min(freeGenerators.size(), wanted));
    return freeGenerators;
}

std::vector<KQOBJECT_TYPE> KQCellMap::GetStableClimberTypesAtCell(
    const std::shared_ptr<KQCell>& cell, const std::vector<KQOBJECT_TYPE>& types) const {
    if (!cell || !cell->CanClimberStayHere()) {
        return {};
    }
    static constexpr std::array<KQDIRECTION, 3> kBeside = {KQDIRECTION_LEFT, KQDIRECTION_UP,
                                                           KQDIRECTION_RIGHT};
    // Only the first besideCount entries are filled; the zeros after them must stay out of the
    // search, or they could match a real type.
    std::array<KQOBJECT_TYPE, kBeside.size()> besideTypes{};
    size_t besideCount = 0;
    for (KQDIRECTION dir : kBeside) {
        std::shared_ptr<KQObject> object = GetObjectPtr(cell->GetNeighbourIndex(dir));
        if (object && object->IsNormal()) {
            besideTypes[besideCount++] = object->GetType();
        }
    }
    std::vector<KQOBJECT_TYPE> stable;
    std::copy_if(types.begin(), types.end(), std::back_inserter(stable),
                 [&besideTypes, besideCount](KQOBJECT_TYPE type) {
                     // Types 1, 2, 3 with neighbours 2 and 2 leave 1 and 3.
                     return std::find(besideTypes.begin(), besideTypes.begin() + besideCount,
                                      type) == besideTypes.begin() + besideCount;
                 });
    return stable;
}
