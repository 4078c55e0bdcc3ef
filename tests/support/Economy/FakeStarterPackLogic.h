/*
 * Answers come from two public fields, entry and variant, which a test may change at any time.
 * Init() is the one call that goes into the journal; the getters leave no trace there.
 */
#pragma once
// A starter pack sold as the store entry the test gives it (none by default).

#include <memory>
#include <optional>
#include <utility>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQStarterPackLogic.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeStarterPackLogic : public KQStarterPackLogic {
public:
    explicit FakeStarterPackLogic(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}
    // "KQStarterPackLogic::Init".
    bool Init() override {
        journal->push_back("KQStarterPackLogic::Init");
        return true;
    }
    // The pointer leads into entry itself, so it holds only while the fake lives and entry is not
    // emptied.
    const CRYSTAL_STORE_ENTRY* GetCrystalStoreEntry() override { return entry ? &*entry : nullptr; }
    int32_t GetRewardId() const override { return 0; }
    // Without an entry the total is 0, matching the null above.
    int32_t GetCrystalTotal() const override { return entry ? entry->m_iCrystalNum : 0; }
    int32_t GetVariant() const override { return variant; }

    std::shared_ptr<CallJournal> journal;
    int32_t variant = 1;
    std::optional<CRYSTAL_STORE_ENTRY> entry;
};

}  // namespace testing_support
