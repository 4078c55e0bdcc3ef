#pragma once
// The starter pack: a crystal store entry with a bonus reward, for players who never paid.
// The runtime, the purchase messages and the offer dialog read it; the logic itself is the
// economy's.

#include <cstdint>

struct CRYSTAL_STORE_ENTRY;

class KQStarterPackLogic {
public:
    virtual ~KQStarterPackLogic() = default;

    // Reads the first starter-pack row (runtime); false when it cannot.
    virtual bool Init() = 0;

    // The crystal store entry the starter pack is sold as; null while the store has none.
    virtual const CRYSTAL_STORE_ENTRY* GetCrystalStoreEntry() = 0;
    // The bonus reward's id and the crystals the offer shows (the entry's and the bonus).
    virtual int32_t GetRewardId() const = 0;
    virtual int32_t GetCrystalTotal() const = 0;
    // The crystal store variant of the first row (1 without rows), which picks the offer's
    // look.
    virtual int32_t GetVariant() const = 0;
};
