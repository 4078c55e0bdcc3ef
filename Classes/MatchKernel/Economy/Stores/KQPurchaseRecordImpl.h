#pragma once
// The purchase record over its store: a JSON object with one member per transaction id whose
// value is that purchase's {"OrderID", "ProductID"}. A stored text that is not such an object
// is logged and read as empty; members that are not objects are logged and left out.
//
//   auto record = std::make_shared<KQPurchaseRecordImpl>();
//   record->Init(&purchaseRecordStore);

#include <map>
#include <string>

#include "Classes/MatchKernel/Economy/Stores/KQPurchaseRecordEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQPurchaseRecord.h"
#include "libQorSDK/core/internal/IJsonSerializable.h"
#include "libQorSDK/core/internal/JsonStreaming.h"

class KQPurchaseRecordImpl : public KQPurchaseRecord,
                             public IJsonSerializable,
                             public JsonStreaming {
public:
    KQPurchaseRecordImpl();

    bool Init(IStore* store) override;
    bool IsRecordExist(const std::string& orderId) const override;
    bool RecordPurchase(const std::string& orderId, const std::string& productId) override;

    Json::Value toJSON() const override;
    // Adds or replaces the entry of every member.
    void Parse(const Json::Value& value) override;

private:
    std::map<std::string, PUR_RECORD> m_mapRecords;
    IStore* m_pStore = nullptr;
};
