#pragma once
// A row of the crystal store. Only what the offers read is declared here; the rows come with
// the crystal store table.

#include <string>

struct CRYSTAL_STORE_ENTRY {
    // The store's product id of the pack.
    std::string m_strProductId;
};
