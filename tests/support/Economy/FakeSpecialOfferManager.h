/*
 * Setters and request() each append one line to a shared journal in call order, while the queries
 * answer from public fields or constants and leave no line. The two sides are not linked: a setter
 * changes no field, so a test sets purchaseState, requestAnswer and the cool-downs itself. Handing
 * one journal to several fakes puts their calls into a single order.
 */
#pragma once
// A special-offer manager that notes what it is told in its journal: "setFromWhere <origin>",
// "request".

#include <memory>
#include <string>
#include <utility>

#include "Classes/MatchKernel/Runtime/Economy/KQSpecialOfferManager.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeSpecialOfferManager : public KQSpecialOfferManager {
public:
    explicit FakeSpecialOfferManager(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}

    void setFromWhere(FromWhere origin) override {
        // The origin is written as its number, so a test expects "setFromWhere 2" for an
        // enumerator of value 2.
        journal->push_back("setFromWhere " + std::to_string(origin));
    }
    // "request"; answers requestAnswer.
    bool request() override {
        journal->push_back("request");
        return requestAnswer;
    }
    void setInitialState() override { journal->push_back("setInitialState"); }
    // Noted only: isPurchaseState() keeps answering what the test put into purchaseState.
    void setStatePurchaseWhenSpecialOfferLayerShown() override {
        journal->push_back("setStatePurchaseWhenSpecialOfferLayerShown");
    }
    void setStateAfterExclusiveOfferDone() override {
        journal->push_back("setStateAfterExclusiveOfferDone");
    }
    bool shouldShowSpecialOfferIconOnWorldMap() const override { return false; }
    bool shouldShowStarterPackIconOnWorldMap() const override { return false; }
    bool isPurchaseState() const override { return purchaseState; }
    int32_t getDisplayIconCoolDownTime() const override { return displayIconCoolDown; }
    int32_t getExclusiveOfferCoolDownTime() const override { return exclusiveOfferCoolDown; }
    int32_t getStarterPackCoolDownTime() const override { return 0; }

    std::shared_ptr<CallJournal> journal;
    bool requestAnswer = true;
    bool purchaseState = false;
    // Seconds left of the icon and of the exclusive offer.
    int32_t displayIconCoolDown = 0;
    int32_t exclusiveOfferCoolDown = 0;
};

}  // namespace testing_support
