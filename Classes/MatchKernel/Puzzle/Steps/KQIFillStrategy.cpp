/*
 * Gives fill strategies a flat list of raw cell pointers, captured once at construction, and a
 * distance map with the same layout. The map starts as zeros, so RebuildDistMap has to run before
 * distances are read, and again once passability changes. IsMadeOn tells whether the captured
 * pointers still belong to the board.
 */
#include "KQIFillStrategy.h"

#include <algorithm>
#include <utility>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "libQorSDK/core/internal/QorAssert.h"

namespace {

constexpr int32_t kTopDistance = 1;
constexpr int32_t kStraightStep = 1;
constexpr int32_t kDiagonalStep = 2;
constexpr int32_t kNotPassable = 999999;

}  // namespace

KQIFillStrategy::KQIFillStrategy(std::shared_ptr<KQCellMap> cellMap,
                                 std::shared_ptr<KQLevelRuntimeBase> level)
    : m_pCellMap(std::move(cellMap)), m_pLevel(std::move(level)) {
    QOR_REQUIRE(m_pCellMap, "Cell map must be valid!");
    m_iSize = m_pCellMap->GetMapSize();
    m_iCellsGeneration = m_pCellMap->GetCellsGeneration();
    m_aCells.reserve(static_cast<size_t>(m_iSize) * m_iSize);
    // Every cell, in storage order (row by row).
    m_pCellMap->ForEachCell(
        [this](const std::shared_ptr<KQCell>& cell) { m_aCells.push_back(cell.get()); });
    QOR_REQUIRE(m_aCells.size() == static_cast<size_t>(m_iSize) * m_iSize, "Invalid cellmap");
    m_aDistMap.assign(m_aCells.size(), 0);
}

KQIFillStrategy::~KQIFillStrategy() = default;

// The address alone is not enough: the same board can rebuild its cells, which leaves the raw
// pointers stale.
bool KQIFillStrategy::IsMadeOn(const KQCellMap& cellMap) const {
    return &cellMap == m_pCellMap.get() && cellMap.GetCellsGeneration() == m_iCellsGeneration;
}

std::shared_ptr<KQCell> KQIFillStrategy::GetCell(int32_t x, int32_t y) const {
    return m_pCellMap->GetCell(x, y);
}

std::shared_ptr<KQObject> KQIFillStrategy::GenerateNewObject(int32_t column) const {
    return m_pLevel ? m_pLevel->GenerateNewObject(column) : nullptr;
}

void KQIFillStrategy::RebuildDistMap() {
    for (int32_t x = 0; x < m_iSize; ++x) {
        SetDistToExit(x, 0, CellAt(x, 0).IsPassableCell() ? kTopDistance : kNotPassable);
    }
    // Rows go downwards because each reads the finished row above. A passable cell with no way up
    // still gets a sum, not 999999: below three blocked cells it is 1000000, and in column 0 the
    // off-board 99999 + 2 wins with 100001.
    for (int32_t y = 1; y < m_iSize; ++y) {
        for (int32_t x = 0; x < m_iSize; ++x) {
            if (!CellAt(x, y).IsPassableCell()) {
                SetDistToExit(x, y, kNotPassable);
                continue;
            }
            SetDistToExit(x, y,
                          std::min({GetDistToExit(x, y - 1) + kStraightStep,
                                    GetDistToExit(x - 1, y - 1) + kDiagonalStep,
                                    GetDistToExit(x + 1, y - 1) + kDiagonalStep}));
        }
    }
}
