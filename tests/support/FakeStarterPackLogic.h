#pragma once
// A starter pack sold as the store entry the test gives it (none by default).

#include <optional>

#include "Classes/MatchKernel/Runtime/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/KQStarterPackLogic.h"

namespace testing_support {

class FakeStarterPackLogic : public KQStarterPackLogic {
public:
    const CRYSTAL_STORE_ENTRY* GetCrystalStoreEntry() const override {
        return entry ? &*entry : nullptr;
    }

    std::optional<CRYSTAL_STORE_ENTRY> entry;
};

}  // namespace testing_support
