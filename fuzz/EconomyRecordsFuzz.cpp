// The economy's readers of outside input: the purchase record kept in the local database
// (KQPurchaseRecordImpl::Init over its store), the stored holiday sale (KQHolidayEventData)
// counted down, and the game server's holiday-sale reply (SetHolidayEventParam), whose
// picture downloads are answered at once; each reads the same text.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Classes/MatchKernel/Economy/KQCrystalStoreLogicImpl.h"
#include "Classes/MatchKernel/Economy/KQHolidayEventData.h"
#include "Classes/MatchKernel/Economy/KQPurchaseRecordImpl.h"
#include "Classes/MatchKernel/Runtime/KQDBHandler.h"
#include "Classes/Network/KQGameNetwork.h"
#include "fuzz/FuzzSupport.h"
#include "support/FakeGameNetwork.h"
#include "support/MemoryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::Reset();
    const std::string text = fuzz_support::Bytes(data, size);

    testing_support::MemoryStore recordStore(text);
    KQPurchaseRecordImpl record;
    record.Init(&recordStore);
    record.IsRecordExist("GPA.1");

    KQDBHandler::GetInstance()->Init();
    KQHolidayEventData sale;
    sale.Parse(sale.fromJsonStream(text));
    sale.UpdateHolidayEvent(1.0f);
    sale.GetSecondsLeft();
    sale.CanDoNextEventQuery();

    const auto network = std::make_shared<testing_support::FakeGameNetwork>();
    KQGameNetwork::SetBackend(network);
    const auto logic = std::make_shared<KQCrystalStoreLogicImpl>(KQCrystalStoreLogicImpl::Game{});
    logic->SetHolidayEventParam(sale.fromJsonStream(text));
    for (const auto& download : network->downloads) {
        download.completion(true, download.fileName, "");
    }
    logic->Update(1.0f);
    KQGameNetwork::SetBackend(nullptr);
    KQDBHandler::GetInstance()->Close();
    return 0;
}
