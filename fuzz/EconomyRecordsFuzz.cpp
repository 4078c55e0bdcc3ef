// The economy's readers of outside input: the purchase record kept in the local database
// (KQPurchaseRecordImpl::Init over its store), the stored holiday sale (KQHolidayEventData)
// and its timers, and the game server's holiday-sale reply (SetHolidayEventParam) up to the
// picture downloads; each reads the same text. Nothing here opens the database: its key
// derivation would make a run a few inputs a second.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Economy/Events/KQHolidayEventData.h"
#include "Classes/MatchKernel/Economy/Stores/KQCrystalStoreLogicImpl.h"
#include "Classes/MatchKernel/Economy/Stores/KQPurchaseRecordImpl.h"
#include "Classes/Network/KQGameNetwork.h"
#include "fuzz/FuzzSupport.h"
#include "support/Network/FakeGameNetwork.h"
#include "support/Runtime/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string text = fuzz_support::Bytes(data, size);

    testing_support::MemoryStore recordStore(text);
    KQPurchaseRecordImpl record;
    record.Init(&recordStore);
    record.IsRecordExist("GPA.1");

    KQHolidayEventData sale;
    sale.Parse(sale.fromJsonStream(text));
    sale.GetSecondsLeft();
    sale.CanDoNextEventQuery();

    const auto network = std::make_shared<testing_support::FakeGameNetwork>();
    KQGameNetwork::SetBackend(network);
    const auto logic = std::make_shared<KQCrystalStoreLogicImpl>(KQCrystalStoreLogicImpl::Game{});
    logic->SetHolidayEventParam(sale.fromJsonStream(text));
    logic->GetHolidayEventName();
    KQGameNetwork::SetBackend(nullptr);
    return 0;
}
