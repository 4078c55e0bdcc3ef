#pragma once
// The starter pack. Only what the purchase messages read is declared here; the pack comes with
// the economy.

struct CRYSTAL_STORE_ENTRY;

class KQStarterPackLogic {
public:
    virtual ~KQStarterPackLogic() = default;

    // Reads the first starter-pack row (runtime); false when it cannot.
    virtual bool Init() = 0;

    // The crystal store entry the starter pack is sold as; null while the pack is not loaded.
    virtual const CRYSTAL_STORE_ENTRY* GetCrystalStoreEntry() const = 0;
};
