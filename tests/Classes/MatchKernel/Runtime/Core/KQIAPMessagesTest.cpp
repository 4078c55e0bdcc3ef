/*
 * Sends purchase results (success, failure, local completion) through the SDK's message queue and
 * checks what the runtime does with them. A test loads members into the progress record, builds a
 * message and delivers it. The fake runtime objects write their calls to one shared journal, so
 * comparing the whole journal catches a missing, extra or reordered call. The record is then
 * checked for the flags that say which purchase is still pending. The number that ends a crystal
 * grant in the journal is the offer type: 0 plain, 1 special, 2 exclusive, 3 starter pack, 4
 * weekend sale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Core/KQIAPFailMessage.h"
#include "Classes/MatchKernel/Runtime/Core/KQIAPLocalFinished.h"
#include "Classes/MatchKernel/Runtime/Core/KQIAPSucceedMessage.h"
#include "Classes/MatchKernel/Runtime/Session/KQTalkingDataTracking.h"
#include "engine/Device.h"
#include "libQorSDK/core/internal/QorSDKUtil.h"
#include "support/CallJournal.h"
#include "support/Data/JsonOf.h"
#include "support/Data/LocalizationFixture.h"
#include "support/Fatal.h"
#include "support/LogCapture.h"
#include "support/Runtime/UserDataFixture.h"

namespace {

using testing_support::CallJournal;
using testing_support::JsonOf;
using testing_support::KeyValueText;
using testing_support::LogCapture;

// A bound user whose progress record the runtime holds; the store sells "crystal_10", the
// special offers "special_1" (index 1) and "special_3", the exclusive offer "exclusive" and the
// starter pack "starter". Messages go through the SDK's queue, as the runtime's frame drains it.
// The player's language has its own words for the failure box.
class KQIAPMessagesTest : public testing_support::UserDataFixture {
protected:
    // The base fixture goes first because the lines below fill in its runtime. Localization is
    // purged before the package goes in, so texts come from this test's table; language 0 is the
    // one served by english.json.
    void SetUp() override {
        UserDataFixture::SetUp();
        QorLocalization::Purge();
        engine::Device::setLanguage(0);
        installPackage({{"tables/locale/english.json",
                         KeyValueText({{"Purchase Failed", "Purchase failed!"}, {"OK", "Okay"}})}});
        // Purchase messages stay in the queue until this is true, so without it the journals would
        // remain empty.
        runtime.userInited = true;
        crystalStoreLogic.entries = {
            CRYSTAL_STORE_ENTRY("crystal_10"), CRYSTAL_STORE_ENTRY("special_1"),
            CRYSTAL_STORE_ENTRY("exclusive"), CRYSTAL_STORE_ENTRY("special_3")};
        runtime.starterPackLogic->entry = CRYSTAL_STORE_ENTRY{"starter"};
        // This gives the weekend sale its product but does not start it. Tests that need a running
        // sale set effective themselves.
        runtime.weekendSaleLogic->entry = CRYSTAL_STORE_ENTRY{"weekend_sale"};
    }
    // Localization and the device language are static state that outlives the fixture, so both are
    // reset here before the base is torn down.
    void TearDown() override {
        QorLocalization::Purge();
        engine::Device::clearLanguage();
        UserDataFixture::TearDown();
    }

    CallJournal& journal() { return *runtime.journal; }
    // Queues and drains in one call, so effects are visible on return. The drain covers the whole
    // queue: messages held back by an earlier call are handled too once the user is ready.
    void deliver(const std::shared_ptr<IQorMessage>& message) {
        runtime.GetGameMessages().AddMessage(message);
        QorSDKUtil::getInstance()->HandleMessages();
    }
    // The product comes first here but the message's constructor takes the order id first. The
    // fixed text "receipt" is what shows up in the journal lines.
    std::shared_ptr<KQIAPSucceedMessage> succeeded(const std::string& productId,
                                                   const std::string& orderId = "o1") {
        return std::make_shared<KQIAPSucceedMessage>(orderId, productId, "receipt");
    }
    // Its completion notes "completion" in the journal.
    std::shared_ptr<KQIAPFailMessage> failed(const std::string& productId) {
        // The completion captures the fixture, so a failure message must not be handled after its
        // test has ended.
        return std::make_shared<KQIAPFailMessage>(productId,
                                                  [this] { journal().push_back("completion"); });
    }
};

// Merchandise logic is asked before the crystal store. When it takes the purchase, no crystals are
// granted and the pending offer stays pending, even though special_1 is that offer's own product.
TEST_F(KQIAPMessagesTest, MerchandiseThatTakesThePurchaseEndsIt) {
    load(R"("BuyingSpecialOfferNow": true)");
    runtime.merchandiseLogic->isMerchandise = true;
    deliver(succeeded("special_1"));
    deliver(std::make_shared<KQIAPLocalFinished>("o2", "special_1"));
    EXPECT_EQ(journal(), (CallJournal{"BuyMerchandisSucceed o1 special_1 receipt",
                                      "LocalBuyMerchandisSucceed o2 special_1"}));
    EXPECT_TRUE(record->GetBuyingSpecialOfferNow());
}

// The merchandise call is in the journal here too, since that logic has to decline before the
// crystal store is asked. With no offer pending, nothing follows the grant.
TEST_F(KQIAPMessagesTest, APlainStorePurchaseIsGrantedAndLeavesTheOffersAlone) {
    deliver(succeeded("crystal_10"));
    EXPECT_EQ(journal(), (CallJournal{"BuyMerchandisSucceed o1 crystal_10 receipt",
                                      "BuyCrystalSucceed o1 crystal_10 receipt 0"}));
}

// A purchase while a special offer is being bought, by the offer in effect and the product.
struct OfferCase {
    const char* name;
    // Raw JSON members, spliced in after a trailing comma: they need no braces and must not be
    // empty.
    const char* members;
    const char* productId;
    // The type expected at the end of the grant's journal line; 0 means the product counts as a
    // plain purchase.
    int offerType;
    bool offerEnds;  // the buying flag is cleared and the manager told origin 6
};

class KQIAPOfferTest : public KQIAPMessagesTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(KQIAPOfferTest, TheOfferBeingBoughtIsGrantedAndEnds) {
    const OfferCase& c = GetParam();
    // Each case starts with special offer 1 pending; its own members then decide whether another
    // offer takes precedence.
    load(std::string(R"("BuyingSpecialOfferNow": true, "SpecialOfferIndex": 1, )") + c.members);
    deliver(succeeded(c.productId));

    CallJournal expected{"BuyMerchandisSucceed o1 " + std::string(c.productId) + " receipt",
                         "BuyCrystalSucceed o1 " + std::string(c.productId) + " receipt " +
                             std::to_string(c.offerType)};
    // The grant comes before the offer is ended, so these two entries belong at the end of the
    // list.
    if (c.offerEnds) {
        expected.insert(expected.end(), {"setFromWhere 6", "request"});
    }
    EXPECT_EQ(journal(), expected);
    EXPECT_EQ(record->GetBuyingSpecialOfferNow(), !c.offerEnds);
}

// The cases fix the order of precedence. A starter pack that is both effective and being bought
// wins over exclusive state 2; if it is not effective, state 2 gives type 2. In states 0 and 1 the
// special offer applies, and an empty product id counts as that offer. special_3 is not the
// product of index 1, so it is granted as type 0 and the offer stays pending. With the starter
// pack effective but not being bought, crystal_10 is also type 0, yet the pending offer ends.
INSTANTIATE_TEST_SUITE_P(
    Offers, KQIAPOfferTest,
    ::testing::Values(
        OfferCase{"SpecialOffer", R"("ExclusiveOfferState": 1)", "special_1", 1, true},
        OfferCase{"ExclusiveOffer", R"("ExclusiveOfferState": 2)", "exclusive", 2, true},
        OfferCase{"StarterPack",
                  R"("m_bStarterPackEffective": true, "m_bStarterPackPurchase": true,
                     "ExclusiveOfferState": 2)",
                  "starter", 3, true},
        OfferCase{"StarterPackNotBoughtFallsToTheExclusiveOffer",
                  R"("m_bStarterPackPurchase": true, "ExclusiveOfferState": 2)", "exclusive", 2,
                  true},
        OfferCase{"NoProductIdIsTheOffer", R"("ExclusiveOfferState": 0)", "", 1, true},
        OfferCase{"AnotherProductIsAPlainPurchase", R"("ExclusiveOfferState": 0)", "special_3", 0,
                  false},
        OfferCase{"APlainPurchaseWhileTheStarterPackRunsEndsTheOffer",
                  R"("m_bStarterPackEffective": true)", "crystal_10", 0, true}),
    [](const ::testing::TestParamInfo<OfferCase>& param) { return param.param.name; });

// The local completion carries no receipt and goes through the Local calls, but picks the offer
// type by the same rules: state 2 gives type 2, and the offer ends with origin 6.
TEST_F(KQIAPMessagesTest, TheLocalCompletionGrantsTheOfferTheSameWay) {
    load(R"("BuyingSpecialOfferNow": true, "ExclusiveOfferState": 2)");
    deliver(std::make_shared<KQIAPLocalFinished>("o7", "exclusive"));
    EXPECT_EQ(journal(),
              (CallJournal{"LocalBuyMerchandisSucceed o7 exclusive",
                           "LocalBuyFinished o7 exclusive 2", "setFromWhere 6", "request"}));
    EXPECT_FALSE(record->GetBuyingSpecialOfferNow());
}

// The sale has its own pending flag. Granting it clears that flag and leaves the special offer's
// flag alone, so no origin 6 is reported.
TEST_F(KQIAPMessagesTest, ABoughtWeekendSaleGetsItsRewardOnce) {
    load(R"("WeekendSalePurchase": true, "BuyingSpecialOfferNow": true)");
    runtime.weekendSaleLogic->effective = true;
    deliver(succeeded("weekend_sale"));
    EXPECT_EQ(journal(), (CallJournal{"BuyMerchandisSucceed o1 weekend_sale receipt",
                                      "BuyCrystalSucceed o1 weekend_sale receipt 4",
                                      "ExecutePurchaseReward"}));
    EXPECT_FALSE(record->IsWeekendSalePurchase());
    EXPECT_TRUE(record->GetBuyingSpecialOfferNow());

    journal().clear();
    // The sale is still effective, but its pending flag is gone, so the second order gets type 0.
    // The grant being the last journal entry also shows that no second reward follows.
    deliver(succeeded("weekend_sale", "o2"));
    EXPECT_EQ(journal().back(), "BuyCrystalSucceed o2 weekend_sale receipt 0");
}

// Effective is left unset here. The sale type depends on it, but the reward needs just the pending
// flag and the sale's product, so the player gets type 0 and the reward.
TEST_F(KQIAPMessagesTest, AWeekendSaleBoughtAsItEndsIsGrantedAsPlainCrystalsWithItsReward) {
    load(R"("WeekendSalePurchase": true)");
    deliver(succeeded("weekend_sale"));
    EXPECT_EQ(journal(), (CallJournal{"BuyMerchandisSucceed o1 weekend_sale receipt",
                                      "BuyCrystalSucceed o1 weekend_sale receipt 0",
                                      "ExecutePurchaseReward"}));
}

// Another product bought while the sale's purchase is pending is a plain purchase: no sale
// crystals, no sale reward, and the sale is still being bought.
TEST_F(KQIAPMessagesTest, AnotherProductBoughtWhileTheSaleIsBeingBoughtIsNotTheSale) {
    load(R"("WeekendSalePurchase": true)");
    runtime.weekendSaleLogic->effective = true;
    deliver(succeeded("crystal_10"));
    EXPECT_EQ(journal(), (CallJournal{"BuyMerchandisSucceed o1 crystal_10 receipt",
                                      "BuyCrystalSucceed o1 crystal_10 receipt 0"}));
    EXPECT_TRUE(record->IsWeekendSalePurchase());

    // Because the flag survived the crystal_10 order, the sale's own order still gets type 4 and
    // the reward.
    journal().clear();
    deliver(succeeded("weekend_sale", "o2"));
    EXPECT_EQ(journal(), (CallJournal{"BuyMerchandisSucceed o2 weekend_sale receipt",
                                      "BuyCrystalSucceed o2 weekend_sale receipt 4",
                                      "ExecutePurchaseReward"}));
    EXPECT_FALSE(record->IsWeekendSalePurchase());
}

TEST_F(KQIAPMessagesTest, AFailureLowersTheOverlayFirstAndTellsThePlayerInTheirLanguage) {
    deliver(failed("crystal_10"));
    EXPECT_EQ(journal(), (CallJournal{"completion", "MessageBox Purchase failed! | Okay"}));
    // With no offer pending, the failure changes nothing in the record, so nothing is stored.
    EXPECT_EQ(store.storeCount(), 0);
}

// The failed product is the offer's own, so the offer is ended with origin 7 before the box
// appears. A single store shows that the offer is not ended a second time afterwards.
TEST_F(KQIAPMessagesTest, AFailedOfferPurchaseEndsTheOfferOnce) {
    load(R"("BuyingSpecialOfferNow": true, "SpecialOfferIndex": 1)");
    deliver(failed("special_1"));
    EXPECT_EQ(journal(), (CallJournal{"completion", "setFromWhere 7", "request",
                                      "MessageBox Purchase failed! | Okay"}));
    EXPECT_FALSE(record->GetBuyingSpecialOfferNow());
    EXPECT_EQ(member("BuyingSpecialOfferNow"), JsonOf("false"));
    EXPECT_EQ(store.storeCount(), 1);
}

// crystal_10 is not the offer's product, so the offer ends in a later step: the same origin 7 and
// request, but behind the message box.
TEST_F(KQIAPMessagesTest, AFailedPurchaseOfAnotherProductStillEndsTheOfferAfterTheBox) {
    load(R"("BuyingSpecialOfferNow": true, "SpecialOfferIndex": 1)");
    deliver(failed("crystal_10"));
    EXPECT_EQ(journal(), (CallJournal{"completion", "MessageBox Purchase failed! | Okay",
                                      "setFromWhere 7", "request"}));
    EXPECT_FALSE(record->GetBuyingSpecialOfferNow());
}

TEST_F(KQIAPMessagesTest, AFailedWeekendSaleIsNoLongerBeingBought) {
    load(R"("WeekendSalePurchase": true)");
    runtime.weekendSaleLogic->effective = true;
    deliver(failed("weekend_sale"));
    EXPECT_FALSE(record->IsWeekendSalePurchase());

    // The sale is still effective, so a pending flag left behind by the failure could affect later
    // orders. The plain purchase is granted as type 0 without a reward.
    journal().clear();
    deliver(succeeded("crystal_10"));
    EXPECT_EQ(journal(), (CallJournal{"BuyMerchandisSucceed o1 crystal_10 receipt",
                                      "BuyCrystalSucceed o1 crystal_10 receipt 0"}));
}

TEST_F(KQIAPMessagesTest, AFailureMessageNeedsACompletionAndClearsThePurchasePlace) {
    EXPECT_FATAL(KQIAPFailMessage("crystal_10", nullptr), "must be valid handler!");

    // Creating the message is enough to reset the place from 4 to 0; it is not delivered here. The
    // tracker is a singleton, so the value is shared beyond this test.
    KQTalkingDataTracking::GetInstance()->SetPurchasePlace(4);
    failed("weekend_sale");
    EXPECT_EQ(KQTalkingDataTracking::GetInstance()->GetPurchasePlace(), 0);
}

// Each delivery also drains the queue, yet nothing runs while the user is not ready. One later
// drain with no new message then handles all three kinds in the order they were added.
TEST_F(KQIAPMessagesTest, PurchaseResultsWaitForTheUserAndKeepTheirOrder) {
    runtime.userInited = false;
    deliver(succeeded("crystal_10", "o1"));
    deliver(failed("crystal_10"));
    deliver(std::make_shared<KQIAPLocalFinished>("o3", "crystal_10"));
    EXPECT_TRUE(journal().empty());

    runtime.userInited = true;
    QorSDKUtil::getInstance()->HandleMessages();
    EXPECT_EQ(journal(), (CallJournal{"BuyMerchandisSucceed o1 crystal_10 receipt",
                                      "BuyCrystalSucceed o1 crystal_10 receipt 0", "completion",
                                      "MessageBox Purchase failed! | Okay",
                                      "LocalBuyMerchandisSucceed o3 crystal_10",
                                      "LocalBuyFinished o3 crystal_10 0"}));
}

TEST_F(KQIAPMessagesTest, MissingLogicObjectsAreLoggedByOrderId) {
    load(R"("BuyingSpecialOfferNow": true, "SpecialOfferIndex": 1)");
    LogCapture log;
    // With no store to grant the order, the offer is not ended either: its flag stays set after
    // the success message.
    runtime.crystalStoreLogic = nullptr;
    runtime.merchandiseLogic = nullptr;
    deliver(succeeded("special_1", "GPA.1234"));
    EXPECT_TRUE(log.contains("no merchandise logic for order GPA.1234", 2));
    EXPECT_TRUE(log.contains("no crystal store logic to grant order GPA.1234", 2));
    EXPECT_TRUE(record->GetBuyingSpecialOfferNow());

    // A failure still clears the flag in the record when there is no manager to tell and no box to
    // show; each absence is logged and handling goes on.
    runtime.specialOfferManager = nullptr;
    runtime.messageBox = nullptr;
    deliver(failed("special_1"));
    EXPECT_TRUE(log.contains("no special-offer manager to tell origin 7", 2));
    EXPECT_TRUE(log.contains("no message box to tell that special_1 was not bought", 2));
    EXPECT_FALSE(record->GetBuyingSpecialOfferNow());
    EXPECT_FALSE(log.contains("SpecialOfferIndex"));
}

}  // namespace
