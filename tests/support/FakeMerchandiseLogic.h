#pragma once
// A merchandise logic that notes the purchases it is given in its journal and answers whether
// they were merchandise as the test says.

#include <memory>
#include <string>
#include <utility>

#include "Classes/MatchKernel/KQMerchandiseLogic.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeMerchandiseLogic : public KQMerchandiseLogic {
public:
    explicit FakeMerchandiseLogic(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}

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

    std::shared_ptr<CallJournal> journal;
    bool isMerchandise = false;
};

}  // namespace testing_support
