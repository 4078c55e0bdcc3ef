#pragma once
// A row of the crystal store. Only what the offers read is declared here; the rows come with
// the crystal store table.

#include <cstdint>
#include <string>

struct CRYSTAL_STORE_ENTRY {
    // The store's product id of the pack.
    std::string m_strProductId;
    // The crystals of the pack.
    int32_t m_iCrystalNum = 0;
};
