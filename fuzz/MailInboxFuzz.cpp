// The stored mail inbox (KQMailManagerImpl::Initialize from a store): read, each user selected
// (expired mails dropped, the list trimmed), a mail added and stored; the stored text, read
// and stored again, must give the same text. (Only the first store may change texts: the JSON
// writer replaces bytes that are not UTF-8.)

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Classes/MatchKernel/Runtime/Session/KQMailManagerImpl.h"
#include "fuzz/FuzzSupport.h"
#include "support/Runtime/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    testing_support::MemoryStore store(fuzz_support::Bytes(data, size));
    KQMailManagerImpl inbox({});
    inbox.Initialize(&store);
    for (const std::string& userId : inbox.toJSON().getMemberNames()) {
        inbox.SetCurrentUserId(userId);
        inbox.AddMail(KQMAIL_HEART_REQUEST, "fuzz", "f", true);
    }
    inbox.Save();

    testing_support::MemoryStore again(store.text());
    KQMailManagerImpl reread({});
    reread.Initialize(&again);
    reread.Save();
    if (again.text() != store.text()) {
        std::abort();
    }
    return 0;
}
