#pragma once
// The record of store purchases (GAMEDATA record 7). Only what the runtime calls is declared
// here; the record comes with the economy.

class IStore;

class KQPurchaseRecord {
public:
    virtual ~KQPurchaseRecord() = default;
    // Loads the record from the store (not owned); a damaged record starts empty. True.
    virtual bool Init(IStore* store) = 0;
};
