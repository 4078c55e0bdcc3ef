// The crystal store on the game's own economy: the file by the holiday sale and whether the
// player paid, its six rows, the preselected offer bought through the store purchase (and
// granted only at its completion), and what closing leads to by where it was opened from.
#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreEntry.h"
#include "Classes/MatchKernel/Runtime/Economy/KQCrystalStoreLogic.h"
#include "Classes/View/Framework/KQLabel.h"
#include "StoreStage.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/widgets/Button.h"
#include "support/Data/JsonOf.h"
#include "support/Fatal.h"

namespace {

// Works the store with taps at screen coordinates, which have to agree with the layout of the demo
// scene files. open() goes through the view manager, which picks the scene file, and runs the
// appear frames; closeStore() runs the disappear frames, so the next step finds a settled stack. A
// row tap changes the selected offer, the buy button turns it into a purchase request, and
// complete() plays the store's answer, at which point the crystals are credited.
constexpr engine::Point kBuyButton{160, 70};
// Row i's button is at y 390 - 50 i.
engine::Point Row(int index) {
    // Row(0) is at y 390 and Row(5), the sixth offer, at 390 - 250 = 140.
    return {160, 390.0f - 50.0f * index};
}

class KQCrystalStoreLayerTest : public view_testing::StoreStage {
protected:
    // ShowBuyCrystalLayer, then its "Appear".
    KQCrystalStoreLayer* open(int32_t fromWhere) {
        m_pView->ShowBuyCrystalLayer(fromWhere);
        frames(kAppearFrames);
        auto* store = dynamic_cast<KQCrystalStoreLayer*>(m_pScene->getTopDialog());
        EXPECT_NE(store, nullptr);
        return store;
    }
    // Takes the label getter as a pointer to member, so one loop reads the numbers, the prices or
    // the bonuses of the rows from top to bottom.
    static std::vector<std::string> texts(const KQCrystalStoreLayer& store,
                                          KQLabel* (KQCrystalStoreLayer::*label)(std::size_t)
                                              const) {
        std::vector<std::string> seen;
        for (std::size_t row = 0; row < KQStoreRowsLayer::kRowCount; ++row) {
            // The parentheses around store.*label are required, because a call binds tighter than
            // the .* operator.
            seen.push_back((store.*label)(row)->getString());
        }
        return seen;
    }
    void closeStore() {
        tap(kCloseItem);
        frames(kDisappearFrames);
    }
};

TEST_F(KQCrystalStoreLayerTest, TheFileFollowsWhetherThePlayerPaid) {
    open(KQCrystalStoreLayer::FROM_ANY_OTHER);
    EXPECT_EQ(top(), "CrystalStoreLayerFirst.ccbi") << "a player who never paid";
    closeStore();

    // The file is chosen at opening, so the flag is set between two openings and not while a store
    // is up.
    user().setPaid();
    open(KQCrystalStoreLayer::FROM_ANY_OTHER);
    EXPECT_EQ(top(), "CrystalStoreLayer.ccbi");
}

TEST_F(KQCrystalStoreLayerTest, DuringAHolidaySaleTheHolidayStoreOpensWhateverWasPaid) {
    openHolidaySale(20);
    // The unpaid pass has to come first: setPaid() is not undone within the test.
    for (bool paid : {false, true}) {
        if (paid) {
            user().setPaid();
        }
        KQCrystalStoreLayer* store = open(KQCrystalStoreLayer::FROM_ANY_OTHER);
        ASSERT_EQ(top(), "HolidayStoreLayer.ccbi") << "paid: " << paid;
        EXPECT_EQ(store->GetCountDownLabel()->getString(), "01:00:00");
        closeStore();
    }
}

TEST_F(KQCrystalStoreLayerTest, EachRowShowsItsCrystalsPriceAndBonus) {
    KQCrystalStoreLayer* store = open(KQCrystalStoreLayer::FROM_ANY_OTHER);
    // The crystal counts already include the bonus of their row. The last one also shows the
    // thousands separator.
    EXPECT_EQ(texts(*store, &KQCrystalStoreLayer::GetNumLabel),
              (std::vector<std::string>{"10", "55", "120", "260", "750", "1,500"}));
    EXPECT_EQ(
        texts(*store, &KQCrystalStoreLayer::GetPriceLabel),
        (std::vector<std::string>{"$0.99", "$4.99", "$9.99", "$19.99", "$49.99", "$1,234.99"}));
    EXPECT_EQ(texts(*store, &KQCrystalStoreLayer::GetDiscountLabel),
              (std::vector<std::string>{"0%", "10%", "20%", "30%", "50%", "50%"}));
    for (std::size_t row = 0; row < KQStoreRowsLayer::kRowCount; ++row) {
        EXPECT_EQ(store->GetRowButton(row)->touchPriority(), KQStoreRowsLayer::kRowTouchPriority);
    }
}

TEST_F(KQCrystalStoreLayerTest, AHolidayBonusIsAddedToTheBonusAndTheCrystals) {
    openHolidaySale(20);
    KQCrystalStoreLayer* store = open(KQCrystalStoreLayer::FROM_ANY_OTHER);
    // The sale's 20 is added to the row's own 0 %, giving 20 %.
    EXPECT_EQ(store->GetDiscountLabel(0)->getString(), "20%") << "coefficient 100 and 20 %";
    EXPECT_EQ(store->GetNumLabel(0)->getString(), "12");
    // Percentages are added, not multiplied. This row shows 1,500 at 50 %, so its base is 1,000,
    // and 50 + 20 = 70 % makes 1,700; 20 % on top of 1,500 would have been 1,800. Row 0 cannot
    // tell the two apart, as 10 becomes 12 either way.
    EXPECT_EQ(store->GetNumLabel(5)->getString(), "1,700");
}

TEST_F(KQCrystalStoreLayerTest, BuyingAtOnceBuysTheThirdOfferAndGrantsNothingUntilItCompletes) {
    // The balance is read before the store opens, so the later checks are relative to whatever the
    // player starts with.
    const int32_t crystals = user().GetCrystalCount();
    KQCrystalStoreLayer* store = open(KQCrystalStoreLayer::FROM_ANY_OTHER);
    EXPECT_EQ(store->GetSelectedIndex(), KQCrystalStoreLayer::kPreselectedOffer);
    tap(kBuyButton);
    // The offer index counts from 0 and the product names from 1: preselected index 2 is
    // crystal_pack_3.
    EXPECT_EQ(purchases(), (std::vector<std::string>{"crystal_pack_3"}));
    EXPECT_EQ(user().GetCrystalCount(), crystals) << "the dialog grants nothing";
    EXPECT_EQ(top(), "CrystalStoreLayerFirst.ccbi") << "the store stays open";
    EXPECT_TRUE(m_pScene->waiting) << "under the purchase's transaction";

    complete("order-1", "crystal_pack_3");
    EXPECT_FALSE(m_pScene->waiting);
    // The purchase is told above the store, then what the first purchase gave.
    for (const char* notice : {"MessageBox.ccbi", "FirstRechargeReward.ccbi"}) {
        // An ASSERT, because with another dialog on top the tap below would land on the wrong one.
        ASSERT_EQ(top(), notice);
        frames(kAppearFrames);
        tap(kMessageBoxOk);
        // The first notice must be gone before the loop looks for the second.
        frames(kDisappearFrames);
    }
    // The store that was open stays on the file for a player who never paid, although the player
    // has paid by now; the choice is not made again while it is up.
    ASSERT_EQ(top(), "CrystalStoreLayerFirst.ccbi");
    // 120 is the number shown on the third row.
    EXPECT_EQ(user().GetCrystalCount(), crystals + 120);
    EXPECT_TRUE(user().isPaid());

    tap(Row(5));
    tap(kBuyButton);
    // The list keeps the earlier request, so the second purchase is its second entry.
    EXPECT_EQ(purchases(), (std::vector<std::string>{"crystal_pack_3", "crystal_pack_6"}));
}

TEST_F(KQCrystalStoreLayerTest, SelectingARowMovesTheHighlightUnderIt) {
    KQCrystalStoreLayer* store = open(KQCrystalStoreLayer::FROM_ANY_OTHER);
    engine::Node* highlight = store->GetNodeHelper().GetVar("m_pSelectBack");
    EXPECT_TRUE(highlight->isVisible());
    // The highlight is moved by changing its parent, so comparing parents tells the row without
    // any coordinates.
    EXPECT_EQ(highlight->parent(), store->GetRowButton(2)->parent());
    tap(Row(0));
    EXPECT_EQ(store->GetSelectedIndex(), 0);
    EXPECT_EQ(highlight->parent(), store->GetRowButton(0)->parent());
}

TEST_F(KQCrystalStoreLayerTest, ABuyerWhoNeverPaidHasTheBuyButtonFirstAndTheBlockerBeforeTheRows) {
    KQCrystalStoreLayer* store = open(KQCrystalStoreLayer::FROM_ANY_OTHER);
    // The lower number is asked first, so -10000 puts the buy button ahead of the 99 of
    // m_pDumbBtn.
    EXPECT_EQ(store->GetNodeHelper().GetVarAs<engine::Button>("m_pBuyBtn")->touchPriority(),
              -10000);
    EXPECT_EQ(store->GetNodeHelper().GetVarAs<engine::Button>("m_pDumbBtn")->touchPriority(), 99);
}

TEST_F(KQCrystalStoreLayerTest, TheBackKeyClosesTheStoreLikeItsCloseItem) {
    open(KQCrystalStoreLayer::FROM_ANY_OTHER);
    engine::keys().pressBack();
    // The store leaves the stack at once, while its cached copy is checked only after the
    // disappear frames.
    EXPECT_EQ(top(), "-");
    frames(kDisappearFrames);
    EXPECT_EQ(m_pScene->findCachedDialog("CrystalStoreLayerFirst.ccbi"), nullptr)
        << "read afresh at the next opening";
}

TEST_F(KQCrystalStoreLayerTest,
       ClosingAStoreOpenedForAnUnaffordableItemAsksAGuestToPlayWithFriends) {
    KQCCBDialog* prompt = KQCCBDialog::create();
    // Placed in the cache under the prompt's file name, so the view manager shows this very object
    // and the pointer can be compared below.
    m_pScene->setCachedObject(prompt, "PlayWithFriends.ccbi");
    open(KQCrystalStoreLayer::FROM_CAN_NOT_AFFORD_CRYSTAL);
    closeStore();
    EXPECT_EQ(m_pScene->getTopDialog(), prompt);
}

TEST_F(KQCrystalStoreLayerTest, ClosingFromAnywhereElseOffersNothingWithoutAReadyVideo) {
    // The prompt is available here as well, so an empty stack means it was not offered rather than
    // not found.
    m_pScene->setCachedObject(KQCCBDialog::create(), "PlayWithFriends.ccbi");
    open(KQCrystalStoreLayer::FROM_ANY_OTHER);
    closeStore();
    EXPECT_EQ(top(), "-");
}

TEST_F(KQCrystalStoreLayerTest, FewerThanSixOffersAreFatal) {
    std::vector<const CRYSTAL_STORE_ENTRY*> entries =
        m_pRuntime->GetCrystalStoreLogic()->GetCrystalStoreEntries();
    // The loop below starts at index 5, so with fewer than six entries it would change nothing.
    ASSERT_GE(entries.size(), 6u);
    EXPECT_FATAL(
        {
            // Five entries: the group's sixth and later move to another group.
            for (std::size_t at = 5; at < entries.size(); ++at) {
                // The vector holds pointers to the table's own entries, so the write reaches the
                // data the store reads when it opens. Indexes 0 to 4 stay in the group.
                const_cast<CRYSTAL_STORE_ENTRY*>(entries[at])->m_iGroupId = 1;
            }
            m_pView->ShowBuyCrystalLayer(KQCrystalStoreLayer::FROM_ANY_OTHER);
        },
        "Should have exact entries!");
}

// A store that was never loaded from its file, so nothing is selected.
class UnselectedStore : public KQCrystalStoreLayer {
public:
    static UnselectedStore* create() { return initialised(new UnselectedStore()); }
    void AfterCreate() override {}
    void OnLoad() override {}
};

TEST_F(KQCrystalStoreLayerTest, BuyingWithoutASelectedOfferIsFatal) {
    UnselectedStore* store = UnselectedStore::create();
    m_pScene->setCachedObject(store, "Unselected.ccbi");
    m_pScene->pushDialog(store);
    // A precondition of the check below: with a valid index the handler would not get to the
    // "wrong index" error.
    ASSERT_EQ(store->GetSelectedIndex(), -1);
    EXPECT_FATAL(store->onBuyCrystal(nullptr), "wrong index");
}

}  // namespace
