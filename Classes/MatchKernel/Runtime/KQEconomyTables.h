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
#include "Classes/MatchKernel/Runtime/KQCrystalStore.h"
#include "Classes/MatchKernel/Runtime/KQEventStoreTable.h"
#include "Classes/MatchKernel/Runtime/KQFruitStore.h"
#include "Classes/MatchKernel/Runtime/KQOfferwallTable.h"
#include "Classes/MatchKernel/Runtime/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/KQStarterPackTable.h"

class KQEconomyTable : public KQTableBase {
public:
    bool ReLoadFromJson() override { return true; }
};

