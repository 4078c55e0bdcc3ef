#pragma once
// The record of granted store purchases (GAMEDATA record 7): one entry per transaction id,
// never removed, so that a transaction the store reports again is not granted again, in this
// session or any later one.
//
//   if (!record->IsRecordExist(orderId)) { ...grant...; record->RecordPurchase(orderId, sku); }

#include <string>

class IStore;

class KQPurchaseRecord {
public:
    virtual ~KQPurchaseRecord() = default;
    // Loads the record from the store (not owned); a damaged record starts empty. True.
    virtual bool Init(IStore* store) = 0;
    // Whether the transaction id was recorded (exact text).
    virtual bool IsRecordExist(const std::string& orderId) const = 0;
    // Records the transaction with its product (replacing an earlier entry) and stores the
    // record at once; false when it could not be stored.
    virtual bool RecordPurchase(const std::string& orderId, const std::string& productId) = 0;
};
