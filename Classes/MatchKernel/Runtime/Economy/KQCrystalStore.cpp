/*
 * Holds the running platform's rows in table order, plus a map from product id to position in that
 * list. ReLoadFromJson rebuilds both from the JSON rows through the parser chosen at construction.
 * Lookup by id uses the map, lookup by product identifier walks the list.
 */
#include "KQCrystalStore.h"

#include <stdexcept>
#include <utility>

#include "Classes/Base/KQStringFormat.h"
#include "Classes/Platform/KQPlatformUtil.h"

KQCrystalStore::KQCrystalStore(std::unique_ptr<KQCrystalStoreEntryParser> parser)
    : KQTableBase("product_id"),
      m_pParser(parser ? std::move(parser) : std::make_unique<KQCrystalStoreEntryParser>()) {}

bool KQCrystalStore::ReLoadFromJson() {
    // Cleared together, since the positions fit only this list. Entry pointers and references
    // handed out earlier end here.
    m_aEntries.clear();
    m_mapIndexById.clear();
    if (!m_jsonRows.isArray()) {
        return true;
    }
    const std::string platform = KQPlatformUtil::GetPlatform();
    for (const Json::Value& row : m_jsonRows) {
        // The parser must return a row, never null: it is dereferenced at once.
        std::unique_ptr<CRYSTAL_STORE_ENTRY> entry = m_pParser->ParseCrystalStoreEntry(row);
        if (entry->m_strPlatform != platform) {
            continue;
        }
        // The size before push_back is the new row's position. Ids 7, 9, 7 leave 7 at position 2
        // and 9 at 1.
        m_mapIndexById[entry->m_iId] = m_aEntries.size();
        m_aEntries.push_back(std::move(entry));
    }
    return true;
}

const CRYSTAL_STORE_ENTRY& KQCrystalStore::GetCrystalStoreEntryByID(int32_t productId) const {
    const auto found = m_mapIndexById.find(productId);
    if (found == m_mapIndexById.end()) {
        throw std::invalid_argument(
            FormatStr("Could not find such item of product: %d", productId));
    }
    return *m_aEntries[found->second];
}

const CRYSTAL_STORE_ENTRY* KQCrystalStore::GetCrystalStoreEntryByProductID(
    const std::string& productIdentifier, int32_t group, const std::string& platform) const {
    for (const std::unique_ptr<CRYSTAL_STORE_ENTRY>& entry : m_aEntries) {
        if (entry->m_strProductId == productIdentifier && entry->m_iGroupId == group &&
            entry->m_strPlatform == platform) {
            return entry.get();
        }
    }
    return nullptr;
}
