#pragma once
// A merchandise logic that notes the purchases it is given in its journal and answers whether
// they were merchandise as the test says. ExecuteMerchandise runs the test's effect, when one
// is set, and answers with it; without one it answers executeAnswer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseLogic.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeMerchandiseLogic : public KQMerchandiseLogic {
public:
    explicit FakeMerchandiseLogic(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}

    // "KQMerchandiseLogic::Init".
    bool Init(std::shared_ptr<KQUserData>, std::shared_ptr<KQMerchandiseTable>,
              std::shared_ptr<KQRewardLogic>) override {
        journal->push_back("KQMerchandiseLogic::Init");
        return true;
    }
    // "BuyMerchandisSucceed <order> <product> <text>".
    bool BuyMerchandisSucceed(const std::string& orderId, const std::string& productId,
                              const std::string& text) override {
        journal->push_back("BuyMerchandisSucceed " + orderId + " " + productId + " " + text);
        return isMerchandise;
    }
    // "LocalBuyMerchandisSucceed <order> <product>".
    bool LocalBuyMerchandisSucceed(const std::string& orderId,
                                   const std::string& productId) override {
        journal->push_back("LocalBuyMerchandisSucceed " + orderId + " " + productId);
        return isMerchandise;
    }

    // The row forms answer as the named ones do; fruit is not sold here.
    bool CanAffordMerchandise(const MERCHANDISE_TABLE_ENTRY& row) const override;
    bool CanAffordMerchandise(const std::string&) const override { return executeAnswer; }
    bool IsChargeInCrystal(const std::string&) const override { return true; }
    bool IsChargeInFruit(const std::string&) const override { return false; }
    // "ExecutePrice <name>".
    void ExecutePrice(const MERCHANDISE_TABLE_ENTRY& row) override;
    bool ExecuteMerchandise(const MERCHANDISE_TABLE_ENTRY& row) override;
    // "BuyFruit <id>"; false.
    bool BuyFruit(int32_t id) override {
        journal->push_back("BuyFruit " + std::to_string(id));
        return false;
    }

    const MERCHANDISE_TABLE_ENTRY* GetMerchandisEntryByProductId(
        const std::string&) const override {
        return nullptr;
    }
    // "BuyUsingChinaMobile <name>"; false.
    bool BuyUsingChinaMobile(const std::string& name, engine::Object*,
                             CarrierPurchaseCallback) override {
        journal->push_back("BuyUsingChinaMobile " + name);
        return false;
    }

    // "ExecuteMerchandise <name>".
    bool ExecuteMerchandise(const std::string& name) override {
        journal->push_back("ExecuteMerchandise " + name);
        return execute ? execute(name) : executeAnswer;
    }

    std::shared_ptr<CallJournal> journal;
    bool isMerchandise = false;
    std::function<bool(const std::string& name)> execute;
    bool executeAnswer = true;
    // The price of each row executed by row (after the pricing scripts, as charged).
    std::vector<int32_t> chargedPrices;
};

inline bool FakeMerchandiseLogic::CanAffordMerchandise(const MERCHANDISE_TABLE_ENTRY& row) const {
    return CanAffordMerchandise(row.m_strName);
}

inline void FakeMerchandiseLogic::ExecutePrice(const MERCHANDISE_TABLE_ENTRY& row) {
    journal->push_back("ExecutePrice " + row.m_strName);
}

inline bool FakeMerchandiseLogic::ExecuteMerchandise(const MERCHANDISE_TABLE_ENTRY& row) {
    chargedPrices.push_back(row.GetPrice());
    return ExecuteMerchandise(row.m_strName);
}

}  // namespace testing_support
