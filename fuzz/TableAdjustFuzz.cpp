// Table adjustments, the game server's changes to single cells of the tables: the list kept in
// its store (KQTableBase::Init) and a list received (AdjustFromServer), applied to the demo
// package's adjustable tables. Every introduction row is then looked up as the tutorial reads
// it: an adjustment may not give a row what the look-up stops on.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/MatchKernel/Data/KQIntroductionTable.h"
#include "Classes/MatchKernel/Data/KQSceneIdToPicturesTable.h"
#include "Classes/MatchKernel/Data/KQSceneIdToWorldMapTable.h"
#include "Classes/MatchKernel/Data/KQScriptTable.h"
#include "Classes/MatchKernel/Runtime/Items/KQItemTable.h"
#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/QorJsonText.h"
#include "support/Runtime/MemoryStore.h"

namespace {

class LookedUpIntroductionTable : public KQIntroductionTable {
public:
    // Every row found by its name, its parameters decoded and its input area read.
    void LookUpEveryRow() const {
        for (const Json::Value& row : m_jsonRows) {
            INTRODUCTION_TABLE_ENTRY parsed;
            parsed.Parse(row);
            if (!IsIntroductionExist(parsed.m_strName.c_str())) {
                continue;
            }
            const INTRODUCTION_TABLE_ENTRY& entry = GetIntroductionByName(parsed.m_strName.c_str());
            entry.GetParameterObj();
            entry.GetCCBParamObj();
            // As the tutorial overlay reads it: a "cellmap" input area as a pair of cells.
            entry.GetIntroAreaPos();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string demoPackage =
        fuzz_support::ReadFile(fuzz_support::DemoAsset("origin/game_data.zip"));
    fuzz_support::Reset();
    fuzz_support::InstallPackage(demoPackage);
    const auto introductions = std::make_shared<LookedUpIntroductionTable>();
    const std::vector<std::shared_ptr<KQTableBase>> tables = {
        std::make_shared<KQItemTable>(), std::make_shared<KQScriptTable>(),
        std::make_shared<KQSceneIdToPicturesTable>(), std::make_shared<KQSceneIdToWorldMapTable>(),
        introductions};
    const char* paths[] = {"tables/item.json", "tables/script.json",
                           "tables/sceneid_to_pictures.json", "tables/sceneid_to_worldmap.json",
                           "tables/introduction.json"};
    for (size_t i = 0; i < tables.size(); ++i) {
        tables[i]->Load(paths[i]);
    }
    const std::string text = fuzz_support::Bytes(data, size);
    testing_support::MemoryStore store(text);
    KQTableBase::Init(&store);
    introductions->LookUpEveryRow();
    Json::Value adjustments;
    if (ParseJsonText(text, adjustments, false)) {
        KQTableBase::AdjustFromServer(adjustments);
        introductions->LookUpEveryRow();
    }
    return 0;
}
