#pragma once
// The tables of the stores, offers and rewards ("tables/crystal_store.json" and the like). The
// runtime loads them at start-up and the server may adjust them; the rows themselves are read
// by the economy's logic objects, which come with the economy, so until then a table keeps its
// rows as loaded.
//
//   auto store = std::make_shared<KQCrystalStore>();
//   store->Load("tables/crystal_store.json");

#include <algorithm>
#include <cstdint>

#include "Classes/MatchKernel/Data/KQTableBase.h"

class KQEconomyTable : public KQTableBase {
public:
    bool ReLoadFromJson() override { return true; }
};

class KQCrystalStore : public KQEconomyTable {};
class KQFruitStore : public KQEconomyTable {};
class KQOfferwallTable : public KQEconomyTable {};
// The avatar-frame store.
class KQEventStoreTable : public KQEconomyTable {
public:
    // The largest integer "id" of its rows; 0 without one.
    int32_t getMaxId() const {
        int32_t maxId = 0;
        for (const Json::Value& row : m_jsonRows) {
            if (row.isObject() && row["id"].isInt()) {
                maxId = std::max(maxId, row["id"].asInt());
            }
        }
        return maxId;
    }
};
class KQRewardTable : public KQEconomyTable {};
class KQStarterPackTable : public KQEconomyTable {};
