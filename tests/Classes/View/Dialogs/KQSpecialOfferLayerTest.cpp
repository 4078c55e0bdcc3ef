// The offer dialog on the game's own player data, crystal store and starter pack, with the
// offer machine recording what it is told: which offer shows and what it costs, the time
// left, the starter pack's look by variant, buying exactly the offer shown, and closing.
#include "Classes/View/Dialogs/KQSpecialOfferLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Framework/KQLabel.h"
#include "StoreStage.h"
#include "support/Fatal.h"

namespace {

// The player's flags and the offer machine's countdowns are set before a file is opened, because
// they decide which offer the dialog shows. With no flag set that is the special offer, and the
// starter pack goes before the exclusive one. Buying is judged by the purchases and the player's
// purchase flags, and the hand-back by the calls left in the journal. A completed buy journals
// only the state change, while closing or pressing a lapsed starter pack also journals where the
// player came from and a new request.
constexpr engine::Point kBuyButton{160, 70};

class KQSpecialOfferLayerTest : public view_testing::StoreStage {
protected:
    void SetUp() override {
        StoreStage::SetUp();
        track({KQSpecialOfferLayer::kSpecialTrackingId, KQSpecialOfferLayer::kExclusiveTrackingId,
               KQSpecialOfferLayer::kStarterPackTrackingId});
        // Cleared last, so that calls made while the stage was being set up do not show in
        // machine().
        parts->journal->clear();
    }
    KQSpecialOfferLayer* open(const char* file) { return pushAs<KQSpecialOfferLayer>(file); }
    // A missing label gives a text that no test expects, so the comparison fails readably instead
    // of following a null pointer.
    std::string text(const KQSpecialOfferLayer& dialog, const char* member) const {
        KQLabel* label = dialog.GetLabel(member);
        return label ? label->getString() : "(none)";
    }
    // A missing node counts as not shown, so a false result alone does not prove that the file has
    // the node.
    bool shown(const KQSpecialOfferLayer& dialog, const char* member) const {
        engine::Node* node = dialog.GetNode(member);
        return node && node->isVisible();
    }
    // What the offer machine was told.
    std::vector<std::string> machine() const {
        // The journal is shared with other parts, so it is filtered and its order kept. The two
        // setters are matched by prefix because more text follows in their entries, while the
        // request must match as a whole.
        std::vector<std::string> told;
        for (const std::string& call : *parts->journal) {
            if (call.starts_with("setFromWhere") || call.starts_with("setState") ||
                call == "request") {
                told.push_back(call);
            }
        }
        return told;
    }
    testing_support::FakeSpecialOfferManager& offers() { return *parts->specialOfferManager; }
};

TEST_F(KQSpecialOfferLayerTest, TheSpecialOfferShowsTwiceTheCrystalsAndTheIconsTimeLeft) {
    // The two countdowns differ so that the hint tells which one was read: 100 seconds give
    // 00:01:40, while 7200 would give 02:00:00.
    offers().displayIconCoolDown = 100;
    offers().exclusiveOfferCoolDown = 7200;
    KQSpecialOfferLayer* dialog = open("SpecialOffer.ccbi");
    EXPECT_EQ(dialog->GetShownOffer(), KQSpecialOfferLayer::OFFER_SPECIAL);
    EXPECT_TRUE(shown(*dialog, "m_pSpecialOffer"));
    EXPECT_FALSE(shown(*dialog, "m_pExclusiveOffer"));
    EXPECT_EQ(text(*dialog, "m_pCrystalNumberForSpecialOffer"), "20");
    EXPECT_EQ(text(*dialog, "m_pDeprecatedPriceForSpecialOffer"), "$1.99");
    EXPECT_EQ(text(*dialog, "m_pCurrentPriceForSpecialOffer"), "$0.99");
    EXPECT_EQ(text(*dialog, "m_pEndTimeHint"), "Ends in 00:01:40");
    // The test moves the countdown itself. After 60 frames, one second, the dialog must have read
    // it again: 99 seconds are 1 minute and 39 seconds.
    offers().displayIconCoolDown = 99;
    frames(60);
    EXPECT_EQ(text(*dialog, "m_pEndTimeHint"), "Ends in 00:01:39") << "every second";
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10046"}));
}

TEST_F(KQSpecialOfferLayerTest, TheExclusiveOfferShowsFiveTimesTheThirdEntryAndItsOwnTimeLeft) {
    offers().displayIconCoolDown = 100;
    offers().exclusiveOfferCoolDown = 7200;
    // Must be set before the dialog opens, or the special offer would show.
    user().SetExclusiveOfferEffective();
    KQSpecialOfferLayer* dialog = open("SpecialOffer.ccbi");
    EXPECT_EQ(dialog->GetShownOffer(), KQSpecialOfferLayer::OFFER_EXCLUSIVE);
    EXPECT_FALSE(shown(*dialog, "m_pSpecialOffer"));
    EXPECT_TRUE(shown(*dialog, "m_pExclusiveOffer"));
    // Five times the third entry's 120 crystals.
    EXPECT_EQ(text(*dialog, "m_pCrystalNumberForExclusiveOffer"), "600");
    EXPECT_EQ(text(*dialog, "m_pDeprecatedPriceForExclusiveOffer"), "$49.99");
    EXPECT_EQ(text(*dialog, "m_pCurrentPriceForExclusiveOffer"), "$9.99");
    EXPECT_EQ(text(*dialog, "m_pEndTimeHint"), "Ends in 02:00:00");
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10048"}));
}

TEST_F(KQSpecialOfferLayerTest, TheStarterPackWinsOverTheExclusiveOfferAndShowsItsVariant) {
    // Both offers are made effective, so the result shows which of them goes first.
    user().SetExclusiveOfferEffective();
    user().SetStarterPackEffective(true);
    KQSpecialOfferLayer* dialog = open("StarterPack.ccbi");
    EXPECT_EQ(dialog->GetShownOffer(), KQSpecialOfferLayer::OFFER_STARTER_PACK);
    // 10 crystals and the 15 of the pack's bonus reward 212.
    EXPECT_EQ(text(*dialog, "m_pCrystalLabel"), "25");
    EXPECT_TRUE(shown(*dialog, "m_pPack1")) << "the demo pack is variant 1";
    EXPECT_FALSE(shown(*dialog, "m_pPack2"));
    EXPECT_FALSE(shown(*dialog, "m_pPack5"));
    EXPECT_EQ(text(*dialog, "m_pDiscountLabel"), "90%");
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10050"}));
}

// Needs no stage, as the look depends on the variant number alone.
TEST(KQSpecialOfferLayerLookTest, EachVariantHasItsPictureAndDiscount) {
    const struct {
        int32_t variant;
        int32_t picture;
        int32_t discount;
    } cases[] = {{1, 1, 90}, {2, 2, 80}, {3, 0, 90}, {4, 0, 90},
                 {5, 5, 75}, {0, 0, 90}, {6, 0, 90}};
    for (const auto& c : cases) {
        const KQSpecialOfferLayer::PackLook look = KQSpecialOfferLayer::LookOfVariant(c.variant);
        EXPECT_EQ(look.picture, c.picture) << c.variant;
        EXPECT_EQ(look.discount, c.discount) << c.variant;
    }
}

TEST_F(KQSpecialOfferLayerTest, BuyingTheStarterPackShownBuysItsEntryAndMarksThePurchase) {
    // One below the 20 crystals that end the pack's condition, so the pack is still on offer at
    // the press.
    user().SetCrystalCount(19);
    user().SetStarterPackEffective(true);
    open("StarterPack.ccbi");
    tap(kBuyButton);
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(purchases(), (std::vector<std::string>{"crystal_pack_1"}));
    EXPECT_TRUE(user().GetBuyingSpecialOfferNow());
    EXPECT_TRUE(user().IsStarterPackPurchase());
    // No request follows, unlike after a plain close, because a purchase is under way.
    EXPECT_EQ(machine(), (std::vector<std::string>{"setStatePurchaseWhenSpecialOfferLayerShown"}));
}

TEST_F(KQSpecialOfferLayerTest,
       AStarterPackNoLongerOfferedAtThePressIsNotSwappedForAnotherProduct) {
    // Gives the dialog another offer it could fall back to. Once the pack lapses, the exclusive
    // offer is the effective one, and a press that looked up the current offer afresh would buy
    // crystal_pack_3.
    user().SetExclusiveOfferEffective();
    user().SetStarterPackEffective(true);
    open("StarterPack.ccbi");
    // Twenty crystals end the starter pack's condition while it shows.
    user().SetCrystalCount(20);
    tap(kBuyButton);
    EXPECT_EQ(top(), "-");
    EXPECT_TRUE(purchases().empty()) << "the exclusive offer is not bought for real money";
    EXPECT_FALSE(user().GetBuyingSpecialOfferNow());
    EXPECT_FALSE(user().IsStarterPackPurchase());
    // The same three calls as when the dialog is closed without buying.
    EXPECT_EQ(machine(),
              (std::vector<std::string>{"setFromWhere 5",
                                        "setStatePurchaseWhenSpecialOfferLayerShown", "request"}));
}

TEST_F(KQSpecialOfferLayerTest, BuyingTheExclusiveOfferShownBuysTheThirdEntry) {
    user().SetExclusiveOfferEffective();
    open("SpecialOffer.ccbi");
    tap(kBuyButton);
    EXPECT_EQ(purchases(), (std::vector<std::string>{"crystal_pack_3"}));
    // The starter pack's mark must stay off, as it belongs to that product only.
    EXPECT_FALSE(user().IsStarterPackPurchase());
}

TEST_F(KQSpecialOfferLayerTest, ClosingHandsBackToTheMachineAndOnlyWhenItMayAct) {
    KQSpecialOfferLayer* dialog = pushAs<KQSpecialOfferLayer>("SpecialOffer.ccbi");
    frames(0);
    // While this is set, the tap must neither close the dialog nor reach the machine.
    m_pScene->waiting = true;
    tap(kCloseItem);
    EXPECT_EQ(m_pScene->getTopDialog(), dialog) << "not while the waiting layer shows";
    EXPECT_TRUE(machine().empty());
    m_pScene->waiting = false;
    tap(kCloseItem);
    EXPECT_EQ(top(), "-");
    EXPECT_TRUE(purchases().empty());
    // The order counts: the origin and the state are told to the machine before the request.
    EXPECT_EQ(machine(),
              (std::vector<std::string>{"setFromWhere 5",
                                        "setStatePurchaseWhenSpecialOfferLayerShown", "request"}));
}

TEST_F(KQSpecialOfferLayerTest, AnOfferFileWithoutItsPriceIsFatal) {
    EXPECT_FATAL(loadWithout("SpecialOffer.ccbi", "m_pCurrentPriceForSpecialOffer"),
                 "Miss control!");
}

}  // namespace
