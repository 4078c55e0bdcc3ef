// The data package's tables whose bad rows are refused rather than fatal: the input is the
// package entry of each (KQTableBase::LoadJson and the table's re-parse, KQKeyValueFile,
// KQLoginRewardTable). The reward table is left out: an element that is not an object stops
// its load by design.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Data/KQKeyValueFile.h"
#include "Classes/MatchKernel/Data/KQSceneIdToPicturesTable.h"
#include "Classes/MatchKernel/Data/KQSceneIdToWorldMapTable.h"
#include "Classes/MatchKernel/Data/KQScriptTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStore.h"
#include "Classes/MatchKernel/Runtime/Economy/KQEventStoreTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQFruitStore.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackTable.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "Classes/MatchKernel/Runtime/Session/KQLoginRewardTable.h"
#include "fuzz/FuzzSupport.h"
#include "support/Data/ZipBuilder.h"

namespace {

// ReLoadFromJson runs only when LoadJson has accepted the entry, so a refused document ends that
// table's turn without a re-parse.
void Load(const std::shared_ptr<KQTableBase>& table, const char* path) {
    if (table->LoadJson(path)) {
        table->ReLoadFromJson();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Comes before anything else, because the installed package and other shared state would
    // otherwise carry over from one input to the next.
    fuzz_support::Reset();
    const std::string text = fuzz_support::Bytes(data, size);
    testing_support::ZipBuilder package;
    // The same bytes are stored under each entry name, so one input meets every parser below: a
    // document that one table refuses may still get deep into another.
    for (const char* entry :
         {"tables/item.json", "tables/script.json", "tables/game_cfg.json",
          "tables/sceneid_to_pictures.json", "tables/sceneid_to_worldmap.json",
          "tables/merchandise.json", "tables/crystal_store.json", "tables/fruit_store.json",
          "tables/starter_pack.json", "tables/event_store.json", "tables/login_reward.json"}) {
        package.add(entry, text);
    }
    // The package has to be installed before the first load, since the loads name only an entry
    // path and not the archive it comes from.
    fuzz_support::InstallPackage(package.password(fuzz_support::PackagePassword()).bytes());
    // Each table is a temporary that goes away at the end of its statement, so no rows pass from
    // one table to the next.
    Load(std::make_shared<KQItemTable>(), "tables/item.json");
    Load(std::make_shared<KQScriptTable>(), "tables/script.json");
    Load(std::make_shared<KQSceneIdToPicturesTable>(), "tables/sceneid_to_pictures.json");
    Load(std::make_shared<KQSceneIdToWorldMapTable>(), "tables/sceneid_to_worldmap.json");
    Load(std::make_shared<KQMerchandiseTable>(), "tables/merchandise.json");
    Load(std::make_shared<KQCrystalStore>(), "tables/crystal_store.json");
    Load(std::make_shared<KQFruitStore>(), "tables/fruit_store.json");
    Load(std::make_shared<KQStarterPackTable>(), "tables/starter_pack.json");
    Load(std::make_shared<KQEventStoreTable>(), "tables/event_store.json");
    // These two are read through their own Read and Load instead of the helper, and their results
    // are ignored because a refusal is a valid outcome. No result is checked in this run: an input
    // counts as a finding only if it stops the process.
    KQKeyValueFile config;
    config.Read("tables/game_cfg.json");
    KQLoginRewardTable loginRewards;
    loginRewards.Load("tables/login_reward.json");
    return 0;
}
