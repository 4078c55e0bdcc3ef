#pragma once
// The merchandise table ("tables/merchandise.json"): things bought with crystals inside the
// game ("five_moves", "15s", "save_balloon" ...), looked up by name. A row is {"id", "name",
// "price"}; a row without a text name and an integer price is logged and left out. The pricing
// scripts' adjustment of the price comes with the economy.
//
//   if (const MERCHANDISE_TABLE_ENTRY* row = table->GetMerchandiseEntryByName("five_moves"))
//       price = row->GetPrice();

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQTableBase.h"

struct MERCHANDISE_TABLE_ENTRY {
    std::string m_strName;
    int32_t m_iPrice = 0;

    // The row's price in crystals.
    int32_t GetPrice() const { return m_iPrice; }
};

class KQMerchandiseTable : public KQTableBase {
public:
    // The entries of the loaded rows, replacing those there were.
    bool ReLoadFromJson() override;
    // Appends a row; a later row of a known name is never found.
    void AddEntry(MERCHANDISE_TABLE_ENTRY entry);
    // The first row of the name, or null.
    const MERCHANDISE_TABLE_ENTRY* GetMerchandiseEntryByName(const std::string& name) const;

private:
    std::vector<MERCHANDISE_TABLE_ENTRY> m_aEntries;
};
