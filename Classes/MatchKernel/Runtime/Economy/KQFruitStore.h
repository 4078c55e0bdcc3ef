#pragma once
// The fruit store ("tables/fruit_store.json"): packs of fruit sold for crystals.
//
//   const KQFRUITSTORE_ENTRY* row = fruitStore->GetEntryByID(2);
//   if (row && row->m_iId == 2) ...

#include <cstdint>

#include "Classes/MatchKernel/Runtime/Economy/KQIdRowTable.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"

struct KQFRUITSTORE_ENTRY : public IJsonSerializable {
    int32_t m_iId = 0;
    // Fruit bought.
    int32_t m_iNumber = 0;
    // Its price in crystals.
    int32_t m_iPrice = 0;

    Json::Value toJSON() const override;
    // Members that are not integers read as 0.
    void Parse(const Json::Value& value) override;
};

class KQFruitStore : public KQIdRowTable<KQFRUITSTORE_ENTRY> {
public:
    KQFruitStore();
    // The row of the id; for an unknown id, logged, the first row (callers compare its id with
    // the one they asked for); null for an empty table.
    const KQFRUITSTORE_ENTRY* GetEntryByID(int32_t id) const;
};
