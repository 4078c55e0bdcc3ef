/*
 * Reads and writes the fruit packs and adds a first-row fallback to the shared lookup by id.
 */
#include "KQFruitStore.h"

#include "Classes/MatchKernel/Runtime/Records/KQUserDataJson.h"

Json::Value KQFRUITSTORE_ENTRY::toJSON() const {
    Json::Value value(Json::objectValue);
    value["id"] = m_iId;
    value["number"] = m_iNumber;
    value["price"] = m_iPrice;
    return value;
}

void KQFRUITSTORE_ENTRY::Parse(const Json::Value& value) {
    m_iId = KQUserDataInt(value, "id");
    m_iNumber = KQUserDataInt(value, "number");
    m_iPrice = KQUserDataInt(value, "price");
}

KQFruitStore::KQFruitStore()
    : KQIdRowTable(
          {"Invalid fruit store entry id", "Fruit Store Table is used before initialized"}) {}

// Hides the base lookup, which is not virtual: a call through the base type gets null for an
// unknown id. With ids 1, 2 and 3, asking for 9 returns row 1.
const KQFRUITSTORE_ENTRY* KQFruitStore::GetEntryByID(int32_t id) const {
    if (const KQFRUITSTORE_ENTRY* row = KQIdRowTable::GetEntryByID(id)) {
        return row;
    }
    return getSize() > 0 ? GetEntry(0) : nullptr;
}
