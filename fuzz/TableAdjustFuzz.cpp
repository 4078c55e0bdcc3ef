// Table adjustments, the game server's changes to single cells of the tables: the list kept in
// its store (KQTableBase::Init) and a list received (AdjustFromServer), applied to the demo
// package's adjustable tables.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Data/KQSceneIdToPicturesTable.h"
#include "Classes/MatchKernel/Data/KQSceneIdToWorldMapTable.h"
#include "Classes/MatchKernel/Data/KQScriptTable.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Runtime/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string demoPackage =
        fuzz_support::ReadFile(fuzz_support::DemoAsset("origin/game_data.zip"));
    fuzz_support::Reset();
    fuzz_support::InstallPackage(demoPackage);
    const std::vector<std::shared_ptr<KQTableBase>> tables = {
        std::make_shared<KQItemTable>(), std::make_shared<KQScriptTable>(),
        std::make_shared<KQSceneIdToPicturesTable>(), std::make_shared<KQSceneIdToWorldMapTable>()};
    const char* paths[] = {"tables/item.json", "tables/script.json",
                           "tables/sceneid_to_pictures.json", "tables/sceneid_to_worldmap.json"};
    for (size_t i = 0; i < tables.size(); ++i) {
        tables[i]->Load(paths[i]);
    }
    const std::string text = fuzz_support::Bytes(data, size);
    testing_support::MemoryStore store(text);
    KQTableBase::Init(&store);
    Json::Value adjustments;
    if (ParseJsonText(text, adjustments, false)) {
        KQTableBase::AdjustFromServer(adjustments);
    }
    return 0;
}
