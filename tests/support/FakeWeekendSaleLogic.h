#pragma once
// A weekend sale that runs while the test says so and notes its rewards in its journal.

#include <memory>
#include <utility>

#include "Classes/MatchKernel/Runtime/KQWeekendSaleLogic.h"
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
    bool IsWeekendSaleEffective() const override { return effective; }
    void ExecutePurchaseReward() override { journal->push_back("ExecutePurchaseReward"); }

    std::shared_ptr<CallJournal> journal;
    bool effective = false;
};

}  // namespace testing_support
