// The pricing scripts' stored records: the script store (GAMEDATA 13) and the old record it
// is moved from (GAMEDATA 12), read at start-up; the scripts they hold then run in their
// sandbox and are fed every kind of input. The first byte picks the record, the rest is its
// text.

#include <cstddef>
#include <cstdint>

#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "fuzz/FuzzSupport.h"
#include "support/Runtime/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    if (size == 0) {
        return 0;
    }
    const std::string text = fuzz_support::Bytes(data + 1, size - 1);
    const bool old = (data[0] & 1) != 0;
    testing_support::MemoryStore scriptStore(old ? std::string() : text);
    testing_support::MemoryStore oldStore(old ? text : std::string());

    const std::shared_ptr<KQPebbleLuaHelper> helper = KQPebbleLuaHelper::Create();
    helper->Init(&scriptStore, &oldStore);
    helper->LogGameStart();
    for (int32_t slot = 0; slot < 3; ++slot) {
        helper->PriceAdapterLog(slot, true);
        helper->GetPrice(slot, 9);
    }
    helper->LogGameEnd();
    helper->GetPlus5MovesPrice(10, 2);
    helper->GetSaveClimberPrice(10, 2);
    return 0;
}
