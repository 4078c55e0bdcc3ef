// The purchase confirmation on the game's own merchandise logic and a level of the demo
// package: what an in-level item shows, a purchase that cannot be paid opening the store of
// its currency above, a paid one closing and told to the item pricing script once, and the
// member check.
#include "Classes/View/Dialogs/KQPurchaseLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Economy/Stores/IPurchaseItem.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "Classes/View/Dialogs/KQCrystalStoreLayer.h"
#include "Classes/View/Framework/KQLabel.h"
#include "StoreStage.h"
#include "engine/nodes/Sprite.h"
#include "support/Fatal.h"

namespace {

// Position of the buy button in the demo file. The same tap serves the failed and the paid
// purchase, with only the user's balance deciding between them.
constexpr engine::Point kBuyButton{160, 70};

// Each test needs a running level, because the items offered here are built from the current
// level. The pricing recorder is switched on first, so that what a purchase tells the script can
// be read back.
class KQPurchaseLayerTest : public view_testing::StoreStage {
protected:
    void SetUp() override {
        StoreStage::SetUp();
        recordPricing();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // current level.
        ASSERT_TRUE(m_pRuntime->StartLevelByID(1));
    }
    // The confirmation of the running level's item, pushed.
    KQPurchaseLayer* confirm(KQITEM_TYPES type) {
        // Create only builds the dialog around the item. It has to be pushed separately and given
        // its appearing frames before taps are meaningful.
        KQPurchaseLayer* dialog = KQPurchaseLayer::Create(
            IPurchaseItem::MakePurchaseUserItem(m_pRuntime->GetCurrentLevel(), type), nullptr);
        EXPECT_NE(dialog, nullptr);
        m_pScene->pushDialog(dialog);
        frames(kAppearFrames);
        return dialog;
    }
    // A missing node counts as hidden, so EXPECT_FALSE also passes for an absent member, while
    // EXPECT_TRUE needs it to exist and be visible.
    static bool shown(engine::Node* node) { return node && node->isVisible(); }
};

TEST_F(KQPurchaseLayerTest, AnInLevelItemShowsItsPictureOnTheLeftThePartBesideItAndItsCurrency) {
    KQPurchaseLayer* dialog = confirm(KQITEM_ERASE_CELL);
    const MERCHANDISE_TABLE_ENTRY* row =
        m_pRuntime->GetMerchandiseTable()->GetMerchandiseEntryByName("one_eliminate");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(top(), "PurchaseLayer.ccbi");
    EXPECT_EQ(dialog->GetTitleLabel()->getString(), STR("merchandise_title_one_eliminate"));
    // The price the payment test builds on: 249 is one short of it, and 300 leaves 50.
    EXPECT_EQ(dialog->GetMoneyLabel()->getString(), "250");
    EXPECT_EQ(dialog->GetDescLabel()->getString(), row->GetEffectStr());
    EXPECT_FALSE(shown(dialog->GetMidSprite()));
    EXPECT_TRUE(shown(dialog->GetLeftSprite()));
    EXPECT_TRUE(shown(dialog->GetRightSprite()));
    EXPECT_TRUE(shown(dialog->GetTimerLabel()));
    EXPECT_TRUE(shown(dialog->GetFruitSprite()));
    EXPECT_FALSE(shown(dialog->GetCrystalSprite()));
    EXPECT_TRUE(shown(dialog->GetNodeHelper().GetVar("m_pUserFruit")));
    EXPECT_FALSE(shown(dialog->GetNodeHelper().GetVar("m_pUserCrystal")));
}

TEST_F(KQPurchaseLayerTest,
       AFruitItemThatCannotBePaidOpensTheFruitStoreAndOncePaidClosesAndTellsTheScript) {
    // One fruit below the price of 250, the closest balance that must still be refused.
    user().SetFruitCount(249);
    confirm(KQITEM_ERASE_CELL);
    tap(kBuyButton);
    frames(kAppearFrames);
    // The stack is listed from the bottom up, so the store lies above the confirmation and does
    // not replace it.
    EXPECT_EQ(stack(), (std::vector<std::string>{"PurchaseLayer.ccbi", "FruitStoreLayer.ccbi"}));
    EXPECT_EQ(pricingFed(KQPebbleLuaHelper::PRICE_ADAPTER_ITEM), "") << "a failure is not told";
    // Closing the store only uncovers the confirmation, so the purchase can be tried again from
    // the same dialog.
    tap(kCloseItem);
    frames(kDisappearFrames);
    ASSERT_EQ(top(), "PurchaseLayer.ccbi");

    user().SetFruitCount(300);
    tap(kBuyButton);
    // "-" stands for an empty dialog stack: the paid confirmation has closed and left nothing
    // above the level.
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(user().GetFruitCount(), 50);
    EXPECT_EQ(pricingFed(KQPebbleLuaHelper::PRICE_ADAPTER_ITEM), "pay=true;")
        << "told once, by the item";
}

TEST_F(KQPurchaseLayerTest, ACrystalItemThatCannotBePaidOpensTheCrystalStoreForAnUnaffordableItem) {
    // With no crystals at all the test does not depend on the exact price of the item.
    user().SetCrystalCount(0);
    confirm(KQITEM_ERASE_ROW);
    tap(kBuyButton);
    frames(kAppearFrames);
    auto* store = dynamic_cast<KQCrystalStoreLayer*>(m_pScene->getTopDialog());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetFromWhere(), KQCrystalStoreLayer::FROM_CAN_NOT_AFFORD_CRYSTAL);
    EXPECT_EQ(stack().front(), "PurchaseLayer.ccbi") << "the confirmation stays below";
}

TEST_F(KQPurchaseLayerTest, TheRefillTimerRunsOnlyWhileTheConfirmationIsOnTop) {
    // A second item of the same level and type, used as the reference for the timer text, since
    // the dialog holds its own.
    const std::shared_ptr<IPurchaseItem> item =
        IPurchaseItem::MakePurchaseUserItem(m_pRuntime->GetCurrentLevel(), KQITEM_ERASE_CELL);
    ASSERT_TRUE(item->CanBeAvailableByTime()) << "the demo item refills over time";
    KQPurchaseLayer* dialog = confirm(KQITEM_ERASE_CELL);
    KQLabel* timer = dialog->GetTimerLabel();
    EXPECT_EQ(timer->getString(), item->GetNextAvailableTimeStr());

    // A marker no real time could produce. It survives as long as nobody writes the label, and any
    // refresh while the store covers the dialog would overwrite it.
    timer->setString("frozen");
    m_pView->ShowBuyFruitLayer();
    frames(kAppearFrames);
    EXPECT_EQ(timer->getString(), "frozen") << "covered by the fruit store";
    tap(kCloseItem);
    frames(kDisappearFrames);
    // The marker is gone once the store has closed, which shows that uncovering the dialog starts
    // the refresh again.
    EXPECT_EQ(timer->getString(), item->GetNextAvailableTimeStr());
}

TEST_F(KQPurchaseLayerTest, AFileWithoutTheFruitIconIsFatal) {
    EXPECT_FATAL(loadWithout("PurchaseLayer.ccbi", "m_pFruitSprite"), "Miss control!");
}

}  // namespace
