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
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStore.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQFruitStore.h"
#include "Classes/MatchKernel/Runtime/Economy/KQOfferwallTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQRewardTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackTable.h"

class KQEconomyTable : public KQTableBase {
public:
    bool ReLoadFromJson() override { return true; }
};
