#pragma once
// A special-offer manager that notes what it is told in its journal: "setFromWhere <origin>",
// "request".

#include <memory>
#include <string>
#include <utility>

#include "Classes/MatchKernel/Runtime/KQSpecialOfferManager.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeSpecialOfferManager : public KQSpecialOfferManager {
public:
    explicit FakeSpecialOfferManager(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}

    void setInitialState() override { journal->push_back("setInitialState"); }
    void setFromWhere(FromWhere origin) override {
        journal->push_back("setFromWhere " + std::to_string(origin));
    }
    void request() override { journal->push_back("request"); }

    std::shared_ptr<CallJournal> journal;
};

}  // namespace testing_support
