#pragma once
// The crystal store table ("tables/crystal_store.json", key "product_id"): the store products
// of the running platform (KQPlatformUtil::GetPlatform), in table order; rows of other
// platforms are dropped when the table is read.
//
//   auto store = std::make_shared<KQCrystalStore>();
//   store->Load("tables/crystal_store.json");
//   const CRYSTAL_STORE_ENTRY* entry = store->GetCrystalStoreEntryByProductID(sku, 0, platform);

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/MatchKernel/Data/KQTableBase.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntryParser.h"

class KQCrystalStore : public KQTableBase {
public:
    // Rows are made by the parser given, else by the plain one.
    explicit KQCrystalStore(std::unique_ptr<KQCrystalStoreEntryParser> parser = nullptr);

    // Rebuilds the rows: nothing without an "objects" array; a later row of a known
    // product_id takes its index entry, both stay listed.
    bool ReLoadFromJson() override;

    // The indexed row; an unknown id throws std::invalid_argument.
    const CRYSTAL_STORE_ENTRY& GetCrystalStoreEntryByID(int32_t productId) const;
    // The first row of the product identifier, group and platform; null when none.
    const CRYSTAL_STORE_ENTRY* GetCrystalStoreEntryByProductID(const std::string& productIdentifier,
                                                               int32_t group,
                                                               const std::string& platform) const;
    const std::vector<std::unique_ptr<CRYSTAL_STORE_ENTRY>>& GetEntries() const {
        return m_aEntries;
    }

private:
    std::vector<std::unique_ptr<CRYSTAL_STORE_ENTRY>> m_aEntries;
    std::map<int32_t, size_t> m_mapIndexById;
    std::unique_ptr<KQCrystalStoreEntryParser> m_pParser;
};
