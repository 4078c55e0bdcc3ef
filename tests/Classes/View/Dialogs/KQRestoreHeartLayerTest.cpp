// The hearts dialog on the game's own merchandise logic: its prices and panels, the refill
// with full hearts, from no life (told to the heart pricing script) and without the price,
// the raised limit and its end at 8, asking friends, and closing with no life left.
#include "Classes/View/Dialogs/KQRestoreHeartLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Base/Localization/QorLocalization.h"
#include "Classes/MatchKernel/Runtime/Economy/KQMerchandiseTable.h"
#include "Classes/Support/Pricing/KQPebbleLuaHelper.h"
#include "Classes/View/Framework/KQLabel.h"
#include "Classes/View/Framework/KQMessageBox.h"
#include "StoreStage.h"
#include "support/Fatal.h"

namespace {

// Tap points tied to the layout of the dialog's demo file: if a button moves there, these must
// move with it, or the taps land beside it.
constexpr engine::Point kRefillFull{90, 250};
constexpr engine::Point kUpgrade{230, 250};
constexpr engine::Point kRefillSimple{160, 250};
constexpr engine::Point kAskFriend{160, 70};
// Picks the heart script's record out of what pricingFed() returns.
constexpr int kHeart = KQPebbleLuaHelper::PRICE_ADAPTER_HEART;

// Hearts dialog tests that open the dialog through the game view and mostly tap it as a player
// would, then read the effect from the user's counts, the dialog stack, the tracked ids and what
// the pricing script was told.
class KQRestoreHeartLayerTest : public view_testing::StoreStage {
protected:
    void SetUp() override {
        StoreStage::SetUp();
        recordPricing();
        // The tests compare the tracked ids as literal strings: 10027 for close, 10028 for refill,
        // 10029 for upgrade, 10030 for asking friends. Changing one of these constants therefore
        // fails them.
        track({KQRestoreHeartLayer::kCloseTrackingId, KQRestoreHeartLayer::kRefillTrackingId,
               KQRestoreHeartLayer::kUpgradeTrackingId, KQRestoreHeartLayer::kAskFriendTrackingId});
    }
    // Runs the appearing to its end before returning, so a tap can follow directly. A wrong top
    // dialog gives null and a failed EXPECT, which does not stop the test, so a caller that uses
    // the pointer would then crash.
    KQRestoreHeartLayer* open() {
        m_pView->ShowBuyLifeLayer();
        frames(kAppearFrames);
        auto* dialog = dynamic_cast<KQRestoreHeartLayer*>(m_pScene->getTopDialog());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Takes lives one by one, and a count of 0 takes none. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void useLives(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(user().DecreaseLife());
        }
    }
};

TEST_F(KQRestoreHeartLayerTest, ThePricesAndTheFullPanelShowBelowTheLimit) {
    KQRestoreHeartLayer* dialog = open();
    const auto& table = *m_pRuntime->GetMerchandiseTable();
    // The expected prices come from the merchandise table itself, so a price change in the data
    // does not break the test.
    const std::string life = std::to_string(table.GetMerchandiseEntryByName("life")->GetPrice());
    EXPECT_EQ(dialog->GetMoneyLabel()->getString(), life);
    EXPECT_EQ(dialog->GetMoneyLabel2()->getString(), life);
    EXPECT_EQ(dialog->GetLifeLimitLabel()->getString(),
              std::to_string(table.GetMerchandiseEntryByName("life_limit")->GetPrice()));
    EXPECT_TRUE(dialog->GetNodeFull()->isVisible());
    EXPECT_FALSE(dialog->GetNodeSimple()->isVisible());
}

TEST_F(KQRestoreHeartLayerTest, WithFullHeartsTheRefillSaysSoAndChargesNothing) {
    // Fruit pays for the refill, and 1000 is plenty: only the full hearts can be the reason for
    // the refusal.
    user().SetFruitCount(1000);
    open();
    tap(kRefillFull);
    EXPECT_EQ(top(), KQMessageBox::kFileName);
    EXPECT_EQ(dynamic_cast<KQMessageBox*>(m_pScene->getTopDialog())->GetMessageLabel()->getString(),
              STR("Your heart is full!"));
    EXPECT_EQ(user().GetFruitCount(), 1000);
    // The hearts dialog stays at the bottom of the stack, under the message box.
    EXPECT_EQ(stack().front(), KQRestoreHeartLayer::kFileName);
    EXPECT_TRUE(tracked().empty());
}

TEST_F(KQRestoreHeartLayerTest, ARefillFromNoLifeIsToldToTheHeartScriptAndFromTwoLivesIsNot) {
    for (int livesLeft : {0, 2}) {
        SCOPED_TRACE(livesLeft);
        recordPricing();
        // Each pass starts from full hearts, so the subtraction below leaves exactly the wanted
        // number: with a limit of 5 it uses 5 lives, then 3.
        user().RestoreLifeToMax();
        useLives(user().GetMaxLifeCount() - livesLeft);
        user().SetFruitCount(1000);
        open();
        tap(kRefillFull);
        EXPECT_EQ(top(), "-");
        EXPECT_EQ(user().GetCurrentLifeCount(), user().GetMaxLifeCount());
        // The second pass expects an empty record, so the "pay=true;" of the first must not carry
        // over; recording is started again at the top of the loop for that.
        EXPECT_EQ(pricingFed(kHeart), livesLeft == 0 ? "pay=true;" : "");
        frames(kDisappearFrames);
    }
    // Both refills are tracked, though only the one from no life reached the script.
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10028", "10028"}));
}

TEST_F(KQRestoreHeartLayerTest, ARefillWithoutThePriceOpensTheCrystalStoreAboveIt) {
    // One heart must be missing, or the dialog would answer that the hearts are full before the
    // price matters.
    useLives(1);
    user().SetFruitCount(0);
    open();
    tap(kRefillFull);
    frames(kAppearFrames);
    EXPECT_EQ(stack(),
              (std::vector<std::string>{"RestoreHeartLayer.ccbi", "CrystalStoreLayerFirst.ccbi"}));
}

TEST_F(KQRestoreHeartLayerTest, AtTheLimitOfEightOnlyTheSimplePanelShowsAndUpgradeDoesNothing) {
    user().SetCrystalCount(1000);
    KQRestoreHeartLayer* dialog = open();
    tap(kUpgrade);
    EXPECT_EQ(user().GetMaxLifeCount(), 6) << "raised by one";
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10029"}));
    frames(kDisappearFrames);

    // Adds only the difference to 8: after the upgrade to 6 that is 2.
    user().IncreaseMaxLife(8 - user().GetMaxLifeCount());
    dialog = open();
    EXPECT_TRUE(dialog->GetNodeSimple()->isVisible());
    EXPECT_FALSE(dialog->GetNodeFull()->isVisible());
    const int32_t crystals = user().GetCrystalCount();
    // The handler is called directly because its panel is hidden now. It has to refuse by itself,
    // leaving limit, crystals and tracking as they were.
    dialog->onUpgradeMax(nullptr);
    EXPECT_EQ(user().GetMaxLifeCount(), 8);
    EXPECT_EQ(user().GetCrystalCount(), crystals);
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10029"})) << "no 10029 at the limit";
    EXPECT_EQ(top(), KQRestoreHeartLayer::kFileName);
}

TEST_F(KQRestoreHeartLayerTest, ClosingWithNoLifeIsToldAsNoPurchaseAndWithLivesNotAtAll) {
    open();
    tap(kCloseItem);
    frames(kDisappearFrames);
    EXPECT_EQ(pricingFed(kHeart), "");
    // The first close had full hearts and told the script nothing; using up the lives here is the
    // only change before the second close.
    useLives(user().GetCurrentLifeCount());
    open();
    tap(kCloseItem);
    EXPECT_EQ(pricingFed(kHeart), "pay=false;");
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10027", "10027"}));
}

TEST_F(KQRestoreHeartLayerTest, AskingFriendsLoggedInClosesAndAsksTheNetworkElseOffersTheLogin) {
    KQCCBDialog* prompt = KQCCBDialog::create();
    // Cached under the prompt's file name, this object is what the scene shows for it, so the test
    // can compare pointers.
    m_pScene->setCachedObject(prompt, KQRestoreHeartLayer::kAskFriendFileName);
    open();
    tap(kAskFriend);
    EXPECT_EQ(m_pScene->getTopDialog(), prompt) << "the connect-with-friends prompt";
    EXPECT_EQ(stack().front(), KQRestoreHeartLayer::kFileName);
    m_pScene->popDialog();

    LogInSocial("fb1");
    // The same hearts dialog is still open after the prompt was popped; this time the tap closes
    // it.
    tap(kAskFriend);
    EXPECT_EQ(top(), "-");
    EXPECT_EQ(parts->journal->back(), "KQSocialManager::AskFriendHeart");
    EXPECT_EQ(tracked(), (std::vector<std::string>{"10030", "10030"}));
}

TEST_F(KQRestoreHeartLayerTest, AFileWithoutTheSimplePanelIsFatal) {
    EXPECT_FATAL(loadWithout(KQRestoreHeartLayer::kFileName, "m_pNodeSimple"), "Missing Control!");
}

}  // namespace
