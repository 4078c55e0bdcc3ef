// The fruit store on the game's own merchandise logic: its six packs, the fourth preselected,
// a purchase paid in crystals, the crystal store stacked above it when they do not suffice,
// the help box and its member check.
#include "Classes/View/Dialogs/KQFruitStoreLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Framework/KQLabel.h"
#include "StoreStage.h"
#include "engine/input/KeyDispatcher.h"
#include "support/Fatal.h"

namespace {

// Opens the store through the view, taps it at fixed points and reads back the dialog stack and
// the user's crystal and fruit counts. Opening and stacked dialogs are given their appear or
// disappear frames before the next tap, while a dialog that closes leaves the stack at once, so
// top() is read straight after.
constexpr engine::Point kBuyButton{160, 70};
constexpr engine::Point kHelpButton{40, 70};
// The crystal store's close item.
constexpr engine::Point kStoreClose{290, 440};

class KQFruitStoreLayerTest : public view_testing::StoreStage {
protected:
    // ASSERT_NE cannot be used in a function that returns a value, so a failed cast is reported
    // here and the null still goes back to the caller.
    KQFruitStoreLayer* open() {
        m_pView->ShowBuyFruitLayer();
        frames(kAppearFrames);
        auto* store = dynamic_cast<KQFruitStoreLayer*>(m_pScene->getTopDialog());
        EXPECT_NE(store, nullptr);
        return store;
    }
};

TEST_F(KQFruitStoreLayerTest, TheSixPacksShowTheirFruitAndPricesAndTheFourthIsSelected) {
    KQFruitStoreLayer* store = open();
    std::vector<std::string> fruit;
    std::vector<std::string> prices;
    for (std::size_t row = 0; row < KQStoreRowsLayer::kRowCount; ++row) {
        fruit.push_back(store->GetNumLabel(row)->getString());
        prices.push_back(store->GetPriceLabel(row)->getString());
    }
    EXPECT_EQ(fruit, (std::vector<std::string>{"100", "250", "600", "1,500", "4,000", "12,000"}));
    EXPECT_EQ(prices, (std::vector<std::string>{"5", "11", "24", "55", "130", "360"}));
    EXPECT_EQ(store->GetSelectedIndex(), KQFruitStoreLayer::kPreselectedRow);
}

TEST_F(KQFruitStoreLayerTest, TooFewCrystalsStackTheCrystalStoreAndEnoughBuyThePack) {
    // The preselected pack costs 55 crystals, so 54 is one short: the purchase must be refused and
    // the fruit store must stay under the crystal store.
    user().SetCrystalCount(54);
    const int32_t fruit = user().GetFruitCount();
    open();
    tap(kBuyButton);
    frames(kAppearFrames);
    EXPECT_EQ(stack(),
              (std::vector<std::string>{"FruitStoreLayer.ccbi", "CrystalStoreLayerFirst.ccbi"}));
    EXPECT_EQ(user().GetCrystalCount(), 54) << "nothing is paid";
    tap(kStoreClose);
    frames(kDisappearFrames);
    ASSERT_EQ(top(), "FruitStoreLayer.ccbi");

    // Now 60 covers the price of 55 and leaves 5. The selection has survived the detour, so the
    // same 1,500 fruit are bought.
    user().SetCrystalCount(60);
    tap(kBuyButton);
    EXPECT_EQ(user().GetCrystalCount(), 5);
    EXPECT_EQ(user().GetFruitCount(), fruit + 1500);
    EXPECT_EQ(top(), "-") << "a bought pack closes the store";
}

TEST_F(KQFruitStoreLayerTest, HelpShowsItsBoxAndCloseOrBackCloseTheStore) {
    open();
    tap(kHelpButton);
    EXPECT_EQ(top(), KQFruitStoreLayer::kHelpFileName);
    frames(kAppearFrames);
    tap(kMessageBoxOk);
    frames(kDisappearFrames);
    ASSERT_EQ(top(), KQFruitStoreLayer::kFileName);
    engine::keys().pressBack();
    EXPECT_EQ(top(), "-");
}

TEST_F(KQFruitStoreLayerTest, AFileWithoutAPriceLabelIsFatal) {
    // The expected text is lower-case here, unlike the "Miss control!" of the friend dialogs.
    EXPECT_FATAL(loadWithout(KQFruitStoreLayer::kFileName, "m_pPrice6"), "miss control");
}

}  // namespace
