// A live event's downloaded archive as the event logics load it (KQEventArchive over the
// week and the balloon row kinds). An input whose first byte is odd is the level table's text,
// put with a playable level file into an archive under the event password, so that runs reach
// the row checks; otherwise the input is the archive itself.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/MatchKernel/Economy/Events/KQEventArchive.h"
#include "Classes/MatchKernel/Economy/Events/KQWeekEventLogicImpl.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelBalloonTableEntry.h"
#include "Classes/MatchKernel/Puzzle/LevelFiles/KQLevelEventTableEntry.h"
#include "fuzz/FuzzSupport.h"
#include "support/Data/SampleLevel.h"
#include "support/Data/ZipBuilder.h"

namespace {

bool Always(const LEVEL_EVENT_TABLE_ENTRY& row) {
    return row.m_iLevelType != KQLEVEL_TYPE_END_OF_MAP;
}

bool AboveWeek(const LEVEL_BALLOON_TABLE_ENTRY& row) {
    return row.m_ID > 20000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    std::string bytes = fuzz_support::Bytes(data, size);
    const std::string password = KQWeekEventLogicImpl::Password();
    if (!bytes.empty() && (static_cast<unsigned char>(bytes[0]) & 1) != 0) {
        const std::string table = bytes.substr(1);
        bytes = testing_support::ZipBuilder()
                    .add("week_level.json", table)
                    .add("balloon_level.json", table)
                    .add("levels/10001.json", testing_support::MinimalLevelJson(0))
                    .add("levels/20001.json", testing_support::MinimalLevelJson(5))
                    .password(password)
                    .bytes();
    }
    const std::string path = fuzz_support::ScratchFile("event.zip");
    if (!fuzz_support::WriteFile(path, bytes)) {
        fuzz_support::Finding("the scratch archive cannot be written");
    }
    if (const auto week = KQEventArchive<LEVEL_EVENT_TABLE_ENTRY>::Load(
            path, password, "week_level.json", "Week event", &Always)) {
        for (const LEVEL_EVENT_TABLE_ENTRY& row : week->GetEntries()) {
            week->GetLevelByID(row.m_ID);
        }
    }
    KQEventArchive<LEVEL_BALLOON_TABLE_ENTRY>::Load(path, password, "balloon_level.json",
                                                    "Balloon event", &AboveWeek);
    return 0;
}
