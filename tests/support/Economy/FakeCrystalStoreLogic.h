/*
 * Stands in for the store logic with two kinds of record: setup calls, updates and purchases go as
 * text into the journal, while holiday calls go into plain members. Answers come from public
 * members that the test sets, or are constants. No call changes a later answer: a purchase adds no
 * crystals, and a holiday reply starts no sale. Passing one journal to several fakes shows the
 * order of calls across them.
 */
#pragma once
// A crystal store logic that records the holiday-sale questions, replies and resets it gets,
// notes the purchases it is given in its journal and hands out the entries the test gives it.
// The holiday sale is closed; every price and count answers 0 or empty.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "support/CallJournal.h"

namespace testing_support {

class FakeCrystalStoreLogic : public KQCrystalStoreLogic {
public:
    // The default argument is evaluated at each construction, so fakes made without a journal do
    // not share one. The pointer must not be null, since the noting methods use it unchecked.
    explicit FakeCrystalStoreLogic(std::shared_ptr<CallJournal> callJournal = NewCallJournal())
        : journal(std::move(callJournal)) {}

    // "KQCrystalStoreLogic::Init", "...::InitWhenUserLogin", "...::Update".
    bool Init(std::shared_ptr<KQUserData>, std::shared_ptr<KQCrystalStore>) override {
        // Noted before answering, so an Init made to fail through initAnswer still shows in the
        // journal.
        journal->push_back("KQCrystalStoreLogic::Init");
        return initAnswer;
    }
    void InitWhenUserLogin() override {
        journal->push_back("KQCrystalStoreLogic::InitWhenUserLogin");
    }
    void Update(float) override { journal->push_back("KQCrystalStoreLogic::Update"); }
    void AskHolidayEvent(KQHOLIDAY_EVENT_TRIGGER trigger) override { triggers.push_back(trigger); }
    void SetHolidayEventParam(const Json::Value& reply) override { holidayParams.push_back(reply); }
    // Only counts: inHolidayEvent, triggers and holidayParams keep their values.
    void ResetHolidayEventData() override { ++resetCount; }

    // "BuyCrystalSucceed <order> <product> <text> <offer type>".
    void BuyCrystalSucceed(const std::string& orderId, const std::string& productId,
                           const std::string& text, OfferType offerType) override {
        // The offer type is written as its number. An empty text still leaves its separator, so
        // order "t-1", product "p" and offer type 2 give "BuyCrystalSucceed t-1 p  2" with two
        // spaces.
        journal->push_back("BuyCrystalSucceed " + orderId + " " + productId + " " + text + " " +
                           std::to_string(offerType));
    }
    // "LocalBuyFinished <order> <product> <offer type>".
    void LocalBuyFinished(const std::string& orderId, const std::string& productId,
                          OfferType offerType) override {
        journal->push_back("LocalBuyFinished " + orderId + " " + productId + " " +
                           std::to_string(offerType));
    }
    std::vector<const CRYSTAL_STORE_ENTRY*> GetCrystalStoreEntries() const override {
        std::vector<const CRYSTAL_STORE_ENTRY*> list;
        for (const CRYSTAL_STORE_ENTRY& entry : entries) {
            // The pointers lead into the entries member, so they hold only while the fake lives
            // and the vector is not changed in a way that moves or removes its rows. Fill entries
            // before handing the list to the code under test.
            list.push_back(&entry);
        }
        return list;
    }

    // A running sale is the 25% "Winter" sale.
    bool IsInHolidayEvent() const override { return inHolidayEvent; }
    // The percentage and the name follow the same flag as IsInHolidayEvent, so the three cannot
    // disagree. The end time stays 0 even during a sale.
    int32_t GetPercentAddi() const override { return inHolidayEvent ? 25 : 0; }
    int32_t GetHolidayEventEndSeconds() const override { return 0; }
    std::string GetHolidayEventEndTimeString() const override { return ""; }
    std::string GetHolidayEventName() const override { return inHolidayEvent ? "Winter" : ""; }
    std::string GetHolidayEventDisplayDuration() const override { return ""; }
    std::string GetLocalEventSpritePathName() const override { return ""; }
    std::string GetLocalEventButtonPathName() const override { return ""; }
    int32_t GetCrystalNumOfEntry(const CRYSTAL_STORE_ENTRY&) const override { return 0; }
    int32_t GetDiscountOfEntry(const CRYSTAL_STORE_ENTRY&) const override { return 0; }
    int32_t GetCrystalNumberToIncrease(const CRYSTAL_STORE_ENTRY&, OfferType) const override {
        return 0;
    }
    std::string GetLogPurchaseType(OfferType) const override { return ""; }
    // The same text for known and unknown products, so it cannot show whether a product exists.
    std::string GetPriceByProductIdentifier(const std::string&) const override { return "$0"; }
    float GetDollarValueByProductIdentifier(const std::string&) const override { return 0; }

    std::vector<KQHOLIDAY_EVENT_TRIGGER> triggers;
    // Set by the test alone; SetHolidayEventParam and ResetHolidayEventData leave it as it is.
    bool inHolidayEvent = false;
    std::vector<Json::Value> holidayParams;
    int resetCount = 0;
    bool initAnswer = true;
    std::shared_ptr<CallJournal> journal;
    std::vector<CRYSTAL_STORE_ENTRY> entries;
};

}  // namespace testing_support
