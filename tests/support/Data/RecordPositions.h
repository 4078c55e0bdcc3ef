#pragma once
// The squares that a list of step records names, in list order: what board tests compare.

#include <vector>

#include "Classes/Base/KQBaseDef.h"

template <typename Records>
std::vector<KQCELLINDEX> PositionsOf(const Records& records) {
    std::vector<KQCELLINDEX> positions;
    for (const auto& record : records) {
        positions.push_back(record.m_kPos);
    }
    return positions;
}
