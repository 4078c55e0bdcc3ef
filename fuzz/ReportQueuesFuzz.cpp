// The server-log queues' stored records (KQReportQueue::Init from a store): the crystal log
// (KQServerLog) and the client error queue (KQReportedClientErr) read the same stored text,
// then take a record, post the queue and drop what the server took, as at run time.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/Network/KQGameNetwork.h"
#include "Classes/Network/KQReportedClientErr.h"
#include "Classes/Network/KQServerLog.h"
#include "fuzz/FuzzSupport.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    auto network = std::make_shared<testing_support::FakeGameNetwork>();
    KQGameNetwork::SetBackend(network);
    const std::string text = fuzz_support::Bytes(data, size);

    testing_support::MemoryStore errorStore(text);
    const std::shared_ptr<KQReportedClientErr> errors = KQReportedClientErr::Create();
    errors->Init(&errorStore);
    errors->reportErr("roll_back", "fuzz");

    testing_support::MemoryStore logStore(text);
    const std::shared_ptr<KQServerLog> log = KQServerLog::Create();
    log->Init(&logStore);
    log->SetReportedClientErr(errors);
    log->LogMerchandise("extra_5moves", 1, 3);

    for (const auto& request : network->otherRequests) {
        request.completion(true, Json::Value(Json::objectValue));
    }
    return 0;
}
