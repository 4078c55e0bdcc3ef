// The level tables of the live events' archives (downloads): a table whose rows all pass the
// row check loads without stopping the game, for the tournament's rows and the balloon rows.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelTable.h"
#include "fuzz/FuzzSupport.h"
#include "libQorSDK/core/internal/QorJsonText.h"

namespace {

template <typename Entry>
void LoadChecked(const Json::Value& rows) {
    for (const Json::Value& row : rows) {
        if (Entry::CheckRow(row)) {
            return;
        }
    }
    KQLevelTable<Entry> table;
    table.LoadLevels(rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    Json::Value root;
    if (!ParseJsonText(fuzz_support::Bytes(data, size), root, false) || !root.isObject() ||
        !root["objects"].isArray()) {
        return 0;
    }
    LoadChecked<LEVEL_EVENT_TABLE_ENTRY>(root["objects"]);
    LoadChecked<LEVEL_BALLOON_TABLE_ENTRY>(root["objects"]);
    return 0;
}
