#pragma once
// The merchandise table: things bought with crystals inside the game ("five_moves", "15s",
// "save_balloon" ...), looked up by name. Only the look-up the level runtime needs is here;
// the table's file and the pricing scripts' adjustment come with the economy, so until then
// rows are added by whoever makes the table.
//
//   if (const MERCHANDISE_TABLE_ENTRY* row = table.GetMerchandiseEntryByName("five_moves"))
//       price = row->GetPrice();

#include <cstdint>
#include <string>
#include <vector>

struct MERCHANDISE_TABLE_ENTRY {
    std::string m_strName;
    int32_t m_iPrice = 0;

    // The row's price in crystals.
    int32_t GetPrice() const { return m_iPrice; }
};

class KQMerchandiseTable {
public:
    // Appends a row; a later row of a known name is never found.
    void AddEntry(MERCHANDISE_TABLE_ENTRY entry);
    // The first row of the name, or null.
    const MERCHANDISE_TABLE_ENTRY* GetMerchandiseEntryByName(const std::string& name) const;

private:
    std::vector<MERCHANDISE_TABLE_ENTRY> m_aEntries;
};
