#pragma once
// Boards the puzzle benchmarks start from: 8 x 8 ordinary squares holding the given types,
// row by row. The striped layout puts the six normal pieces in diagonal stripes (a row's
// neighbours differ by 1 and a column's by 2, mod 6), so no line stands and no swap makes one.

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Puzzle/KQCell.h"
#include "Classes/MatchKernel/Puzzle/KQCellMap.h"
#include "Classes/MatchKernel/Puzzle/KQLevelRuntimeBase.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelData.h"
#include "Classes/MatchKernel/Puzzle/Objects/KQObject.h"

constexpr int32_t kBenchBoardSize = 8;

inline std::vector<KQOBJECT_TYPE> BenchStripedTypes() {
    std::vector<KQOBJECT_TYPE> types(kBenchBoardSize * kBenchBoardSize);
    for (int32_t y = 0; y < kBenchBoardSize; ++y) {
        for (int32_t x = 0; x < kBenchBoardSize; ++x) {
            types[x + y * kBenchBoardSize] = 1 + (x + 2 * y) % 6;
        }
    }
    return types;
}

inline std::shared_ptr<KQCellMap> BenchBoard(
    const std::vector<KQOBJECT_TYPE>& types,
    const std::shared_ptr<KQLevelRuntimeBase>& level = {}) {
    KQCellData5 record;
    record.m_iCellType = 1;
    KQCellMapData data;
    data.SetCellData(kBenchBoardSize,
                     std::vector<KQCellData5>(kBenchBoardSize * kBenchBoardSize, record));
    std::shared_ptr<KQCellMap> map = KQCellMap::Create();
    map->Initialize(data, level);
    for (int32_t i = 0; i < kBenchBoardSize * kBenchBoardSize; ++i) {
        map->GetCell(i % kBenchBoardSize, i / kBenchBoardSize)
            ->SetCellObject(KQObject::CreateObject(types[i]));
    }
    return map;
}
