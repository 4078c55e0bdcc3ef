#pragma once
// A weekend sale that runs while the test says so, is sold as the entry the test gives it and
// notes its purchases and rewards in its journal.

#include <memory>
#include <optional>
#include <utility>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQWeekendSaleLogic.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeWeekendSaleLogic : public KQWeekendSaleLogic {
public:
    explicit FakeWeekendSaleLogic(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}

    // "KQWeekendSaleLogic::InitWhenUserLogin".
    void InitWhenUserLogin() override {
        journal->push_back("KQWeekendSaleLogic::InitWhenUserLogin");
    }
    bool CanAutoShowAfterNoHeart() const override { return canAutoShow; }
    void SetCanAutoShowAfterNoHeart(bool canShow) override { canAutoShow = canShow; }
    bool CheckDateCondition() override { return effective; }
    bool CheckPrecondition() override { return effective; }
    bool IsWeekendSaleEffective() override { return effective; }
    bool TryTriggerWeekendSale() override { return effective; }
    int32_t GetCoolDownTime() override { return effective ? 3600 : -1; }
    const CRYSTAL_STORE_ENTRY* GetCrystalStoreEntry() const override {
        return entry ? &*entry : nullptr;
    }
    // "Purchase"; whether the sale runs.
    bool Purchase() override {
        journal->push_back("Purchase");
        return effective;
    }
    void ExecutePurchaseReward() override { journal->push_back("ExecutePurchaseReward"); }

    std::shared_ptr<CallJournal> journal;
    bool effective = false;
    bool canAutoShow = false;
    // The sale's store entry; none by default.
    std::optional<CRYSTAL_STORE_ENTRY> entry;
};

}  // namespace testing_support
